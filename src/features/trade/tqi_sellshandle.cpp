/*
 * Keeps the client's side of the auction: bids on a channel's offer and batches of bag items put
 * up for sale. Both run in two steps, a channel choice that sets CurrentChannel and a later call
 * with the entered amount that sends the request for that channel. Batch items stay reserved in
 * the bags meanwhile. Cancelling, a refused price or the end of the handle gives them back through
 * ClearSelection, while a sent consignment leaves them reserved.
 */
#include "features/trade/tqi_sellshandle.h"

#include <algorithm>

#include "base/errors.h"
#include "features/trade/tqi_sellsmainform.h"
#include "features/trade/tqi_sellsselectobjform.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "net/requests/zu_msgsender.h"
#include "world/role/zu_role.h"

namespace zu {

std::unique_ptr<TQI_SellsHandle> QI_SellsHandle;

TQI_SellsHandle::TQI_SellsHandle() {
  if (zu_MsgSender)
    zu_MsgSender->SendOpenAuction();
  ResetSelection();
  if (!QI_SellsMainForm)
    QI_SellsMainForm = new TQI_SellsMainForm();
  if (zu_MenuHandler)
    zu_MenuHandler->RegisterForm(QI_SellsMainForm);
  QI_SellsMainForm->Show();
  for (int32_t i = 0; i < kChannels; ++i) {
    auto *icon = new TQI_SellsItemImage(nullptr, TQI_SellsItemImage::kChannelIcon, i, 0);
    icon->SetBounds(168 + 167 * i, 98, 36, 36);
    icon->Visible = true;
    ChannelImages[i] = icon;
  }
}

TQI_SellsHandle::~TQI_SellsHandle() {
  for (TQI_SellsItemImage *&icon : ChannelImages) {
    // ForgetObject has to come before the delete, while the pointer is still valid.
    if (zu_MenuHandler)
      zu_MenuHandler->ForgetObject(icon);
    delete icon;
    icon = nullptr;
  }
  ClearSelection();
}

TChanelInfo &TQI_SellsHandle::ChannelOf(uint8_t channel) {
  if (channel < 1 || channel > kChannels)
    throw ERangeError("auction channel " + std::to_string(channel));
  return Channels[channel - 1u];
}

void TQI_SellsHandle::ResetSelection() {
  for (auto &column : Batch)
    column.fill({});
  BatchCount = 0;
}

void TQI_SellsHandle::AskBid(uint8_t channel) {
  if (channel >= kChannels)
    return;
  CurrentChannel = channel;
  if (Channels[channel].Offer.ItemId == 0 || !zu_TextInputForm)
    return;
  // The callback goes through the global and checks it, so an answer that comes after the auction
  // has closed does nothing.
  zu_TextInputForm->AskNumber("请输入金额", 0, [](bool ok, int32_t amount) {
    if (QI_SellsHandle)
      QI_SellsHandle->OnBidEntered(ok, amount);
  });
}

void TQI_SellsHandle::OnBidEntered(bool ok, int32_t amount) {
  if (!ok)
    return;
  // With a price of 500, an entry of 500 is refused and 501 is sent. A negative entry becomes 0,
  // which is refused even at price 0.
  amount = std::max(amount, 0);
  // A bid must be above the channel's current price; the server decides
  // on every bid all the same.
  if (amount <= Channels[CurrentChannel].Price) {
    SystemNote("您的喊价太低了");
    return;
  }
  if (zu_MsgSender)
    zu_MsgSender->SendAuctionBid(CurrentChannel, amount);
}

void TQI_SellsHandle::OpenLotSelection(uint8_t channel) {
  if (channel >= kChannels || !QI_SellsSelectObjForm)
    return;
  CurrentChannel = channel;
  if (zu_MenuHandler) {
    zu_MenuHandler->SetFormVisible(QI_SellsSelectObjForm, true);
    zu_MenuHandler->SetModal(true, QI_SellsSelectObjForm);
  }
  QI_SellsSelectObjForm->SetFocused(true);
}

// The first filled slot speaks for the whole batch, and an empty batch matches anything. The casts
// matter: ItemId is a signed 16-bit field, so 47037 is held as -18499 and equals the parameter
// only once cast back to unsigned.
bool TQI_SellsHandle::MatchesBatch(uint16_t itemId, uint16_t value, uint8_t quality) const {
  for (const auto &column : Batch)
    for (const TSellsObjType &e : column)
      if (e.ItemId != 0)
        return static_cast<uint16_t>(e.ItemId) == itemId && static_cast<uint16_t>(e.Value) == value &&
               e.Quality == quality;
  return true;
}

void TQI_SellsHandle::OnConsignPriceEntered(bool ok, int32_t amount) {
  if (!ok) {
    ClearSelection();
    return;
  }
  amount = std::max(amount, 0);
  // The limit itself is refused: 11999999 is the highest price that goes out.
  if (amount == 0 || amount >= kPriceLimit) {
    SystemNote("数目不能太大或零");
    ClearSelection();
    return;
  }
  int32_t counted = 0;
  for (auto &column : Batch)
    for (TSellsObjType &e : column) {
      if (e.ItemId == 0)
        continue;
      LastConsigned.ItemId = static_cast<uint16_t>(e.ItemId);
      LastConsigned.Value = static_cast<uint16_t>(e.Value);
      LastConsigned.Quality = e.Quality;
      // Only the batch slot is blanked. The bag entry keeps its reserved state, and ClearSelection
      // can no longer find it from here.
      e = {};
      ++counted;
    }
  if (counted == 0)
    return;
  LastConsigned.Count = static_cast<uint8_t>(counted);
  BatchCount = 0;
  if (zu_MsgSender)
    zu_MsgSender->SendAuctionLot(CurrentChannel, LastConsigned.ItemId, LastConsigned.Value, LastConsigned.Quality,
                                 LastConsigned.Count, amount);
}

void TQI_SellsHandle::ClearSelection() {
  for (auto &column : Batch)
    for (TSellsObjType &e : column) {
      if (e.ItemId != 0)
        ReleaseLotItem(static_cast<uint16_t>(e.ItemId), static_cast<uint16_t>(e.Value), e.Quality);
      e = {};
    }
  BatchCount = 0;
}

// Frees one entry per call, so ClearSelection calls it once for each batch item. With two equal
// items the second call passes over the first entry, whose state is no longer the reserved one.
int32_t TQI_SellsHandle::ReleaseLotItem(uint16_t itemId, uint16_t value, uint8_t quality) {
  if (!zu_Role)
    return -1;
  const int32_t bag = Tzu_Role::BagOfItem(itemId);
  if (bag < 1 || bag > 4)
    return -1;
  const int32_t used = std::clamp(zu_Role->UsedCount[bag], 0, kBagEntries);
  for (int32_t i = 0; i < used; ++i) {
    TRoleItemEntry &e = zu_Role->Bags[bag][i];
    if (e.ItemId == itemId && e.Value == value && e.Extra == quality && e.StateOnly() == kReservedState) {
      // The mask clears the reserved state but keeps kListed if it was set.
      e.State = static_cast<uint8_t>(e.State & TRoleItemEntry::kListed);
      return i;
    }
  }
  return -1;
}

bool TQI_SellsHandle::IsBagEntryUsable(int32_t bag, int32_t index) {
  if (!zu_Role || bag < 1 || bag > 4 || index < 0 || index >= kBagEntries)
    return false;
  const TRoleItemEntry &e = zu_Role->Bags[bag][index];
  if (e.ItemId == 0)
    return false;
  if (bag == 3) {
    const uint16_t id = e.ItemId;
    if ((id >= 47037 && id <= 47072) || (id >= 47085 && id <= 47090) || (id >= 47115 && id <= 47138) ||
        (id >= 47147 && id <= 47160))
      return false;
  }
  // The reserved state 21 fails this test, so an entry already in the batch can't be taken twice.
  return e.StateOnly() < 16;
}

} // namespace zu
