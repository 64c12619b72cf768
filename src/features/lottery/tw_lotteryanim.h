// The lotto draw as a short animation: a drawing machine turns and seven
// balls in turn roll out along a fixed path and reveal the six numbers and
// the special number; a plain window beside it lists the player's tickets of
// the drawn period. At the end the result goes into the chat as two lines.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gui/widgets/tzu_form.h"

namespace zu {

class TW_Animation;
class TW_ListBox;

class TW_LotteryAnim : public Tzu_Form {
public:
  static constexpr uint32_t kCloseDelay = 3000;

  TW_LotteryAnim();
  ~TW_LotteryAnim() override;

  TW_Animation *Machine = nullptr;
  TW_Animation *Ball = nullptr; // its ID is the ball being drawn, 0..6
  int32_t RollingPicture = -1, RestingPicture = -1, NumberPicture = -1;
  std::array<uint8_t, 7> Revealed{};
  std::array<uint8_t, 7> Drawn{};
  int32_t Period = 0;
  uint32_t FinishTime = 0;
  uint8_t Finished = 0;

  // Replaces an existing animation (and its data window) with new ones.
  static void Open();
  void Start();
  void SetResult(uint16_t period, const std::array<uint8_t, 7> &numbers);
  void StartBall();
  void LeverDone();
  void BallAtPoint(int32_t point);
  void BallShown();
  // Hides both windows; they stay until the next draw replaces them.
  void Finish();
  static void CloseAndFree();
  // The two chat lines of the result.
  void WriteResultLines() const;
  static void WriteResultLines(int32_t period, const std::array<uint8_t, 7> &numbers);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
};

class TW_DataForm : public Tzu_Form {
public:
  TW_DataForm();
  ~TW_DataForm() override;

  TW_ListBox *List = nullptr;

  static void Open();
  void ShowTickets(uint16_t period, uint8_t mode, uint16_t count, const std::string &data);
  void HideWindow();
  static void CloseAndFree();

  void Paint() override {}
  void Render(Tzu_MenuHandler &handler) override;
};

extern TW_LotteryAnim *W_LotteryAnim;
extern TW_DataForm *W_DataForm;

} // namespace zu
