// Message 189: the dispatcher of its sub-codes: the repair exchange (11-17)
// goes to its window, the fighter states (20) to the battle's status
// slots, and the small ones are handled in place: the client
// code (38), the offline practice result (61), the
// slot machine's free play (62), the service tables (63), a kept value (65),
// the bank lock (71), the slot-machine bonus (72), a confession (73) and
// the value under attribute selector 53 (74).
#include <algorithm>
#include <string>

#include "base/error_log.h"
#include "base/pstring.h"
#include "battle/fighter_flags.h"
#include "data/session/zu_confessions.h"
#include "dispatch/events/zu_message189_champions.h"
#include "dispatch/stage_handlers.h"
#include "dispatch/subcodes/zu_subcode_dispatch.h"
#include "dispatch/trade/zu_stall_messages.h"
#include "dispatch/work/zu_lifeskill_messages.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "features/growth/zu_passcodes.h"
#include "features/lottery/trav_laba.h"
#include "features/sea/trav_itemnpcmanager.h"
#include "features/services/tmox_highlevelskillrepair.h"
#include "features/services/tmox_radar.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "items/windows/thob_logoutstudy.h"
#include "items/windows/thob_normalform.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_payload.h"
#include "net/zu_payload_reader.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

void Line189(const std::string &text, uint8_t colour = 0) {
  if (zu_NoteForm)
    zu_NoteForm->AddSystemLine(text, colour);
}

void OfflinePracticeResult(TPayloadReader r) {
  switch (r.Byte()) {
  case 1:
    Line189("离线练功设定成功");
    break;
  case 2:
    Line189("离线练功设定失败");
    break;
  default:
    break;
  }
}

// A length-prefixed text of a fixed-width field: a length byte that claims
// more than the field holds is cut to the field.
std::string Confession189Text(const std::string &rec, std::size_t at, std::size_t width) {
  const std::size_t len = std::min<std::size_t>(static_cast<uint8_t>(rec[at]), width - 1);
  return rec.substr(at + 1, len);
}

// The service tables: 100 records of 563 bytes, refilled in order; 1000
// records of 28 bytes, kept newest first. A partial record or one too many
// is a range error (the mail table keeps the records before it).
// The 563-byte records are the published confession letters: the mail
// writing window looks up their confessor (offset 8), addressee (272) and
// reply (281) when a confession is answered.
void StoreServiceMailTable(TPayloadReader &r) {
  RecordTables.table563.clear();
  ConfessionRecords.fill(TConfessionRecord{});
  r.ForEachRecord(563, 100, [](std::string rec) {
    TConfessionRecord &c = ConfessionRecords[RecordTables.table563.size()];
    c.Author = Confession189Text(rec, 8, 9);
    c.Addressee = Confession189Text(rec, 272, 9);
    c.Reply = Confession189Text(rec, 281, 251);
    RecordTables.table563.push_back(std::move(rec));
  });
}

void StoreServiceReplyTable(TPayloadReader &r) {
  std::vector<std::string> arrived;
  r.ForEachRecord(28, 1000, [&](std::string rec) { arrived.push_back(std::move(rec)); });
  RecordTables.table28.assign(arrived.rbegin(), arrived.rend());
}

void ServiceTables(TPayloadReader r) {
  switch (r.Byte()) {
  case 1:
    return StoreServiceMailTable(r);
  case 2:
    return StoreServiceReplyTable(r);
  case 3: {
    const uint8_t result = r.Byte();
    if (result == 1)
      Line189("删除成功");
    else if (result == 2)
      Line189("删除失败");
    return;
  }
  case 4:
    if (r.Byte() == 1)
      Line189("加油成功");
    return;
  default:
    return;
  }
}

void BankLock(TPayloadReader r) {
  const uint8_t state = r.Byte();
  if (zu_Role)
    zu_Role->moneyLock = state;
  if (state == 0)
    Line189("钱庄已开锁", 3);
  else if (state == 1)
    Line189("钱庄已上锁", 3);
}

void SlotMachineBonus(TPayloadReader r) {
  const uint16_t bonus = r.Word();
  if (Rav_Laba)
    Rav_Laba->SetBonusItem(bonus);
  Line189("恭喜获得\"拉霸加码送\"一次机会");
}

void AnswerConfession(bool ok, int32_t roleId) {
  if (roleId == -1 || !zu_MsgSender)
    return;
  zu_MsgSender->SendConfessionAnswer(ok ? 1 : 2, roleId);
}

void Confession(TStageHandlers &ctrl, TPayloadReader r) {
  const int32_t asker = r.Count("confessing role id");
  Tzu_Man *man = zu_ManManager ? zu_ManManager->GetMan(zu_ManManager->IndexOfId(asker)) : nullptr;
  if (!man)
    return;
  if (ctrl.roleTimeQuarters >= 1200) {
    if (zu_OKCancelForm)
      zu_OKCancelForm->AskWithTag(asker, "是否接受" + man->GetName() + "告白",
                                  [](bool ok, int32_t tag) { AnswerConfession(ok, tag); });
    return;
  }
  if (zu_MsgSender)
    zu_MsgSender->SendConfessionAnswer(2, asker);
  Line189("上线时数不足");
}

} // namespace

void DispatchMessage189(TStageHandlers &ctrl, const std::string &payload) {
  TPayloadReader whole(payload);
  const uint8_t sub = whole.Byte();
  const std::string rest = whole.Rest();
  switch (sub) {
  case 1:
  case 3:
  case 4:
  case 5:
  case 6:
  case 7:
  case 8:
  case 9:
  case 10:
  case 19:
  case 34:
  case 35:
  case 36:
  case 37:
    return HandleAdvancedLifeSkillMessage(ctrl, sub, rest);
  case 21:
  case 22:
  case 23:
  case 24:
  case 25:
  case 26:
  case 27:
  case 28:
  case 29:
  case 30:
  case 31:
  case 32:
  case 33:
    return HandleStallMessageW(ctrl, sub, rest);
  case 41:
  case 42:
  case 43:
  case 44:
  case 45:
  case 46:
  case 47:
  case 48:
  case 49:
  case 50:
  case 51:
  case 52:
  case 53:
  case 54:
  case 55:
  case 56:
  case 57:
  case 58:
    return HandleStallMessageJ(ctrl, sub, rest);
  case 2:
    CloseRadarOnListedAreas(rest);
    return HandlePlacedObjectMessage189(payload);
  case 11:
    return AskRepairByPlayer(rest);
  case 12:
    return SetRepairItem(rest);
  case 13:
    return SetRepairMaterial(rest);
  case 14:
    return RemoveRepairMaterial(rest);
  case 15:
    return ChangeRepairCrystal(rest);
  case 16:
    return SetRepairAmount(rest);
  case 17:
    return ReportRepairSessionState(rest);
  case 20:
    return SetFighterStatusSlots(rest);
  case 38:
    // The server asks for the client code; nothing is read.
    if (zu_MsgSender)
      zu_MsgSender->SendClientCode();
    return;
  case 61:
    return OfflinePracticeResult(TPayloadReader(rest));
  case 62:
    if (const uint8_t flag = TPayloadReader(rest).Byte(); zu_Role)
      zu_Role->SlotFreePlay = flag;
    return;
  case 63:
    return ServiceTables(TPayloadReader(rest));
  case 64:
    return HandlePassCodeMessage(rest);
  case 65:
    if (const int32_t v = TPayloadReader(rest).Int32(); zu_Role)
      zu_Role->ServerKeptValue = v;
    return;
  case 66:
    return ReceiveQuizQuestion(payload);
  case 67:
    return ShowChampions(ctrl, rest);
  case 68:
    return ReportExchangeCode(rest);
  case 69:
    return ReceiveElixirMessage(payload);
  case 71:
    return BankLock(TPayloadReader(rest));
  case 72:
    return SlotMachineBonus(TPayloadReader(rest));
  case 73:
    return Confession(ctrl, TPayloadReader(rest));
  case 74:
    if (const uint16_t v = TPayloadReader(rest).Word(); zu_Role)
      zu_Role->SetAttributeBySelector(53, v);
    return;
  case 0:
  case 18:
  case 39:
  case 40:
  case 59:
  case 60:
  case 70:
    return;
  default:
    if (sub > 74)
      return;
    return LogUnhandledSubCode(189, sub);
  }
}

void RegisterMessage189Handlers(TMessageTable &table) {
  table.Register(189, "DispatchMessage189",
                 [](TStageHandlers &ctrl, uint8_t, const std::string &p) { DispatchMessage189(ctrl, p); });
}

} // namespace zu
