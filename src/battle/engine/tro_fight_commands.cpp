// The command checks and the running of a command: the refusals, the
// commands that act at once, the preparation of the commands that wait for
// a target, the option menu's picks, the repetition memory and the thrown
// items.
#include <algorithm>
#include <cmath>
#include <thread>

#include "base/chat_out.h"
#include "base/code_sets.h"
#include "base/pascal_random.h"
#include "battle/battle_links.h"
#include "battle/engine/eminent_fight.h"
#include "battle/engine/tro_fight.h"
#include "battle/protocol/battle_sender.h"
#include "battle/tro.h"
#include "data/session/stage_session.h"
#include "data/settings/zu_gameset.h"
#include "data/tables/zu_itemtable.h"
#include "hud/commands/zu_commandform.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/system/tzu_sysform.h"
#include "items/inventory/zu_itemrules.h"
#include "items/rules/zu_artweapons.h"
#include "items/rules/zu_battlechecks.h"
#include "net/zu_commute.h"
#include "scene/zu_scene.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// Takes a battle command from the moment it is picked to the moment it is sent or waits for a
// target. RunPendingCommand copies the pending command into CurrentPath[0], has CheckOwnCommand
// judge it, and then either sends it at once or fills the art fields of Players[0] and marks the
// cells it can reach. Commands with several arts stop at a list, and RunChosenOption takes them up
// again with the picked entry. UseShortcutItem enters from the item side and notes the pending
// item first. The steps share Players[0] and CurrentCommand, so the command must be in CurrentPath
// before the check reads it.
constexpr auto Line = &SystemNote;

void QueueRaw(const std::string &bytes) {
  if (zu_Commute)
    zu_Commute->QueueRequest(bytes);
}

int32_t SceneMap() { return zu_SceneCtrl ? zu_SceneCtrl->SceneNo : 0; }

bool IsGun(uint16_t weapon) { return InRange(weapon, 14901, 14911); }

// The own fighter is the own character's own record.
bool IsOwnCharacter(const Human &own) { return own.FighterId == OwnCharacterId(); }

// The gun timer: a reload of this many seconds from its start.
constexpr int32_t kGunReloadSeconds = 5;

bool GunTimerRunning(const Human &own) { return own.GunTimer && own.GunTimer->Idle == 0; }

// The own role's vitals (0 without a role).
int32_t Jing() { return zu_Role ? zu_Role->Jing : 0; }
int32_t JingMax() { return zu_Role ? zu_Role->JingMax : 0; }
int32_t Shen() { return zu_Role ? zu_Role->Shen : 0; }
int32_t ShenMax() { return zu_Role ? zu_Role->ShenMax : 0; }
int32_t InnerPower() { return zu_Role ? zu_Role->Neili : 0; }
int32_t InnerPowerMax() { return zu_Role ? zu_Role->NeiliMax : 0; }

// Below a fifth of the maximum; a maximum of 0 leaves nothing to measure
// and counts as too little.
bool BelowFifth(int32_t value, int32_t maximum) { return maximum <= 0 || value * 5 < maximum; }

// Scene 1716 is left out on purpose of the test: 1706 to 1715, 1717 and 1718 count, 1716 does not.
bool OnScene1706To1718(int32_t scene) { return InRange(scene, 1706, 1715) || scene == 1717 || scene == 1718; }

// The text a command with no listed art shows.
const char *NoArtText(int32_t c) {
  switch (c) {
  case 4:
    return "尚未勾选暗器武功";
  case 5:
    return "尚未学会或未勾选毒术";
  case 6:
    return "尚未学会或未勾选医术";
  case 16:
    return "尚未学会或未勾选阵法";
  case 17:
    return "尚未学会或未勾选内功";
  case 18:
    return "尚未学会或未勾选轻功";
  default: // 3, 19, 27
    return "尚未勾选武功或手上武器不符";
  }
}

// The variant of an ultimate art by its level.
int32_t UltimateVariant(int32_t art, int32_t level, int32_t action) {
  // Without a level there is no tier to choose from, so the action worked out by the caller stays.
  if (level <= 0)
    return action;
  // The three tiers do not follow the numbering: level 170 draws 550801 to 550803, level 190 draws
  // 550807 to 550809, and level 200 or more draws the middle block, 550804 to 550806.
  if (art == 5508) {
    if (level < 180)
      return art * 100 + 1 + Random(3);
    if (level < 200)
      return art * 100 + 7 + Random(3);
    return art * 100 + 4 + Random(3);
  }
  // Same tiers with five variants each. Art 5500 at level 190 draws 550011 to 550015, at level 200
  // it draws 550006 to 550010.
  if (InRange(art, 5500, 5505) || art == 5507 || art == 5509 || art == 5510 || InRange(art, 5521, 5529)) {
    if (level < 180)
      return art * 100 + 1 + Random(5);
    if (level < 200)
      return art * 100 + 11 + Random(5);
    return art * 100 + 6 + Random(5);
  }
  return action;
}

} // namespace

// Runs the command in PendingPath[0]. The early waits and refusals return before CurrentPath is
// touched; once it is set, the command is checked, then sent to a list, acted on at once, or
// prepared for a target by setting the own art fields and marking cells.
void TRO_Fight::RunPendingCommand(uint8_t interactive) {
  Human &own = Players[0];
  const uint8_t pending = CurrentCommand.PendingPath[0];
  // In the synchronous mode a command must wait until GoAhead is set. PendingPath is left as it
  // is, so a later call finds the same command. Commands 12 to 15 pass without waiting.
  if (IsSyncBattleMode() && !InRange(pending, 12, 15) && own.GoAhead == 0) {
    std::this_thread::yield();
    return;
  }
  if (own.SchoolPoints == 50)
    own.Gathering = 0;
  bool gunInterrupts = false;
  // With a gun in hand, command 3 breaks off the gathering and goes on, while command 2 is refused
  // outright.
  if (IsOwnCharacter(own) && IsGun(RoleHandWeapon())) {
    if (pending == 3) {
      gunInterrupts = true;
      own.Gathering = 0;
    } else if (pending == 2) {
      Line("火枪,无法用于(一般攻击)");
      return;
    }
  }
  if (own.Gathering == 1 && !gunInterrupts) {
    Line("门技集气状态中..");
    return;
  }
  if (WarKind == 19 && InRange(pending, 12, 33))
    return;
  CommandState &cs = CurrentCommand;
  // CheckOwnCommand takes no argument and reads the command from here, so this must come before
  // the call.
  cs.CurrentPath[0] = pending;
  // A refusal also ends the repetition; otherwise the refused command would stay armed as ready to
  // repeat.
  if (!CheckOwnCommand()) {
    StopRepeat();
    cs.CurrentPath[0] = 0;
    cs.RepeatReady = 0;
    return;
  }
  const uint8_t c = cs.CurrentPath[0];
  // With more than one art the command stays in CurrentPath[0] while the list is open, and
  // RunChosenOption finishes it. Past this point a list of one is read as Arts[ArtCount], that is
  // Arts[1], since picks count from 1.
  if (Commands[c].ArtCount > 1) {
    ++cs.ChoiceStage;
    PlaceArtList();
    return;
  }
  cs.ChoiceOpen = 0;
  cs.RepeatBlocked = 0;
  switch (c) {
  case 1:
    PrepareMoveOrLeap();
    break;
  case 2:
    own.ArtId = BasicAttackActionId(false, RoleHandWeapon());
    MarkReachCost(own.CellY, own.CellX, own.Camp, 2, 7);
    own.ArtRange = 2;
    own.ArtArea = 0;
    MarkActionRange(2, 0);
    MarkActionRange(5, 0);
    break;
  case 3:
  case 27:
    // False means the command was refused or already sent, so there is nothing to aim and the
    // target flags are not worked out.
    if (!RunSkillCommand(c))
      return;
    break;
  case 4: {
    // In war kind 15 a throw needs no target: the request goes out at once, and ReturnPendingItem
    // also drops the command if the own fighter is idle with a full gauge.
    if (WarKind == 15) {
      QueueRaw(std::string("\x9B\x25", 2));
      ReturnPendingItem();
      return;
    }
    own.PendingItemCount = 1;
    const WugonRd &art = Commands[4].Arts[Commands[4].ArtCount];
    // The contest kinds keep the count of 1 set above. Elsewhere PrepareThrowItem looks in the bag
    // and overwrites the pending item together with its count.
    if (WarKind != 11 && WarKind != 13 && WarKind != 15 && !PrepareThrowItem(art.ArtId)) {
      StopRepeat();
      cs.CurrentPath[0] = 0;
      cs.RepeatReady = 0;
      return;
    }
    // An action number is the art times 100 plus its stage: art 1331 at stage 2 becomes 133102.
    own.ArtId = art.ArtId * 100 + BattleOwnArtStage(art.ArtId);
    own.ArtLevel = RoleSkillLevel(art.ArtId);
    PrepareOwnAction(0, 0);
    // In the campaign war kinds these two arts have their reach marked by MarkReachSteps, not by
    // MarkReachCost as the other arts do.
    if ((art.ArtId == 3941 || art.ArtId == 3942) && IsCampaignWarKind())
      MarkReachSteps(own.CellY, own.CellX, own.Camp, own.ArtRange, own.RangeShape);
    else
      MarkReachCost(own.CellY, own.CellX, own.Camp, own.ArtRange, own.RangeShape);
    MarkActionRange(2, 0);
    MarkActionRange(5, 0);
    break;
  }
  case 5:
  case 6:
  case 19:
  case 20: {
    if (c == 19 && InRange(RoleHandWeapon(), 14901, 14908) && own.FighterId < 100000000)
      return;
    // Command 20 has no entry of its own to read here: it uses the fixed art 3899 at level 5,
    // whatever the role has learned.
    if (c == 20) {
      own.ArtId = 3899 * 100 + BattleOwnArtStage(3899);
      own.ArtLevel = 5;
    } else {
      const WugonRd &art = Commands[c].Arts[Commands[c].ArtCount];
      own.ArtId = art.ArtId * 100 + BattleOwnArtStage(art.ArtId);
      own.ArtLevel = RoleSkillLevel(art.ArtId);
    }
    PrepareOwnAction(0, 0);
    MarkReachCost(own.CellY, own.CellX, own.Camp, own.ArtRange, own.RangeShape);
    MarkActionRange(2, 0);
    MarkActionRange(5, 0);
    break;
  }
  case 7:
  case 8:
    // The state is set before the send. RememberRepeatCommand comes last because it clears
    // CurrentPath[0] and empties the gauge, which ends the turn for this command.
    own.ActionState = c;
    SendBattleCommand(222, 0, 0);
    RememberRepeatCommand(1);
    break;
  case 9:
    RunRest(interactive);
    break;
  case 10:
    RunFlee();
    break;
  case 11:
    own.ActionState = 11;
    AutoMode = 1;
    SendBattleCommand(222, 0, 0);
    RememberRepeatCommand(1);
    Line("自动功能开启");
    break;
  case 12:
    if (zu_Role)
      zu_Role->CompactBags();
    // A left press of screen-edge button 2 (equipment).
    if (zu_SysButtons[2])
      zu_SysButtons[2]->Click();
    // Keeps RememberRepeatCommand from marking a repetition as ready. The block lasts until the
    // next command gets past the check and the art list, where it is reset.
    cs.RepeatBlocked = 1;
    break;
  case 13:
  case 14:
  case 15:
    // A left press of screen-edge button 0, 4 or 1 (martial arts, system,
    // attributes).
    if (Tzu_SysButton *b = zu_SysButtons[c == 13 ? 0 : c == 14 ? 4 : 1])
      b->Click();
    break;
  case 16:
    RunFormationCommand();
    break;
  case 18:
    SetOwnLeapReach();
    MarkMoveRange(own.CellY, own.CellX, own.Camp, own.MoveRange, 1);
    MarkActionRange(8, 0);
    break;
  case 22:
  case 23:
  case 24:
  case 25:
    return;
  case 30:
  case 31:
  case 32:
  case 33: {
    own.ActionState = c;
    const uint16_t weapon = RoleHandWeapon();
    // The slot goes out as a raw byte from 1 to 4, not as a digit: command 32 sends the byte 3.
    const char slot = static_cast<char>(c - 29);
    if (IsAncientWeapon(weapon))
      QueueRaw(std::string("1s") + slot);
    else if (InRange(weapon, 15901, 15906))
      QueueRaw(std::string("17") + slot);
    RememberRepeatCommand(1);
    break;
  }
  default: // 17, 21 (always through the option menu), 26, 28, 29, 34
    break;
  }
  // CurrentPath[0] is read again instead of using c, because RememberRepeatCommand sets it to 0
  // for commands that are already done. The target flags follow the marks, so this has to stay
  // behind the switch.
  const uint8_t now = cs.CurrentPath[0];
  if (InRange(now, 2, 6) || now == 17 || now == 19 || now == 20 || now == 27)
    UpdateTargetFlags();
  // While a repetition is ready the view is left where it is instead of jumping back to the own
  // fighter at each command.
  if (!cs.RepeatReady)
    CenterViewOn(own.PosX, own.PosY);
}

bool TRO_Fight::IsCampaignWarKind() const { return WarKind == 5 || WarKind == 11 || WarKind == 13 || WarKind == 15; }

// Prepares commands 3 and 27. True means the art fields are filled and the cells marked for a
// target; false means a refusal was shown or the command was sent without one. The order matters:
// listed art, then overrides by rank, then PrepareOwnAction, then overrides by pending item, then
// the marks.
bool TRO_Fight::RunSkillCommand(uint8_t c) {
  Human &own = Players[0];
  if (WarKind == 15) {
    // War kind 15 turns the skill into a strike from the own cell: row and column follow the two
    // command bytes, one byte each. Inside the safe zone nothing is sent and the pending item is
    // kept.
    if (IsInSafeZone(own.CellY)) {
      Line("安全区域范围攻击无效");
    } else {
      std::string bomb("\x9B\x23", 2);
      bomb += static_cast<char>(own.CellY);
      bomb += static_cast<char>(own.CellX);
      QueueRaw(bomb);
      ReturnPendingItem();
    }
    return false;
  }
  const uint16_t weapon = RoleHandWeapon();
  if (IsOwnCharacter(own) && own.FighterId < 100000000 && IsGun(weapon) && own.GunTimer) {
    // The times are counted in days, so 86400 turns the difference into seconds. A difference of
    // 0.00005 days is 4.32 seconds and still refused; exactly 5 seconds is refused too.
    const double seconds = (BattleNow() - own.GunTimer->Created) * 86400.0;
    if (seconds <= kGunReloadSeconds) {
      Line("火枪准备中");
      return false;
    }
    // An Idle of 0 is what GunTimerRunning looks for, and it makes RememberRepeatCommand leave
    // command 3 in place.
    own.GunTimer->Idle = 0;
    // The rounds sit in the upper six bits of the weapon word's low byte. A low byte of 11 gives 2
    // rounds, while 3 gives 0 and is refused. Weapons 14909 to 14911 are not tested.
    if (InRange(weapon, 14901, 14908) && ((RoleHandWeaponWord() & 0xFF) >> 2) == 0) {
      Line("已无弹药,请装填..");
      return false;
    }
    own.GunAiming = 0;
  }
  int32_t art = 0;
  // War kind 19 takes no art from the list: the ArtId already on the fighter stays, with the level
  // fixed at 200.
  if (WarKind == 19) {
    if (own.ArtId == 801201) {
      own.RangeShape = 8;
      own.ArtArea = 1;
    }
    own.ArtLevel = 200;
  } else {
    const WugonRd &listed = Commands[c].Arts[Commands[c].ArtCount];
    art = listed.ArtId;
    own.ArtId = art * 100 + BattleOwnArtStage(art);
    own.ArtLevel = RoleSkillLevel(art);
  }
  // The variant is chosen by level, so ArtLevel has to be set before this.
  if (c == 27)
    own.ArtId = UltimateVariant(art, own.ArtLevel, own.ArtId);
  // In war kind 5 these two ranks do not fight with their own arts. Rank 1 gets reach 2, area 2
  // and level 10; rank 2 gets reach 8, area 8 and level 300.
  if (WarKind == 5 && (own.HqRank == 1 || own.HqRank == 2)) {
    own.ArtId = 100601;
    own.RangeShape = 1;
    own.ArtRange = own.HqRank == 1 ? 2 : 8;
    own.ArtArea = own.HqRank == 1 ? 2 : 8;
    own.ArtLevel = own.HqRank == 1 ? 10 : 300;
  }
  if (WarKind != 19) {
    FormationArtFor(art);
    PrepareOwnAction(0, 0);
  }
  // The special items replace the art after PrepareOwnAction has run, so the marks below are made
  // from the item's shape and reach and not from the listed art's.
  if (OneOf(own.PendingItem, 28267, 28268, 28271, 28272, 28331)) {
    own.ArtId = 801001;
    own.RangeShape = 8;
    own.ArtRange = 2;
    own.ArtArea = 1;
  } else if (own.PendingItem == 30004) {
    own.ArtId = 801001;
    own.RangeShape = 5;
    own.ArtRange = 8;
    own.ArtArea = 4;
  }
  if (WarKind == 19 && own.ArtId == 801201) {
    own.RangeShape = 8;
    own.ArtArea = 1;
    own.ArtLevel = 200;
  }
  MarkReachCost(own.CellY, own.CellX, own.Camp, own.ArtRange, own.RangeShape);
  MarkActionRange(2, 0);
  MarkActionRange(5, 0);
  return true;
}

// Sends the rest command unless the place or the vitals forbid it. A refused rest does not reach
// RememberRepeatCommand, so the gauge is kept.
void TRO_Fight::RunRest(uint8_t interactive) {
  Human &own = Players[0];
  // Resting is impossible in this setting on any scene, but the reason is shown only on scene 2807
  // and only for an interactive call.
  if (WarKind == 12 && JoinMode == 3 && BattleMap == 100) {
    if (SceneMap() == 2807 && interactive)
      Line("生死擂台无法休息");
    return;
  }
  // Both vitals must reach a fifth of their maximum: with a maximum of 100, 19 is refused and 20
  // passes. War kinds 11, 13 and 15 skip the test.
  if (WarKind != 11 && WarKind != 13 && WarKind != 15 &&
      (BelowFifth(Jing(), JingMax()) || BelowFifth(Shen(), ShenMax()))) {
    Line("精或神不足无法休息");
    return;
  }
  own.ActionState = 9;
  SendBattleCommand(222, 0, 0);
  RememberRepeatCommand(1);
}

// Chooses the flee rule by the battle: two fixed cells in war kind 13, the flee spots where the
// battle has them, and otherwise an escape cell, the worn charm or a good enough art.
void TRO_Fight::RunFlee() {
  Human &own = Players[0];
  if (IsCarryingEscortLoot()) {
    Line("你太逊了吧,有没有搞错呀,劫镖者还想逃亡,休想!");
    return;
  }
  const bool ownRecord = own.TypeId == OwnCharacterId();
  if (ownRecord && WarKind == 13 && BattleMap != 9601) {
    if ((own.CellY == 27 && own.CellX == 32) || (own.CellY == 26 && own.CellX == 20))
      QueueRaw(std::string("\x9B\x1B", 2));
    else
      Line("此处非逃离点");
  } else if (ownRecord && FleesFromSpots()) {
    if (IsFleeSpotCell(own.CellY, own.CellX))
      SendBattleCommand(249, 0, 0);
    else
      Line("此处非逃离点");
  } else {
    const bool escapeCell = Ground(own.CellY, own.CellX).Escape == 1;
    // Any one of the three is enough: the cell itself, the charm, or the art equipped in slot 7 at
    // level 20 or higher. The last two work from any cell.
    if (escapeCell || OwnWearsFleeCharm() || RoleSkillLevel(RoleEquippedArt(7)) >= 20)
      SendBattleCommand(249, 0, 0);
    else
      Line("此处非逃离点");
  }
  // Reached on a wrong cell as well, so a failed try costs the gauge too. Only the loot refusal
  // above returns before it.
  RememberRepeatCommand(1);
  own.ActionState = 0;
}

bool TRO_Fight::OwnWearsFleeCharm() const {
  // Item 26029 in the last worn slot lets the own fighter flee from any cell.
  return zu_Role && zu_Role->Worn[9].ItemId == 26029;
}

// Decides whether the command in CurrentPath[0] may run. The tests go from the battle as a whole
// to the war kind, the command's own needs and the fighter's states. Refusal texts are gathered in
// one variable, so a later rule replaces an earlier one, and some early results skip everything
// below them. Commands 28 and 34 do their work here and return false because nothing is left to
// run.
bool TRO_Fight::CheckOwnCommand() {
  Human &own = Players[0];
  CommandState &cs = CurrentCommand;
  const int32_t c = cs.CurrentPath[0];
  const int32_t scene = SceneMap();
  if (JoinMode == 6) {
    Line("观战中无法使用");
    return false;
  }
  if (DollItemActive() && OneOf(c, 4, 5, 6, 16, 17, 19, 20)) {
    Line("绝学泥偶效用仍在,不得使用此指令");
    return false;
  }
  if (LastStand == 1 && OwnBattleState != 0 && own.Life <= 1 && (InRange(c, 2, 9) || c == 27)) {
    Line("胜败已定,无法使用此功能");
    return false;
  }
  if ((scene == 1750 || scene == 1751) && (c == 28 || c == 29)) {
    if (c == 28)
      ShowKillCount = ShowKillCount ? 0 : 1;
    return false;
  }
  // These items strike through command 3 without an art, so the tests for arts, inner power and
  // states below do not apply to them.
  if (OneOf(own.PendingItem, 28267, 28268, 28271, 28272, 28331, 30004))
    return true;
  std::string text;
  switch (WarKind) {
  case 5:
    if (own.HqRank == 1 || own.HqRank == 2)
      return true;
    break;
  case 10:
    if (c == 4 && OnScene1706To1718(scene))
      return false;
    break;
  case 11:
  case 13: {
    // UnitRoleType gives 0 for war kind 11, and 0 matches none of the type rules. There the inner
    // power and the ban on command 27 still count.
    const int32_t t = UnitRoleType(WarKind, own.UnitType);
    if (c == 3 && InRange(t, 3, 6))
      text = "只有攻击型,防御型角色可以使用";
    else if (c == 4 && OneOf(t, 1, 2, 6))
      text = "只有暗器型角色可以使用";
    else if (c == 6 && InRange(t, 1, 5))
      text = "只有医疗型角色可以使用";
    else if (InRange(c, 3, 6) && (WarKind == 11 ? own.InnerPower <= 0 : own.InnerPower < 10))
      text = "内力不足,无法使用";
    else if (c == 27)
      text = "无法使用绝学";
    if (!text.empty()) {
      Line(text);
      return false;
    }
    break;
  }
  case 14:
    if (BattleMap == 211400 && (InRange(c, 2, 13) || InRange(c, 15, 21) || c == 27))
      return false;
    if (zu_ControlForm && zu_ControlForm->tournamentFlag == 1)
      return false;
    break;
  // War kind 19 lets the command through here, before the art and state tests.
  case 19:
    return true;
  case 23:
  case 31:
    if (c == 4 || c == 16)
      return false;
    break;
  case 26:
    if (c == 34) {
      const uint8_t mode = zu_CommandForm ? zu_CommandForm->peaceMode : 0;
      std::string peace("1\x97", 2);
      // The mode goes round from 0 to 1 to 2 and back to 0. Only the request is sent; the form's
      // own value is not changed here.
      peace += static_cast<char>(mode >= 2 ? 0 : mode + 1);
      QueueRaw(peace);
      return false;
    }
    // On a barrier cell moving is the one command left, so the fighter can step off it.
    if (IsBarrierCell(own.CellY, own.CellX) && c != 1)
      return false;
    break;
  default:
    break;
  }
  if (IsCampaignBattle()) {
    if (HqBattleDecided && (InRange(c, 2, 5) || c == 10 || c == 12 || InRange(c, 16, 20) || c == 27)) {
      Line("总坛攻防结束,胜败已定,无法使用此功能");
      return false;
    }
    if (IsInSafeZone(own.CellY)) {
      if (InRange(c, 2, 5) || c == 19 || c == 20 || c == 27) {
        Line("安全区域中无法攻击");
        return false;
      }
      if (c == 16) {
        Line("安全区域内无法布阵");
        return false;
      }
      // RunChosenOption stores the option before the check, which is why it can be judged here. It
      // is cleared on refusal so that it does not count against the next command 17.
      if (c == 17 && InRange(cs.CurrentPath[1], 4, 6)) {
        Line("安全区域中无法攻击");
        cs.CurrentPath[1] = 0;
        return false;
      }
    }
  }
  switch (c) {
  case 4:
    if (WarKind == 10 && OnScene1706To1718(scene))
      return false;
    break;
  case 5:
    // Whole division sets the limit: a maximum of 390 asks for 30. The floor of 20 takes over for
    // small maximums, where 130 would ask for only 10.
    if (Jing() < JingMax() / 13 || Shen() < ShenMax() / 13 || Jing() < 20 || Shen() < 20)
      text = "精或神不足,无法使用";
    break;
  case 6:
    // A sixth is rounded down, so a maximum of 100 asks for 16, and there is no fixed floor as for
    // command 5.
    if (Jing() < JingMax() / 6 || Shen() < ShenMax() / 6)
      text = "精或神不足,无法使用";
    break;
  case 8:
    if (IsCampaignBattle() && own.TigerTally != 0)
      text = "持有虎符无法闪躲";
    break;
  case 9:
    if (own.Status[8] != 0)
      text = "流血状态无法使用";
    break;
  case 11:
    if (WarKind == 5)
      text = "无法于总坛内使用自动功能";
    else if (WarKind == 11)
      text = "无法于NPC比武大会中使用自动功能";
    else if (WarKind == 13)
      text = "无法于此战役中使用自动功能";
    break;
  case 16: {
    const TableStructure &e = Commands[16];
    // The stored formation is an action number ending in 01, so the listed art has to be brought
    // to the same form before comparing.
    if (e.Arts[e.ArtCount].ArtId * 100 + 1 == own.FormationArt) {
      text = "布阵己经完成";
    } else if (OneFormationPerCamp && own.FormationArt == 0) {
      for (int32_t i = 0; i < PlayerCount && i < 250; ++i)
        if (Players[i].Camp == own.Camp && Players[i].FormationArt != 0) {
          text = "此阵营己经有人布阵";
          break;
        }
    }
    break;
  }
  case 21:
    if (!OwnHasMercenary()) {
      Line("你没有携带佣兵");
      return false;
    }
    break;
  case 26:
    return false;
  case 27: {
    // An empty text from UltimateArtCost means that the cost can be met.
    const WugonRd &art = Commands[27].Arts[Commands[27].ArtCount];
    text = UltimateArtCost(art.ArtId, art.Level);
    break;
  }
  case 30:
  case 31:
  case 32:
  case 33:
    if (WeaponSkillEffectRunning(*this, static_cast<uint8_t>(c - 29)))
      text = "功效尚未结束无法使用";
    break;
  default:
    break;
  }
  // From here on texts overwrite what the switch found. Command 18 needs at least 5 inner power,
  // the others more than 0.
  if (OneOf(c, 3, 4, 17, 18, 19) && (InnerPower() <= 0 || (c == 18 && InnerPower() < 5)))
    text = "内力不足,无法使用";
  // A missing art outranks lack of power, so the player is told first to tick or learn one.
  if ((InRange(c, 3, 6) || InRange(c, 16, 19) || c == 27) && Commands[c].ArtCount == 0)
    text = NoArtText(c);
  if (WarKind == 10 && !text.empty() && c != 16)
    text += ",门派比武须用限用武功";
  // Exceptions that lift the refusals gathered so far: the contest kinds have had their own rules
  // above, a gun needs neither a listed art nor inner power, and command 27 goes on when the role
  // knows no art from 5500 to 5529.
  if (OneOf(c, 3, 4, 6, 19, 27)) {
    if (WarKind == 11 || WarKind == 13 || WarKind == 15)
      text.clear();
    else if ((c == 3 || c == 19) && IsGun(RoleHandWeapon()))
      text.clear();
    else if (c == 27 && !RoleKnowsArtIn(5500, 5529))
      text.clear();
  }
  if (!text.empty()) {
    Line(text);
    return false;
  }
  // While the role gathers by itself the next refusal is given without a line, so that the
  // repeated tries do not fill the chat.
  const bool gathering = zu_Role && OwnAutoGathering();
  // The first state found names the reason: 3 comes before 9, and 9 before 10. If the command is
  // not in the list below, the text stays and the last test refuses it.
  if (own.Status[3] != 0)
    text = "麻痹状态下无法使用";
  else if (own.Status[9] != 0)
    text = "昏迷状态下无法使用";
  else if (own.Status[10] != 0)
    text = "混乱状态下无法使用";
  if (!text.empty() && (InRange(c, 2, 9) || InRange(c, 16, 20) || c == 27)) {
    if (!gathering)
      Line(text);
    return false;
  }
  // The four tests run on without else, so with several states at once the last matching one gives
  // the text.
  if (own.Status[2] != 0 && OneOf(c, 3, 9, 27))
    text = "内伤状态无法使用";
  if (own.Status[4] != 0 && OneOf(c, 3, 9, 17, 27))
    text = "走火入魔状态无法使用";
  if (own.Status[6] != 0 && (InRange(c, 2, 9) || c == 16 || InRange(c, 18, 20) || c == 27))
    text = "封穴状态下无法使用";
  // Status 23 counts by its amount: 150 is still allowed, 151 refuses.
  if (own.Status[23] > 150 && (InRange(c, 2, 4) || c == 6 || InRange(c, 16, 19) || c == 27))
    text = "骨折状态无法使用";
  if (!text.empty()) {
    Line(text);
    return false;
  }
  return true;
}

bool TRO_Fight::DollItemActive() const { return ClayFigureEffect != 0; }

bool TRO_Fight::OwnHasMercenary() const { return zu_Role && zu_Role->SelectedMercenary != 0; }

bool TRO_Fight::OwnAutoGathering() const { return zu_Role && zu_Role->AutoSchoolSkillGathering != 0; }

int32_t TRO_Fight::UnitRoleType(uint8_t warKind, uint8_t unitType) const {
  // The role type (attack, defence, throwing, medical) of a unit type comes
  // from the contests' unit tables. The records of war kind 11's table are
  // not defined (left out there).
  if (warKind == 13)
    if (const Eminent_Fight *unit = EminentUnit(unitType))
      return unit->RoleType;
  return 0;
}

// Wraps CheckSpecialArtCost so that its written text becomes the result; the call's own return
// value is not used.
std::string TRO_Fight::UltimateArtCost(int32_t art, uint16_t level) const {
  std::string text;
  CheckSpecialArtCost(art, level, text);
  return text;
}

// Carries on a command whose list was opened, with the picked entry as option. The whole check
// runs again, since the state can have changed while the list was open. Command 21 acts at once;
// the others prepare the art and wait for a target.
void TRO_Fight::RunChosenOption(uint8_t option) {
  Human &own = Players[0];
  CommandState &cs = CurrentCommand;
  const uint8_t k = option;
  cs.CurrentPath[1] = k;
  if (!CheckOwnCommand()) {
    StopRepeat();
    cs.ChoiceStage = 0;
    // In join mode 6, watching, the command bar is not given back.
    if (JoinMode != 6)
      CommandBarReady = 1;
    cs.CurrentPath[0] = 0;
    cs.RepeatReady = 0;
    return;
  }
  const uint8_t c = cs.CurrentPath[0];
  const TableStructure &e = Commands[c];
  if (c == 21 || c == 17) {
    // The last entry of these two menus is the way out: with 10 entries, 1 to 9 act and 10
    // cancels.
    if (k > e.ArtCount - 1) {
      CenterViewOn(own.PosX, own.PosY);
      CancelPendingCommand();
      return;
    }
  }
  if (c == 21) {
    // Entries 1 to 8 stand for the modes 0 to 7.
    if (k >= 1 && k <= 8)
      SetMercenaryMode(static_cast<uint8_t>(k - 1));
    else if (k == 9)
      CallMercenaryBack();
    RememberRepeatCommand(1);
    return;
  }
  if (c == 17) {
    if (!IsOptionAllowed(k, InnerArtOptionMask(e.Arts[1].ArtId)))
      return;
    if (k == 4 && InnerPowerMax() < 250) {
      Line("最大内力须大于250");
      return;
    }
    // CheckOwnCommand lets command 17 pass in this state, because it depends on the option: 1 and
    // 3 to 6 are refused here, 2 is not.
    if (own.Status[6] != 0 && (k == 1 || InRange(k, 3, 6))) {
      Line("封穴状态下无法使用");
      return;
    }
  }
  cs.ChoiceOpen = 0;
  // Keeps the index into Arts at 16 or below.
  if (k > 16)
    return;
  // For command 17 the options are uses of one inner art, so the art is Arts[1] whatever was
  // picked; the option itself stays in CurrentPath[1].
  const WugonRd &art = c == 17 ? e.Arts[1] : e.Arts[k];
  own.ArtId = art.ArtId * 100 + BattleOwnArtStage(art.ArtId);
  own.ArtLevel = art.Level;
  PrepareOwnAction(0, 0);
  MarkReachCost(own.CellY, own.CellX, own.Camp, own.ArtRange, own.RangeShape);
  MarkActionRange(2, 0);
  MarkActionRange(5, 0);
  CenterViewOn(own.PosX, own.PosY);
  UpdateTargetFlags();
}

// Only the low byte of CommandValue carries the options: 0x0123 gives 0x23. A result of 0 stands
// for no mask, from an art above 9998 or one without a record.
uint8_t TRO_Fight::InnerArtOptionMask(int32_t art) const {
  if (art > 9998)
    return 0;
  // An art the attribute table does not hold offers no option.
  const std::optional<BattleArtAttr> rec = BattleArtAttrOf(art);
  return rec ? static_cast<uint8_t>(rec->CommandValue & 0xFF) : 0;
}

// Closes the current command. With remember set it also empties the gauge and, if continuous
// action is switched on, notes the command for repeating; without it only CurrentPath[0] is
// cleared.
void TRO_Fight::RememberRepeatCommand(uint8_t remember) {
  Human &own = Players[0];
  CommandState &cs = CurrentCommand;
  const uint8_t c = cs.CurrentPath[0];
  // A gun shot under a running timer is not closed here: command, gauge and repetition stay as
  // they are.
  if (IsGun(RoleHandWeapon()) && IsOwnCharacter(own) && own.FighterId < 100000000 && GunTimerRunning(own) && c == 3)
    return;
  if (remember) {
    const bool continuous = zu_GameSet && zu_GameSet->continuousAction != 0;
    if (continuous && (InRange(c, 1, 6) || InRange(c, 17, 20) || InRange(c, 22, 25) || c == 27)) {
      cs.RepeatStage = cs.ChoiceStage;
      cs.RepeatCommand = c;
      // The deepest choice made is kept: at stage 2 this is CurrentPath[1]. The bounds keep the
      // index from 0 to 5, and a stage outside them stores 0.
      cs.RepeatLast = cs.ChoiceStage >= 1 && cs.ChoiceStage <= 6 ? cs.CurrentPath[cs.ChoiceStage - 1] : 0;
      if (!cs.RepeatBlocked)
        cs.RepeatReady = 1;
    }
    own.Gauge = 0;
  }
  cs.CurrentPath[0] = 0;
}

void TRO_Fight::StopRepeat() {
  // Without this test each refused command would show the line, even with no repetition under way.
  if (!RepeatOn)
    return;
  RepeatOn = 0;
  RepeatArmed = 0;
  Line("取消连续动作");
}

// Drops the command and its choices together with the marks, the pending object and the role's
// battle flag. The pending item is not touched; ReturnPendingItem handles that and calls this at
// its end.
void TRO_Fight::CancelPendingCommand() {
  if (JoinMode != 6)
    CommandBarReady = 1;
  CurrentCommand.CurrentPath[0] = 0;
  CurrentCommand.ChoiceStage = 0;
  MarkActionRange(3, 0);
  PendingObject = 0;
  if (zu_Role)
    zu_Role->BattleCommandFlag = 0;
}

// Sets the mode in two places, the role's record and the mercenary standing in the battle, so that
// both agree. Only the first present NPC owned by the role is changed.
void TRO_Fight::SetMercenaryMode(uint8_t mode) {
  if (zu_Role && zu_Role->SelectedMercenary != 0)
    zu_Role->SetSelectedMercenaryMode(mode);
  const int32_t ownId = OwnCharacterId();
  // An own id of 0 must not search, or it would match NPCs whose owner is 0.
  for (int32_t i = 0; i < NpcCount && ownId != 0; ++i) {
    Human &npc = Npcs[i];
    if (!npc.Present || npc.OwnerId != ownId)
      continue;
    npc.AiMode = mode;
    // The profile is rebuilt after the mode is set and then copied into the NPC, which holds its
    // own copy.
    BuildNpcAiProfile(i);
    npc.AiProfile = AiProfiles[i];
    break;
  }
}

void TRO_Fight::CallMercenaryBack() {
  if (!NpcControl)
    NpcControl = std::make_unique<TNpcCtrl>();
  // The call is raised even if no own NPC is found; CalledIndex then keeps its earlier value.
  NpcControl->Call = 1;
  const int32_t ownId = OwnCharacterId();
  for (int32_t i = 0; i < NpcCount && i < 250 && ownId != 0; ++i) {
    Human &npc = Npcs[i];
    if (!npc.Present || npc.OwnerId != ownId)
      continue;
    NpcControl->CalledIndex = i;
    npc.CallAnswer = 1;
    break;
  }
}

// Starts a command from an item. The item is noted as pending, its kind chooses command 4, 5 or 6,
// and the art fields and marks are set as for a picked command. Nothing happens until the own
// gauge is full.
void TRO_Fight::UseShortcutItem(uint16_t item, uint16_t value, uint8_t quality) {
  if (!IsOwnGaugeFull())
    return;
  Human &own = Players[0];
  CommandState &cs = CurrentCommand;
  RepeatArmed = 0;
  ClearSkillAndAreaMarks();
  int index = 0;
  const ItemTableRecord &rec = ItemRecordOf(item, index);
  own.PendingItem = item;
  own.PendingItemValue = value;
  own.PendingItemQuality = quality;
  own.PendingItemIndex = static_cast<uint16_t>(index);
  own.PendingItemKind = rec.kind();
  own.PendingItemCount = 1;
  if (InRange(item, 58027, 58031) || item == 58179) {
    PendingObject = item;
    cs.CurrentPath[0] = 5;
  }
  // Kinds not listed leave CurrentPath[0] alone, so the choice made just above for the 58027 group
  // stands.
  switch (own.PendingItemKind) {
  case 6:
    cs.CurrentPath[0] = 4;
    break;
  case 18:
  case 19:
  case 20:
    cs.CurrentPath[0] = 6;
    break;
  case 32:
    cs.CurrentPath[0] = 5;
    break;
  default:
    break;
  }
  cs.ChoiceOpen = 0;
  // The action and its level by the command: throwing, poison or medicine,
  // each at the own role's base skill of that craft.
  auto baseSkill = [](int32_t k) -> uint16_t { return zu_Role ? zu_Role->AdvSkills[k].Level : 0; };
  switch (cs.CurrentPath[0]) {
  case 4:
    own.ArtId = 801401;
    own.ArtLevel = baseSkill(14);
    break;
  case 5:
    own.ArtId = 800901;
    own.ArtLevel = baseSkill(8);
    break;
  case 6:
    own.ArtId = 801001;
    own.ArtLevel = baseSkill(9);
    break;
  default:
    break;
  }
  if (OneOf(item, 28267, 28268, 28271, 28272, 28331, 30004)) {
    // The special attack items strike at once.
    cs.PendingPath[0] = 3;
    own.ArtId = 801001;
    // The pending item noted above steers this run: it shortens the check and gives
    // RunSkillCommand its shape, reach and area.
    RunPendingCommand(1);
    return;
  }
  PrepareOwnAction(0, 0);
  const uint8_t command = cs.CurrentPath[0];
  // Raises a short reach and leaves a longer one: for a throw, 1 becomes 3 and 5 stays 5.
  if (command == 4)
    own.ArtRange = std::max<uint8_t>(own.ArtRange, 3);
  else if (command == 5 || command == 6)
    own.ArtRange = std::max<uint8_t>(own.ArtRange, 2);
  // The area comes from the item's record and replaces what PrepareOwnAction set, so it has to
  // follow that call.
  own.ArtArea = rec.u8(163);
  MarkReachCost(own.CellY, own.CellX, own.Camp, own.ArtRange, own.RangeShape);
  MarkActionRange(2, 0);
  MarkActionRange(5, 0);
  UpdateTargetFlags();
}

void TRO_Fight::NoteSummonItem(uint16_t item) {
  if (item == 48007) {
    SummonFrame = 1;
  } else if (item == 48005) {
    if (BodyguardSummoned != 0)
      Line("贴身护卫己经被召唤");
    else
      BodyguardSummoned = 1;
  }
}

// Gives an unused pending item back and forgets it. It does nothing while the fighter acts, the
// gauge is not full or RO is busy.
void TRO_Fight::ReturnPendingItem() {
  Human &own = Players[0];
  if (own.Action != 0 || !IsOwnGaugeFull() || (RO && RO->Busy))
    return;
  const uint8_t kind = own.PendingItemKind;
  // Kind 6 is missing here but is cleared below: PrepareThrowItem only notes a bag item without
  // taking it out, so giving it back would double it. Items 16050 and 16051 are left out by
  // number.
  if (OneOf(kind, 18, 19, 20, 32) && own.PendingItem != 16050 && own.PendingItem != 16051) {
    if (IsOnMaps1750To1751()) {
      // On these maps the item goes back onto the shortcut pages, not the bag.
      PlaceOnFreeShortcutSlot(own.PendingItem, own.PendingItemValue, own.PendingItemQuality);
    } else if (zu_Role) {
      for (int32_t n = 0; n < own.PendingItemCount; ++n)
        zu_Role->AddItem(own.PendingItem, own.PendingItemValue, own.PendingItemQuality, 0);
    }
  }
  if (OneOf(kind, 6, 18, 19, 20, 32)) {
    own.PendingItem = own.PendingItemValue = own.PendingItemIndex = 0;
    own.PendingItemQuality = own.PendingItemKind = own.PendingItemCount = 0;
  }
  if (CurrentCommand.CurrentPath[0] != 0)
    CancelPendingCommand();
}

// Looks up the leap reach by the class and level of the art in slot 7. Each row is one class, and
// the first step whose limit is not below the level wins: class 5 at level 85 falls under 99 and
// gives 6. Without a level, or with a class outside the table, the reach is 0.
void TRO_Fight::SetOwnLeapReach() {
  Human &own = Players[0];
  const int32_t art = RoleEquippedArt(7);
  const int32_t level = RoleSkillLevel(art);
  const int32_t cls = art > 9998 ? 1 : LeapArtClass(art);
  struct Step {
    int32_t upTo, reach;
  };
  static const std::vector<std::vector<Step>> kTable = {
      {{30, 1}, {60, 2}, {600, 3}},          {{25, 1}, {50, 2}, {75, 3}, {600, 4}},
      {{20, 2}, {50, 3}, {600, 4}},          {{20, 2}, {50, 3}, {75, 4}, {600, 5}},
      {{20, 2}, {40, 3}, {60, 4}, {600, 5}}, {{20, 1}, {40, 2}, {60, 3}, {80, 4}, {99, 6}, {600, 8}},
  };
  own.ArtMoveRange = 0;
  if (cls >= 0 && cls < static_cast<int32_t>(kTable.size()) && level >= 1)
    for (const Step &s : kTable[static_cast<std::size_t>(cls)])
      if (level <= s.upTo) {
        own.ArtMoveRange = static_cast<uint8_t>(s.reach);
        break;
      }
  // An active battle item halves the reach, rounded down: 6 becomes 3 and 3 becomes 1. A reach of
  // 1 is not halved, as it would become 0.
  if (StageSession() && StageSession()->battleItemActive && own.ArtMoveRange > 1)
    own.ArtMoveRange = static_cast<uint8_t>(own.ArtMoveRange / 2);
}

int32_t TRO_Fight::LeapArtClass(int32_t art) const {
  // The class number is kept as a real in the art's attribute record; an
  // art the table does not hold counts as class 0.
  const std::optional<BattleArtAttr> rec = BattleArtAttrOf(art);
  // Rounding before the cast keeps a stored 2.9999 from being cut down to class 2.
  return rec ? static_cast<int32_t>(std::nearbyint(rec->PowerA)) : 0;
}

namespace {

// The item an art always throws; 0 for the arts that take any throwing item.
uint16_t FixedThrowItem(int32_t art) {
  switch (art) {
  case 1331:
  case 1337:
    return 33814;
  case 2509:
    return 16016;
  case 3309:
    return 16013;
  case 3607:
  case 3613:
  case 3616:
    return 16020;
  case 3833:
    return 16017;
  case 3941:
    return 16050;
  case 3942:
    return 16051;
  default:
    return 0;
  }
}

// The gaps 16013, 16016, 16017 and 16020 are the items that FixedThrowItem ties to certain arts,
// so arts without a fixed item do not use them up.
bool IsCommonThrowItem(uint16_t item) {
  return InRange(item, 16001, 16012) || item == 16014 || item == 16015 || item == 16018 || item == 16019 ||
         InRange(item, 16021, 16032);
}

// The role's throwing skill (its advanced skill 14).
uint16_t ThrowingSkill() { return zu_Role ? zu_Role->AdvSkills[14].Level : 0; }

// The item table's throwing requirement of an item is met.
bool ThrowingSkillMet(const ItemTableRecord &rec) { return ThrowingSkill() >= rec.requiredValue(); }

// The art an item requires is known at its level (an item for art 3607 also
// takes art 3616).
bool RequiredArtKnown(const ItemTableRecord &rec) {
  const int32_t art = rec.requiredArt();
  if (art == 0)
    return true;
  const uint16_t level = rec.requiredArtLevel();
  // Both having the art and its level are asked for; an item without a required art has passed
  // above.
  if (zu_Role && zu_Role->HasSkill(art) && RoleSkillLevel(art) >= level)
    return true;
  return art == 3607 && zu_Role && zu_Role->HasSkill(3616) && RoleSkillLevel(3616) >= level;
}

} // namespace

// Searches bag 1 for something the art can throw and describes it in found, without removing it.
// The result is 0 when found. 1 means the item of art 3941 or 3942 is missing, or common items are
// there but the throwing skill is too low. 2 means no role, no common item, or no usable fixed
// item.
uint8_t TRO_Fight::FindThrowItem(int32_t art, ThrowItem &found) const {
  found = ThrowItem{};
  if (!zu_Role)
    return 2;
  const uint16_t fixed = FixedThrowItem(art);
  const auto take = [&found](const TRoleItemEntry &e, uint8_t quality, uint8_t count) {
    int index = 0;
    const ItemTableRecord &rec = ItemRecordOf(e.ItemId, index);
    found.Item = e.ItemId;
    found.Value = e.Value;
    found.Quality = quality;
    found.Count = count;
    found.Index = static_cast<uint16_t>(index);
    found.Kind = rec.kind();
  };
  const int32_t used = std::clamp(zu_Role->UsedCount[1], 0, kBagEntries);
  if (art == 3941 || art == 3942) {
    for (int32_t i = 0; i < used; ++i) {
      const TRoleItemEntry &e = zu_Role->Bags[1][i];
      if (e.ItemId == fixed) {
        // These two arts throw a single item and take its quality from the entry's Extra; the
        // others use the table's durability.
        take(e, e.Extra, 1);
        return 0;
      }
    }
    return 1;
  }
  // One item, plus one for every full ten of both levels together: 45 and 78 make 123, which gives
  // 13. The cap of 255 keeps the count within its byte.
  const int32_t count = (RoleSkillLevel(art) + ThrowingSkill()) / 10 + 1;
  const uint8_t stack = static_cast<uint8_t>(std::min(count, 255));
  if (fixed == 0) {
    bool seen = false;
    for (int32_t i = 0; i < used; ++i) {
      const TRoleItemEntry &e = zu_Role->Bags[1][i];
      if (!IsCommonThrowItem(e.ItemId))
        continue;
      seen = true;
      const ItemTableRecord &rec = ItemRecordOf(e.ItemId);
      if (ThrowingSkillMet(rec)) {
        take(e, rec.maxDurability(), stack);
        return 0;
      }
    }
    return seen ? 1 : 2;
  }
  zu_Role->CompactBags();
  // The count is read again because compacting can change it.
  const int32_t compacted = std::clamp(zu_Role->UsedCount[1], 0, kBagEntries);
  for (int32_t i = 0; i < compacted; ++i) {
    const TRoleItemEntry &e = zu_Role->Bags[1][i];
    if (e.ItemId != fixed)
      continue;
    const ItemTableRecord &rec = ItemRecordOf(e.ItemId);
    if (ThrowingSkillMet(rec) && RequiredArtKnown(rec)) {
      take(e, rec.maxDurability(), stack);
      return 0;
    }
  }
  return 2;
}

// Fills the pending item from the search. The fields are written only on success, so a failed
// search leaves an earlier pending item untouched.
bool TRO_Fight::PrepareThrowItem(int32_t art) {
  ThrowItem item;
  const uint8_t result = FindThrowItem(art, item);
  if (result != 0) {
    // Arts from 8000 up and the arts 3941 and 3942 fail without a line.
    if (art < 8000 && art != 3941 && art != 3942)
      Line(result == 1 ? "武术搭配暗器种类不符" : "暗器数量不足");
    return false;
  }
  Human &own = Players[0];
  own.PendingItem = item.Item;
  own.PendingItemValue = item.Value;
  own.PendingItemQuality = item.Quality;
  own.PendingItemCount = item.Count;
  own.PendingItemIndex = item.Index;
  own.PendingItemKind = item.Kind;
  return true;
}

// The loot is item 51323 in bag 5, and it counts only while EscortRobbery is set.
bool TRO_Fight::IsCarryingEscortLoot() const {
  if (!EscortRobbery || !zu_Role)
    return false;
  for (int32_t i = 0; i < zu_Role->UsedCount[5]; ++i)
    if (zu_Role->Bags[5][i].ItemId == 51323)
      return true;
  return false;
}

void TRO_Fight::SendOwnHitReport() { SendBattleCommand(223, 0, 0); }

} // namespace zu
