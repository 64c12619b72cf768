// The own character's personal condition: the night at the inn (95), arts
// removed and basic skills lowered (122), body effects such as the guardian
// smoke and the light-foot speed (153), and the attribute pills with the
// rebirth window (176).
#include <string>

#include "base/clock.h"
#include "base/errors.h"
#include "dispatch/stage_handlers.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "features/growth/tqi_delskillform.h"
#include "features/growth/tqitransmigration.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/controlbar/zu_controlform.h"
#include "net/zu_payload.h"
#include "scene/zu_scene.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

namespace {

// Applies inn rests, removed arts, body effects and attribute pill results to the own role and
// reports them as system lines. Each handler reads its first byte as a phase, mode or sub-code and
// branches on it. An inn rest spans two messages that share RestFlag: the first sets it and starts
// the night, the second restores the vitals and flips it back. Pill messages either open the
// rebirth window through kOpenings or bring a result, which the shared helpers turn into a line
// and a closed window.
constexpr auto RestMessagesLine = &SystemNote;

void EndSceneEffect() {
  if (zu_SceneCtrl)
    zu_SceneCtrl->EndCurrentEffect();
}

void LeaveCommandMode() {
  if (zu_Cursor)
    zu_Cursor->SetCommandMode(false);
}

void ColouredLine(const std::string &text, uint8_t colour) {
  if (zu_NoteForm)
    zu_NoteForm->AddSystemLine(text, colour);
}

// The rebirth window's mode of each opening sub-code of message 176.
struct TRebirthOpening {
  uint8_t subCode;
  uint8_t mode;
};
// The modes do not follow from the sub-codes by one rule (5 gives 5, but 7 gives 3), so they are
// listed. From 5 on each opening is odd and the even number after it carries the result, as 11 and
// 12 do.
constexpr TRebirthOpening kOpenings[] = {{1, 1},  {4, 2},  {5, 5},  {7, 3},   {9, 4},   {11, 6},
                                         {13, 7}, {15, 8}, {17, 9}, {19, 10}, {21, 11}, {23, 12}};

// Null tells OnAttributePill that the sub-code is not an opening. The pointer refers to the
// constant table, so it stays valid after the return.
const TRebirthOpening *OpeningOf(uint8_t subCode) {
  for (const TRebirthOpening &o : kOpenings)
    if (o.subCode == subCode)
      return &o;
  return nullptr;
}

// Results 2 and 3 of every result sub-code; true when the result was one of
// them (the window then closes).
bool CommonPillResult(uint8_t result) {
  if (result == 2)
    RestMessagesLine("您所设定的属性值不符合规定");
  else if (result == 3)
    RestMessagesLine("设定属性成功");
  else
    return false;
  // Reached only for results 2 and 3; with any other result the window is left to the caller.
  CloseRebirthWindow();
  return true;
}

// The line of result 1 of the sub-codes 6 to 24 (none for 16, 22, 24).
const char *UsedUpLine(uint8_t subCode) {
  switch (subCode) {
  case 6:
    return "吃红蛋的数量太多";
  case 8:
    return "一生最多吃10颗";
  case 10:
  case 12:
  case 14:
  case 18:
  case 20:
    return "使用超过次数";
  default:
    return nullptr;
  }
}

} // namespace

void TStageHandlers::OnInnRest(const std::string &p) {
  const uint8_t phase = PayloadU8(p, 0), outcome = PayloadU8(p, 1);
  if (phase == 1) {
    if (outcome == 2) {
      RestMessagesLine("休息失败");
      EndSceneEffect();
      return;
    }
    RestMessagesLine("过夜休息...");
    if (zu_SceneCtrl)
      zu_SceneCtrl->RestStart = zu_NowTime;
    // Phase 2 flips this flag with an exclusive or, so it must be 1 by then for the rest to end
    // with 0.
    RestFlag = 1;
    RestRecoveryFlag = 1;
    if (zu_Cursor)
      zu_Cursor->UseCursorFile(0, 15, "cursor\\cur40_02.ani");
    if (zu_ControlForm && zu_ControlForm->Visible && zu_ControlForm->ChatEditor && zu_MenuHandler)
      zu_MenuHandler->SetFocus(zu_ControlForm->ChatEditor);
    return;
  }
  if (phase != 2)
    return;
  // The money is there only when the whole field is.
  const int32_t money = p.size() >= 6 ? PayloadI32(p, 2) : 0;
  // The money is set before the outcome is examined, so a failed rest updates it as well.
  if (zu_Role)
    zu_Role->Money = static_cast<uint32_t>(money);
  if (outcome == 2) {
    RestMessagesLine("休息失败");
    LeaveCommandMode();
    EndSceneEffect();
    return;
  }
  if (zu_Role) {
    Tzu_Role &r = *zu_Role;
    r.RestValues.fill(100);
    r.Jing = r.JingMax;
    r.Qi = r.QiMax;
    r.Shen = r.ShenMax;
    r.Neili = r.NeiliMax;
  }
  LeaveCommandMode();
  RestMessagesLine("结束休息,你感到精神饱满.");
  RestFlag ^= 1;
  EndSceneEffect();
}

void TStageHandlers::OnMartialArtsRemoved(const std::string &p) {
  const uint8_t mode = PayloadU8(p, 0);
  std::size_t at = 1;
  while (at < p.size()) {
    const uint16_t id = PayloadU16(p, at);
    at += 2;
    if (mode == 3) {
      // The level byte is read even without a role record, since the next id starts right after
      // it. Mode 3 records are therefore three bytes and the others two: seven bytes in mode 3
      // hold two skills.
      const uint8_t level = PayloadU8(p, at);
      ++at;
      // Eleven basic skills, 0 to 10: another number ends the message.
      if (id > 10)
        throw ERangeError("basic skill " + std::to_string(id));
      if (zu_Role) {
        zu_Role->LifeSkills[id].Level = level;
        zu_Role->LifeSkills[id].Exp = 0;
      }
    } else if (mode == 2 && zu_Role) {
      Tzu_Role &r = *zu_Role;
      // An ArtId of 0 marks an empty entry, so id 0 must not match, or the count would drop for an
      // entry that was never filled. Only the first match is cleared, and the count is kept from
      // going below zero.
      for (TRoleSkill &s : r.Skills)
        if (s.ArtId == id && id != 0) {
          s = TRoleSkill{};
          if (r.SkillCount > 0)
            --r.SkillCount;
          break;
        }
      r.CompactSkills();
      // Every slot holding the art is emptied, so that no equipped slot still names an art missing
      // from the skill table.
      for (uint16_t &art : r.EquippedArts)
        if (art == id)
          art = 0;
    }
  }
  // The window is refreshed once, after all records have been applied.
  if (QI_DelSKillForm) {
    QI_DelSKillForm->state = 1;
    QI_DelSKillForm->Refresh();
  }
  RestMessagesLine("删除成功");
}

void TStageHandlers::OnBodyEffect(const std::string &p) {
  // Cases that break go on to the refresh of the condition looks at the end; 4, 5 and 6 return and
  // skip it.
  const uint8_t sub = PayloadU8(p, 0);
  switch (sub) {
  case 1:
    if (zu_Role)
      zu_Role->GuardSmoke = 1;
    RestMessagesLine("使用守护者之烟");
    break;
  case 2:
    if (zu_Role)
      zu_Role->GuardSmoke = 0;
    RestMessagesLine("守护者之烟失效了");
    break;
  case 3:
    matchFlag = 1;
    break;
  case 4:
    return;
  case 5:
  case 6: {
    const int32_t roleId = PayloadI32(p, 1);
    if (roleId < 0)
      throw ERangeError("role id " + std::to_string(roleId));
    const uint8_t speed = PayloadU8(p, 5);
    // Only sub-code 5 for the own role shows a line, and 20 is the dividing value: 25 reports the
    // effect, 20 its end, and 15 nothing. The speed itself is applied below for anyone on the map,
    // under 5 and 6 alike.
    if (sub == 5 && roleId == OwnRoleId()) {
      if (speed > 20)
        ColouredLine("你感到身轻如燕...", 1);
      else if (speed == 20)
        ColouredLine("轻功效果已结束", 1);
    }
    if (Tzu_Man *man = zu_ManManager ? zu_ManManager->FindMan(roleId) : nullptr) {
      // The step is re-anchored while the old speed is still set, so these two calls must keep
      // their order.
      man->ReanchorStep();
      man->SetSpeedLevel(speed);
    }
    return;
  }
  default:
    break;
  }
  if (zu_Role && zu_ManManager && zu_ManManager->FindMan(OwnRoleId()))
    zu_Role->UpdateConditionLooks();
}

void TStageHandlers::OnAttributePill(const std::string &p) {
  const uint8_t sub = PayloadU8(p, 0);
  // Openings are tested first, which takes the odd sub-codes 5 to 23 out of the way of the result
  // branches below.
  if (const TRebirthOpening *o = OpeningOf(sub)) {
    OpenRebirthWindow(o->mode, PayloadBytes(p, 1, 7));
    return;
  }
  if (sub == 2 || sub == 3) {
    const uint8_t result = PayloadU8(p, 1);
    if (result == 1) {
      RestMessagesLine(sub == 2 ? "您已经使用过脱胎换骨丹" : "您已经使用过易筋洗髓丹");
      CloseRebirthWindow();
      return;
    }
    // The return value is not needed: results 2 and 3 close the window inside the helper, and an
    // unknown result leaves it open.
    CommonPillResult(result);
    return;
  }
  if (sub >= 6 && sub <= 24 && sub % 2 == 0) {
    const uint8_t result = PayloadU8(p, 1);
    if (result == 1) {
      // Some sub-codes have no line for result 1; null then skips the message, but the window
      // still closes below.
      if (const char *line = UsedUpLine(sub))
        RestMessagesLine(line);
    } else {
      CommonPillResult(result);
    }
    CloseRebirthWindow();
    return;
  }
  if (sub == 25) {
    static const char *const kLines[] = {"已使用过完美属性丹", "已拥有基本武功，无法使用此物品",
                                         "初始属性错误，不能使用", "已佩戴用于属性的装备，无法使用此物品"};
    const uint8_t result = PayloadU8(p, 1);
    // Results count from 1 and the array from 0, so result 3 shows kLines[2]. A result outside 1
    // to 4 shows nothing, yet the window closes all the same.
    if (result >= 1 && result <= 4)
      RestMessagesLine(kLines[result - 1]);
    CloseRebirthWindow();
  }
}

void RegisterRestAndAttributeHandlers(TMessageTable &table) {
  table.Register(95, "OnInnRest", &TStageHandlers::OnInnRest);
  table.Register(122, "OnMartialArtsRemoved", &TStageHandlers::OnMartialArtsRemoved);
  table.Register(153, "OnBodyEffect", &TStageHandlers::OnBodyEffect);
  table.Register(176, "OnAttributePill", &TStageHandlers::OnAttributePill);
}

} // namespace zu
