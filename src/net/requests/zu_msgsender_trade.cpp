// Trade, bank, auction, shop, escort and bounty requests.
#include "net/net_hooks.h"
#include "net/requests/zu_msgsender.h"
#include "net/requests/zu_msgsender_req.h"

namespace zu {

using msgreq::Request;

void Tzu_MsgSender::SendTradeInvite(int64_t targetId) {
  // Game-master characters do not trade, except the ids 351-360.
  const std::optional<OwnOnMap> own = NetHooks().ownOnMap ? NetHooks().ownOnMap() : std::nullopt;
  // Without the hook, or when it reports no own character, the id counts as 0, which lies outside
  // both ranges below, so the invitation still goes out.
  int32_t ownId = own ? own->roleId : 0;
  // Both ranges include their ends: 71 and 350 are refused, 351 and 360 pass, 361 and 400 are
  // refused, and 401 passes. A refusal returns without any notice to the player.
  if ((ownId >= 71 && ownId <= 350) || (ownId >= 361 && ownId <= 400))
    return;
  // The trade steps share request 28 and a leading 1, and the second number tells them apart: 1
  // invites, 2 answers, 3 offers an item and 4 offers money.
  Request(28, {1, 1}).u32(targetId).queue();
}

void Tzu_MsgSender::SendTradeAnswer(int32_t answer) { Request(28, {1, 2}).u8(answer).queue(); }

void Tzu_MsgSender::SendTradeItem(int32_t kind, int32_t itemCode, int32_t itemValue, int32_t third, int32_t last) {
  // Code and value are joined, code first, into one str16() field, not passed as two u16() fields
  // as in the bank and auction requests.
  Request(28, {1, 3}).u8(kind).str16(WordToBytes(itemCode) + WordToBytes(itemValue)).u8(third).u8(last).queue();
}

void Tzu_MsgSender::SendTradeMoney(int64_t amount) { Request(28, {1, 4}).u32(amount).queue(); }

void Tzu_MsgSender::SendPointCardRecharge(const std::string &cardNumber, const std::string &password, int32_t kind) {
  // The card-entry, gift-choice and reward-choice windows recharge stored
  // value with a card number, a password and their choice: the stored-value
  // card request carries exactly that, under the same length rule.
  SendStoredValueCard(cardNumber, password, kind);
}

void Tzu_MsgSender::SendOpenBank() {
  // A hook that is not set counts as unlocked. When the lock is on, the player gets the notice and
  // request 35 is not queued.
  if (NetHooks().moneyLocked && NetHooks().moneyLocked()) {
    msgreq::SystemLine("钱装上锁，请开通手机锁");
    return;
  }
  Request(35).queue();
}

void Tzu_MsgSender::SendBankMoney(int32_t kind, int64_t amount) {
  Request(33).code(kind).u32(amount).seq(*this).chk().queue();
}

void Tzu_MsgSender::SendBankRemit(int32_t kind, int64_t amount, const std::string &recipient) {
  // Same fields and order as SendBankMoney, with the recipient appended after chk().
  Request(33).code(kind).u32(amount).seq(*this).chk().raw(recipient).queue();
}

void Tzu_MsgSender::SendBankItem(int32_t direction, int32_t itemCode, int32_t amount, int32_t itemByte,
                                 int32_t slotValue) {
  Request(34).code(direction).u16(itemCode).u16(amount).u8(itemByte).u16(slotValue).seq(*this).chk().queue();
}

void Tzu_MsgSender::SendBankItemCheck(int32_t itemCode, int32_t itemValue, int32_t itemByte) {
  Request(113).u16(itemCode).u16(itemValue).u8(itemByte).queue();
}

void Tzu_MsgSender::SendOpenAuction() { Request(52).queue(); }

void Tzu_MsgSender::SendCloseAuction() { Request(36, {2}).queue(); }

void Tzu_MsgSender::SendAuctionLot(int32_t lotIndex, int32_t itemCode, int32_t itemValue, int32_t itemByte,
                                   int32_t reserved, int64_t amount) {
  if (lotIndex == 255) // no lot chosen
    return;
  // Lots count from 0 in the argument and from 1 in the request: index 0 goes as 1 and 254 as 255.
  // Index 255 has already returned above.
  Request(53).code(lotIndex + 1).u16(itemCode).u16(itemValue).u8(itemByte).u8(reserved).u32(amount).chk().queue();
}

void Tzu_MsgSender::SendAuctionBid(int32_t lotIndex, int64_t bid) {
  // Uses the same shift as SendAuctionLot, so index 3 goes as 4 in both requests.
  Request(54).code(lotIndex + 1).u32(bid).chk().queue();
}

void Tzu_MsgSender::SendShopSale(const std::string &data) { Request(50).raw(data).queue(); }

void Tzu_MsgSender::SendShopPurchase(const std::string &data) { Request(10).raw(data).queue(); }

void Tzu_MsgSender::SendEscortJobList(int32_t kind) { Request(64).code(kind).queue(); }

void Tzu_MsgSender::SendEscortReceivable() { Request(62).queue(); }

void Tzu_MsgSender::SendEscortConsign(const std::string &recipient, int32_t itemCode, int32_t itemValue,
                                      int32_t itemByte, int32_t count) {
  // The recipient leads here and goes through str8(), as other fields follow it; SendBankRemit
  // puts its recipient last and uses raw().
  Request(61).str8(recipient).u16(itemCode).u16(itemValue).u8(itemByte).u8(count).queue();
}

// chk() is called before the data here, whereas SendEscortTakeJob and SendEscortDeliver call it
// after their last field.
void Tzu_MsgSender::SendEscortCollect(const std::string &data) { Request(63).chk().raw(data).queue(); }

void Tzu_MsgSender::SendEscortTakeJob(int32_t kind, int64_t jobId) {
  Request(67).code(kind).u32(jobId).seq(*this).chk().queue();
}

void Tzu_MsgSender::SendEscortDeliver(int32_t itemCode, int32_t itemValue, int32_t itemByte) {
  Request(65).u16(itemCode).u16(itemValue).u8(itemByte).seq(*this).chk().queue();
}

void Tzu_MsgSender::SendOpenPostOffice() { Request(59).queue(); }

void Tzu_MsgSender::SendPostOfficeDeliver(int32_t itemCode, int32_t itemValue, int32_t itemByte) {
  Request(60).u16(itemCode).u16(itemValue).u8(itemByte).seq(*this).chk().queue();
}

void Tzu_MsgSender::SendBountyPost(const std::string &targetName, int64_t bounty) {
  Request(100).str8(targetName).u32(bounty).queue();
}

void Tzu_MsgSender::SendBountyLicence() { Request(101).queue(); }

} // namespace zu
