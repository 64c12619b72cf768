// Organisation, mail, marriage and player-target requests.
#include "base/datetime.h"
#include "net/netcommon.h"
#include "net/nettext.h"
#include "net/requests/zu_msgsender.h"
#include "net/requests/zu_msgsender_req.h"

namespace zu {

using msgreq::Request;

namespace {

// A mail body goes out followed by two spaces, the local date and time as
// the client shows it, and one space.
std::string StampedMailBody(const std::string &body) { return body + "  " + DateTimeToStr(Now()) + " "; }

} // namespace

void Tzu_MsgSender::SendOrgCreate(const std::string &name) { Request(69).raw(name).queue(); }

void Tzu_MsgSender::SendOrgRecommend(int64_t playerId) { Request(68).u32(playerId).queue(); }

void Tzu_MsgSender::SendOrgHandOver(int64_t playerId) { Request(71).u32(playerId).queue(); }

void Tzu_MsgSender::SendOrgRecruit(int64_t playerId) { Request(78).u32(playerId).queue(); }

void Tzu_MsgSender::SendExpelMember(int64_t playerId, const std::string &name) {
  Request(80).u32(playerId).raw(name).queue();
}

void Tzu_MsgSender::SendOrgSetRank(int64_t playerId, int32_t rank, const std::string &name) {
  Request r(72);
  r.u32(playerId).u8(rank);
  // The name is sent only when there is no id: playerId 0 with rank 3 sends 0, 3 and the name,
  // while playerId 1234 sends 1234 and 3 and ignores the name argument.
  if (playerId == 0)
    r.raw(name);
  r.queue();
}

void Tzu_MsgSender::SendOrgGrantTitle(int64_t playerId, const std::string &title) {
  Request(77).u32(playerId).raw(title).queue();
}

// The answer goes before the inviter's id here, while SendCombinationAnswer puts the id first, so
// the two layouts must not be swapped.
void Tzu_MsgSender::SendOrgJoinAnswer(int32_t answer, int64_t inviterId) {
  Request(79).code(answer).u32(inviterId).queue();
}

void Tzu_MsgSender::SendOrgRuleRequest(int32_t kind) { Request(81).code(kind).queue(); }

void Tzu_MsgSender::SendOrgLeaderVote(int32_t kind) { Request(82).code(kind).queue(); }

void Tzu_MsgSender::SendOrgRules(const std::string &data) { Request(70).raw(data).queue(); }

// Taking and donating share request 73 and differ only in the number in braces: 500 taken goes
// with 1 and 500 donated with 2, so the amount itself does not show the direction.
void Tzu_MsgSender::SendOrgFundsTake(int64_t amount) { Request(73, {1}).u32(amount).queue(); }

void Tzu_MsgSender::SendOrgFundsDonate(int64_t amount) { Request(73, {2}).u32(amount).queue(); }

// Type 1 sends valueOrSlot alone and ignores amount; type 2 sends valueOrSlot and then amount as
// the string Int64ToStrLE makes of it. With any other type neither argument is sent.
void Tzu_MsgSender::SendRequest146(int32_t type, int32_t valueOrSlot, int64_t amount) {
  if (type == 1)
    Request(146, {1}).u8(valueOrSlot).queue();
  else if (type == 2)
    Request(146, {2}).u8(valueOrSlot).raw(Int64ToStrLE(amount)).queue();
  else
    Request::Empty().queue();
}

void Tzu_MsgSender::SendOrgDiplomacy(int32_t kind, const std::string &orgName) {
  Request(136).code(kind).raw(orgName).queue();
}

void Tzu_MsgSender::SendOrgDiplomacyAnswer(int32_t kind, int32_t answer, const std::string &orgName) {
  Request(137).code(kind).u8(answer).raw(orgName).queue();
}

void Tzu_MsgSender::SendOrgMassMail() { Request(84).queue(); }

void Tzu_MsgSender::SendMail(const std::string &recipients, const std::string &body) {
  // The body is stamped during this call, so it shows the time of queueing, not of sending.
  // Nothing is added here between recipients and body, so recipients has to bring any separator it
  // needs.
  Request(55, {255}).raw(recipients).raw(StampedMailBody(body)).queue();
}

void Tzu_MsgSender::SendOrgMail(const std::string &body) { Request(85).raw(StampedMailBody(body)).queue(); }

void Tzu_MsgSender::SendMailboxMarks(const std::string &marks) { Request(66).raw(marks).queue(); }

void Tzu_MsgSender::SendListRowClicked(int32_t row) { Request(58).u8(row).queue(); }

void Tzu_MsgSender::SendFriendChat(const std::string &links, const std::string &text) {
  std::vector<int64_t> ids = msgreq::MarkedFriendIds();
  // With no friend marked, nothing is queued and the text is dropped.
  if (ids.empty())
    return;
  // The list is cut before its size is written, so that the count matches the ids after it: 300
  // marked friends give a count of 255 and the first 255 ids, and the other 45 are left out.
  if (ids.size() > 255)
    ids.resize(255);
  Request r(4, {255});
  r.u8(static_cast<int64_t>(ids.size()));
  for (int64_t id : ids)
    r.u32(id);
  r.raw(links).raw(text).queue();
}

void Tzu_MsgSender::SendBirdButton() { Request(56).queue(); }

// Adds no sub-code, unlike the neighbours on request 138 that fix 6, 10, 11, 12 or 14, so any
// sub-code must already be at the front of data.
void Tzu_MsgSender::SendMarriageCommand(const std::string &data) { Request(138).raw(data).queue(); }

void Tzu_MsgSender::SendProposeTarget(int64_t playerId) { Request(138, {6}).u32(playerId).queue(); }

void Tzu_MsgSender::SendMarriageItemUse(int32_t itemCode, int32_t itemValue, int32_t itemByte) {
  Request(138, {10}).u16(itemCode).u16(itemValue).u8(itemByte).queue();
}

void Tzu_MsgSender::SendDivorce(int64_t spouseId) { Request(138, {11}).u32(spouseId).queue(); }

void Tzu_MsgSender::SendMarriageValue(int64_t value, int32_t b) { Request(138, {12}).u32(value).u8(b).queue(); }

void Tzu_MsgSender::SendMarriageCode(int32_t subCode, const std::string &data) {
  Request(138).code(subCode).raw(data).queue();
}

void Tzu_MsgSender::SendMarriageTarget14(int64_t playerId) { Request(138, {14}).u32(playerId).queue(); }

void Tzu_MsgSender::SendCorpseAuthorisation(int64_t playerId) { Request(37).u32(playerId).queue(); }

void Tzu_MsgSender::SendRecommendMentor(int64_t playerId) { Request(117).u32(playerId).queue(); }

void Tzu_MsgSender::SendCombinationInvite(int64_t playerId) { Request(144, {1}).u32(playerId).queue(); }

void Tzu_MsgSender::SendCombinationAnswer(int64_t inviterId, int32_t answer) {
  Request(144, {2}).u32(inviterId).u8(answer).queue();
}

// Sends the kind alone; kinds 1 and 2 have their own methods above because they also carry a
// player id.
void Tzu_MsgSender::SendCombinationCommand(int32_t kind) { Request(144).code(kind).queue(); }

void Tzu_MsgSender::SendNpcCommand143(int64_t npcNumber) { Request(143).u32(npcNumber).queue(); }

void Tzu_MsgSender::SendNpcCommand154(int64_t npcNumber) { Request(154).u32(npcNumber).queue(); }

void Tzu_MsgSender::SendAreaItemUse(int32_t kind, int32_t itemCode, int32_t itemValue, int32_t itemByte, int64_t ownX,
                                    int64_t ownY, int32_t v1, int32_t v2, const std::vector<int64_t> &ids,
                                    const std::string &text) {
  Request r(142);
  r.code(kind).u16(itemCode).u16(itemValue).u8(itemByte).u32(ownX).u32(ownY).u8(v1).u8(v2).chk();
  // The count goes right before the ids so that the text after them can be told apart; an empty
  // list still sends a count of 0. chk() is called before this variable part.
  r.u8(static_cast<int64_t>(ids.size()));
  for (int64_t id : ids)
    r.u32(id);
  r.raw(text).queue();
}

void Tzu_MsgSender::SendRequest119() { Request(119).queue(); }

void Tzu_MsgSender::SendRequest140() { Request(140).queue(); }

} // namespace zu
