// The name prompt with a drop-down of suggestions (organisations, friends,
// players nearby, recently looked-up items, place names, authorised
// persons). It is created for one question and freed after the answer; at
// most one exists at a time, in its global.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "gui/widgets/tzu_form.h"

namespace zu {

class TRav_TextInputForm;

// The suggestion list: up to eight rows at a time with a scroll thumb.
class TRav_TextInputPop : public Tzu_PopForm {
public:
  explicit TRav_TextInputPop(TRav_TextInputForm *prompt);

  int32_t RowCount = 0;
  int32_t FirstDrawnRow = 0; // always 0
  int32_t RowsShown = 0;     // at most 8
  int32_t ScrollOffset = 0;
  int32_t TrackPicture = -1;
  Tzu_Button *UpButton = nullptr;
  Tzu_Button *DownButton = nullptr;
  Tzu_ScrollButton *Thumb = nullptr;

  void SetRowCount(int32_t count);
  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void PlaceThumb();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  // The row whose band holds the point (screen), -1 when none.
  int32_t RowAt(int32_t x, int32_t y) const;
  TRav_TextInputForm *prompt_;
};

class TRav_TextInputForm : public Tzu_Form {
public:
  using TextAnswer = std::function<void(bool ok, const std::string &text)>;

  // Kinds: 0 the caller's own list, 1 organisations, 2 friends, 3 players
  // nearby, 4 recently looked-up items, 5 places by category, 6 authorised
  // persons (friends while granting).
  explicit TRav_TextInputForm(uint8_t kind);
  ~TRav_TextInputForm() override;

  int32_t CharsPerLine = 20;
  std::string Prompt;
  uint16_t PromptFontColor = 0x0841;
  uint16_t PromptBackColor = 0;
  Tzu_Button *DropDownButton = nullptr;
  int32_t EditorPicture = -1;
  TextAnswer OnText;
  Tzu_ModalButton *OKButton = nullptr;
  Tzu_ModalButton *CancelButton = nullptr;
  Tzu_Editor *Editor = nullptr;
  TRav_TextInputPop *DropDown = nullptr; // owned
  uint8_t Kind = 0;
  uint8_t PlaceCategory = 0; // 0..5, kind 5
  std::vector<std::string> Suggestions;

  void AskText(const std::string &prompt, TextAnswer onDone);
  void ConfirmPrompt();
  void CancelPrompt();
  // Releases the modal state, queues the window and its drop-down for
  // freeing and clears the global; a second call does nothing.
  void Close();
  void OpenSuggestions();
  void FillSuggestions();
  // The caller's own suggestions in place of the kind's, with the drop-down
  // sized to them: a list set without its count opens empty.
  void SetSuggestions(std::vector<std::string> names);
  void PickSuggestion(int32_t index);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void ModalCancel() override;

  // The place names of kind 5, from the travel table: categories 0 towns,
  // 1 schools, 2 headquarters cities, 3 practice caves, 4 famous places, 5
  // all of them.
  static std::vector<std::string> PlaceNames(uint8_t category);
  // The screen rectangle of a category caption (kind 5).
  static TRect CategoryRect(uint8_t category);

private:
  bool closed_ = false;
};

// The auction's look-up list under the data root, the newest item first:
// the prompt of kind 4 offers it, and a look-up puts its name on top.
inline constexpr char kLookUpItemFile[] = "prlfile\\LookUpItem.txt";
// The lines of the look-up list, each cut to 30 bytes; empty lines skipped.
std::vector<std::string> LookedUpItems();

// The open name prompt; nullptr when none.
extern TRav_TextInputForm *Rav_TextInputForm;
// The open name prompt, or a new one of the kind, registered with the
// window manager.
TRav_TextInputForm *OpenNamePrompt(uint8_t kind);

} // namespace zu
