// The sea headquarters' holy beast ("蛟龙圣兽"): the beast window with its
// level and the feeding still needed, the item feeding window that lists the
// bag's feedable items and asks for an amount, and the leader's window that
// sets what one feeding unit pays.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gui/widgets/tzu_form.h"

namespace zu {

class TRav_Grid;
class Tzu_Button;
class Tzu_CloseButton;
class Tzu_Editor;

class TNAL_FeedStBeast : public Tzu_Form {
public:
  static constexpr std::array<int32_t, 6> kNeed = {500, 1500, 7500, 75000, 375000, 375000};
  static constexpr int32_t kFullBar = 230;

  TNAL_FeedStBeast();
  ~TNAL_FeedStBeast() override;

  Tzu_CloseButton *CloseButton = nullptr;
  int32_t FeedPicture = -1, BarBack = -1, BarFill = -1;
  uint8_t Level = 0; // 0..5
  int32_t Fed = 0;
  uint8_t Bar = 0;
  uint32_t FrameTime = 0;
  uint16_t FrameInterval = 110;
  uint8_t Frame = 0; // 0..9

  // Level u8, fed amount i32, contribution value i32.
  void SetState(const std::string &payload);
  void Layout();
  // The bar's width for the level and the fed amount, 0..230.
  static int32_t BarWidth(uint8_t level, int32_t fed);
  void Open();
  void Close();
  void OpenFeeding();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  void DrawTexts();
  void DrawBeast();
};

class TNAL_FeedStBeastForm : public Tzu_Form {
public:
  TNAL_FeedStBeastForm();
  ~TNAL_FeedStBeastForm() override;

  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_Button *SecondCloseButton = nullptr;
  TRav_Grid *ItemGrid = nullptr;
  int32_t HeldCount = 0;
  uint16_t ChosenItem = 0;

  static bool IsFeedable(uint16_t itemId);
  void FillGrid();
  void ChooseItem(uint16_t itemId);
  void AnswerAmount(bool ok, int32_t amount);
  void Open();
  void Close();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

class TNAL_RewardFeedForm : public Tzu_Form {
public:
  TNAL_RewardFeedForm();
  ~TNAL_RewardFeedForm() override;

  Tzu_Editor *Editor = nullptr;
  Tzu_Button *OKButton = nullptr;
  Tzu_Button *CancelButton = nullptr;

  static bool IsDigits(const std::string &text);
  void Confirm();
  void Open();
  void Close();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

extern TNAL_FeedStBeast *NAL_FeedStBeast;
extern TNAL_FeedStBeastForm *NAL_FeedStBeastForm;
extern TNAL_RewardFeedForm *NAL_RewardFeedForm;

// The beast service of the headquarters NPC: the window is made and
// registered when missing, and the beast's state asked for (166/4).
void AskSeaBeastState();
// The payment service: the leader's window opens; anyone else gets a line.
void OpenSeaBeastPayment();
// The server's beast state (level, fed amount, contribution value): with the
// window it is set and opened; without it only the stage controller keeps
// the level and the contribution.
void ShowSeaBeastState(const std::string &payload);
// What this feeding contributed (i32), as a system line.
void ReportSeaBeastContribution(const std::string &payload);

} // namespace zu
