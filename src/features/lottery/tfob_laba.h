// The treasure-box board: eighteen prize cells around the screen's edge, a
// light that runs along them and stops on the prize the server picked, the
// buttons that send the box requests and an automatic mode that opens box
// after box. And the box-opening ranking of the twenty best openers.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_ScrollButton;

class TFOB_Laba : public Tzu_Form {
public:
  static constexpr uint16_t kBox = 37197, kSilverKey = 37199, kGoldKey = 37198, kGoldenKey = 37333, kSpecialBox = 37509;
  enum TMode : uint8_t { KeyMode, GoldenKeyMode, SpecialBoxMode };

  TFOB_Laba();
  ~TFOB_Laba() override;

  TMode Mode = KeyMode;
  Tzu_CloseButton *CloseButton = nullptr;
  std::array<int32_t, 6> ButtonPictures{};
  // Buttons 1..5 wait for the server while their flag is set; the sixth
  // flag is the automatic-opening switch.
  std::array<uint8_t, 6> Waiting{};
  uint8_t State = 0; // 0 idle, 1 running, 2 result
  uint8_t LitCell = 1, ResultCell = 0, ResultCount = 0;
  uint32_t StepTime = 0, StartTime = 0;
  int32_t SilverKeys = 0, GoldKeys = 0, GoldenKeys = 0;
  int32_t HoverCell = -1, TooltipCell = -1;
  int32_t PendingEntry = -1;
  uint8_t SpecialResultCount = 0;
  std::string SpecialMessage;

  // Message 50: 115 opens the board (the cells are already stored), 116
  // names the prize (flag, item code, count), 119 confirms a raise.
  static void Open();
  static void OnPrize(uint8_t flag, uint16_t item, uint8_t count);
  static void OnRaised();
  static void CloseAndFree();

  void TakeKeyCounts();
  void ButtonOneClick();
  void ButtonTwoClick();
  void ButtonThreeClick();
  void RaiseClick();
  void ContinueClick();
  void AutoOpenClick();
  void ShowCellInfo(int32_t cell);
  // The screen rectangle's top-left of button b (1..6) in this mode; x < 0
  // when the mode has no such button.
  TPoint ButtonAt(int32_t b) const;
  void StepLight(uint32_t now);
  static TPoint CellAt(int32_t cell);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  int32_t background_ = -1, frame_ = -1, highlight_ = -1;
  bool Idle() const { return State == 0 && ResultCell == 0; }
};

// The box-opening ranking "宝盒风云榜".
class TFOB_KeyKing : public Tzu_Form {
public:
  struct TEntry {
    int32_t OpenCount = 0;
    std::string Player, Server;
  };
  TFOB_KeyKing();
  ~TFOB_KeyKing() override;

  int32_t RowCount = 20, ShownRows = 14, FirstRow = 0;
  int32_t OwnCount = 0;
  int32_t HoverRow = -1;
  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_Button *UpButton = nullptr, *DownButton = nullptr;
  Tzu_ScrollButton *Thumb = nullptr;

  // Message 50 sub-code 120: the own open count (i32), then the 20 entries
  // of 42 bytes.
  static void OnRanking(const std::string &payload);
  void Open();
  static void CloseAndFree();
  void ScrollBy(int32_t delta);
  void ThumbMoved();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  void PlaceThumb();
  int32_t background_ = -1, listFrame_ = -1;
};

// The twenty ranking entries, kept while the client runs.
extern std::array<TFOB_KeyKing::TEntry, 20> KeyKingEntries;
extern TFOB_Laba *FOB_Laba;
extern TFOB_KeyKing *FOB_KeyKing;

} // namespace zu
