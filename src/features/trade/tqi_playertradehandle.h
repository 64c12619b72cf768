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
#include "gui/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;

// One place of an offer; item id 0 is an empty place.
struct TTradeSlot {
  uint16_t ItemId = 0;
  uint16_t Value = 0;
  uint8_t Extra = 0;
  uint8_t State = 0; // always 0 in a trade
};

// Two columns of six places, addressed (column, row).
using TTradeOffer = CheckedArray<CheckedArray<TTradeSlot, 0, 5>, 0, 1>;

// The trade window: both offers, the names, the stakes and the status line.
// TODO(TQI_PlayerTradeItemForm): the bag view with its tabs and scroll bar,
// dragging items into the offer and the money, points and coins prompts.
class TQI_PlayerTradeItemForm : public Tzu_Form {
public:
  TQI_PlayerTradeItemForm();
  ~TQI_PlayerTradeItemForm() override;

  Tzu_Button *ConfirmButton = nullptr;
  Tzu_Button *UnconfirmButton = nullptr;
  Tzu_CloseButton *CloseButton = nullptr;

  // Request 28/1/2 with action 1 (confirm) and 2 (withdraw the confirmation).
  void ConfirmClick();
  void UnconfirmClick();
  // Every two-byte character A1 40 becomes A1 B7; a text that ends inside a
  // two-byte character gives an empty name.
  static std::string FilterName(const std::string &text);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

extern TQI_PlayerTradeItemForm *QI_PlayerTradeItemForm;

class TQI_PlayerTradeHandle {
public:
  // Builds the trade window, registers and shows it, makes it modal and takes
  // the own name from the own character.
  TQI_PlayerTradeHandle();
  ~TQI_PlayerTradeHandle() = default;

  TTradeOffer OwnOffer;
  TTradeOffer PartnerOffer;
  int32_t OwnCount = 0;
  int32_t PartnerCount = 0;
  std::string OwnName, PartnerName;
  // The own stake as the server last reported it (message 33).
  uint32_t OwnMoney = 0;
  // What the own stake reports really took from the own money: a reported
  // stake above the money held takes nothing, so a cancellation gives back
  // exactly this and never more.
  uint32_t OwnMoneyTaken = 0;
  uint32_t PartnerMoney = 0;
  uint8_t PartnerConfirmed = 0;
  std::string Status;

  // The names of both sides: ids 351..360 are "GM" + id, others the known
  // player's name (empty when unknown); the partner is the first whose name
  // differs from the own name, else the second.
  void SetTraders(int32_t first, int32_t second);
  // Message 32 for the own side: the first empty place (column 0 then 1)
  // takes the item and one matching bag entry in state 0 leaves the bags;
  // nothing when every place is used.
  void AddOwnItem(uint16_t itemId, uint16_t value, uint8_t extra);
  // The first own place holding the item is emptied and the item goes back
  // into the bags.
  void RemoveOwnItem(uint16_t itemId, uint16_t value, uint8_t extra);
  void AddPartnerItem(uint16_t itemId, uint16_t value, uint8_t extra);
  void RemovePartnerItem(uint16_t itemId, uint16_t value, uint8_t extra);
  // Message 33: the own stake lowers the own money (not when it exceeds the
  // money held); the partner's is only shown.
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
  // The close button: 28/1/2 with action 0; the server ends the trade.
  void CloseClick();
};

extern std::unique_ptr<TQI_PlayerTradeHandle> QI_PlayerTradeHandle;

// The trade window leaves the window manager, is hidden and freed; its
// global is cleared.
void CloseTradeWindow();
// Ends the running trade on this side: stakes and own items back, the handle
// freed, the window closed. Nothing without a trade.
void CancelTradeLocally();
// Frees the trade and its window when the world stage ends.
void FreeTradeWindows();

} // namespace zu
