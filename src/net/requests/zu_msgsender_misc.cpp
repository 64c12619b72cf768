// Social, prison, contest, item-check, mail and pass-through requests, and
// the stand-alone senders for the daily reward, cards, recharge and duels.
#include "base/errors.h"
#include "base/pstring.h"
#include "net/requests/zu_msgsender.h"
#include "net/requests/zu_msgsender_req.h"

namespace zu {

using msgreq::Request;

namespace {

// Width of the wish field in request 152/1. SendSkyLantern refuses a longer wish and pads a
// shorter one, so the field keeps this size.
constexpr size_t kLanternWishBytes = 8;

// Counts bytes, not characters, with both ends included: 10 and 20 pass, 9 and 21 do not. The
// content of the text is not examined.
bool CardTextFits(const std::string &s) { return s.size() >= 10 && s.size() <= 20; }

} // namespace

// No count is written: the 16-bit ids follow the request id back to back, so their number shows
// only in the request's length. An empty list still queues the bare id 131.
void Tzu_MsgSender::SendHunterIds(const std::vector<int32_t> &ids) {
  Request r(131);
  for (int32_t id : ids)
    r.u16(id);
  r.queue();
}

// Goes out as request 130 through SendObjectIds, while the lost report below uses 131, so the two
// must not be merged.
void Tzu_MsgSender::SendHunterSpotted(uint16_t hunterId) { SendObjectIds({hunterId}); }

void Tzu_MsgSender::SendHunterLost(uint16_t hunterId) { SendHunterIds({hunterId}); }

void Tzu_MsgSender::SendFlowers(int32_t flowerValue, int64_t targetId) {
  Request(128).u16(flowerValue).u16(0).u8(200).u32(targetId).queue();
}

void Tzu_MsgSender::SendRescuePrisoner(int32_t entryValue) { Request(139, {1}).u16(entryValue).queue(); }

void Tzu_MsgSender::SendPrisonListChoice(int32_t entryValue, int64_t value) {
  Request(139, {2}).u16(entryValue).u32(value).queue();
}

void Tzu_MsgSender::SendArrestEnemy(int64_t targetId) { Request(139, {3}).u32(targetId).queue(); }

// The kind is added after the check byte, so the check byte does not cover it. A kind outside 1 to
// 3 is left out and the request ends with the check byte.
void Tzu_MsgSender::SendFaceChange(int32_t v1, int32_t v2, int32_t kind) {
  Request r(145);
  r.u8(v1).u8(v2).seq(*this).chk();
  if (kind >= 1 && kind <= 3)
    r.u8(kind);
  r.queue();
}

void Tzu_MsgSender::SendOrgMergeAnswer(const std::string &data) { Request(79, {2}).raw(data).queue(); }

// Type 4 sends only the text, 5 the value and then the text, 6 only the value. For another type
// the empty request makes queue() raise ERangeError, so callers must pass one of these three.
void Tzu_MsgSender::SendOrgMergeCommand(int32_t type, int64_t value, const std::string &text) {
  if (type == 4)
    Request(79, {4}).raw(text).queue();
  else if (type == 5)
    Request(79, {5}).u32(value).raw(text).queue();
  else if (type == 6)
    Request(79, {6}).u32(value).queue();
  else
    Request::Empty().queue();
}

void Tzu_MsgSender::SendExpelGang() { Request(79, {7}).queue(); }

void Tzu_MsgSender::SendContestCommand(int32_t subCode, const std::string &data) {
  Request(155).code(subCode).raw(data).queue();
}

void Tzu_MsgSender::SendRestOvernight() { Request(87, {4}).seq(*this).chk().queue(); }

void Tzu_MsgSender::SendItemCheck87Sub5() { Request(87, {5}).seq(*this).chk().queue(); }

void Tzu_MsgSender::SendItemCheck87Sub6() { Request(87, {6}).seq(*this).chk().queue(); }

void Tzu_MsgSender::SendSkyLantern(int64_t recipientId, int32_t kind, const std::string &wish) {
  if (wish.size() > kLanternWishBytes)
    throw ERangeError("lantern wish longer than its field");
  // The size test above must come first: the subtraction is unsigned and would wrap to a huge
  // count for a longer wish. A wish of 3 bytes gets 5 spaces.
  std::string padded = wish + std::string(kLanternWishBytes - wish.size(), ' ');
  Request(152, {1}).u32(recipientId).u16(kind).raw(padded).queue();
}

// Both texts are upper-cased before they are measured and written. The length byte in front of
// each one marks where the first ends, and a text over 255 bytes raises ERangeError.
void Tzu_MsgSender::SendCodeConfirm152(const std::string &first, const std::string &second) {
  Request(152, {13}).str8(UpperCase(first)).str8(UpperCase(second)).queue();
}

void Tzu_MsgSender::SendSpecialItemUse(const std::string &data) { Request(152, {150}).raw(data).queue(); }

void Tzu_MsgSender::SendStudyWugonRequest170() { Request(152, {170}).queue(); }

void Tzu_MsgSender::SendRequest152Sub176(const std::string &data) { Request(152, {176}).raw(data).queue(); }

void Tzu_MsgSender::SendMailRequest199(const std::string &data) { Request(199, {3}).raw(data).queue(); }

void Tzu_MsgSender::SendGuestChatLine(const std::string &data) { Request(199, {4}).raw(data).queue(); }

// Bypasses the field writer: the caller supplies the complete request, id byte included, and no
// field is checked. An empty string still raises ERangeError in Queue.
void Tzu_MsgSender::SendRawRequest(const std::string &request) { msgreq::Queue(request); }

void Tzu_MsgSender::SendMailFlag(int32_t value) { Request(49, {170, 2}).u8(value).queue(); }

void Tzu_MsgSender::SendMailboxCommand(int32_t value) { Request(49, {170}).u8(value).queue(); }

// ---- stand-alone senders ------------------------------------------------------

void SendDailyLoginReward() { Request(193, {4, 2}).queue(); }

// If either text has the wrong length, nothing is queued and nothing is raised, so the caller gets
// no sign that the card was not sent.
void SendPointCard(const std::string &cardNumber, const std::string &password, int32_t kind) {
  if (!CardTextFits(cardNumber) || !CardTextFits(password))
    return;
  Request(120).str16(cardNumber).str16(password).u8(kind).queue();
}

// Applies the same length rule as SendPointCard and lays out the same fields, but under request
// 193 with sub-code 8.
void SendStoredValueCard(const std::string &cardNumber, const std::string &password, int32_t kind) {
  if (!CardTextFits(cardNumber) || !CardTextFits(password))
    return;
  Request(193, {8}).str16(cardNumber).str16(password).u8(kind).queue();
}

void SendRechargeRefresh() { Request(193, {5}).queue(); }

// A target of 0 means there is nobody to invite, and the call ends without a request. The answer
// below treats inviter 0 the same way.
void SendDuelInvite(int64_t targetId) {
  if (targetId == 0)
    return;
  Request(193, {7, 1}).u32(targetId).queue();
}

void SendDuelAnswer(int64_t inviterId, int32_t answer) {
  if (inviterId == 0)
    return;
  Request(193, {7, 2}).u32(inviterId).u8(answer).queue();
}

} // namespace zu
