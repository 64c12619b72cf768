// The question and notice window: one class with five modes. Mode 0 shows a
// tip text, mode 1 is the quiz banner with its five-second countdown, mode 2
// previews an equipment set, and modes 3 and 4 are the inner-elixir window
// (mode 4 with the strengthening buttons and marks). There is at most one
// window, held in Hob_NormalForm; every opener closes the one that is open.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/kits/thob_widgets.h"
#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_CloseButton;
class TRav_CartButton;

// The inner elixir's record as the server sends it (message 189/69/2); the
// readers count an element or strengthening level out of range as 0.
struct TElixirView {
  static constexpr std::size_t kBytes = 29;
  static constexpr int32_t kTopLevelValue = 1000;
  static constexpr int32_t kTopElixirValue = 5000000;
  static constexpr int32_t kTopStrengthen = 12;

  explicit TElixirView(const std::array<uint8_t, kBytes> &bytes) : b(bytes) {}
  uint8_t Element() const;     // 0 none, 1..5
  uint16_t LevelValue() const; // level x 100 + percent
  uint8_t AttackBonus() const;
  int32_t ElixirValue() const;
  uint8_t Gathered() const; // 0 released, 1 gathered
  uint8_t Strengthen() const;

  const std::array<uint8_t, kBytes> &b;
};

// The stored elixir state (zeros without a stage controller).
std::array<uint8_t, TElixirView::kBytes> &ElixirBytes();

class THob_NormalForm : public Tzu_Form {
public:
  explicit THob_NormalForm(uint8_t mode);
  ~THob_NormalForm() override;

  uint8_t Mode = 0;
  uint8_t CountdownOn = 0;
  int32_t Countdown = 0;
  uint32_t CountdownStamp = 0;
  THob_StrList TitleLine;
  THob_StrList TextLine;
  THob_StrList CountdownLine;
  THob_StrList BonusLine;
  THob_StrList RewardLine;
  uint8_t BonusOn = 0;
  uint8_t RewardOn = 0;
  Tzu_CloseButton *CloseButton = nullptr;
  std::array<int32_t, 4> TabPics{-1, -1, -1, -1};
  std::array<THob_ItemImage *, 8> Cells{};
  std::vector<THob_StrList> InfoLines;
  uint8_t InfoOn = 0;
  uint8_t InfoFullOn = 0;
  int32_t StarPic = -1;
  std::vector<TRav_CartButton *> Buttons;

  // Closes the window held in Hob_NormalForm: modal lock off, unregistered,
  // freed at the next frame, global cleared. Nothing without a window.
  static void CloseForm();

  void ShowQuestion(const std::string &text);
  void ShowQuestionTitle(int32_t n, uint8_t bonus);
  void ShowSuitItems(int32_t set);
  void SetText(const std::string &text, uint16_t colour, int32_t x, int32_t y, uint8_t font);
  void SetFont(uint8_t font);
  void SetLineExtra(int32_t extra);
  void SetTextLine(THob_StrList &line, const std::string &text, int32_t x, int32_t y, int32_t width, int32_t lineHeight,
                   int32_t colour, uint8_t font);
  void SetCountdown(int32_t seconds);
  void DrawTextLine(const THob_StrList &line) const;

  // The inner elixir (modes 3 and 4).
  void ShowElixirInfo();
  void ShowElixirInfoFull();
  // Refreshes the lines by the mode (nothing in other modes).
  void RefreshElixir();
  void DrawInfoLines() const;
  void ButtonClick(int32_t tag);
  void TrainLevelAmount(bool ok, int32_t n);
  void StoreValueAmount(bool ok, int32_t n);
  void ConfirmStrengthen(bool ok, int32_t tag);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

  // The quiz reward text of question n ("" outside 1..30).
  static std::string RewardText(int32_t n);

private:
  void BuildSuitLayout();
  void BuildElixirLayout();
  void PaintStrengthenMarks() const;
  bool closed_ = false;
};

extern THob_NormalForm *Hob_NormalForm;

// The openers. Each closes the open window first, creates the new one,
// registers it and shows it.
// A tip's text (mode 0); an empty text opens nothing.
void OpenTipWindow(const std::string &text);
// A quiz question of message 189/66 (mode 1).
void OpenQuizQuestion(int32_t number, uint8_t bonusFlag, const std::string &text);
// An equipment set 1..3 of the contest statue (mode 2).
void OpenSuitPreview(int32_t set);
// Using an elixir item 37309..37313: nothing while the connection plays on
// the contest server; otherwise mode 4 when the inventory recorded item
// 62803 in the bags, else mode 3, and the state is asked for (49/175/2).
// True when the window opened.
bool OpenElixirWindow();

// Unregisters and frees the window that exists (the world's end).
void FreeNormalForm();

// The handlers of message 189 sub-codes 66 and 69 (payload from the
// sub-code on).
void ReceiveQuizQuestion(const std::string &payload);
void ReceiveElixirMessage(const std::string &payload);

} // namespace zu
