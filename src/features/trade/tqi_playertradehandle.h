// The safe trade between two players: the one trade in progress (its offers,
// names and stakes) and its window. The server decides everything; the
// client mirrors both offers, takes its own offered items and money out of
// the own character while they are on offer, gives them back when the trade
// is cancelled, and adds the partner's goods itself when it completes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/checked_array.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_form.h"
#include "gui/widgets/tzu_label.h"
#include "items/inventory/tzu_itemform.h"

namespace zu {

class Tzu_CloseButton;
class Tzu_ScrollBar;
class Tzu_TabButton;
class TQI_PlayerTradeItemForm;

// One place of an offer; item id 0 is an empty place.
struct TTradeSlot {
  uint16_t ItemId = 0;
  uint16_t Value = 0;
  uint8_t Extra = 0;
  uint8_t State = 0; // always 0 in a trade
};

// Two columns of six places, addressed (column, row).
using TTradeOffer = CheckedArray<CheckedArray<TTradeSlot, 0, 5>, 0, 1>;

// An item cell of the trade window: kind 0 a cell of the bag view, 1 a
// place of the own offer, 2 a place of the partner's. A filled cell can be
// picked up; releasing it, wherever the mouse then is, acts on the cell.
class TQI_PlayerTradeItemImage : public Tzu_Image {
public:
  static constexpr int32_t kBagCell = 0, kOwnCell = 1, kPartnerCell = 2;

  TQI_PlayerTradeItemImage(TQI_PlayerTradeItemForm *owner, int32_t kind, int32_t column, int32_t row);

  int32_t Column = 0;
  int32_t Row = 0;
  int32_t Kind = 0;
  // The hover flag and the clock at which it began: the tooltip shows once
  // after 400 ms on a filled cell.
  TCellHover Hover;

  // What the cell shows now: the bag entry (only a usable one, and nothing
  // from index 515 on) or the offer's place.
  TTradeSlot Shown() const;

  void Paint() override;
  void MouseEnter() override;
  void MouseLeave() override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  TQI_PlayerTradeItemForm &Form() const;
};

// A currency button: its picture strip and a yellow hint box.
class TQI_TradeMoneyButton : public Tzu_Button {
public:
  using Tzu_Button::Tzu_Button;
  void Paint() override;
  void ShowHint() override;
};

// The trade window: the bag view with its four tabs and scroll bar, both
// offers, the names, the three currencies of both sides and the status
// line. The current tab is kept in ID (the tab buttons write it).
class TQI_PlayerTradeItemForm : public Tzu_Form {
public:
  TQI_PlayerTradeItemForm();
  ~TQI_PlayerTradeItemForm() override;

  CheckedArray<int32_t, 1, 4> TopRow{};
  CheckedArray<int32_t, 1, 4> MaxTopRow{};
  CheckedArray<Tzu_TabButton *, 1, 4> TabButtons{};
  CheckedArray<CheckedArray<TQI_PlayerTradeItemImage *, 0, 3>, 0, 4> BagCells{};
  CheckedArray<CheckedArray<TQI_PlayerTradeItemImage *, 0, 5>, 0, 1> OwnCells{};
  CheckedArray<CheckedArray<TQI_PlayerTradeItemImage *, 0, 5>, 0, 1> PartnerCells{};
  Tzu_ScrollBar *ScrollBar = nullptr;
  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_Button *ConfirmButton = nullptr;
  Tzu_Button *UnconfirmButton = nullptr;
  TQI_TradeMoneyButton *MoneyButton = nullptr;
  TQI_TradeMoneyButton *PointsButton = nullptr;
  TQI_TradeMoneyButton *CoinsButton = nullptr;
  // As the server last reported them (messages 188/93 and 172/51).
  uint16_t OwnPoints = 0, PartnerPoints = 0;
  int32_t OwnCoins = 0, PartnerCoins = 0;
  int32_t NumberBoxPicture = -1;

  int32_t CurrentTab() const { return ID >= 1 && ID <= 4 ? ID : 1; }
  // The bag entry index a bag cell (column, row) shows in the current tab.
  int32_t BagIndex(int32_t column, int32_t row) const;

  // Per bag the last top row that still shows an entry in use; the scroll
  // bar takes the current tab's.
  void UpdateScrollRange();
  // Only the clicked tab (the window's ID) shows selected; the scroll bar
  // shows its bag's range and top row.
  void SelectTab();
  void ScrollChanged();

  // A picked-up cell was let go: an own place asks to take its item back,
  // a bag cell offers its entry after the checks of its bag.
  void CellDrop(const TQI_PlayerTradeItemImage &cell);
  // Request 28/1/3 (offer); nothing changes here until the server reports
  // the item in the offer.
  void OfferItem(uint16_t itemId, uint16_t value, uint8_t extra);
  // Request 28/1/3 (withdraw) for the own place (column, row).
  void WithdrawItem(int32_t column, int32_t row);
  // Request 28/1/2 with action 1 (confirm) and 2 (withdraw the confirmation).
  void ConfirmClick();
  void UnconfirmClick();
  // The number prompts of the three currencies and their answers.
  void MoneyClick();
  void MoneyEntered(bool ok, int32_t n);
  void PointsClick();
  void PointsEntered(bool ok, int32_t n);
  void CoinsClick();
  void CoinsEntered(bool ok, int32_t n);
  // Every two-byte character A1 40 becomes A1 B7; a text that ends inside a
  // two-byte character gives an empty name.
  static std::string FilterName(const std::string &text);
  // The prompt's text: the head, then the range text "0~" + the limit +
  // the unit, centred by up to 10 spaces.
  static std::string PromptText(const std::string &head, uint64_t limit, const std::string &unit);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  void ModalAgain();
};

extern TQI_PlayerTradeItemForm *QI_PlayerTradeItemForm;

class TQI_PlayerTradeHandle {
public:
  // Builds the trade window, registers and shows it, makes it modal and takes
  // the own name from the own character.
  TQI_PlayerTradeHandle();
  ~TQI_PlayerTradeHandle() = default;

  TTradeOffer OwnOffer;
  // The amount of taels this client last offered (request 28/1/4): the
  // shown offer changes only when such a request goes out.
  uint32_t OwnMoneyOffered = 0;
  TTradeOffer PartnerOffer;
  int32_t OwnCount = 0;
  int32_t PartnerCount = 0;
  std::string OwnName, PartnerName;
  uint32_t PartnerMoney = 0;
  std::string Status;
  // The own stake as the server last reported it (message 33).
  uint32_t OwnStake = 0;
  // What that report really took from the own money: a reported stake above
  // the money held takes nothing, so a cancellation gives back exactly this
  // and never more.
  uint32_t OwnMoneyTaken = 0;
  uint8_t PartnerConfirmed = 0;
  // The two role ids the trade was opened for and the own one among them.
  int32_t FirstId = 0, SecondId = 0, OwnId = 0;

  // The names of both sides: ids 351..360 are "GM" + id, others the known
  // player's name (empty when unknown); the partner is the first whose name
  // differs from the own name, else the second. Also keeps the two ids.
  void SetTraders(int32_t first, int32_t second);
  // 1 for the own id, 2 for the other id of the trade, 0 for anyone else.
  int32_t SideOf(int32_t roleId) const;
  // Message 32 for the own side: the first empty place (column 0 then 1)
  // takes the item and one matching bag entry in state 0 leaves the bags;
  // nothing when every place is used.
  void AddOwnItem(uint16_t itemId, uint16_t value, uint8_t extra);
  // The first own place holding the item is emptied and the item goes back
  // into the bags.
  void RemoveOwnItem(uint16_t itemId, uint16_t value, uint8_t extra);
  // The extra byte of a reported item. Message 32 ends in the two bytes
  // the offer request ended in, the extra byte and a count of 1; a server
  // that leaves the first unused and puts the extra byte last is read too:
  // the byte that names an item there is (in the own bags for an item laid
  // in, on the offer for one taken out) is taken, the first when both or
  // neither do.
  uint8_t ReportedExtra(bool own, uint8_t action, uint16_t itemId, uint16_t value, uint8_t first, uint8_t last) const;
  void AddPartnerItem(uint16_t itemId, uint16_t value, uint8_t extra);
  void RemovePartnerItem(uint16_t itemId, uint16_t value, uint8_t extra);
  // Message 33 for the own side: the stake replaces the earlier one, so
  // what the earlier report took goes back first; the new stake lowers the
  // own money unless it exceeds the money held.
  void SetOwnStake(uint32_t amount);
  // Every own offered item back into the bags (state 0).
  void ReturnOwnItems();
  // The stake taken and the own items go back to the own character.
  void GiveBackOwnStakes();
  // The partner's stake and items go to the own character.
  void Complete();
  // The final yes/no question (tag 929).
  void AskFinalConfirm();
  // The answer: yes sends 28/1/2 with action 3 and makes the window modal
  // again; no sends action 4 and ends the trade here (CancelLocally).
  static void FinalAnswer(bool yes);
  // Ends the trade on this side (the final no): stakes and own items back,
  // the handle freed, the window closed.
  static void CancelLocally();
  // The close button: 28/1/2 with action 0; the server ends the trade.
  void CloseClick();
};

extern std::unique_ptr<TQI_PlayerTradeHandle> QI_PlayerTradeHandle;

// Role ids 351..360 are game-master accounts: they trade, but offer no
// items, money or coins.
bool IsTradeGmId(int32_t roleId);
// The trade window leaves the window manager, is hidden and freed; its
// global is cleared.
void CloseTradeWindow();
// Ends the running trade on this side: stakes and own items back, the handle
// freed, the window closed. Nothing without a trade.
void CancelTradeLocally();
// Frees the trade and its window when the world stage ends.
void FreeTradeWindows();

} // namespace zu
