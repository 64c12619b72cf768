// The auction house: the lot of a channel (55), the outcome of the player's
// own lots and purchases (56), a new highest bid (58) and a lot's state
// (60). Items on offer wait reserved in the bag (state 21); the outcome
// gives them back or takes them away.
#include "base/errors.h"
#include "base/pstring.h"
#include "data/tables/zu_itemtable.h"
#include "dispatch/stage_handlers.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "features/trade/tqi_sellshandle.h"
#include "features/trade/tqi_sellsmainform.h"
#include "gui/gui_canvas.h"
#include "hud/chat/tzu_noteform.h"
#include "items/inventory/tzu_itemform.h"
#include "net/zu_payload.h"
#include "world/registries/tzu_playermanager.h"
#include "world/registries/zu_take.h"
#include "world/role/zu_role.h"
#include "world/role/zu_role_counts.h"

namespace zu {

namespace {

// Item id that gets extra treatment in OnAuctionResult: when this piece comes back from a failed
// auction, the inventory form is switched to its pouch layout as well.
constexpr uint16_t kBeltPouch = 40943;

constexpr auto AuctionLine = &SystemNote;

int32_t NonNegative(int32_t v) { return PayloadNonNegative(v, "negative value in an auction message"); }

// Lets channels 1 to 4 through; 0 or 5 throws, so the handlers that call this never ask ChannelOf
// for a channel outside that range.
uint8_t Channel(uint8_t channel) {
  if (channel < 1 || channel > 4)
    throw ERangeError("auction channel " + std::to_string(channel));
  return channel;
}

std::string AuctionItemName(uint16_t id) { return zu_ItemTable ? ItemRecordOf(id).name() : std::string(); }

// Null means there is no name to show, and callers then leave the bidder empty rather than fail.
const Tzu_Player *AuctionKnown(int32_t roleId) {
  return zu_PlayerManager ? zu_PlayerManager->FindPlayer(roleId) : nullptr;
}

// Reads six bytes in wire order, so the take calls must not be reordered. The cast to a signed
// word turns 40943 into -24593, which is why the name is looked up from the unsigned id and not
// from the stored field.
TSellsObjType AuctionItem(TPayloadTake &take) {
  TSellsObjType item;
  const uint16_t id = take.U16();
  item.ItemId = static_cast<int16_t>(id);
  item.Value = static_cast<int16_t>(take.U16());
  item.Quality = take.U8();
  item.OfferByte = take.U8();
  item.Name = AuctionItemName(id);
  return item;
}

bool RanksShown() { return QI_SellsMainForm && QI_SellsMainForm->PopupVisible(); }

} // namespace

void TStageHandlers::OnAuctionLot(const std::string &p) {
  if (!QI_SellsHandle)
    return;
  TPayloadTake take(p);
  const uint8_t channel = Channel(take.U8());
  TChanelInfo &c = QI_SellsHandle->ChannelOf(channel);
  // Clears the previous lot first: an unknown bidder or a shorter queue then leaves empty fields
  // instead of the old lot's.
  c = {};
  c.Offer = AuctionItem(take);
  if (const Tzu_Player *bidder = AuctionKnown(NonNegative(take.I32())))
    c.Bidder = bidder->GetName();
  c.Status = take.U8();
  c.Price = NonNegative(take.I32());
  // A sixth queued offer is a range error: the five stored stay.
  for (std::size_t place = 0; !take.AtEnd(); ++place)
    c.Queue.at(place) = AuctionItem(take);
  if (RanksShown() && c.Offer.OfferByte == 0)
    QI_SellsMainForm->UpdateRanks(channel, std::string());
}

// All fields sit at fixed offsets and are read before the switch, so a refused value ends the
// message before the bag, the money or the handle changes.
void TStageHandlers::OnAuctionResult(const std::string &p) {
  const uint8_t kind = PayloadU8(p, 0), channel = PayloadU8(p, 1);
  const uint16_t itemId = PayloadU16(p, 2), value = PayloadU16(p, 4);
  const uint8_t quality = PayloadU8(p, 6), count = PayloadU8(p, 7);
  const int32_t money = NonNegative(PayloadI32(p, 8));
  // The value itself is not used; the call is there for its check alone.
  if (kind == 1)
    NonNegative(PayloadI32(p, 12));
  const std::string name = AuctionItemName(itemId);
  // The figure is the player's new total, so it is assigned, not added. Only kinds 4, 9, 10 and 11
  // apply it.
  auto setMoney = [money] {
    if (zu_Role)
      zu_Role->Money = static_cast<uint32_t>(money);
  };
  // One call per piece, so a count of 3 makes three calls. The function is static and needs no
  // open auction handle.
  auto release = [&] {
    for (uint8_t n = 0; n < count; ++n)
      TQI_SellsHandle::ReleaseLotItem(itemId, value, quality);
  };
  // When a battle closed the auction, the handle is dropped here, once the outcome has come. Kinds
  // 4 to 7 get here, 5 directly and the others through remove; with the flag at 0 nothing happens.
  auto endClosedAuction = [this] {
    if (auctionClosedByBattle) {
      auctionClosedByBattle = 0;
      QI_SellsHandle.reset();
    }
  };
  // Asks for pieces in the reserved state only, so that free pieces of the same item are not the
  // ones taken. The closed auction is ended even when there is no role.
  auto remove = [&] {
    if (zu_Role)
      for (uint8_t n = 0; n < count; ++n)
        zu_Role->RemoveItem(itemId, value, quality, TQI_SellsHandle::kReservedState);
    endClosedAuction();
  };
  switch (kind) {
  case 1:
    AuctionLine("您的" + name + "已经列入" + "第" + IntToStr(channel) + "拍卖" + "频道");
    break;
  case 2:
    AuctionLine("该频道的拍卖物品已满");
    release();
    break;
  case 3:
    release();
    AuctionLine("您的钱不够喔");
    break;
  case 4:
    AuctionLine("您的" + name + "已经" + "拍卖成功");
    setMoney();
    remove();
    break;
  case 5:
    AuctionLine("拍卖失败");
    release();
    if (itemId == kBeltPouch && zu_ItemForm) {
      // The belt pouch came back: the inventory shows the pouch cells.
      zu_ItemForm->Picture = GuiCanvas().PictureIndex("Nfrm004");
      zu_ItemForm->ArrangeEquipSlots(1);
      zu_ItemForm->Layout = 1;
    }
    endClosedAuction();
    break;
  // A failed sale that still empties the reservation: the goods go to the escort agency, as the
  // line tells the player, not back to the bag.
  case 6:
    AuctionLine("拍卖失败您的物品将存放于镖局");
    remove();
    break;
  // Shows the same line as kind 5, but the pieces are removed instead of released.
  case 7:
    AuctionLine("拍卖失败");
    remove();
    break;
  case 8:
    AuctionLine("您的" + name + "将在" + "第" + IntToStr(channel) + "频道" + "拍卖");
    if (RanksShown())
      QI_SellsMainForm->UpdateRanks(channel, name);
    break;
  case 9:
    setMoney();
    AuctionLine("您已经成功买到" + name);
    if (zu_Role)
      AddItemCount(*zu_Role, "auction purchase", itemId, value, quality, count);
    break;
  // Nothing is added to the bag here, unlike kind 9, because the purchase waits at the escort
  // agency.
  case 10:
    setMoney();
    AuctionLine("您已经成功买到" + name + "您的物品将存放于镖局");
    break;
  case 11:
    setMoney();
    AuctionLine("您已经成功买到");
    break;
  default:
    break;
  }
}

// The fields are checked before the handle is tested, so a bad payload is refused even with no
// auction open.
void TStageHandlers::OnAuctionBid(const std::string &p) {
  const int32_t bidder = NonNegative(PayloadI32(p, 0));
  const uint8_t channel = Channel(PayloadU8(p, 4));
  const int32_t price = NonNegative(PayloadI32(p, 5));
  if (!QI_SellsHandle)
    return;
  TChanelInfo &c = QI_SellsHandle->ChannelOf(channel);
  const Tzu_Player *known = AuctionKnown(bidder);
  // The record is not cleared here, so the name must be emptied explicitly; otherwise the last
  // bidder would stand beside the new price.
  c.Bidder = known ? known->GetName() : std::string();
  c.Price = price;
  c.Status = 0;
}

void TStageHandlers::OnAuctionLotState(const std::string &p) {
  const uint8_t channel = Channel(PayloadU8(p, 0));
  const uint8_t state = PayloadU8(p, 1);
  // The handle can outlive an auction closed by battle, so its presence alone does not show that
  // the auction is still open.
  if (auctionClosedByBattle || !QI_SellsHandle)
    return;
  QI_SellsHandle->ChannelOf(channel).Status = state;
}

void RegisterAuctionHandlers(TMessageTable &table) {
  table.Register(55, "OnAuctionLot", &TStageHandlers::OnAuctionLot);
  table.Register(56, "OnAuctionResult", &TStageHandlers::OnAuctionResult);
  table.Register(58, "OnAuctionBid", &TStageHandlers::OnAuctionBid);
  table.Register(60, "OnAuctionLotState", &TStageHandlers::OnAuctionLotState);
}

} // namespace zu
