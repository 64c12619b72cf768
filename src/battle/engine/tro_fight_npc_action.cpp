// What an NPC does with its target: the fixed targets of some battles, an
// action (a basic attack, one of its martial arts or a fixed blow, sent as
// request 215) or a walk towards the target; and the fleeing horses, sent to
// their flight cell by the move decision and taken off the field on an
// escape cell.
#include <algorithm>

#include "base/chat_out.h"
#include "base/code_sets.h"
#include "base/le.h"
#include "base/pascal_random.h"
#include "battle/battle_links.h"
#include "battle/engine/tro_fight.h"
#include "battle/protocol/battle_sender.h"
#include "data/tables/zu_npctable.h"

namespace zu {

namespace {

// War kinds in which NpcActOnTarget looks at the safe zone rows before it lets an NPC act; in
// other kinds that test is skipped.
bool IsSafeZoneKind(uint8_t warKind) { return OneOf(warKind, 5, 11, 13, 15, 19, 22, 23, 24, 25, 26, 31); }

} // namespace

// Both the type and the owner must match. ChooseNpcArt and StartNpcAction use this to take arts,
// levels and hand weapon from the own character instead of the NPC table.
bool TRO_Fight::IsOwnedByOwnFighter(const Human &npc) const {
  return (npc.TypeId == 38179 || npc.TypeId == 38520) && npc.OwnerId == Players[0].FighterId;
}

// The kind picks the table the index refers to: 1 and 2 the combined fighters, 3 the structures, 4
// the fort objects. On false, row and col are left as they were, so a caller can fill them with a
// fallback cell first, as StartNpcAction does.
bool TRO_Fight::TargetCellOf(uint8_t kind, int32_t index, int32_t &row, int32_t &col) const {
  switch (kind) {
  case 1:
  case 2:
    if (!IsCombinedIndex(index))
      return false;
    row = Fighters[index].CellY;
    col = Fighters[index].CellX;
    return true;
  case 3:
    if (index < 0 || index > 1500)
      return false;
    row = Structures[index].AnchorRow;
    col = Structures[index].AnchorCol;
    return true;
  case 4:
    if (index < 0 || index > 255)
      return false;
    row = FortObjects[index].AnchorRow;
    col = FortObjects[index].AnchorCol;
    return true;
  default:
    return false;
  }
}

// The rules run one after another and a later match overwrites an earlier one, so their order is
// their priority. A search that finds nobody leaves the target it had. False comes back only on
// map 1713400, when no fighter of the wanted types is there, and tells NpcActOnTarget to wander.
bool TRO_Fight::OverrideNpcTarget(int32_t index) {
  Human &n = Npcs[index];
  const int32_t t = n.TypeId;
  const int32_t capacity = std::min<int32_t>(FighterCapacity, 500);
  auto keep = [&n](int32_t k, uint8_t kind) {
    n.TargetIndex = k;
    n.TargetKind = kind;
  };
  auto first = [&](auto &&test) {
    for (int32_t k = 0; k < capacity; ++k)
      if (test(Fighters[k]))
        return k;
    return int32_t{-1};
  };
  auto keepFound = [&](int32_t k, uint8_t kind) {
    if (k != -1)
      keep(k, kind);
  };
  if (WarKind == 13 && BattleMap == 136 && n.Camp != 1 && t != 58130)
    keep(0, 1);
  if ((t == 60236 || t == 60237) && n.FaceLikeOwner == 0)
    keepFound(first([&](const Human &e) { return !e.Fallen && e.FighterId == n.OwnerId; }), 1);
  // A target of type 60445 is dropped for these two types; -1 is the mark for no target that the
  // later steps test.
  if ((t == 60442 || t == 60443) && IsCombinedIndex(n.TargetIndex) && Fighters[n.TargetIndex].TypeId == 60445)
    n.TargetIndex = -1;
  if (WarKind == 23 || WarKind == 31)
    keepFound(first([&](const Human &e) {
                return e.Present && !e.Fallen && e.Hidden == 0 && e.Camp != n.Camp && e.FighterId < 100000000;
              }),
              1);
  if (WarKind == 14 && n.Camp != 1) {
    if (OneOf(BattleMap, 380200, 380300, 380900)) {
      // The highest ArenaCount seen so far. While it is 0, a fighter of types 56963 to 56968 is
      // kept, the last one found winning. Once a fighter with a count of 3 is met, best is 3 and
      // only a count of 4 or more changes the target again.
      int32_t best = 0;
      for (int32_t k = 0; k < capacity; ++k) {
        const Human &e = Fighters[k];
        if (!e.Present || e.Fallen || e.Hidden != 0 || e.Camp != 1)
          continue;
        if (best == 0 && InRange(e.TypeId, 56963, 56968)) {
          keep(k, 2);
        } else if (e.ArenaCount > best) {
          keep(k, 1);
          best = e.ArenaCount;
        }
      }
    } else if (BattleMap == 1713400) {
      const int32_t k = first([](const Human &e) {
        return e.Present && !e.Fallen && e.Hidden == 0 && e.Camp == 1 && InRange(e.TypeId, 60725, 60734);
      });
      if (k == -1) {
        // Without such a fighter the NPC has no target: it wanders instead
        // of acting on an index that names nobody.
        keep(-1, 1);
        return false;
      }
      keep(k, 2);
    }
  }
  if (WarKind == 3 && (BattleMap == 19002 || BattleMap == 19003) && n.Camp != 1)
    keepFound(first([](const Human &e) { return e.Present && !e.Fallen && e.TigerTally != 0; }), 1);
  if (WarKind == 14) {
    struct Chase {
      int32_t map, lo, hi, wanted;
    };
    // Each row reads map, lowest and highest NPC type, wanted target type. On map 211600 an NPC of
    // type 60705 falls in 60704 to 60706 and goes after type 60698. The loop stops at the first
    // row that fits.
    static constexpr Chase kChases[] = {
        {127505, 58189, 58189, 58198}, {127501, 58189, 58189, 58191}, {127501, 58191, 58191, 58192},
        {127501, 58192, 58192, 58190}, {127502, 58189, 58189, 58197}, {127502, 58204, 58204, 58197},
        {127502, 58203, 58203, 58198}, {211600, 60703, 60703, 60696}, {211600, 60704, 60706, 60698},
        {211600, 60712, 60716, 60701},
    };
    for (const Chase &c : kChases)
      if (BattleMap == c.map && InRange(t, c.lo, c.hi)) {
        keepFound(FindFighterOfType(c.wanted), 2);
        break;
      }
    if (BattleMap == 1713200 && InRange(t, 60720, 60723)) {
      // Types 60720 to 60723 map to records 0 to 3, so 60722 reads record 2. Its first four bytes,
      // little endian, are the type to look for; 0 keeps the present target.
      const auto &record = ContestRecords[static_cast<size_t>(t - 60720)];
      const int32_t wanted = static_cast<int32_t>(GetU32LE(record.data()));
      if (wanted != 0)
        keepFound(first([wanted](const Human &e) { return e.Present && !e.Fallen && e.TypeId == wanted; }), 1);
    }
  }
  return true;
}

// Fills ArtId and ArtLevel for the present ArtSlot. ArtId is the art number times 100 plus its
// stage, so art 1234 at stage 3 becomes 123403. StartNpcAction sets ArtSlot before each call and
// judges the result afterwards.
void TRO_Fight::ChooseNpcArt(int32_t index) {
  Human &n = Npcs[index];
  const int32_t t = n.TypeId;
  const NpcTableRecord &r = NpcRecordAtRowOrEmpty(n.NpcTableIndex);
  // The table record holds pairs of art and level, four bytes apart: slot 0 at 123 and 125, slot 2
  // at 131 and 133.
  auto pairArt = [&r](int32_t k) { return static_cast<int32_t>(r.u16(static_cast<size_t>(123 + 4 * k))); };
  auto pairLevel = [&r](int32_t k) { return static_cast<int32_t>(r.u16(static_cast<size_t>(125 + 4 * k))); };
  if (IsOwnedByOwnFighter(n)) {
    // The own companion draws from the own special-attack list.
    const TableStructure &c = Commands[3];
    // Arts is read from entry 1, hence the + 1 on a draw that starts at 0; the cap of 16 keeps the
    // index on the last entry used here.
    const int32_t art = c.Arts[std::min<int32_t>(Random(c.ArtCount) + 1, 16)].ArtId;
    n.ArtId = art * 100 + BattleOwnArtStage(art);
    n.ArtLevel = static_cast<uint16_t>(RoleSkillLevel(art));
  } else if ((InRange(t, 44003, 44999) && t != 44008) || InRange(t, 41391, 41399)) {
    const int32_t art = pairArt(0), level = pairLevel(0);
    n.ArtId = art * 100 + BattleArtStageAtLevel(art, level);
    n.ArtLevel = static_cast<uint16_t>(level);
  } else {
    // An empty slot falls back to slot 0, so the tries for slots 1 and 2 in StartNpcAction may
    // yield the art of slot 0 again.
    if (pairArt(n.ArtSlot) == 0)
      n.ArtSlot = 0;
    const int32_t art = pairArt(n.ArtSlot), level = pairLevel(n.ArtSlot);
    const int32_t stage = IsOnMaps1750To1751() ? 1 : BattleArtStageAtLevel(art, level);
    n.ArtId = art * 100 + stage;
    n.ArtLevel = static_cast<uint16_t>(level);
  }
}

// One turn of an NPC with a target: settle the target, measure, then either walk or act. The
// distance is updated for the caller when the target's cell can be resolved and otherwise keeps
// the value passed in. False means the NPC wandered instead.
bool TRO_Fight::NpcActOnTarget(int32_t index, int32_t target, int32_t &distance) {
  Human &n = Npcs[index];
  const NpcAiProfile &p = n.AiProfile;
  if (!OverrideNpcTarget(index)) {
    NpcWander(index);
    return false;
  }

  // The distance to the kept target.
  int32_t row = 0, col = 0;
  if (n.TargetIndex != -1 && TargetCellOf(n.TargetKind, n.TargetIndex, row, col))
    distance = CellDistance(n.CellY, n.CellX, row, col);

  // Shapes 0 and 5 need no alignment with the target; the other shapes must share its row or
  // column before they act.
  const bool lineShape = n.RangeShape == 0 || n.RangeShape == 5;
  const int32_t reach = p[NpcAi::ActionReach];
  bool act = false;
  bool safe = true;
  // With shape 0 or 5, an NPC that stands in the safe zone, or whose fighter target does, walks
  // instead of acting.
  if (IsSafeZoneKind(WarKind)) {
    if (IsInSafeZone(n.CellY))
      safe = false;
    if (target != -1 && (n.TargetKind == 1 || n.TargetKind == 2) && IsCombinedIndex(target) &&
        IsInSafeZone(Fighters[target].CellY))
      safe = false;
  }
  // Distance 0 is excluded. With a reach of 2, distances 1 and 2 allow the action, while 0 and 3
  // lead to a walk.
  if (distance <= reach && distance > 0 && n.Fleeing == 0 && safe && lineShape) {
    act = true;
  } else if (distance > reach || lineShape || n.TargetIndex == -1) {
    act = false;
  } else {
    // Within reach with a shaped blow: only along the row or the column.
    act = TargetCellOf(n.TargetKind, n.TargetIndex, row, col) && (col == n.CellX || row == n.CellY);
  }
  if (!act) {
    WalkTowardTarget(index, target);
    return true;
  }

  const uint8_t gate = p[NpcAi::ActionGate];
  // Gate 0 never blocks, gate 1 blocks until HitFlag is set, and another gate value blocks in
  // every case. An action already under way also keeps a new one from starting.
  const bool blocked = p[NpcAi::Passive] != 0 || (gate != 0 && (gate != 1 || n.HitFlag == 0)) || n.Action != 0;
  if (!blocked)
    StartNpcAction(index, target, distance);
  // Blocked NPCs come through here too, so they still turn towards their target.
  FaceAndSendNpcAction(index, target);
  return true;
}

// Picks the action kind, then its art, then the cells. Kind 2 is the basic attack, 3 an art from
// the lists, 4 to 6 fixed blows. Later kind rules override earlier ones, so the order of the tests
// matters.
void TRO_Fight::StartNpcAction(int32_t index, int32_t target, int32_t distance) {
  Human &n = Npcs[index];
  const int32_t t = n.TypeId;
  const Human &own = Players[0];
  const NpcTableRecord &r = NpcRecordAtRowOrEmpty(n.NpcTableIndex);
  const bool ownCompanion = t == 38179 && n.OwnerId == own.FighterId;
  const TableStructure &special = Commands[3];

  n.ActionFrames = 0;
  int32_t kind = n.AiProfile[NpcAi::PreferredAction];
  // Without a preferred action the draw gives 2 or 3 with equal chance.
  if (kind == 0)
    kind = 2 + Random(2);
  // A basic attack is given up for an art when the target is further than 2 cells off, unless it
  // is a structure: reach 6 at distance 4 turns kind 2 into 3.
  if (AiProfiles[index][NpcAi::ActionReach] > 2 && distance > 2 && n.TargetKind != 3)
    kind = 3;
  if (t == 44001 || t == 44002)
    kind = 2;
  if (ownCompanion) {
    // An owner index outside 0 to 249 counts as spent; testing it first also keeps Players from
    // being read with it.
    const bool ownerSpent = n.OwnerIndex < 0 || n.OwnerIndex > 249 || Players[n.OwnerIndex].InnerPower <= 0;
    if (special.ArtCount == 0 || ownerSpent)
      kind = 2;
    // Three draws in four (0, 1 and 2) fall back to the basic attack.
    if (own.Status[10] != 0 && Random(4) <= 2)
      kind = 2;
  }
  if (InRange(t, 44003, 44999) || InRange(t, 41391, 41399))
    kind = 3;
  if (n.Status[2] != 0)
    kind = 2;
  if (ownCompanion && special.ArtCount == 0)
    kind = 2;
  // Offset 123 is the art of slot 0. Without one the NPC has no list to draw from, whatever the
  // rules above chose.
  if (r.u16(123) == 0)
    kind = 2;

  bool settled = false;
  if (kind == 3) {
    // Tries slots 0 to 2 until one yields ArtId 301001 or an art whose flag is 1. The fields of
    // the last slot tried stay in the NPC.
    for (int32_t k = 0; k <= 2 && !settled; ++k) {
      n.ArtSlot = static_cast<uint8_t>(k);
      ChooseNpcArt(index);
      if (n.ArtId == 301001)
        settled = true;
      // The art's effect is loaded ahead for the owner tag index + 1000; the
      // NPC side reads neither of its results.
      BattleEffectRangeShape(n.ArtId, 0, index + 1000);
      // Art numbers from 10000 up land here, since art 10000 at stage 1 gives 1000001; their page
      // comes from the created art category instead of an attribute record.
      if (n.ArtId > 999999) {
        n.ArtFlag = 1;
        n.ArtPage = static_cast<uint8_t>(BattleCreatedArtCategory(n.ArtId));
      } else {
        // An art without an attribute record has neither flag nor page.
        const std::optional<BattleArtAttr> attr = BattleArtAttrOf(n.ArtId);
        n.ArtFlag = attr ? attr->AiByte : 0;
        n.ArtPage = attr ? attr->FirstCategory : 0;
      }
      if (n.ArtFlag == 1)
        settled = true;
    }
  }
  // Reached by basic attacks as well as by arts that did not settle. The largest of three table
  // values picks the kind, and on a tie the later test wins: 50, 30 and 50 set 5 first and then 4.
  // If the middle value alone is largest and the type is above 56000, the kind stays as it was.
  if (!settled) {
    const uint16_t w8 = r.u16(109), w13 = r.u16(119), w14 = r.u16(121);
    if (w8 >= w13 && w8 >= w14)
      kind = 5;
    if (w14 >= w13 && w14 >= w8)
      kind = 4;
    if (t <= 56000 && w13 >= w8 && w13 >= w14)
      kind = 2;
  }
  n.Action = static_cast<uint8_t>(kind);
  switch (kind) {
  case 2:
    n.ArtId =
        IsOwnedByOwnFighter(n) ? BasicAttackActionId(false, RoleHandWeapon()) : BasicAttackActionId(true, r.u8(81));
    break;
  case 4:
    n.ArtId = 801401;
    break;
  case 5:
    n.ArtId = 800901;
    break;
  case 6:
    n.ArtId = 801001;
    break;
  // Kind 3 keeps the ArtId that ChooseNpcArt set.
  default:
    break;
  }
  PrepareOwnAction(1, index);
  n.Gauge = 0;
  n.ActionPhase = 1;
  // The NPC's own cell is the fallback: if the target cannot be resolved, TargetCellOf leaves
  // these values and the action points at the NPC itself.
  int32_t row = n.CellY, col = n.CellX;
  TargetCellOf(n.TargetKind == 3 || n.TargetKind == 4 ? n.TargetKind : 1, target, row, col);
  n.TargetCellY = n.TargetCellY2 = static_cast<uint8_t>(row);
  n.TargetCellX = n.TargetCellX2 = static_cast<uint8_t>(col);
  // An art starts from the NPC's own cell, the other kinds act on the target's cell.
  n.ActionCellY = kind == 3 ? n.CellY : static_cast<uint8_t>(row);
  n.ActionCellX = kind == 3 ? n.CellX : static_cast<uint8_t>(col);
}

void TRO_Fight::FaceAndSendNpcAction(int32_t index, int32_t target) {
  Human &n = Npcs[index];
  if (n.TargetKind == 3 || n.TargetKind == 4) {
    int32_t row = 0, col = 0;
    if (TargetCellOf(n.TargetKind, target, row, col) && IsGridCell(row, col)) {
      const BattleCell &c = Cell(row, col);
      // Cell pixels are map positions, so the view offset is taken off; 81 and 91 bring the NPC's
      // drawing position to the same reference point.
      n.Facing = DirectionBetween(c.PixelX - ViewX, c.PixelY - ViewY, n.PosX + 81, n.PosY + 91, n.Facing);
    }
  } else if (IsCombinedIndex(target)) {
    const Human &e = Fighters[target];
    n.Facing = DirectionBetween(e.PosX, e.PosY, n.PosX, n.PosY, n.Facing);
  }
  // Action 1 is the move set by DecideNpcMove, which sends its own request.
  if (n.Action >= 2 && n.Action <= 6)
    SendBattleCommand(215, 1, index);
}

// Aims at the target's cell shifted by up to one cell on each axis, so that NPCs with the same
// target spread out, and leaves the real step to DecideNpcMove.
void TRO_Fight::WalkTowardTarget(int32_t index, int32_t target) {
  Human &n = Npcs[index];
  if (n.AiProfile[NpcAi::Stationary] || n.AiProfile[NpcAi::HoldPosition])
    return;
  int32_t row = 0, col = 0;
  const uint8_t kind = n.TargetKind == 3 || n.TargetKind == 4 ? n.TargetKind : 1;
  if (!TargetCellOf(kind, target, row, col))
    return;
  // The shift is -1, 0 or 1. The mask keeps the result in a byte, so column 0 shifted by -1
  // becomes 255.
  col = (col + Random(3) - 1) & 0xFF;
  row = (row + Random(3) - 1) & 0xFF;
  DecideNpcMove(index, static_cast<uint8_t>(row), static_cast<uint8_t>(col));
}

// Code 13 sets a horse fleeing and picks its goal; code 14 only prints a line, and other codes do
// nothing.
void TRO_Fight::StartHorseFlight(uint8_t code, int32_t index) {
  if (index < 0 || index > 249)
    return;
  Human &n = Npcs[index];
  if (!InRange(n.TypeId, 40116, 40122))
    return;
  if (code == 14) {
    PrintSystemLine("拥有马的数量己达上限,无法再捕捉", 0);
    return;
  }
  if (code != 13)
    return;
  n.Fleeing = 1;
  n.Escaped = 0;
  // The nearest escape cell; the first of equally near cells wins.
  int32_t best = 99;
  for (int32_t r = 0; r <= GridMax; ++r)
    for (int32_t c = 0; c <= GridMax; ++c) {
      if (!IsPassable(r, c) || Ground(r, c).Escape != 1)
        continue;
      const int32_t d = CellDistance(r, c, n.CellY, n.CellX);
      if (d < best) {
        best = d;
        n.FleeCellY = r;
        n.FleeCellX = c;
      }
    }
}

// DecideNpcMove calls this on each try. For a horse in flight it replaces the drawn cell and sets
// forced, which ends the tries at once even if the cell fails the cost tests. Other NPCs leave all
// three arguments untouched.
void TRO_Fight::FleeingNpcDestination(int32_t index, bool &forced, int32_t &y, int32_t &x) {
  Human &n = Npcs[index];
  if (!n.Fleeing || !InRange(n.TypeId, 40116, 40122) || n.Escaped != 0)
    return;
  y = n.FleeCellY;
  x = n.FleeCellX;
  const BattleCell &here = Cell(n.CellY, n.CellX);
  n.DestX = here.PixelX - 81;
  n.DestY = here.PixelY - 91;
  n.AiMode = 7;
  n.TargetIndex = -1;
  forced = true;
}

void TRO_Fight::CheckNpcEscaped(int32_t index) {
  Human &n = Npcs[index];
  if (!n.Fleeing || !InRange(n.TypeId, 40116, 40122) || n.OwnerId != 0)
    return;
  if (!IsGridCell(n.CellY, n.CellX) || Ground(n.CellY, n.CellX).Escape != 1)
    return;
  PrintSystemLine(n.Name + "逃跑", 0);
  n.Fleeing = 0;
  n.Escaped = 1;
  // Present has to be cleared before the recounts below, so that they no longer find the horse.
  n.Present = 0;
  RecountFighters();
  CountFightersByCamp();
  FieldChanged = RosterChanged = CampsChanged = 1;
}

} // namespace zu
