// The role-creation window: first a map of four starting places, then the
// creation panel with name, nickname, birthday, look and the seven base
// attributes whose free points must all be spent. OK checks the texts,
// asks the server whether the name is free and, on its answer, the role
// record is sent.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "data/session/window_switches.h"
#include "features/services/style_preview.h"
#include "gui/widgets/tzu_form.h"

#include "gui/widgets/tzu_addbutton.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "text/typed_text.h"

namespace zu {

// The basic rule (name and nickname): not empty, and every single-byte
// character above 32 (a byte of 0x80 or above starts a two-byte character
// whose second byte is skipped).
bool RoleTextBasicRule(const std::string &text);
// The character rule (name only): byte rules that hold for Big5 text.
bool RoleNameCharRule(std::string_view text);
// The character rule on a text in either code set: applied to its Big5 form,
// so that a GBK name such as 青 (C7 E0) is judged by the Big5 code of its
// character and not by its own bytes.
bool TypedNameCharRule(std::string_view text, TextCode code);

// The role-creation window's texts go to the server as typed: its conversion
// to Big5 is called with the switch off.
inline constexpr TypedTextForm kRoleTextForm = TypedTextForm::AsTyped;

// The refusal text of the OK procedure for a name and nickname as typed, or
// empty when they pass (free points aside). `forbidden` answers whether a
// (GBK) text holds a forbidden word.
std::string RoleNamesRefusal(const std::string &name, const std::string &nickname,
                             const std::function<bool(const std::string &)> &forbidden);

// The text as the role-creation window sends it.
std::string RoleTextForSending(const std::string &typed);

class Tzu_NewRoleForm : public Tzu_Form {
public:
  static constexpr int32_t kAttributeCap = 30;
  static constexpr std::size_t kEntryMax = 16;

  // Builds the window and ends with the reset.
  Tzu_NewRoleForm();
  ~Tzu_NewRoleForm() override;

  std::array<Tzu_AddButton *, 14> AddButtons{};
  Tzu_Button *SetAButton = nullptr, *SetBButton = nullptr, *OKButton = nullptr, *RerollButton = nullptr;
  Tzu_Button *FigurePrevButton = nullptr, *FigureNextButton = nullptr;
  Tzu_Button *PortraitPrevButton = nullptr, *PortraitNextButton = nullptr;
  int32_t MapPicture = 0;

  // ---- fields ----
  uint16_t startMap = 1305;
  TStylePreview preview;
  bool nameSent = false;
  int32_t freePoints = 0;
  std::array<int32_t, 7> values{};
  std::array<int32_t, 7> bases{};
  bool rerollPending = false;
  bool mapPhase = true;
  std::array<bool, 7> plusEnabled{};
  std::array<bool, 7> minusEnabled{};
  uint8_t portrait = 1, otherPortrait = 128;
  uint8_t figure = 1, otherFigure = 128;
  bool figurePrevEnabled = false, figureNextEnabled = true;
  bool portraitPrevEnabled = false, portraitNextEnabled = true;
  int32_t figureThumb = 499, portraitThumb = 338;
  // The birth month and day when the pickers do not exist; the pickers'
  // values otherwise.
  int32_t birthMonth = 1, birthDay = 1;
  int32_t BirthMonth() const;
  int32_t BirthDay() const;
  Tzu_Button *MonthButton = nullptr, *DayButton = nullptr;
  Tzu_ScrollButton *FigureSlider = nullptr, *PortraitSlider = nullptr;
  int focus = 0; // 0 name entry, 1 nickname entry

  Tzu_Editor *NameEntry = nullptr, *NicknameEntry = nullptr;
  const std::string &NameText() const;
  const std::string &NicknameText() const;
  void TypeName(const std::string &typed);
  void TypeNickname(const std::string &typed);
  // Enter and Tab move between the two entries.
  void EnterKey() { FocusEntry(focus == 0 ? 1 : 0); }
  void FocusEntry(int entry);

  // The free points of a reset, from the game window's server-kind flags.
  static int32_t InitialFreePoints();
  void ResetAttributes();
  void PlusClick(int i);
  void MinusClick(int i);
  void RerollClick();
  // The portrait picture of a look number from the picture database's face
  // table (-1 when there is none).
  static int32_t PortraitPicture(uint8_t portrait);

  void FigurePrev();
  void FigureNext();
  void PortraitPrev();
  void PortraitNext();
  void FigureSliderMove(int32_t thumbLeft);
  void PortraitSliderMove(int32_t thumbLeft);
  void SetAClick();
  void SetBClick();

  // The map phase: the first left press ends it; near a starting place the
  // start map becomes that place's map. Returns the cursor shape there.
  void MapLeftDown(int32_t x, int32_t y);
  static int StartPlaceAt(int32_t x, int32_t y); // 0 none, 1-4
  int32_t MapCursorAt(int32_t x, int32_t y) const { return StartPlaceAt(x, y) ? 4 : 0; }

  void OkClick();
  // The role record sent after the server accepted the name.
  std::string BuildRoleRecord() const;

  int32_t GetCursor() override;
  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  void RefreshPlusMinus();
  void FigureButtons();
  void PortraitButtons();
  void SyncButtons();
};

extern std::unique_ptr<Tzu_NewRoleForm> zu_NewRoleForm;

} // namespace zu
