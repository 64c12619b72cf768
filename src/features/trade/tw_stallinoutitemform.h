// The stocking windows of the two portable stalls: goods move between the
// bag and the stall, prices and hawking lines are opened from here, and the
// stall is set up where the character stands and taken down again. The W
// and the J stall share the window; the J stall adds a time limit, money held
// in the stall and the style picker at set-up.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "features/trade/stall_window.h"

namespace zu {

class TRav_Grid;
class TW_ListBox;
class Tzu_CloseButton;
class TStallInOutItemForm;

// The request codes of one stall kind.
struct TStallCodes {
  uint8_t PutIn, TakeBack, Price, Hawk, SetUp, TakeDown, Buy;
};
inline constexpr TStallCodes kWStallCodes{20, 21, 22, 23, 24, 25, 27};
inline constexpr TStallCodes kJStallCodes{41, 42, 43, 44, 45, 46, 48};
inline constexpr uint8_t kStallShowGoods = 47, kStallWithdrawMoney = 50;

// The stall's name of goods in its lists: names of 11 bytes or more are cut
// (W: 10 bytes, J: 20 bytes) and followed by "..".
std::string StallRowText(const std::string &name, uint16_t count, bool jStall);
// The price text of the stocking window and the price list: price item and
// count, then the money.
std::string StallPriceText(const TStallEntry &record);
// Sends stall request 160 with its sub-code; nothing without a sender.
void SendStallRequest(uint8_t subCode, const std::string &data);
// The own character's stalling flag (its stall stands on the map).
bool OwnStalling();
// The J stall's period: not above 0 means expired.
bool JStallExpired();
// The area below the character is free for a stall (scene kinds 0 and 1);
// otherwise the refusal line is returned.
std::string StallSpotRefusal(bool jStall);

class TStallInOutItemForm : public TStallGoodsWindow {
public:
  static constexpr uint16_t kMaxCount = 1000;

  explicit TStallInOutItemForm(bool jStall);
  ~TStallInOutItemForm() override;

  const TStallCodes &Codes() const { return JStall ? kJStallCodes : kWStallCodes; }

  struct TCommandLabel {
    std::string Text;
    int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  };

  TRav_Grid *BagGrid = nullptr;
  TW_ListBox *StallList = nullptr;
  Tzu_CloseButton *CloseButton = nullptr;
  std::array<TCommandLabel, 4> Labels;
  // The goods of the open number prompt.
  uint16_t AskItemId = 0, AskValue = 0;
  uint8_t AskDurability = 0;
  int32_t AskLargest = 0;

  void Show();
  void Refill();
  void PutRecord(const TStallEntry &record, bool returnToBag);
  int32_t IndexOfEntry(uint16_t itemId, uint16_t value) const override;
  int32_t CountOfEntry(uint16_t itemId, uint16_t value) const;
  void CommandClick(int32_t kind);

  void BagCellClick(uint16_t itemId, uint16_t value, int32_t cell, uint8_t durability);
  void BagCellRightClick(uint16_t itemId, uint16_t value, int32_t cell, uint8_t durability);
  void ConfirmPutIn(bool ok, int32_t count);
  void StallRowClick(int32_t row);
  void StallRowRightClick(int32_t row);
  void ConfirmTakeBack(bool ok, int32_t count);
  void StallRowHover(int32_t row);

  // What counts as stalling for the labels and the clicks: the own flag,
  // and for the J stall also its placed flag.
  bool Stalling() const;
  // The label under a screen point, -1 when none.
  int32_t LabelAt(int32_t x, int32_t y) const;
  // The J stall's "提领金钱" line at its fixed screen place.
  static bool InMoneyLine(int32_t x, int32_t y) { return x >= 230 && x < 292 && y >= 420 && y < 440; }

  void Paint() override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

protected:
  // The command labels and the J stall's money over the picture.
  void RenderOverlay(Tzu_MenuHandler &handler) override;

private:
  // The checks 1..5 shared by both ways of putting goods in; the refusal
  // line, empty when the goods may go in. `blocked` is set when the J stall's
  // placed flag silences the click.
  std::string PutInRefusal(uint16_t itemId, uint16_t value, bool &blocked) const;
  // The stall-wide checks of every stocking click; true when it may go on.
  bool StockingAllowed();
  void SetUp();
  int32_t picture_ = -1;
};

class TW_StallInOutItemForm;
class TJ_StallInOutItemForm;
extern TW_StallInOutItemForm *W_StallInOutItemForm;
extern TJ_StallInOutItemForm *J_StallInOutItemForm;
class TW_StallInOutItemForm
    : public TStallKind<TStallInOutItemForm, TW_StallInOutItemForm, W_StallInOutItemForm, false> {};
class TJ_StallInOutItemForm
    : public TStallKind<TStallInOutItemForm, TJ_StallInOutItemForm, J_StallInOutItemForm, true> {};

// The stocking window of a kind, nullptr when it is not open.
TStallInOutItemForm *StallInOutItemForm(bool jStall);
// Using item 58257 (W) or 37148 (J): the stocking window opens.
void OpenStallStocking(bool jStall);
// Closing on scene change: request 25 and the W stall's windows close.
void CloseWStallWindows();

} // namespace zu
