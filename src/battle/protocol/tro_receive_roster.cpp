// The roster messages: players waiting to enter (219), full fighter records
// (220), fighters joining one camp (221) and camps (214).
#include <algorithm>

#include "base/errors.h"
#include "base/pascal_random.h"
#include "battle/engine/eminent_fight.h"
#include "battle/protocol/battle_codec.h"
#include "battle/tro.h"
#include "battle/tro_receive.h"
#include "data/session/stage_session.h"
#include "data/tables/zu_npctable.h"
#include "net/zu_commute.h"
#include "scene/tdul_objarray.h"
#include "scene/zu_scene.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"

namespace zu {

namespace {

// Fills the player and NPC places of the battle from messages made of equal-sized records. Layout
// derives the record length from the payload size and the count, and that length tells the short
// form from the longer one. A record's id decides where it goes: below 100,000,000 to a player
// place, otherwise to the NPC slot belonging to the id. The world's character list and the NPC
// table supply names, looks and life maximums that the records lack. Each handler finishes with a
// camp count and the change flags, once all records are in.
constexpr int32_t kReceiveRosterNpcIdBase = 100000000;

std::string ReceiveRosterCut(const std::string &s, std::size_t n) { return s.size() > n ? s.substr(0, n) : s; }

// The NPC table row of a type (type ids above 65,535 have none: a range
// error ends the message).
int32_t NpcRowOfType(int32_t type) {
  if (type < 0 || type > 65535)
    throw ERangeError("NPC type " + std::to_string(type) + " outside the NPC index");
  // An index that is not completely loaded gives row 0 for each type instead of being read out of
  // bounds.
  if (zu_NpcIdIndex.size() != 65536)
    return 0;
  return zu_NpcIdIndex[static_cast<size_t>(type)];
}

// The status values 1-27 of a status mask.
void ApplyStatusMask(Human &h, uint16_t mask) {
  // Status 0 is not part of the mask and keeps its value; the others are overwritten with 0 or 1,
  // so a missing bit clears a status.
  for (uint32_t k = 1; k <= 27; ++k)
    h.Status[static_cast<long>(k)] = BattleStatusInMask(k, mask) ? 1 : 0;
}

// A fighter placed on its cell stands there.
void PlaceOnCell(TRO_Fight &f, Human &h) {
  h.PosX = h.DestX = f.StandX(h.CellY, h.CellX);
  h.PosY = h.DestY = f.StandY(h.CellY, h.CellX);
}

// The world character of a player. Steps 3-6 of the fill: the world slot,
// the look, the name and presence. A player the world does not list gets an
// empty name and the default look; its slot is stored as 0. True when the
// world lists it.
bool FillFromWorld(TRO_Fight &f, Human &h, int32_t slot) {
  (void)f;
  int32_t world = zu_ManManager ? zu_ManManager->IndexOfId(h.FighterId) : -1;
  const Tzu_Man *man = world >= 0 ? zu_ManManager->GetMan(world) : nullptr;
  const bool listed = man != nullptr;
  // Place 0 keeps -1 when the world does not list its fighter, and WorldMaxLife checks for that.
  if (!listed && slot != 0)
    world = 0;
  // For a player this field holds the world slot; for an NPC it holds the table row.
  h.NpcTableIndex = world;
  h.FigureCode = listed ? man->GetShape() : 0;
  h.LookCode = listed ? man->GetLook() : 0;
  std::string name = listed ? man->GetName() : std::string();
  if (listed && zu_Commute && zu_Commute->useSecondSocket) {
    // On the second game server a player is known by its home server's
    // name in front of its own.
    name = TruncateName(man->ServerName) + " " + name;
  }
  // The cut comes after the server name is put in front, so both share the 20 bytes and a long
  // server name shortens the player's own.
  h.Name = ReceiveRosterCut(name, 20);
  // Set for unlisted players as well, so that FreePlayerSlot treats the place as taken.
  h.Present = 1;
  return listed;
}

int32_t WorldMaxLife(const Human &h) {
  if (!zu_ManManager || h.NpcTableIndex < 0)
    return 0;
  const Tzu_Man *man = zu_ManManager->GetMan(h.NpcTableIndex);
  // World slot 0 may merely mean "not listed" and belong to someone else, so the role id has to
  // match before its maximum counts.
  return man && man->RoleId == h.FighterId ? man->GetMaxLife() : 0;
}

void SetCamp(TRO_Fight &f, Human &h, uint8_t camp) {
  h.Camp = camp;
  f.NoteCampNumber(camp);
}

// The NPC table values of a new NPC fighter: its row, look, life maximum,
// shape and footprint.
void FillFromNpcTable(TRO_Fight &f, Human &h, int32_t slot) {
  // TypeId must be set before the call, as the row and all values below depend on it.
  h.NpcTableIndex = NpcRowOfType(h.TypeId);
  const NpcTableRecord &r = NpcRecordAtRowOrEmpty(h.NpcTableIndex);
  h.FigureCode = r.u16(23);
  h.LookCode = r.u16(25);
  NpcRecordFigureHeld(h.NpcTableIndex, "the fighter is drawn without it");
  // A starting value: callers may replace it with a maximum from the message or the owner.
  h.MaxLife = r.i32(37);
  h.ShapeCode = r.u8(54);
  h.ShapeDigit = h.ShapeCode % 10;
  h.Shape = h.ShapeCode / 10;
  f.SetNpcFootprint(slot);
}

// The name an NPC fighter shows: its NPC table name, or that of the map
// trigger object its picture names.
std::string NpcName(const Human &h) {
  // A picture index other than 0 names the fighter after the map trigger
  // object of that number (0-3199).
  if (h.PictureIndex != 0 && h.PictureIndex < TDul_objArray::kSlots && Dul_objArray)
    return Dul_objArray->Item(h.PictureIndex).Name;
  return NpcRecordAtRowOrEmpty(h.NpcTableIndex).name();
}

// Raises the flag but never lowers it, and does nothing outside war kind 28 or without a stage
// session.
void SetKind28Flag(TRO_Fight &f, Human &h) {
  if (f.WarKind != 28 || !StageSession())
    return;
  if (StageSession()->ContestPlaces.Lists(h.FighterId))
    h.Kind28Flag = 1;
}

struct RecordLayout {
  int32_t count = 0;
  std::size_t length = 0;
};

// One record of a roster message, its fields counted from 1.
struct RosterRecord {
  // Held by reference, so the payload must outlive the record.
  const std::string &payload;
  std::size_t base;

  // Record k (from 0) of the layout, the records starting at byte `first`.
  RosterRecord(const std::string &p, std::size_t first, const RecordLayout &layout, int32_t k)
      : payload(p), base(first + static_cast<std::size_t>(k) * layout.length) {}
  // Both base and j count from 1, hence the - 1. With 20-byte records starting at byte 3, the
  // second has base 23 and its field 9 lies at byte 31.
  uint8_t Byte(std::size_t j) const { return BattleByteAt(payload, base + j - 1); }
  uint16_t Word(std::size_t j) const { return BattleWordAt(payload, base + j - 1); }
  int32_t Int32(std::size_t j) const { return BattleInt32At(payload, base + j - 1); }
};

// The first player place from `first` on that holds no fighter; -1 when all
// 250 are taken.
int32_t FreePlayerSlot(const TRO_Fight &f, int32_t first) {
  // Callers pass 1 to keep place 0 for the own fighter, or 0 to allow it.
  for (int32_t i = first; i < 250; ++i)
    if (!f.Players[i].Present)
      return i;
  return -1;
}

// Count and record length of a roster message: a count of 0 or records
// shorter than the shortest form end the message before any fighter changes.
RecordLayout Layout(const std::string &payload, int32_t count, std::size_t head, std::size_t shortest) {
  // Also keeps the division below from dividing by zero.
  if (count == 0)
    throw ERangeError("battle roster without records");
  // An 80-byte payload with a 2-byte head and a count of 3 gives 78 / 3 = 26 bytes a record. A
  // payload shorter than its head gives length 0, which the next check refuses.
  RecordLayout layout{count, (payload.size() - std::min(payload.size(), head)) / static_cast<std::size_t>(count)};
  if (layout.length < shortest)
    throw ERangeError("battle roster records of " + std::to_string(layout.length) + " bytes");
  return layout;
}

} // namespace

// True when the scene's activity team lists the fighter; otherwise its unit type is left alone.
bool TakePickedUnit(Human &h) {
  if (!zu_SceneCtrl || h.FighterId == 0)
    return false;
  for (const Tzu_SceneCtrl::TActivityTeamEntry &entry : zu_SceneCtrl->ActivityTeam)
    if (entry.roleId == h.FighterId) {
      h.UnitType = static_cast<uint8_t>(entry.state);
      return true;
    }
  return false;
}

// Like TakePickedUnit, but reads the squad list and takes the team rank along with the unit type.
bool TakeSquadUnit(Human &h) {
  if (!zu_SceneCtrl || h.FighterId == 0)
    return false;
  for (const Tzu_SceneCtrl::TSquadEntry &entry : zu_SceneCtrl->SquadList)
    if (entry.roleId == h.FighterId) {
      h.UnitType = static_cast<uint8_t>(entry.value);
      h.TeamRank = entry.rank;
      return true;
    }
  return false;
}

// Looks the character up by FighterId, which must be set by then. Without a world character
// nothing changes.
void CopyWorldStatusFlags(TRO_Fight &f, int32_t playerIndex) {
  Human &h = f.Players[playerIndex];
  const int32_t world = zu_ManManager ? zu_ManManager->IndexOfId(h.FighterId) : -1;
  const Tzu_Man *man = world >= 0 ? zu_ManManager->GetMan(world) : nullptr;
  if (!man)
    return;
  // The character's per-condition bytes of kinds 21-27; other values than
  // 0 and 1 are effect steps, not states.
  for (int32_t k = 21; k <= 27; ++k) {
    // Kind 21 is at index 0 and kind 27 at index 6. A byte above 1 leaves the status as it was.
    const uint8_t v = man->ConditionEffects[static_cast<std::size_t>(k - 21)];
    if (v <= 1)
      h.Status[k] = v;
  }
}

// Record fields: id at 1, camp 5, row 6, column 7, facing 8, life 9, picture 13, status mask 15,
// then hidden and owner. The own fighter always goes to place 0, other players to the first free
// place, NPCs to the slot of their id.
void ReceiveFighterRecords(TRO_Fight &f, const std::string &p) {
  f.ShowEventMapCaption();
  const RecordLayout layout = Layout(p, BattleWordAt(p, 1), 2, 20);
  const bool shortForm = layout.length == 20;
  // The short form has a one-byte mask, longer ones a word, which moves the later fields by one:
  // hidden is at 16 or 17, the owner at 17 or 18.
  const std::size_t e = shortForm ? 0 : 1;
  const int32_t ownId = OwnCharacterId();
  for (int32_t k = 0; k < layout.count; ++k) {
    const RosterRecord r(p, 3, layout, k);
    const int32_t id = r.Int32(1);
    const uint16_t mask = shortForm ? r.Byte(15) : r.Word(15);
    // The life maximum travels only in the long form's last bytes.
    const bool maxLifeSent = layout.length >= 26 && r.Byte(22) == 1;
    if (id == ownId) {
      Human &h = f.Players[0];
      h.FighterId = h.TypeId = id;
      h.JoinOrder = static_cast<uint8_t>(Random(250));
      FillFromWorld(f, h, 0);
      SetCamp(f, h, r.Byte(5));
      h.CellY = r.Byte(6);
      h.CellX = r.Byte(7);
      h.Facing = r.Byte(8);
      h.Life = r.Int32(9);
      h.PictureIndex = r.Word(13);
      h.Hidden = r.Byte(16 + e);
      // A hidden fighter stands on no cell; this must come before PlaceOnCell, which derives the
      // position from the cell.
      if (h.Hidden != 0)
        h.CellY = h.CellX = 0;
      // Comes after the cell reset, so a fighter hidden only because of this companion keeps the
      // cell it was sent.
      if (h.CompanionIndex != -1 && f.Npcs[h.CompanionIndex].TypeId == 38179)
        h.Hidden = 1;
      h.OwnerId = r.Int32(17 + e);
      PlaceOnCell(f, h);
      SetKind28Flag(f, h);
      h.HitAnimation = {};
      h.Fallen = 0;
      f.MarkFighterDown(0, 1);
      continue;
    }
    if (id < kReceiveRosterNpcIdBase) {
      const int32_t slot = FreePlayerSlot(f, 1);
      if (slot < 0)
        continue;
      Human &h = f.Players[slot];
      h.FighterId = h.TypeId = id;
      h.JoinOrder = static_cast<uint8_t>(k);
      const bool listed = FillFromWorld(f, h, slot);
      SetCamp(f, h, r.Byte(5));
      h.CellY = r.Byte(6);
      h.CellX = r.Byte(7);
      h.Facing = r.Byte(8);
      // An unlisted player gets life 0, and so no camp presence below, except in war kind 12.
      h.Life = listed || f.WarKind == 12 ? r.Int32(9) : 0;
      // The maximum never starts below current life: 500 from the world and 650 sent give 650.
      h.MaxLife = std::max(WorldMaxLife(h), h.Life);
      h.PictureIndex = r.Word(13);
      if (f.WarKind == 13) {
        // A squad member whose unit is known takes that unit's hit points as its maximum, in place
        // of the world's.
        if (TakeSquadUnit(h))
          if (const Eminent_Fight *unit = EminentUnit(h.UnitType))
            h.MaxLife = unit->HitPoints;
      }
      if (f.WarKind == 11) {
        // Goes first so that a unit type found in the list is in place when the vitals are set.
        TakePickedUnit(h);
        SetPickedUnitVitals(h);
      }
      ApplyStatusMask(h, mask);
      // Follows the mask so that the character's own values win for statuses 21 to 27.
      CopyWorldStatusFlags(f, slot);
      h.Hidden = r.Byte(16 + e);
      if (h.Hidden != 0)
        h.CellY = h.CellX = 0;
      if (h.CompanionIndex != -1 && h.CompanionIndex >= 0 && h.CompanionIndex < 250 &&
          f.Npcs[h.CompanionIndex].TypeId == 38179)
        h.Hidden = 0;
      h.OwnerId = r.Int32(17 + e);
      h.Fallen = 0;
      PlaceOnCell(f, h);
      // Placed after the world and unit values so that a maximum in the message overrides them.
      if (maxLifeSent)
        h.MaxLife = r.Int32(23);
      f.MarkFighterDown(slot, 1);
      if (h.Life > 0)
        f.AddCampPresence(1, h.CellY, h.CellX, h.Camp, 0);
      continue;
    }
    const int32_t slot = NpcSlotOfId(id);
    Human &h = f.Npcs[slot];
    // An NPC already on the field is not reset by a repeated record.
    if (h.Present)
      continue;
    h.FighterId = id;
    h.TypeId = id % 100000;
    FillFromNpcTable(f, h, slot);
    h.Present = 1;
    h.JoinOrder = static_cast<uint8_t>(k);
    SetCamp(f, h, r.Byte(5));
    h.CellY = r.Byte(6);
    h.CellX = r.Byte(7);
    h.Facing = r.Byte(8);
    if ((h.TypeId == 60236 || h.TypeId == 60237) && h.Facing == 255) {
      h.FaceLikeOwner = 1;
      h.Facing = f.Players[0].Facing;
    }
    // Only a sent facing of 0 is replaced here; other directions stand.
    if (f.WarKind == 7 && h.TypeId >= 22074 && h.TypeId <= 22108 && h.Facing == 0)
      h.Facing = 3;
    PlaceOnCell(f, h);
    h.Life = r.Int32(9);
    h.PictureIndex = r.Word(13);
    ApplyStatusMask(h, mask);
    h.Hidden = r.Byte(16 + e);
    h.OwnerId = r.Int32(17 + e);
    if (maxLifeSent)
      h.MaxLife = r.Int32(23);
    // Finds only players already in their places, so an owner whose record comes later in the same
    // message is not linked. Ids from 200,000,000 on are not players and are not searched.
    if (h.OwnerId != 0 && h.OwnerId < 200000000)
      for (int32_t i = 0; i < 250; ++i)
        if (f.Players[i].FighterId == h.OwnerId) {
          h.OwnerIndex = i;
          break;
        }
    // Only its owner's client shows this companion; this replaces the sent hidden value.
    if (h.TypeId == 38179)
      h.Hidden = h.OwnerId != f.Players[0].FighterId ? 1 : 0;
    // The owner's maximum wins even over one sent in the record.
    if (h.TypeId == 38520 && h.OwnerIndex >= 0 && h.OwnerIndex < 250)
      h.MaxLife = f.Players[h.OwnerIndex].MaxLife;
    OwnedNpcMaxLife(h);
    h.Fallen = 0;
    // NpcName looks at PictureIndex first, so the name is set after that field is read.
    h.Name = ReceiveRosterCut(NpcName(h), 20);
    f.MarkFighterDown(slot, 2);
    if (h.Life > 0)
      f.AddCampPresence(1, h.CellY, h.CellX, h.Camp, h.Shape);
    // Built last, once the fighter's other fields are filled.
    f.BuildNpcAiProfile(slot);
    h.AiProfile = f.AiProfiles[slot];
  }
  if (RO)
    RO->RosterReceived = 1;
  f.RecountFighters();
  f.CountFightersByCamp();
  f.FieldChanged = f.RosterChanged = f.CampsChanged = 1;
}

// Byte 1 is the count and byte 2 the camp shared by all records, which follow from byte 3: id at
// 1, life 5, picture 9, status mask 11. No cells are sent, so no fighter is placed here.
void ReceiveCampJoin(TRO_Fight &f, const std::string &p) {
  const RecordLayout layout = Layout(p, BattleByteAt(p, 1), 2, 11);
  const uint8_t camp = BattleByteAt(p, 2);
  // Eleven bytes end in a one-byte mask; a longer record holds a word there.
  const bool shortForm = layout.length == 11;
  const int32_t ownId = OwnCharacterId();
  for (int32_t k = 0; k < layout.count; ++k) {
    const RosterRecord r(p, 3, layout, k);
    const int32_t id = r.Int32(1);
    const uint16_t mask = shortForm ? r.Byte(11) : r.Word(11);
    if (id == ownId) {
      Human &h = f.Players[0];
      h.Present = 1;
      h.JoinOrder = static_cast<uint8_t>(k);
      h.FighterId = id;
      FillFromWorld(f, h, 0);
      h.Life = r.Int32(5);
      h.PictureIndex = r.Word(9);
      h.Fallen = 0;
      SetCamp(f, h, camp);
      continue;
    }
    if (id < kReceiveRosterNpcIdBase) {
      int32_t slot = -1;
      // Takes the first place from 1 on that is empty or already holds this id; the loop stops as
      // soon as slot is set.
      for (int32_t i = 1; i < 250 && slot < 0; ++i)
        if (!f.Players[i].Present || f.Players[i].FighterId == id)
          slot = i;
      if (slot < 0)
        continue;
      Human &h = f.Players[slot];
      h.FighterId = id;
      h.JoinOrder = static_cast<uint8_t>(k);
      const bool listed = FillFromWorld(f, h, slot);
      h.Life = listed ? r.Int32(5) : 0;
      h.MaxLife = std::max(WorldMaxLife(h), h.Life);
      h.PictureIndex = r.Word(9);
      ApplyStatusMask(h, mask);
      CopyWorldStatusFlags(f, slot);
      h.Fallen = 0;
      SetCamp(f, h, camp);
      continue;
    }
    const int32_t slot = NpcSlotOfId(id);
    Human &h = f.Npcs[slot];
    if (h.Present)
      continue;
    h.Present = 1;
    h.JoinOrder = static_cast<uint8_t>(k);
    h.FighterId = id;
    h.TypeId = id % 100000;
    FillFromNpcTable(f, h, slot);
    h.Life = r.Int32(5);
    h.PictureIndex = r.Word(9);
    h.Name = ReceiveRosterCut(NpcName(h), 20);
    ApplyStatusMask(h, mask);
    OwnedNpcMaxLife(h);
    h.Fallen = 0;
    SetCamp(f, h, camp);
  }
  if (RO)
    RO->RosterReceived = 1;
  f.RecountFighters();
  f.CountFightersByCamp();
  f.RosterChanged = f.CampsChanged = 1;
}

// Byte 1 is the count and records follow from byte 2: id at 1, camp 5, life 6, picture 10, status
// mask 12. The players are entered in the roster but not yet put on a cell.
void ReceiveWaitingPlayers(TRO_Fight &f, const std::string &p) {
  const RecordLayout layout = Layout(p, BattleByteAt(p, 1), 1, 12);
  const bool shortForm = layout.length == 12;
  for (int32_t k = 0; k < layout.count; ++k) {
    const RosterRecord r(p, 2, layout, k);
    const int32_t id = r.Int32(1);
    // Only players wait; NPC ids are passed over.
    if (id >= kReceiveRosterNpcIdBase)
      continue;
    const int32_t slot = FreePlayerSlot(f, 0);
    if (slot < 0)
      continue;
    Human &h = f.Players[slot];
    h.FighterId = h.TypeId = id;
    h.JoinOrder = static_cast<uint8_t>(k);
    const bool listed = FillFromWorld(f, h, slot);
    // Looked up again for the organisation id, which is 0 for an unlisted character or one without
    // player data.
    const int32_t world = listed ? zu_ManManager->IndexOfId(h.FighterId) : -1;
    const Tzu_Man *man = world >= 0 ? zu_ManManager->GetMan(world) : nullptr;
    h.OrgId = man && man->Player ? man->Player->orgId : 0;
    h.Present = 1;
    const uint8_t camp = r.Byte(5);
    SetCamp(f, h, camp);
    h.Life = r.Int32(6);
    h.DestX = h.DestY = h.PosX = h.PosY = 0;
    h.CellY = h.CellX = 0;
    // The value 2 sets waiting players apart from fighters hidden by this handler's siblings with
    // 1.
    h.Hidden = 2;
    // Must precede the maximum below, or the sent life would raise it for an unlisted player.
    if (!listed)
      h.Life = 0;
    h.MaxLife = std::max(WorldMaxLife(h), h.Life);
    h.PictureIndex = r.Word(10);
    // The fighter in place 0 does not take its statuses from the mask.
    if (slot != 0)
      ApplyStatusMask(h, shortForm ? r.Byte(12) : r.Word(12));
    CopyWorldStatusFlags(f, slot);
    h.Fallen = 0;
    SetKind28Flag(f, h);
    f.MarkFighterDown(slot, 1);
    f.OnOpponentJoined(camp);
  }
  f.RecountFighters();
  f.CountFightersByCamp();
  f.FieldChanged = f.RosterChanged = f.CampsChanged = 1;
}

// Records of five bytes, id and camp, with no count in front: their number follows from the
// payload size, and an incomplete tail is ignored.
void ReceiveCamps(TRO_Fight &f, const std::string &p) {
  const std::size_t records = p.size() / 5;
  for (std::size_t k = 0; k < records; ++k) {
    const std::size_t base = 1 + k * 5;
    const int32_t id = BattleInt32At(p, base);
    const uint8_t camp = BattleByteAt(p, base + 4);
    Human *h = nullptr;
    if (id < kReceiveRosterNpcIdBase) {
      for (int32_t i = 0; i < f.FighterCapacity && i < 250 && !h; ++i)
        if (f.Players[i].Present && f.Players[i].FighterId == id)
          h = &f.Players[i];
    } else {
      // The slot may hold another NPC by now, so presence and id are checked before it is used.
      Human &npc = f.Npcs[NpcSlotOfId(id)];
      if (npc.Present && npc.FighterId == id)
        h = &npc;
    }
    // A fighter not on the roster is skipped without ending the message.
    if (h)
      SetCamp(f, *h, camp);
  }
  // One recount after the loop covers all the changed camps.
  f.CountFightersByCamp();
  f.RosterChanged = f.CampsChanged = 1;
}

} // namespace zu
