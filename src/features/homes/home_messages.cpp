/*
 * Decodes plot, house and stall messages by sub-code and passes the values to the plot state in
 * mox_homeHandle or to the window concerned. The two stall openers parse the whole payload into a
 * local list first, so a bad record throws before a window is touched. Smaller messages for a
 * stall window are dropped when that window is not open. The plot state's GoodsCount is shared
 * with the stall windows, which size their lists from it.
 */
#include "features/homes/home_messages.h"

#include "features/homes/vex_playerbox.h"
#include "features/trade/tvex_homeworkform.h"

#include <vector>

#include "base/chat_out.h"
#include "base/errors.h"
#include "data/tables/zu_itemtable.h"
#include "features/homes/tmox_chandleryform.h"
#include "features/homes/tmox_homeattform.h"
#include "features/homes/tmox_homehandle.h"
#include "features/homes/tmox_housedialogs.h"
#include "features/homes/tmox_houselists.h"
#include "features/homes/tmox_pickupform.h"
#include "features/homes/tmox_regraterform.h"
#include "hud/system/zu_formkit.h"
#include "net/zu_payload.h"
#include "text/gbk_cut.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// Reads a signed 32-bit field and puts it through the non-negative check before the cast, so a
// negative value cannot turn into a huge unsigned one; what names the field for the error.
uint32_t Amount(const std::string &p, std::size_t at, const char *what) {
  return static_cast<uint32_t>(PayloadNonNegative(PayloadI32(p, at), what));
}

// Without the item table the name is empty and the price below is 0, so a stall can still be
// listed.
std::string ItemName(uint16_t id) { return zu_ItemTable ? ItemRecordOf(id).name() : std::string(); }

int32_t TablePrice(uint16_t id) { return zu_ItemTable ? ItemRecordOf(id).price() : 0; }

void OpenBuyingStall(const std::string &p) {
  constexpr std::size_t kOffer = 9;
  // An offer takes 9 bytes: slot number 1, item id 2, quantity 2, amount 4. Twelve offers make 108
  // bytes; an empty payload is valid and gives an empty list.
  if (p.size() % kOffer != 0 || p.size() / kOffer > 12)
    throw ERangeError("buying stall of " + std::to_string(p.size()) + " bytes");
  std::vector<TBuyOffer> offers;
  for (std::size_t at = 0; at < p.size(); at += kOffer) {
    TBuyOffer o;
    o.slotNumber = PayloadU8(p, at);
    if (o.slotNumber < 1 || o.slotNumber > 12)
      throw ERangeError("buying stall slot number " + std::to_string(o.slotNumber));
    o.itemId = PayloadU16(p, at + 1);
    o.quantity = PayloadU16(p, at + 3);
    o.amount = static_cast<int32_t>(Amount(p, at + 5, "offer amount"));
    offers.push_back(o);
  }
  formkit::EnsureWindow(mox_RegraterForm).SetOffers(offers);
  mox_RegraterForm->Open();
}

void OpenSellingStall(const std::string &p) {
  constexpr std::size_t kGood = 9;
  // One good is 9 bytes: item id 2, value 2, quality 1, price 4.
  if (p.size() % kGood != 0 || p.size() / kGood > kStallGoods)
    throw ERangeError("selling stall of " + std::to_string(p.size()) + " bytes");
  std::vector<TStallGoods> goods;
  for (std::size_t at = 0; at < p.size(); at += kGood) {
    TStallGoods g;
    g.itemId = PayloadU16(p, at);
    g.value = PayloadU16(p, at + 2);
    g.quality = PayloadU8(p, at + 4);
    g.price = static_cast<int32_t>(Amount(p, at + 5, "goods price"));
    g.name = CutGbkText(ItemName(g.itemId), 10);
    g.inUse = 1;
    // Entry numbers count from 1 in the order received: the list is still empty for the first
    // good, which gets 0 + 1.
    g.entryNumber = static_cast<uint8_t>(goods.size() + 1);
    goods.push_back(g);
  }
  Tmox_homeHandle &h = *mox_homeHandle;
  // Has to be set before either window opens, because Open counts its rows from it.
  h.GoodsCount = static_cast<int32_t>(goods.size());
  // Copying into a fixed, freshly initialised array leaves the rows after the last good blank, so
  // nothing of an earlier list survives.
  std::array<TStallGoods, kStallGoods> entries{};
  std::copy(goods.begin(), goods.end(), entries.begin());
  if (h.IsKeeper()) {
    formkit::EnsureWindow(mox_ChandleryForm).Goods = entries;
    mox_ChandleryForm->Open();
  } else {
    formkit::EnsureWindow(mox_Chandlery_BuyerForm).Goods = entries;
    // The window may still exist from an earlier opening, so its old choice and sum are cleared
    // along with the new goods.
    mox_Chandlery_BuyerForm->Purchases = {};
    mox_Chandlery_BuyerForm->PurchaseCount = 0;
    mox_Chandlery_BuyerForm->Total = 0;
    mox_Chandlery_BuyerForm->Open();
  }
}

} // namespace

void HandleHomeMessage188(uint8_t sub, const std::string &p) {
  if (!mox_homeHandle)
    return;
  Tmox_homeHandle &h = *mox_homeHandle;
  switch (sub) {
  case 7:
    ShowAuthorisedNames(p);
    break;
  case 10:
    h.ApplyDoor(PayloadU8(p, 0));
    break;
  case 11:
    ShowHouseTradeOffer(0, PayloadU16(p, 0), Amount(p, 2, "owner id"), 0, Amount(p, 6, "rent price"));
    break;
  case 16:
    h.ApplyPlotList(p);
    break;
  case 17:
    OpenBuyingStall(p);
    break;
  case 18:
    if (mox_RegraterForm)
      mox_RegraterForm->ApplyEntry(PayloadU8(p, 0), PayloadU8(p, 1), PayloadU16(p, 2), PayloadU16(p, 4),
                                   Amount(p, 6, "money"));
    break;
  case 19:
    if (mox_RegraterForm)
      mox_RegraterForm->RemoveEntry(PayloadU8(p, 0), Amount(p, 1, "money"));
    break;
  case 24:
    OpenSellingStall(p);
    break;
  case 26: {
    const uint8_t result = PayloadU8(p, 0);
    // The fields after the result byte are read only on success.
    if (result != 1) {
      SystemNote("设置贩卖物品失败");
      break;
    }
    const uint16_t id = PayloadU16(p, 1);
    const uint16_t value = PayloadU16(p, 3);
    const uint8_t quality = PayloadU8(p, 5);
    const uint32_t price = Amount(p, 6, "goods price");
    // Checked before AddEntry, which raises GoodsCount itself.
    if (h.GoodsCount >= kStallGoods)
      throw ERangeError("selling stall full");
    if (mox_ChandleryForm)
      mox_ChandleryForm->AddEntry(ItemName(id), id, static_cast<int32_t>(price), TablePrice(id), quality, value);
    break;
  }
  case 27:
    // The message names no row; RemoveChosen takes the one kept in SellSlot when the keeper
    // clicked it.
    if (mox_ChandleryForm)
      mox_ChandleryForm->RemoveChosen();
    break;
  case 28:
    if (mox_Chandlery_BuyerForm) {
      mox_Chandlery_BuyerForm->CloseAndFree();
      SystemNote("你已成功买入点选物品");
    }
    break;
  case 29: {
    const uint8_t reason = PayloadU8(p, 0);
    if (reason == 1)
      SystemNote("你的金钱不足, 购买失败");
    else if (reason == 2)
      SystemNote("你的物品太多放不下 交易失败");
    // Everything after the reason byte is a run of entry records; with no records the buyer's
    // choice is still reset.
    if (mox_Chandlery_BuyerForm)
      mox_Chandlery_BuyerForm->Refused(p.substr(1));
    break;
  }
  case 31:
    h.ApplyOwnPlots(p);
    break;
  case 34:
    h.ApplyPlotUpdate(p);
    break;
  case 35:
    // Unlike the rent offer of sub-code 11, a sale has an extra byte at offset 2, which moves the
    // seller id to 3 and the price to 7.
    ShowHouseTradeOffer(1, PayloadU16(p, 0), Amount(p, 3, "seller id"), PayloadU8(p, 2), Amount(p, 7, "sale price"));
    break;
  case 43: {
    const uint8_t result = PayloadU8(p, 0);
    const uint32_t money = Amount(p, 1, "money");
    // The balance is taken over whatever the result says.
    if (zu_Role)
      zu_Role->Money = money;
    if (result == 1)
      OpenGameBoard();
    else if (result == 2)
      SystemNote("钱不够,不能使用");
    break;
  }
  default:
    break;
  }
}

void FreeHomeWindows() {
  // Holds copies of the pointers, so destructors that clear the globals do not disturb the loop. A
  // stall keeper's window that was closed has already cleared its global and is skipped as null.
  Tzu_GrBasic *const windows[] = {
      mox_OkCancelForm,   mox_InPutForm,    mox_PickUpForm,    mox_TradeAnsForm,        mox_homeAttForm,
      mox_RegraterForm,   mox_InPutQForm,   mox_ChandleryForm, mox_Chandlery_BuyerForm, mox_PermitFriListForm,
      mox_Game_BoardForm, VEX_HomeWorkForm, VEX_HomeStoreForm, vex_PlayerBoxItemForm,   vex_PlayerBookItemForm};
  for (Tzu_GrBasic *w : windows)
    if (w) {
      formkit::Modal(false, w);
      formkit::Unregister(w);
      // The destructors clear their globals.
      delete w;
    }
  vex_PlayerBoxHandle.reset();
  vex_PlayerBookHandle.reset();
}

} // namespace zu
