// The own action on the field: its reach, area and range shape, the click on
// a marked cell that fires it (request 215) and the click on a move cell that
// walks or leaps the own fighter there (request 211).
#include <cmath>

#include "base/chat_out.h"
#include "base/code_sets.h"
#include "base/le.h"
#include "battle/battle_links.h"
#include "battle/engine/eminent_fight.h"
#include "battle/engine/tro_fight.h"
#include "battle/protocol/battle_sender.h"
#include "battle/tro.h"
#include "gui/manager/tzu_cursor.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "scene/zu_scene.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// The shortcut slot (0-7) the cursor has selected, -1 when none.
int32_t SelectedShortcutSlot() {
  // Without a cursor the slot reads as 255, which fails the 0-7 test and ends up as -1 like any
  // other value out of range.
  const uint8_t slot = zu_Cursor ? zu_Cursor->ShortcutSlot : 255;
  return slot <= 7 ? slot : -1;
}

// The eleven ids 14901 to 14911 are also the index base of kGunArts and kGunReach, so widening
// this range without extending both tables would read past their ends.
bool FightFireIsGun(uint16_t weapon) { return InRange(weapon, 14901, 14911); }

// The own character's scene (its world record), 0 without one.
int32_t OwnScene() {
  const Tzu_Man *man = zu_ManManager ? zu_ManManager->GetMan(0) : nullptr;
  return man ? man->Scene : 0;
}

// Indexed by weapon id minus 14901, in step with kGunReach. Weapon 14907 gives index 6, which is
// art 398001 with reach 2.
constexpr int32_t kGunArts[11] = {397401, 397501, 397601, 397701, 397801, 397901,
                                  398001, 398101, 401301, 401401, 401501};
constexpr int32_t kGunReach[11] = {2, 5, 8, 11, 5, 12, 2, 12, 11, 11, 11};
// The actions of the clay dolls, one per group of three dolls.
constexpr int32_t kDollArts[11] = {550001, 550801, 550401, 550101, 550301, 550501,
                                   550701, 551001, 552101, 550201, 550901};

} // namespace

// Turns an art level into a reach step from 1 to 8. With scale 0 the bounds roughly double: level
// 2 gives 1, level 9 gives 4, level 129 and up gives 8. Any other scale reserves 1 for level 0 and
// starts real levels at 2, so level 69 gives 2, level 100 gives 4 and level 180 gives 8.
uint8_t TRO_Fight::ReachTier(int32_t level, uint8_t scale) {
  if (scale == 0) {
    int32_t tier = 1;
    for (int32_t bound : {3, 5, 9, 17, 33, 65, 129}) {
      if (level < bound)
        return static_cast<uint8_t>(tier);
      ++tier;
    }
    return 8;
  }
  if (level == 0)
    return 1;
  int32_t tier = 2;
  for (int32_t bound : {70, 100, 130, 160, 170, 180}) {
    if (level < bound)
      return static_cast<uint8_t>(tier);
    ++tier;
  }
  return 8;
}

bool TRO_Fight::HandWeaponIsGun() { return FightFireIsGun(RoleHandWeapon()); }

// Holding a gun is not enough: the first step of the chosen command must be 3, and player slot 0
// must really hold the own character.
bool TRO_Fight::OwnAimsGun() const {
  const Human &own = Players[0];
  return own.FighterId == OwnCharacterId() && FightFireIsGun(RoleHandWeapon()) && CurrentCommand.CurrentPath[0] == 3;
}

// Settles the art, level, shape, reach and area of the coming action and writes them back into the
// fighter, where the range marking and the firing find them. The rules run from general to special
// and a later one overrides an earlier one, so their order matters. For the own fighter the index
// is not used.
void TRO_Fight::PrepareOwnAction(uint8_t npc, int32_t index) {
  if (npc != 0) {
    PrepareNpcAction(index);
    return;
  }
  Human &own = Players[0];
  const uint8_t command = CurrentCommand.CurrentPath[0];
  const uint16_t weapon = RoleHandWeapon();
  const bool gun = OwnAimsGun();
  if (gun) {
    // OwnAimsGun has confirmed the weapon range, so the index stays within 0 to 10.
    own.ArtId = kGunArts[weapon - 14901];
    own.ArtLevel = 1;
  }
  const bool doll = InRange(ClayFigureEffect, 58603, 58635);
  if (doll) {
    // The fighter's own art and level are put aside before the doll's values replace them below.
    DollSavedArt = own.ArtId;
    DollSavedLevel = own.ArtLevel;
    // The saved action's range shape comes from its effect script.
    DollSavedShape = BattleEffectRangeShape(own.ArtId, own.RangeShape, 0);
    // Three consecutive doll ids share one art and differ in level. For 58608, k is 5, which picks
    // entry 1 (550801) and level 200 + 50 * 2 = 300.
    const int32_t k = ClayFigureEffect - 58603;
    own.ArtId = kDollArts[k / 3];
    own.ArtLevel = static_cast<uint16_t>(200 + 50 * (k % 3));
  }
  // The action's effect script gives its range shape.
  own.RangeShape = BattleEffectRangeShape(own.ArtId, own.RangeShape, 0);
  // From here the rules work on local copies. The tier is taken from the level as it stands now,
  // so level changes further down do not alter it.
  int32_t shape = own.RangeShape;
  int32_t level = own.ArtLevel;
  int32_t tier = ReachTier(level, 0);
  if (doll) {
    tier = 8;
    shape = 0;
  }
  // Shape 8 is missing from the list that makes the area equal the reach under command 3. Level 10
  // therefore passes the later "level >= 9" test and the area becomes 1.
  if (own.ArtId == 398001) {
    shape = 8;
    level = 10;
  }
  // The tier is the default reach. War kinds 11 and 13 choose the shape by unit type and fix the
  // level at 100, while kind 19 keeps the range already stored in the fighter.
  int32_t reach = tier;
  switch (WarKind) {
  case 11: {
    const uint8_t u = own.UnitType;
    shape = InRange(u, 1, 24) ? 10 : (u == 30 || u == 33) ? 0 : 4;
    level = 100;
    reach = (u == 30 || InRange(u, 33, 36)) ? 5 : 7;
    break;
  }
  case 13: {
    const uint8_t u = own.UnitType;
    shape = (InRange(u, 1, 9) || InRange(u, 13, 19) || u == 22 || u == 23) ? 10 : 4;
    level = 100;
    // If no unit is found for this type, the reach stays at the tier computed above.
    if (const Eminent_Fight *unit = EminentUnit(u))
      reach = unit->AttackRange;
    break;
  }
  case 19:
    shape = 8;
    reach = own.ArtRange;
    break;
  default:
    break;
  }
  int32_t area = 0;
  // Dropping the last two digits leaves the art without its suffix: 190501 becomes 1905.
  const int32_t g = own.ArtId / 100;
  // A pending item skips this whole block, so the area stays 0 unless one of the rules after it
  // sets one.
  if (own.PendingItem == 0) {
    // These nine ids are the arts of the formation table. Their reach is doubled but capped: tier
    // 4 gives 8, tier 6 gives 10 rather than 12.
    if (OneOf(own.ArtId, 101901, 111301, 230601, 261501, 190701, 121201, 361101, 212301, 223301)) {
      shape = 5;
      reach = std::min(2 * reach, 10);
      area = 4;
    } else if (OneOf(g, 1905, 1906, 1322)) {
      // For these three arts the area grows with the level when this condition holds. Otherwise
      // art 1905, or a level up to 60, gets neither reach nor area.
      const bool wide = RoleSchoolId() == 19 || (zu_Role && zu_Role->AreaFlag == 1);
      if (wide) {
        if (InRange(level, 0, 9))
          area = 0;
        else if (InRange(level, 10, 39))
          area = 1;
        else if (InRange(level, 40, 79))
          area = 2;
        else if (InRange(level, 80, 119))
          area = 3;
        else if (InRange(level, 120, 600))
          area = 4;
      } else if (level <= 60 || g == 1905) {
        reach = 0;
        area = 0;
      } else {
        area = 1;
      }
    } else if (command == 19) {
      // Half the tier plus one keeps the reach between 1 and 5: tier 1 gives 1 and tier 8 gives 5.
      reach = tier / 2 + 1;
      area = 0;
    } else if (command == 17) {
      reach = tier / 2 + 1;
      area = 0;
      const uint8_t option = CurrentCommand.CurrentPath[1];
      // The second step of the command path selects which list applies. The same art can be in one
      // list and not in the other, so 1000 loses its reach under option 1 but keeps it under
      // option 2.
      if ((option == 1 && OneOf(g, 1000, 1101, 2202, 2300, 2600, 2702, 2801, 3004, 3200, 3402, 3900, 3909)) ||
          (option == 2 && OneOf(g, 1200, 1500, 1900, 1905, 2202, 2300, 2500, 2702, 2801, 2802, 3004, 3402, 3910, 3921)))
        reach = 0;
    } else if ((command == 3 || command == 27) && OneOf(shape, 0, 1, 2, 3, 6, 7, 9)) {
      // Here the area is as large as the reach, so later changes to the reach alone leave this
      // area as it was.
      area = reach;
    } else if (command == 20) {
      area = 0;
    } else if (level >= 9 && command != 4) {
      area = 1;
    }
  }
  // This stands outside the pending item test and so applies to item actions too. Tier 4 reaches
  // 8, and higher tiers are held at that cap.
  if ((g == 2613 || g == 3306) && level >= 9 && !OneOf(WarKind, 11, 13, 15)) {
    area = 1;
    reach = std::min(2 * reach, 8);
  }
  // The weapon table replaces the reach last among the general rules. The area was derived before
  // this, so a gun art at level 1 can have area 1 with a reach of 11.
  if (gun)
    reach = kGunReach[weapon - 14901];
  if ((WarKind == 11 || WarKind == 13) && OneOf(g, 3926, 2107, 3306, 2509, 3833, 2613, 2930, 3827, 3957)) {
    area = 1;
    reach = std::min(reach, 8);
  }
  if (WarKind == 15) {
    shape = 5;
    own.ArtId = 800901;
    level = 300;
    reach = 1;
    area = 0;
  }
  // The rank decides everything here: rank 1 gets reach and area 2 at level 10, rank 2 gets reach
  // and area 8 at level 300.
  if (WarKind == 5 && (own.HqRank == 1 || own.HqRank == 2)) {
    own.ArtId = 100601;
    shape = 1;
    reach = area = own.HqRank == 1 ? 2 : 8;
    level = own.HqRank == 1 ? 10 : 300;
  }
  // In the hero battle the command the hero screen armed gives the action,
  // its shape (target kind), reach and area.
  if (WarKind == 19 && HeroCommand.Armed) {
    own.ArtId = HeroCommand.SkillId;
    shape = HeroCommand.TargetKind;
    reach = HeroCommand.Range;
    area = HeroCommand.Area;
  }
  own.RangeShape = shape;
  own.ArtLevel = static_cast<uint16_t>(level);
  // Reach and area are stored in single bytes. Without the clamp a value such as 256 would wrap
  // around to 0.
  own.ArtRange = static_cast<uint8_t>(std::clamp(reach, 0, 255));
  own.ArtArea = static_cast<uint8_t>(std::clamp(area, 0, 255));
}

// The counterpart for NPCs, with its own tier scale and no war kind rules. The script lookup gets
// the index plus 1000, which keeps NPC indices apart from the 0 passed for the own fighter.
void TRO_Fight::PrepareNpcAction(int32_t index) {
  Human &n = Npcs[index];
  const int32_t type = n.TypeId;
  if (type == 44008) {
    n.ArtId = 380601;
    n.ArtLevel = 1;
  }
  // The NPC action's effect script gives its range shape.
  n.RangeShape = BattleEffectRangeShape(n.ArtId, n.RangeShape, index + 1000);
  int32_t tier = ReachTier(n.ArtLevel, 1);
  // These types get a fixed 17, well beyond the 8 that ReachTier can return. Type 44008 is left
  // out and keeps the tier of its level.
  if ((InRange(type, 44003, 44999) && type != 44008) || InRange(type, 41391, 41399))
    tier = 17;
  // This type is measured on the scale of the players, and the result is also copied into its AI
  // profile so that both agree.
  if (type == 38520) {
    tier = ReachTier(n.ArtLevel, 0);
    AiProfiles[index][kProfileReachByte] = static_cast<uint8_t>(tier);
  }
  int32_t area = 0;
  if (n.PendingItem == 0) {
    // The first matching case wins: action 4 has area 1 whatever its level, and action 3 with one
    // of the listed shapes covers its full tier.
    if (n.Action == 4)
      area = 1;
    else if (n.Action == 3 && OneOf(n.RangeShape, 4, 5, 8, 9))
      area = tier;
    else if (n.ArtLevel >= 60 || (type == 38179 && n.OwnerId != 0))
      area = 1;
  }
  n.ArtRange = static_cast<uint8_t>(tier);
  n.ArtArea = static_cast<uint8_t>(area);
}

// Handles the cell under the mouse. Cells closed by the current map are dropped first, then a
// skill mark fires the action if the fighter is idle, and a move mark counts only when nothing was
// fired. A cell carrying both marks is therefore attacked, not entered.
void TRO_Fight::ActOnCell() {
  Human &own = Players[0];
  const int32_t y = MouseCellY, x = MouseCellX;
  // Repeat mode acts on the cell without a click. A nonzero Status[10] blocks both acting and
  // moving.
  if (!((MouseDown && MouseButton == 0) || RepeatOn) || own.Status[10] != 0)
    return;
  if (WarKind == 5 && InRange(BattleMap, 9606, 9613) && IsHqBlockedCell(y, x))
    return;
  const int32_t scene = OwnScene();
  if (WarKind == 19) {
    // In scene 17339 the test works one way: a fighter above row 98 cannot cross to row 98 or
    // beyond, while one already there may move on.
    if ((scene == 17128 && y == 27 && InRange(x, 59, 63)) || (scene == 17129 && y == 88 && InRange(x, 54, 58)) ||
        (scene == 17339 && own.CellY < 98 && y >= 98))
      return;
  }
  if (WarKind == 26) {
    const std::string leave("1\x98", 2);
    if (scene == 17334) {
      // A click on this row queues the request instead of walking. The rows just before it swallow
      // the click without queuing anything.
      if (y == 81 && InRange(x, 36, 86)) {
        if (zu_Commute)
          zu_Commute->QueueRequest(leave);
        return;
      }
      if ((y == 80 || y == 79) && InRange(x, 36, 87))
        return;
    } else if (scene == 17336) {
      if (y == 20 && InRange(x, 38, 69)) {
        if (zu_Commute)
          zu_Commute->QueueRequest(leave);
        return;
      }
      if ((y == 22 && InRange(x, 36, 71)) || (y == 21 && InRange(x, 37, 70)))
        return;
    }
  }
  if (own.Action == 0) {
    if (OneOf(WarKind, 5, 11, 13, 15))
      NotifySafeZoneBlow(y);
    const uint8_t command = CurrentCommand.CurrentPath[0];
    if (OwnAimsGun()) {
      // While the gun timer is missing or idle, the click neither fires nor moves, and the old
      // marks are removed.
      if (!own.GunTimer || own.GunTimer->Idle != 0) {
        ClearSkillAndAreaMarks();
        own.GunAiming = 0;
        return;
      }
      own.GunAiming = 1;
      // The reach and area must be settled before the marking, because the mark test further down
      // decides whether this click fires.
      PrepareOwnAction(0, 0);
      MarkActionRange(2, 0);
      MarkActionRange(5, 0);
      // Diagonal neighbours are marked by hand. From cell (10, 10) this covers (11, 9) but not
      // (10, 11).
      if (std::abs(y - own.CellY) == 1 && std::abs(x - own.CellX) == 1) {
        Cell(y, x).SkillMark = 1;
        Cell(y, x).AreaMark = 1;
      }
    }
    if (WarKind == 15 && command == 2) {
      // Six cells stand for one target at (32, 64). FireOwnAction first sets the action cell to
      // the clicked one, so it repeats this redirection.
      if (InRange(y, 30, 32) && InRange(x, 63, 64)) {
        own.ActionCellY = 32;
        own.ActionCellX = 64;
        own.ArtId = 800901;
        Cell(y, x).SkillMark = 1;
      } else if (IsAdjacentToOwn(y, x) && FindStructureAt(y, x)) {
        own.ArtId = 800901;
        Cell(y, x).SkillMark = 1;
      }
    }
    if (Cell(y, x).SkillMark) {
      FireOwnAction(y, x);
      return;
    }
  }
  if (!Cell(y, x).MoveMark || (WarKind == 19 && IsHeroWallCell(y, x)))
    return;
  // In war kind 15 the cells a siege map of the role marks would not be
  // entered; nothing fills that map, so it is left out.
  // No move while the hero screen selects heroes on the field.
  if (WarKind == 19 && HeroSelectsOnField())
    return;
  if (y == own.CellY && x == own.CellX)
    return;
  MoveOwnFighterTo(y, x);
}

// Fills in the own fighter's action from the clicked cell, then sends it. The pending item is
// cleared at the very end because the item branches still read its value and quality.
void TRO_Fight::FireOwnAction(int32_t y, int32_t x) {
  Human &own = Players[0];
  CommandState &cs = CurrentCommand;
  if (WarKind == 19 && !CheckHeroSkillTarget(y, x))
    return;
  // The first shot after arming turns repeat mode on and stores the command path, at most six
  // steps, with the cell. Gun shots are excluded through GunAiming.
  if (own.GunAiming == 0 && RepeatArmed == 1 && RepeatOn == 0) {
    RepeatArmed = 0;
    RepeatDepth = cs.ChoiceStage;
    for (int32_t k = 0; k < RepeatDepth && k < 6; ++k)
      RepeatPath[k] = cs.CurrentPath[k];
    RepeatOn = 1;
    RepeatCellY = static_cast<uint8_t>(y);
    RepeatCellX = static_cast<uint8_t>(x);
    PrintSystemLine("连续动作开启", 0);
  }
  const uint8_t command = cs.CurrentPath[0];
  // Command 27 is carried out as action 3. Command 17 folds its option into the number, so option
  // 2 becomes 172.
  own.Action = command == 27 ? 3 : command == 17 ? static_cast<uint8_t>(170 + cs.CurrentPath[1]) : command;
  const int32_t roleId = OwnCharacterId();
  // Row and column are masked with separate values derived from the role id and the seed. Applying
  // the same XOR again gives the cell back.
  own.MaskedAimY = static_cast<uint8_t>(y ^ BattleMaskValue(kAimMaskY, roleId, Seed));
  own.MaskedAimX = static_cast<uint8_t>(x ^ BattleMaskValue(kAimMaskX, roleId, Seed));
  own.TargetCellY = own.TargetCellY2 = own.ActionCellY = static_cast<uint8_t>(y);
  own.TargetCellX = own.TargetCellX2 = own.ActionCellX = static_cast<uint8_t>(x);
  if (command == 2) {
    own.ActionPhase = 2;
    own.ActionState = 0;
  } else if (command == 3 || command == 27) {
    own.ActionPhase = 1;
    // These commands are centred on the fighter's own cell, while the target cell keeps the
    // clicked one.
    own.ActionCellY = own.CellY;
    own.ActionCellX = own.CellX;
    own.ActionState = 0;
  } else if (InRange(command, 4, 6) || OneOf(command, 17, 19, 20)) {
    own.ActionPhase = 1;
    own.ActionState = 0;
  }
  if (WarKind == 15 && command == 2) {
    if (InRange(y, 30, 32) && InRange(x, 63, 64)) {
      own.ActionCellY = 32;
      own.ActionCellX = 64;
    } else if (IsAdjacentToOwn(y, x)) {
      FindStructureAt(y, x);
    }
  }
  own.ActionFrames = 0;
  RememberRepeatCommand(1);
  const BattleCell &from = Cell(own.CellY, own.CellX);
  const BattleCell &to = Cell(y, x);
  own.Facing = DirectionBetween(to.PixelX, to.PixelY, from.PixelX, from.PixelY, own.Facing);
  own.LastItem = own.PendingItem;
  const uint16_t item = own.PendingItem;
  if (InRange(item, 58027, 58030)) {
    PendingObject = 0;
    GhostPetSent = 1;
    const int32_t slot = SelectedShortcutSlot();
    if (slot >= 0 && zu_Role) {
      // A slot whose item is gone has no bag entry left to release.
      if (zu_Role->CountItem(item) > 0) {
        zu_Role->ClearShortcutSlot(slot);
      } else {
        TShortcutSlot &s = zu_Role->Shortcut[slot];
        // Resets the slot to its defaults but keeps its page.
        s = TShortcutSlot{.Page = s.Page};
      }
    }
    std::string pet;
    // Five bytes: item id and value with two bytes each, then one byte of quality. Unlike the 215
    // request, the send below takes the column before the row.
    PutU16LE(pet, item);
    PutU16LE(pet, own.PendingItemValue);
    PutU8(pet, own.PendingItemQuality);
    if (zu_MsgSender)
      zu_MsgSender->SendGhostPetCommand(45, pet, x, y);
  } else if (item == 58031 || item == 58179) {
    PendingObject = 0;
    // The request goes out before the shortcut and the bag entry are removed.
    SendBattleCommand(215, 0, 0);
    if (const int32_t slot = SelectedShortcutSlot(); slot >= 0 && zu_Role)
      zu_Role->ClearShortcutSlot(slot);
    if (zu_Role)
      zu_Role->RemoveItem(item, own.PendingItemValue, own.PendingItemQuality, 0);
    StepAnimation(true);
  } else {
    SendBattleCommand(215, 0, 0);
    StepAnimation(true);
    // The loaded effects start over (handle count and ring position).
    BattleClearArtEffectCounters();
  }
  if (OneOf(WarKind, 11, 13, 15) || (WarKind == 12 && InRange(BattleMap, 9601, 9603)))
    HitReported = 0;
  own.PendingItem = own.PendingItemValue = own.PendingItemIndex = 0;
  own.PendingItemQuality = own.PendingItemKind = own.PendingItemCount = 0;
}

void TRO_Fight::ClearSkillAndAreaMarks() {
  for (int32_t r = 0; r <= GridMax; ++r)
    for (int32_t c = 0; c <= GridMax; ++c) {
      Cell(r, c).SkillMark = 0;
      Cell(r, c).AreaMark = 0;
    }
}

// The move is applied locally before request 211 is sent. GetLeapMode is evaluated first, since
// StartOwnMove overwrites the LeapMode it reads.
void TRO_Fight::MoveOwnFighterTo(int32_t y, int32_t x) {
  OwnMoveStarted = 1;
  StartOwnMove(y, x, GetLeapMode());
  SendBattleCommand(211, static_cast<uint8_t>(y), x);
}

void TRO_Fight::StartOwnMove(int32_t y, int32_t x, uint8_t leapMode) {
  Human &own = Players[0];
  const uint8_t command = CurrentCommand.CurrentPath[0];
  if ((WarKind == 5 || WarKind == 15) && (command == 1 || command == 18))
    NotifyZoneMove(y, x);
  // The path starts at the current cell, so it has to be built before CommitOwnMove changes that
  // cell.
  BuildMovePath(0, y, x, own.CellY, own.CellX, 1, 0);
  own.DestX = StandX(y, x);
  own.DestY = StandY(y, x);
  own.LeapMode = leapMode;
  if (leapMode != 0) {
    const double dx = own.DestX - own.PosX, dy = own.DestY - own.PosY;
    // Straight distance from the present position to the landing point, rounded: offsets of 30 and
    // 40 give 50.
    own.LeapLength = static_cast<int32_t>(std::lround(std::sqrt(dx * dx + dy * dy)));
  }
  // Dropping the formation comes before the commit, while the fighter still counts as standing on
  // the old cell.
  DropOwnFormationOnMove();
  own.ActionState = 0;
  RememberRepeatCommand(1);
  own.Action = 1;
  CommitOwnMove(static_cast<uint8_t>(y), static_cast<uint8_t>(x));
}

// Returns 0 for walking and 1 or 2 for leaping, with 2 when the art in slot 7 is 1005. A LeapMode
// still set from before keeps the leap even without command 18.
uint8_t TRO_Fight::GetLeapMode() const {
  if (CurrentCommand.CurrentPath[0] != 18 && Players[0].LeapMode == 0)
    return 0;
  return RoleEquippedArt(7) == 1005 ? 2 : 1;
}

// Moves the fighter's place on the grid to the target at once, separately from its drawn position.
// It needs Standing to be set and clears it, so a second call does nothing until Standing is set
// again.
void TRO_Fight::CommitOwnMove(uint8_t y, uint8_t x) {
  Human &own = Players[0];
  if (own.Standing == 0)
    return;
  const BattleCell &to = Cell(y, x);
  const BattleCell &from = Cell(own.CellY, own.CellX);
  own.Facing = DirectionBetween(to.PixelX, to.PixelY, from.PixelX, from.PixelY, own.Facing);
  own.DestX = StandX(y, x);
  own.DestY = StandY(y, x);
  // The camp must leave the old cell before CellY and CellX change, or its presence would be taken
  // off the wrong cell.
  RemoveCampPresence(1, own.CellY, own.CellX, own.Camp, 0);
  MarkActionRange(1, 0);
  own.SavedCellY = own.CellY;
  own.SavedCellX = own.CellX;
  own.CellY = y;
  own.CellX = x;
  AddCampPresence(1, y, x, own.Camp, 0);
  own.Standing = 0;
  FieldChanged = 1;
}

} // namespace zu
