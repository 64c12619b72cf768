// The small handlers several messages share (see the header).
#include "dispatch/zu_small_handlers.h"

#include <cstdint>

#include <algorithm>
#include <array>

#include "base/errors.h"
#include "base/pstring.h"
#include "dispatch/stage_handlers.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "features/events/tvex_pop_5.h"
#include "features/growth/tvex_newholy.h"
#include "features/services/tmox_highlevelskill.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_payload.h"
#include "world/registries/tzu_orgmanager.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

constexpr uint8_t kGuestChatKind = 7;

// The fixed trophies of the kinds 1..8 while no level is held.
constexpr std::array<int32_t, 8> kSmallTrophyPlain = {41051, 41053, 41054, 41056, 41052, 41391, 41392, 41393};
// Kinds 6..8 with a level: by grade 0-1, 2-3, 4-5.
constexpr int32_t kSmallTrophyGraded[3][3] = {{41391, 41394, 41397}, {41392, 41395, 41398}, {41393, 41396, 41399}};

// The request record starts with the asking organisation's id, and both answers read it from
// there.
int32_t SmallMergeOrgId(const std::string &data) {
  return PayloadNonNegative(PayloadI32(data, 0), "merge organisation id");
}

} // namespace

// The sender is in bytes 1 to 4 and the text follows from byte 5; byte 0 is not read here. Sender
// 0 is shown as the system, any other by its number, so 12 gives "<客>12: ".
void ShowGuestChatLine(TStageHandlers &, const std::string &payload) {
  const int32_t sender = PayloadNonNegative(PayloadI32(payload, 1), "guest chat sender");
  const std::string text = PayloadRest(payload, 5);
  const std::string line = sender == 0 ? "<客>系统: " + text : "<客>" + IntToStr(sender) + ": " + text;
  if (zu_NoteForm)
    zu_NoteForm->AddChatLine(line, kGuestChatKind, sender, 1);
}

// The sub-code alone tells which bonus ran out. The note appears even when the skill object does
// not exist, since only the reset needs it.
void EndTimedBonusState(TStageHandlers &, const std::string &, uint8_t subCode) {
  Tmox_HighLevelSkill *skill = mox_HighLevelSkill.get();
  switch (subCode) {
  case 27:
    SystemNote("法国面包饱食度时效已过");
    if (skill)
      skill->hungerHold = 0;
    break;
  case 28:
    SystemNote("矿泉水饮水度时效已过");
    if (skill)
      skill->thirstHold = 0;
    break;
  // These four sub-codes share one doubling state, so any of them clears it.
  case 24:
  case 25:
  case 26:
  case 29:
    if (skill)
      skill->doublingState = 0;
    SystemNote("你的熟练度加倍加成状态 已经结束了");
    break;
  default:
    break;
  }
}

// The payload holds item id, value and quality in five bytes. A result of 0 from AddItem counts as
// a refusal and is reported with the same values.
void ReportInlayDone(TStageHandlers &, const std::string &payload) {
  const uint16_t id = PayloadU16(payload, 0), value = PayloadU16(payload, 2);
  const uint8_t quality = PayloadU8(payload, 4);
  if (zu_Role && zu_Role->AddItem(id, value, quality, 0) == 0)
    zu_Role->ReportRefusedAdd("inlay", id, value, quality);
  SystemNote("武防镶嵌成功");
}

// Last step of the merge request: command 5 accepts with the password, command 6 declines with an
// empty text. The caller's string is emptied on both ways, so it must not be needed afterwards.
void AnswerOrgMergePassword(const std::string &data, bool ok, std::string &text) {
  const int32_t org = SmallMergeOrgId(data);
  if (zu_MsgSender) {
    if (ok)
      zu_MsgSender->SendOrgMergeCommand(5, org, text);
    else
      zu_MsgSender->SendOrgMergeCommand(6, org, std::string());
  }
  // The password stays in no buffer once it left.
  std::fill(text.begin(), text.end(), '\0');
  text.clear();
}

// Second step, run when the player answers the question. A refusal is sent at once, while consent
// sends nothing until the password prompt is answered too.
void AnswerOrgMergeRequest(const std::string &data, bool ok) {
  if (!ok) {
    if (zu_MsgSender)
      zu_MsgSender->SendOrgMergeCommand(6, SmallMergeOrgId(data), std::string());
    return;
  }
  if (!zu_TextInputForm)
    return;
  Tzu_TextInputForm &prompt = *zu_TextInputForm;
  // The record is captured by value because the answer comes after this function has returned. The
  // password arrives const, hence the copy that the next step may overwrite.
  prompt.AskText("欲合并组织请输入密码", [data](bool typed, const std::string &password) {
    std::string secret = password;
    AnswerOrgMergePassword(data, typed, secret);
  });
  // The password is typed on the masked editor.
  if (zu_MenuHandler)
    zu_MenuHandler->SetFocus(prompt.PasswdEditor);
  prompt.Editor->SetVisible(false);
  prompt.PasswdEditor->SetVisible(true);
}

// Sub-code 11 starts a chain: this question, then AnswerOrgMergeRequest, then
// AnswerOrgMergePassword. The record travels along unchanged, so each step can read the id again.
void TStageHandlers::HandleOrgMergeMessage(const std::string &payload) {
  const uint8_t sub = PayloadU8(payload, 0);
  if (sub == 17) {
    // Two organisations became one: the absorbed one's record goes and its
    // members now belong to the surviving one.
    const int32_t surviving = PayloadNonNegative(PayloadI32(payload, 1), "surviving organisation id");
    const int32_t absorbed = PayloadNonNegative(PayloadI32(payload, 5), "absorbed organisation id");
    // Organisation ids are 16-bit, and 0 is no organisation: a result that
    // names no organisation, or one twice, would move the wrong people.
    const auto isOrg = [](int32_t id) { return id > 0 && id <= UINT16_MAX; };
    // For example, 70000 does not fit 16 bits and is refused. Nothing has been changed yet at this
    // point.
    if (!isOrg(surviving) || !isOrg(absorbed) || surviving == absorbed)
      return;
    if (zu_OrgManager)
      zu_OrgManager->RemoveOrg(absorbed);
    // The absorbed id goes first here, although the payload names the surviving one first.
    if (zu_PlayerManager)
      zu_PlayerManager->MoveOrganization(absorbed, surviving);
    return;
  }
  if (sub != 11)
    return; // the merge results 12..15 carry no text the client shows
  // The merge request: its record (the asking organisation's id, then its
  // name) comes back with the answer.
  const std::string data = PayloadRest(payload, 1);
  // The result is dropped: the call only puts the id through its check before the player is asked.
  SmallMergeOrgId(data);
  const std::string name = PayloadRest(data, 4);
  if (zu_OKCancelForm)
    zu_OKCancelForm->AskWithTag(0, name + "要求与我方合并组织，是否接受？",
                                [data](bool ok, int32_t) { AnswerOrgMergeRequest(data, ok); });
}

// Each activity is ended on its own, so a missing window or object does not keep the others
// running.
void StopWorkAtBattleStart() {
  if (Tmox_HighLevelSkill *skill = mox_HighLevelSkill.get())
    if (skill->actionCounter != 0 && (skill->actionMode == 0 || skill->actionMode == 2)) {
      // Only a running action in mode 0 or 2 is reset; other modes keep their counter.
      skill->actionCounter = 0;
      skill->actionMode = 0;
    }
  if (zu_CommandForm && zu_CommandForm->StudyServantHired) {
    if (zu_MsgSender)
      zu_MsgSender->SendStudyServant(2);
    // Clearing the mark keeps a second call from sending the command again for the same hiring.
    zu_CommandForm->StudyServantHired = 0;
  }
  if (vex_NewHoly)
    vex_NewHoly->Close();
  if (Vex_Pop_5)
    Vex_Pop_5->CloseAndFree();
}

// Writes the trophy's item id into the contest record from its level and grade, which must be set
// before. Kinds count from 1, the records from 0.
void ComputeContestTrophyItem(TStageHandlers &ctrl, int32_t kind) {
  if (kind < 1 || kind > 8)
    throw ERangeError("contest kind outside 1..8");
  TStageHandlers::TContestRecord &rec = ctrl.contestRecords[static_cast<std::size_t>(kind - 1)];
  // Without a level the grade plays no part: kind 6 gives 41391.
  if (rec.level == 0) {
    rec.trophy = kSmallTrophyPlain[static_cast<std::size_t>(kind - 1)];
    return;
  }
  // Each of these kinds starts 15 ids after the one before, and each level adds 5. Kind 3 at level
  // 2 and grade 4 gives 44000 + 30 + 9 = 44039.
  if (kind <= 5) {
    const int32_t base = (kind - 1) * 15;
    const int32_t step = rec.grade + (rec.level - 1) * 5;
    if (base < 0 || base > 255 || step < 0 || step > 255)
      throw ERangeError("contest trophy step outside a byte");
    rec.trophy = 44000 + base + step;
    return;
  }
  // Two grades share a column: kind 7 with grade 3 reads row 1, column 1, which is 41395. A grade
  // above 5 would leave the table, so the trophy then stays as it was.
  if (rec.grade <= 5)
    rec.trophy = kSmallTrophyGraded[kind - 6][rec.grade / 2];
}

void RegisterSmallSharedHandlers(TMessageTable &table) {
  table.Register(199, "ShowGuestChatLine",
                 [](TStageHandlers &ctrl, uint8_t, const std::string &p) { ShowGuestChatLine(ctrl, p); });
}

} // namespace zu
