// The hit reports: which fighters a fighter's blow touched (216 and 223,
// their ids masked), which siege structures (242) and fort objects (246) an
// action hit, the fighter a structure's trap or blow hit (241) and a
// structure's state (243). The server answers with the life reports.
#include <algorithm>
#include <vector>

#include "base/code_sets.h"
#include "base/le.h"
#include "base/pascal_random.h"
#include "battle/protocol/battle_sender.h"
#include "battle/tro.h"
#include "net/requests/zu_msgsender.h"

namespace zu {

namespace {

void BattleSenderHitsQueue(uint8_t id, const std::string &payload) {
  if (zu_MsgSender)
    zu_MsgSender->SendWithId(id, payload);
}

uint32_t BattleSenderHitsNextSequence() { return zu_MsgSender ? zu_MsgSender->NextSeq() : 0; }

constexpr int32_t kHitsNpcIdBase = 100000000;

// The base itself is no NPC id. OwnGun asks for an id below the base, so that one value belongs to
// neither side.
bool IsNpcId(int32_t id) { return id > kHitsNpcIdBase; }

// In these war kinds a hostile blow does not count when either the striker or the target stands in
// a safe zone.
bool HitsSafeZoneKind(uint8_t warKind) { return OneOf(warKind, 5, 11, 13, 15); }

// The gun in the own character's hand (14901-14911), 0 when none: only for
// the own character with its gun timer running.
uint16_t OwnGun(const TRO_Fight &f) {
  const Human &own = f.Players[0];
  const uint16_t weapon = RoleHandWeapon();
  return own.FighterId < kHitsNpcIdBase && own.GunTimer && InRange(weapon, 14901, 14911) ? weapon : 0;
}

// The gun must be within 14901 to 14911, as it indexes the table directly: 14906 gives index 5 and
// a reach of 12. OwnTargets calls this only after OwnGun has returned a gun.
uint8_t GunReach(uint16_t gun) {
  static constexpr uint8_t kReach[11] = {2, 5, 8, 11, 5, 12, 2, 12, 11, 11, 11};
  return kReach[gun - 14901];
}

// The hostile and friendly codes together make up exactly the codes OwnTargets admits at its
// start. A new action code has to be added in both places, or it will hit nobody.
bool IsHostileOwnAction(uint8_t a) { return InRange(a, 2, 5) || a == 19 || a == 20 || a == 27 || InRange(a, 174, 176); }
bool IsFriendlyOwnAction(uint8_t a) { return a == 6 || InRange(a, 171, 173); }

// The guards and siege machines a blow never counts.
bool IsGuardType(int32_t t) { return InRange(t, 44003, 44999) || InRange(t, 41391, 41399) || OneOf(t, 44001, 44002); }

// Whether the blow area of the own action covers a fighter.
bool OwnAreaCovers(const TRO_Fight &f, const Human &e) {
  // A fighter with a nonzero Shape is judged by its InActionArea flag alone. For the others the
  // grid test must come first, because it guards the cell lookup, and then both the cell's mark
  // and the skill area must agree.
  const Human &own = f.Players[0];
  if (e.Shape != 0)
    return e.InActionArea != 0;
  return TRO_Fight::IsGridCell(e.CellY, e.CellX) && f.Cell(e.CellY, e.CellX).SkillMark != 0 &&
         f.IsInSkillArea(e.CellY, e.CellX, own.ActionCellY, own.ActionCellX, own.TargetCellY2, own.TargetCellX2,
                         own.Action, 1, 0);
}

bool NpcAreaCoversCell(const TRO_Fight &f, const Human &n, int32_t slot, int32_t row, int32_t col, uint8_t side) {
  return f.IsInSkillArea(row, col, n.ActionCellY, n.ActionCellX, n.TargetCellY2, n.TargetCellX2, n.Action, side, slot);
}

bool NpcAreaCovers(const TRO_Fight &f, const Human &n, int32_t slot, const Human &e, uint8_t side) {
  return NpcAreaCoversCell(f, n, slot, e.CellY, e.CellX, side);
}

// The ids the own blow hit.
std::vector<int32_t> OwnTargets(TRO_Fight &f) {
  // Holds indexes into Fighters, not ids; SendFighterHits turns them into ids through ReportedId.
  std::vector<int32_t> hit;
  Human &own = f.Players[0];
  const uint8_t a = own.Action;
  if (!own.Present || own.Fallen || !(InRange(a, 2, 6) || a == 19 || a == 20 || a == 27 || InRange(a, 171, 176)))
    return hit;
  // The scan never goes past 500 slots, even if the capacity is larger.
  const int32_t capacity = std::min<int32_t>(f.FighterCapacity, 500);
  for (int32_t k = 0; k < capacity; ++k) {
    const Human &e = f.Fighters[k];
    if (IsHostileOwnAction(a)) {
      // Stores the gun's reach in the own fighter before the area test below and leaves it there
      // after the scan. With no gun in hand ArtRange keeps its value.
      if (const uint16_t gun = OwnGun(f))
        own.ArtRange = GunReach(gun);
      bool hostile;
      // Camps do not matter in this war kind: everyone but slot 0 is an enemy.
      if (f.WarKind == 26) {
        hostile = k != 0;
      } else if (e.TypeId == own.FighterId || k == 0) {
        // Slot 0 is the own fighter. One whose TypeId equals the own fighter id is spared as well,
        // whatever its camp.
        hostile = false;
      } else if (f.WarKind == 5 && (own.TigerTally != 0 || e.TigerTally != 0)) {
        // A tally on either side switches the test from camp to organisation, so two fighters of
        // one camp can be enemies here.
        hostile = e.OrgId != own.OrgId;
      } else {
        hostile = e.Camp != own.Camp;
      }
      if (!hostile || !e.Present || e.Fallen || e.Hidden != 0 || !OwnAreaCovers(f, e))
        continue;
      // Types 44008 to 44013 are not in these ranges and can be hit. Types 44001 and 44002 are
      // passed over only for action 5.
      if (IsNpcId(e.FighterId) &&
          (InRange(e.TypeId, 44003, 44007) || InRange(e.TypeId, 44014, 44999) || InRange(e.TypeId, 41391, 41399) ||
           ((e.TypeId == 44001 || e.TypeId == 44002) && a == 5)))
        continue;
      if (HitsSafeZoneKind(f.WarKind) && (f.IsInSafeZone(e.CellY) || f.IsInSafeZone(own.CellY)))
        continue;
      hit.push_back(k);
    } else if (IsFriendlyOwnAction(a)) {
      // Slot 0 is not excluded here, so a friendly action can include the own fighter.
      if (!e.Present || e.Fallen || e.Camp != own.Camp || e.Hidden != 0 || !OwnAreaCovers(f, e))
        continue;
      if (IsNpcId(e.FighterId) && IsGuardType(e.TypeId))
        continue;
      // Each match replaces the one before: matches in slots 3 and 8 leave only 8, while a match
      // in slot 0 ends the scan at once.
      if (own.LastItem == 28055) {
        // That item heals one fighter: the latest match, the own one first.
        hit.assign(1, k);
        if (k == 0)
          break;
      } else {
        hit.push_back(k);
      }
    }
  }
  return hit;
}

// The ids an NPC's blow hit.
std::vector<int32_t> NpcTargets(const TRO_Fight &f, int32_t slot) {
  // Slot indexes again, as in OwnTargets, but nothing in the battle state is changed.
  std::vector<int32_t> hit;
  const Human &n = f.Npcs[slot];
  if (!n.Present || n.Fallen || !InRange(n.Action, 2, 6))
    return hit;
  const int32_t capacity = std::min<int32_t>(f.FighterCapacity, 500);
  const int32_t reach = n.AiProfile[NpcAi::ActionReach];
  for (int32_t k = 0; k < capacity; ++k) {
    const Human &e = f.Fighters[k];
    if (!e.Present || e.Fallen || e.Hidden != 0)
      continue;
    // Action 6 works on the NPC's own camp, itself included, and skips the enemy, reach and safe
    // zone tests below.
    if (n.Action == 6) {
      if (e.Camp == n.Camp && NpcAreaCovers(f, n, slot, e, 2) && !(IsNpcId(e.FighterId) && IsGuardType(e.TypeId)))
        hit.push_back(k);
      continue;
    }
    if (e.FighterId == n.FighterId || e.Camp == n.Camp)
      continue;
    // With a reach above 2 only the distance from the NPC's own cell counts and the skill area is
    // not asked. A reach of 5 covers an enemy 5 cells away but not one 6 away.
    const bool covered = reach > 2 ? TRO_Fight::CellDistance(n.CellY, n.CellX, e.CellY, e.CellX) <= reach
                                   : NpcAreaCovers(f, n, slot, e, 2);
    if (!covered)
      continue;
    // Wider than the list for own blows: types 44009 to 44013 can be hit by the own fighter but
    // not by an NPC.
    if (IsNpcId(e.FighterId) &&
        (InRange(e.TypeId, 44003, 44007) || InRange(e.TypeId, 44009, 44999) || InRange(e.TypeId, 41391, 41399) ||
         ((e.TypeId == 44001 || e.TypeId == 44002) && n.Action == 5)))
      continue;
    if (HitsSafeZoneKind(f.WarKind) && (f.IsInSafeZone(e.CellY) || f.IsInSafeZone(n.CellY)))
      continue;
    hit.push_back(k);
  }
  return hit;
}

// The id a fighter is reported under: a companion under its owner's.
int32_t ReportedId(const Human &h) {
  // A companion whose id is not in the NPC range keeps its own id.
  if (h.TypeId != 38179 || !IsNpcId(h.FighterId))
    return h.FighterId;
  return h.OwnerId;
}

// Collects the touched fighters, then settles the one-time effects of the blow, then writes the
// masked report. Reports for the own fighter pass extra checks first and may go out with no
// target.
void SendFighterHits(TRO_Fight &f, uint8_t id, uint8_t selector, int32_t value) {
  if (f.WarKind == 15 || f.WarKind == 19)
    return;
  Human &own = f.Players[0];
  const bool ownReport = selector == 0;
  if (ownReport) {
    // ActionTimingPasses sets this when it turns an action down; an action that was not requested
    // must not report hits.
    if (BattleActionSender.ActionRefused)
      return;
    if (id == 216) {
      // The times are in days, hence the factor 86400. A last duration of 1500 ms gives (1.5 -
      // 0.3) * 0.75 = 0.9, so a 216 sent less than 0.9 s after the attempt is dropped. Durations
      // of 300 ms or less set no wait.
      const double seconds = (BattleNow() - BattleActionSender.LastAttempt) * 86400.0;
      const double base = f.LastActionDurationMs / 1000.0;
      if (seconds < (base - 0.3) * 0.75)
        return;
    }
    // Must come before the targets are collected: action 6 makes OwnTargets look for fighters of
    // the own camp instead of enemies.
    if (OwnGun(f) == 14907) {
      own.ArtRange = 2;
      own.Action = 6;
    }
  }
  // A reference, so the changes made to the own fighter above and below are seen through it too.
  const Human &attacker = ownReport ? own : f.Npcs[value];
  const int32_t idMask = BattleMaskValue(kIdMask, OwnCharacterId(), f.Seed);
  const int32_t countMask = BattleMaskValue(kCountMask, OwnCharacterId(), f.Seed);
  int32_t attackerId = attacker.FighterId;
  if (!ownReport && attacker.TypeId == 38179) {
    // A companion strikes for its owner.
    if (attacker.OwnerIndex < 0 || attacker.OwnerIndex > 249)
      return;
    attackerId = f.Players[attacker.OwnerIndex].FighterId;
  }
  // The targets are fixed before the resets that follow, which put back another art and may wipe
  // the cell marks that the area test reads.
  const std::vector<int32_t> hit = ownReport ? OwnTargets(f) : NpcTargets(f, value);
  // The saved art, level and shape return after the first 216 report of such an art; clearing the
  // flag keeps this from happening twice.
  if (ownReport && id == 216 && f.ClayFigureEffect != 0 && InRange(own.ArtId, 550001, 552210)) {
    f.ClayFigureEffect = 0;
    own.ArtId = f.DollSavedArt;
    own.ArtLevel = f.DollSavedLevel;
    own.RangeShape = f.DollSavedShape;
  }
  // Zero means no count is running and is not incremented. GunShot starts it at 1, so the second
  // report to get here brings it to 3 and clears all marks. OwnAreaCovers then finds no fighter of
  // Shape 0 until cells are marked again.
  if (OwnGun(f) != 0 && BattleActionSender.GunShots != 0 && ++BattleActionSender.GunShots >= 3) {
    for (int32_t r = 0; r <= f.GridMax; ++r)
      for (int32_t c = 0; c <= f.GridMax; ++c) {
        f.Cell(r, c).SkillMark = 0;
        f.Cell(r, c).AreaMark = 0;
      }
    BattleActionSender.GunShots = 0;
  }
  // An NPC's miss is not reported, while the own fighter's is sent with a count of zero.
  if (!ownReport && hit.empty())
    return;
  uint32_t count = static_cast<uint32_t>(hit.size());
  if (ownReport && own.Action == 6 && own.LastItem == 28055) {
    count = 1;
    // Forgetting the item ends its one-target rule, so it does not carry over to the next blow.
    own.LastItem = 0;
  }
  std::string p;
  // Own id 1000 and seed 20 give an id mask of 1121, so fighter 5000 is sent as 6121. The attacker
  // and every target share this mask.
  PutI32LE(p, attackerId ^ idMask);
  // The count mask stays below 80 and so fits the byte: with the same id and seed it is 65, and
  // three targets are sent as 66.
  PutU8(p, static_cast<uint8_t>((count & 0xFF) ^ static_cast<uint32_t>(countMask)));
  for (int32_t k : hit)
    PutI32LE(p, ReportedId(f.Fighters[k]) ^ idMask);
  PutU32LE(p, BattleSenderHitsNextSequence());
  PutU8(p, kIntegrityByte);
  BattleSenderHitsQueue(id, p);
}

// Shared by requests 241 and 243, which treat these war kinds differently: the first sends
// nothing, the second an empty request.
bool NoTrapReports(uint8_t warKind) { return OneOf(warKind, 11, 12, 13, 15, 23, 24, 25, 26, 27, 30); }

// Selectors 3 and 5 name a structure and report one fighter at most; selector 4 names an NPC and
// reports every fighter its blow covers. Any other selector sends source 0 and no ids. The ids are
// not masked here.
void SendStructureBlow(TRO_Fight &f, uint8_t selector, int32_t value) {
  if (NoTrapReports(f.WarKind))
    return;
  const int32_t capacity = std::min<int32_t>(f.FighterCapacity, 500);
  int32_t source = 0;
  std::vector<int32_t> ids;
  if (selector == 3 || selector == 5) {
    const SiegeStructureRecord &s = f.Structures[value];
    source = s.StructureId;
    // Selector 3 also needs a kind of 46001 to 46999, while selector 5 takes any kind.
    if (s.Present && s.State != 2 && InRange(s.ActionState, 2, 5) && (selector == 5 || InRange(s.Kind, 46001, 46999)))
      for (int32_t k = 0; k < capacity; ++k) {
        const Human &e = f.Fighters[k];
        if (!e.Present || e.Fallen || e.Camp == s.Camp || e.Hidden != 0)
          continue;
        if (selector == 3 && !f.IsObjectOnCell(value, e.CellY, e.CellX))
          continue;
        // Only a fighter on the exact target cell counts. One who escapes by the one-in-four draw
        // does not end the scan, so another on the same cell can still be hit.
        if (selector == 5) {
          if (e.CellY != s.TargetRow || e.CellX != s.TargetCol)
            continue;
          // A fighter whose damage number is showing escapes now and then.
          if (e.TrailCounter != 0 && Random(4) == 0)
            continue;
        }
        ids.push_back(e.FighterId);
        // The first match in slot order is the only one reported.
        break;
      }
  } else if (selector == 4) {
    const Human &n = f.Npcs[value];
    // The report names the NPC's OwnerId as its source, not its fighter id.
    source = n.OwnerId;
    if (n.Present && !n.Fallen && InRange(n.Action, 2, 6))
      for (int32_t k = 0; k < capacity; ++k) {
        const Human &e = f.Fighters[k];
        if (e.FighterId == n.FighterId || !e.Present || e.Fallen || e.Hidden != 0)
          continue;
        // Action 6 picks the NPC's own camp, the other actions the opposing ones; the NPC itself
        // was already passed over above.
        const bool side = n.Action == 6 ? e.Camp == n.Camp : e.Camp != n.Camp;
        if (side && NpcAreaCovers(f, n, value, e, 4))
          ids.push_back(e.FighterId);
      }
  }
  // Sent even when nobody was hit; the payload then ends after the integrity byte.
  std::string p;
  PutI32LE(p, source);
  PutU32LE(p, BattleSenderHitsNextSequence());
  PutU8(p, kIntegrityByte);
  for (int32_t fid : ids)
    PutI32LE(p, fid);
  BattleSenderHitsQueue(241, p);
}

bool IsGuardLinkedKind(int32_t kind) {
  return InRange(kind, 44003, 44007) || InRange(kind, 44016, 44018) || InRange(kind, 41391, 41399);
}

// In the war kinds tested first, the own fighter reports just its target cell. Otherwise the
// report lists the structures hit, and it goes out even if the list is empty.
void SendStructuresHit(TRO_Fight &f, uint8_t selector, int32_t value) {
  Human &own = f.Players[0];
  if (selector == 0 && (OneOf(f.WarKind, 11, 13, 15) || (f.WarKind == 12 && InRange(f.BattleMap, 9601, 9603)))) {
    f.MarkAreaCell(own.TargetCellY, own.TargetCellX);
    // Read only after the cell has been marked, and cleared before sending, so that one covering
    // gives one report.
    if (f.AreaCoversItem == 1) {
      f.AreaCoversItem = 0;
      std::string p;
      PutI32LE(p, own.FighterId);
      PutU32LE(p, BattleSenderHitsNextSequence());
      PutU8(p, kIntegrityByte);
      // Column before row and 16 bits each, the reverse of the byte pairs in the other requests.
      PutU16LE(p, own.TargetCellX);
      PutU16LE(p, own.TargetCellY);
      BattleSenderHitsQueue(242, p);
    }
    return;
  }
  // NPC blows on structures are reported only when this client runs the AI.
  if (selector == 1 && !f.ClientAi)
    return;
  const Human &attacker = selector == 0 ? own : f.Npcs[value];
  // Structures of the guard-linked kinds go out ahead of the rest, each group in slot order. If
  // slot 0 holds id 7 of another kind and slot 1 holds id 9 of kind 44005, the report lists 9,
  // then 7.
  std::vector<int32_t> front, back;
  if (attacker.Present && !attacker.Fallen && InRange(attacker.Action, 2, 5)) {
    // A negative count becomes 0 and scans nothing; a larger one stops at 1501 slots.
    const int32_t count = std::clamp(f.StructureCount, 0, 1501);
    for (int32_t slot = 0; slot < count; ++slot) {
      const SiegeStructureRecord &s = f.Structures[slot];
      // Kinds 46001 to 46999 are left out here; their hits on fighters go out through 241 with
      // selector 3.
      if (!s.Present || s.State == 2 || s.Camp == attacker.Camp || s.Number == 0 || InRange(s.Kind, 46001, 46999))
        continue;
      const bool hit =
          selector == 0 ? s.AreaHit != 0 : NpcAreaCoversCell(f, attacker, value, s.AnchorRow, s.AnchorCol, 2);
      if (!hit)
        continue;
      (IsGuardLinkedKind(s.Kind) ? front : back).push_back(s.StructureId);
    }
  }
  std::string p;
  PutI32LE(p, attacker.FighterId);
  PutU32LE(p, BattleSenderHitsNextSequence());
  PutU8(p, kIntegrityByte);
  for (int32_t sid : front)
    PutI32LE(p, sid);
  for (int32_t sid : back)
    PutI32LE(p, sid);
  BattleSenderHitsQueue(242, p);
}

void SendStructureState(TRO_Fight &f, uint8_t selector, int32_t value) {
  // These cases still send 243, but with an empty payload; only selector 3 describes a structure.
  if (NoTrapReports(f.WarKind) || selector != 3) {
    BattleSenderHitsQueue(243, "");
    return;
  }
  const SiegeStructureRecord &s = f.Structures[value];
  std::string p;
  PutI32LE(p, s.StructureId);
  PutU8(p, s.ActionState);
  PutU8(p, s.TargetRow);
  PutU8(p, s.TargetCol);
  BattleSenderHitsQueue(243, p);
}

// Nothing is sent unless at least one object was hit, unlike request 242, which also goes out
// empty.
void SendFortObjectsHit(TRO_Fight &f, uint8_t selector, int32_t value) {
  if (selector == 1 && !f.ClientAi)
    return;
  const Human &attacker = selector == 0 ? f.Players[0] : f.Npcs[value];
  if (!attacker.Present || attacker.Fallen || !InRange(attacker.Action, 2, 5))
    return;
  std::vector<int32_t> ids;
  const int32_t count = std::clamp(f.FortObjectCount, 0, 256);
  // At most six objects are reported, the first six hits in slot order; later ones are not looked
  // at.
  for (int32_t slot = 0; slot < count && ids.size() < 6; ++slot) {
    const FortObjectRecord &o = f.FortObjects[slot];
    if (!o.Present || o.State == 2 || o.Camp == attacker.Camp || o.ObjectId == 0)
      continue;
    const bool hit =
        selector == 0 ? o.AreaHit != 0 : NpcAreaCoversCell(f, attacker, value, o.AnchorRow, o.AnchorCol, 2);
    if (hit)
      ids.push_back(o.ObjectId);
  }
  if (ids.empty())
    return;
  std::string p;
  PutI32LE(p, attacker.FighterId);
  PutU32LE(p, BattleSenderHitsNextSequence());
  PutU8(p, kIntegrityByte);
  for (int32_t oid : ids)
    PutI32LE(p, oid);
  BattleSenderHitsQueue(246, p);
}

} // namespace

// A range error from a bad slot is not caught here but in SendBattleCommand, so a direct caller
// has to handle it.
void SendBattleHitReport(TRO_Fight &f, uint8_t id, uint8_t selector, int32_t value) {
  switch (id) {
  case 216:
  case 223:
    SendFighterHits(f, id, selector, value);
    break;
  case 241:
    SendStructureBlow(f, selector, value);
    break;
  case 242:
    SendStructuresHit(f, selector, value);
    break;
  case 243:
    SendStructureState(f, selector, value);
    break;
  case 246:
    SendFortObjectsHit(f, selector, value);
    break;
  default:
    break;
  }
}

} // namespace zu
