// Martial-art, work, crafting and growth requests; teaching, service and
// life-skill work requests.
#include <initializer_list>

#include "base/pstring.h"
#include "net/net_hooks.h"
#include "net/requests/zu_msgsender.h"
#include "net/requests/zu_msgsender_req.h"

namespace zu {

using msgreq::Request;

namespace {

// 153 or 160 with a sub-code from a fixed set and the caller's data; another
// sub-code builds nothing.
void QueueIfAccepted(int32_t id, int32_t subCode, std::initializer_list<int32_t> accepted, const std::string &data) {
  if (OneOf(subCode, accepted))
    Request(id).code(subCode).raw(data).queue();
  else
    Request::Empty().queue();
}

// The school byte that closes the rebirth request.
int32_t RebirthSchoolByte(int32_t schoolValue) {
  // 2 becomes 1, 5 becomes 2 and 6 to 12 become 5 to 11; other values, such as 3, pass unchanged.
  // SendRebirth leaves this byte out for 1, so that value does not get here.
  switch (schoolValue) {
  case 2:
    return 1;
  case 5:
    return 2;
  default:
    return schoolValue >= 6 && schoolValue <= 12 ? schoolValue - 1 : schoolValue;
  }
}

// A missing hook counts as a closed window, and SendLearnArt and SendStudyWugon then return
// without building a request.
bool StudyWindowOpen() { return NetHooks().studyWindowOpen && NetHooks().studyWindowOpen(); }

} // namespace

void Tzu_MsgSender::SendLearnArt(int32_t source, int32_t artId, int32_t count) {
  if (!StudyWindowOpen())
    return;
  Request(94).u16(source).u16(artId).u16(count).seq(*this).chk().queue();
}

void Tzu_MsgSender::SendReadBook(int32_t itemCode, int32_t itemValue, int32_t itemByte) {
  Request(96).u16(itemCode).u16(itemValue).u8(itemByte).queue();
}

void Tzu_MsgSender::SendInnerForceCommand(int32_t subCode, int64_t targetId) {
  Request r(98);
  // The target is written after the check, and only when it is not 0, so the request can have two
  // lengths.
  r.code(subCode).seq(*this).chk();
  if (targetId != 0)
    r.u32(targetId);
  r.queue();
}

void Tzu_MsgSender::SendDrillArt(int32_t artId, int32_t mode) {
  // A missing hook and an empty result look the same here: both take the ordinary path below with
  // partner 0.
  const std::optional<DrillWindowState> window = NetHooks().drillWindow ? NetHooks().drillWindow() : std::nullopt;
  if (window && window->offlinePractice == 1) {
    // Offline practice: the server practises on while the client leaves.
    Request(49, {131}).u16(artId).queue();
    // Keep this order: the practice request is queued first, then the mark is set, then the leave
    // request is made, and the connection is closed last. The return keeps request 99 from
    // following.
    msgreq::MarkOfflinePractice();
    SendLeaveGame();
    msgreq::CloseConnection();
    return;
  }
  int32_t partner = window ? window->partnerValue : 0;
  // The partner value is written even when it is 0. The window is closed only for a nonzero
  // partner, and only after the request is queued.
  Request(99).u16(artId).u8(mode).seq(*this).chk().u16(partner).queue();
  if (partner != 0 && NetHooks().closeDrillWindow)
    NetHooks().closeDrillWindow();
}

void Tzu_MsgSender::SendAttributeRoll(int32_t kind) { Request(118).code(kind).queue(); }

void Tzu_MsgSender::SendRebirth(int32_t schoolValue) {
  const std::optional<std::vector<uint8_t>> attributes =
      NetHooks().rebirthAttributes ? NetHooks().rebirthAttributes() : std::nullopt;
  // Without attributes nothing is queued, not even an empty request.
  if (!attributes)
    return;
  Request r(141);
  for (uint8_t v : *attributes)
    r.u8(v);
  // School value 1 sends the attributes alone; value 7, for example, adds a closing byte of 6.
  if (schoolValue != 1)
    r.u8(RebirthSchoolByte(schoolValue));
  r.queue();
}

void Tzu_MsgSender::SendForgetSkill(int32_t skill, const std::string &password, const std::string &secondCode,
                                    const std::string &text) {
  // The password and the second code are upper-cased and length-prefixed; text goes out as given
  // and runs to the end of the request.
  Request(106).code(skill).str8(UpperCase(password)).str8(UpperCase(secondCode)).raw(text).queue();
}

void Tzu_MsgSender::SendCraft(int32_t recipeId, int32_t itemCode, int32_t itemValue, int32_t itemByte) {
  // The item fields come after the check, unlike in SendLearnArt, where chk closes the request;
  // moving it would change the layout.
  Request(27).u16(recipeId).seq(*this).chk().u16(itemCode).u16(itemValue).u8(itemByte).queue();
}

void Tzu_MsgSender::SendWorkAction(int32_t action, int32_t workKind, int32_t zone, int32_t v1, int32_t v2,
                                   int32_t toolByte) {
  if (action == 3) // stopping work carries no values
    workKind = zone = v1 = v2 = toolByte = 0;
  // Action 3 still writes each field, as zeros, along with the sequence and the check, so its
  // layout matches that of the other actions.
  Request(90).code(action).seq(*this).u8(workKind).u8(zone).u16(v1).u16(v2).u8(toolByte).chk().queue();
}

void Tzu_MsgSender::SendWorkValue(int32_t value8, int32_t value16) { Request(91).code(value8).u16(value16).queue(); }

void Tzu_MsgSender::SendWorkStep(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) {
  Request(92).seq(*this).u8(a).u8(b).u16(c).u16(d).u8(e).chk().queue();
}

// The tool is selected through the hook before the request is queued; the request goes out whether
// or not a hook is set.
void Tzu_MsgSender::SendRequest95(int32_t toolItemCode, int32_t itemValue, int32_t value) {
  if (NetHooks().selectWorkTool)
    NetHooks().selectWorkTool(toolItemCode);
  Request(95).u16(toolItemCode).u16(itemValue).u8(value).queue();
}

// ---- teaching, service and work ----------------------------------------------

void Tzu_MsgSender::SendApprenticeCommand(int32_t subCode, const std::string &data) {
  // This method and the next two share request 153 and split its sub-codes without overlap: 6, 7,
  // 8, 16 and 20 here, then 9 to 11, then 12 and 13. A sub-code passed to the wrong one of them is
  // refused.
  QueueIfAccepted(153, subCode, {6, 7, 8, 16, 20}, data);
}

void Tzu_MsgSender::SendApprenticeListCommand(int32_t subCode, const std::string &data) {
  QueueIfAccepted(153, subCode, {9, 10, 11}, data);
}

void Tzu_MsgSender::SendTeachingSetting(int32_t subCode, const std::string &data) {
  QueueIfAccepted(153, subCode, {12, 13}, data);
}

void Tzu_MsgSender::SendLearnRestriction(const std::string &data) { Request(153, {14}).raw(data).queue(); }

void Tzu_MsgSender::SendBecomeTeacher() { Request(153, {15}).queue(); }

void Tzu_MsgSender::SendTeachingInfo(const std::string &data) { Request(153, {17}).raw(data).queue(); }

void Tzu_MsgSender::SendStudyWugon(int64_t artValue, int32_t value, int32_t amount) {
  if (!StudyWindowOpen())
    return;
  Request(153, {18}).u32(artValue).u16(value).u16(amount).seq(*this).chk().queue();
}

void Tzu_MsgSender::SendCodeConfirm153(const std::string &first, const std::string &second) {
  Request(153, {19}).str8(UpperCase(first)).str8(UpperCase(second)).queue();
}

void Tzu_MsgSender::SendCategory153Code(int32_t subCode, int32_t value) {
  // A nonzero slot switches the method to its second form below, in which value is not used. A
  // missing hook counts as no pending slot.
  uint8_t pending = NetHooks().pendingMemorySlot ? NetHooks().pendingMemorySlot() : 0;
  Request r(153);
  r.code(subCode);
  // With no slot pending, 30 sends value and the memory byte (0 without a hook), 31 to 33 send a
  // 0, 34 sends value, and another sub-code goes out alone.
  if (pending == 0) {
    if (subCode == 30)
      r.u8(value).u8(NetHooks().commandMemoryByte ? NetHooks().commandMemoryByte() : 0);
    else if (subCode >= 31 && subCode <= 33)
      r.u8(0);
    else if (subCode == 34)
      r.u8(value);
    r.queue();
  } else if (subCode == 33) {
    // With slot 5 pending, this sends sub-code 33 and then 5. The clearing hook is called only
    // after the request is queued.
    r.u8(pending).queue();
    if (NetHooks().clearPendingMemorySlot)
      NetHooks().clearPendingMemorySlot();
  } else if (subCode == 34) {
    // With slot 5 pending, 34 is followed by 0 and 5, and the clearing hook is not called. For a
    // sub-code other than 33 or 34 neither branch runs and nothing is queued.
    r.u8(0).u8(pending).queue();
  }
}

void Tzu_MsgSender::SendSafeBoxText(int32_t subCode, const std::string &text) {
  if (subCode == 36 || subCode == 44)
    Request(153).code(subCode).str8(text).queue();
  else
    Request::Empty().queue();
}

void Tzu_MsgSender::SendSafeBoxStore(const std::string &data) { Request(153, {37}).raw(data).queue(); }

void Tzu_MsgSender::SendSafeBoxTake(const std::string &data) { Request(153, {38}).raw(data).queue(); }

void Tzu_MsgSender::SendSafeBoxItem(int32_t v1, int32_t v2, int32_t b) {
  Request(153, {39}).u16(v1).u16(v2).u8(b).queue();
}

void Tzu_MsgSender::SendMonthlyRent(const std::string &data) { Request(153, {40}).raw(data).queue(); }

void Tzu_MsgSender::SendWorkZoneRequest1(const std::string &data) { Request(160, {1}).raw(data).queue(); }

void Tzu_MsgSender::SendRadarCommand(const std::string &data) { Request(160, {2}).raw(data).queue(); }

void Tzu_MsgSender::SendWorkPermission(const std::string &data) { Request(160, {3}).raw(data).queue(); }

// Sends the same request as SendWorkZoneRequest7, so a change to 160 sub-code 7 affects both.
void Tzu_MsgSender::SendWorkAreaQuery(const std::string &data) { SendWorkZoneRequest7(data); }

void Tzu_MsgSender::SendLifeSkillWork(int32_t step, int32_t value, int32_t w1, int32_t w2, int32_t w3, int32_t b,
                                      int32_t selector) {
  // Selector 0 stands for sub-code 4; another selector is used as the sub-code itself, without a
  // test against a set.
  Request(160)
      .code(selector == 0 ? 4 : selector)
      .seq(*this)
      .u8(step)
      .u8(value)
      .u16(w1)
      .u16(w2)
      .u16(w3)
      .u8(b)
      .chk()
      .queue();
}

void Tzu_MsgSender::SendTrainingBook(const std::string &data) { Request(160, {6}).raw(data).queue(); }

void Tzu_MsgSender::SendWorkZoneRequest7(const std::string &data) { Request(160, {7}).raw(data).queue(); }

void Tzu_MsgSender::SendWorkZoneRequest8(const std::string &data) { Request(160, {8}).raw(data).queue(); }

void Tzu_MsgSender::SendWorkInvite(const std::string &data) { Request(160, {11}).raw(data).queue(); }

void Tzu_MsgSender::SendRepairCommand(int32_t subCode, const std::string &data) {
  QueueIfAccepted(160, subCode, {12, 13, 14, 15, 16, 17}, data);
}

std::string Tzu_MsgSender::SendTrainingStart() {
  // Built for the training cursor but not sent: the server is not known to
  // expect it.
  return Request(160, {28}).bytes();
}

void Tzu_MsgSender::SendGoldStoveItem(int32_t itemValue) { Request(160, {29}).u16(itemValue).queue(); }

void Tzu_MsgSender::SendGoldStoveClose() { Request(160, {30}).queue(); }

void Tzu_MsgSender::SendGoldStoveAbort() { Request(160, {31}).queue(); }

} // namespace zu
