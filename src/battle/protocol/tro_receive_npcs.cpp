// NPC fighters joining and changing: an NPC fighter of any kind joins (233),
// a player's own NPC joins (234), an NPC's action mode (247) and the level
// and mode of owned NPCs (248); and whether this client runs the NPC side
// (235).
#include <algorithm>

#include "base/chat_out.h"
#include "base/code_sets.h"
#include "base/errors.h"
#include "battle/protocol/battle_codec.h"
#include "battle/protocol/battle_sender.h"
#include "battle/tro.h"
#include "battle/tro_receive.h"
#include "data/tables/zu_npctable.h"
#include "world/people/zu_car.h"
#include "world/people/zu_horse.h"
#include "world/people/zu_man.h"

namespace zu {

namespace {

// Turns battle messages about NPC fighters into changes of their slots in f.Npcs. Both joins claim
// a slot through JoinNpcs, which fills in the table values; the handler then adds the payload's
// fields, resolves the owner to a player index, settles the cell and ends in Joined, which builds
// the AI profile and raises the refresh flags. An NPC that needs an owner and finds none drops out
// before that last step. Mode and level changes are written only to a slot that still holds the id
// named in the message. Payload offsets count from 1.
std::string NpcsCut(const std::string &s, std::size_t n) { return s.size() > n ? s.substr(0, n) : s; }

// The NPC table row of a type: a type above 65,535 or a row above 10,000
// ends the message.
int32_t ReceivedNpcRowOf(int32_t type) {
  // A type is id % 100000 and so can reach 99,999, past the end of the 65,536-entry index; an id
  // ending in 70000 is refused here.
  if (type < 0 || type > 65535)
    throw ERangeError("NPC type " + std::to_string(type) + " outside the NPC index");
  // Without a complete index each type falls back to row 0.
  const int32_t row = zu_NpcIdIndex.size() == 65536 ? zu_NpcIdIndex[static_cast<size_t>(type)] : 0;
  if (row > 10000)
    throw ERangeError("NPC table row " + std::to_string(row));
  return row;
}

// The world character of a role id, null when the map does not show it.
const Tzu_Man *KnownCharacter(int32_t roleId) {
  // Role id 0 stands for no owner and is not looked up.
  if (!zu_ManManager || roleId == 0)
    return nullptr;
  const int32_t slot = zu_ManManager->IndexOfId(roleId);
  return slot >= 0 ? zu_ManManager->GetMan(slot) : nullptr;
}

// The name of an owned NPC: its owner's follower's, else the table's.
std::string FollowerName(const Human &h) {
  const Tzu_Man *owner = KnownCharacter(h.OwnerId);
  if (owner && owner->Mercenary)
    return NpcsCut(owner->Mercenary->GetName(), 20);
  return NpcsCut(NpcRecordAtRowOrEmpty(h.NpcTableIndex).name(), 20);
}

// Slot, presence, id, type and table row of a joining NPC; its look and
// footprint from the table.
Human &JoinNpcs(TRO_Fight &f, int32_t id, int32_t &slot) {
  slot = NpcSlotOfId(id);
  Human &h = f.Npcs[slot];
  h.Present = 1;
  h.FighterId = id;
  // The last five digits of the id are the type: 100038179 gives 38179.
  h.TypeId = id % 100000;
  h.NpcTableIndex = ReceivedNpcRowOf(h.TypeId);
  const NpcTableRecord &r = NpcRecordAtRowOrEmpty(h.NpcTableIndex);
  h.FigureCode = r.u16(23);
  h.LookCode = r.u16(25);
  NpcRecordFigureHeld(h.NpcTableIndex, "the fighter is drawn without it");
  // One table byte packs two values: 23 gives ShapeDigit 3 and Shape 2.
  h.ShapeCode = r.u8(54);
  h.ShapeDigit = h.ShapeCode % 10;
  h.Shape = h.ShapeCode / 10;
  return h;
}

// The first usable start cell of a camp's area, row by row.
bool FindStartCell(const TRO_Fight &f, uint8_t area, int32_t &row, int32_t &col) {
  for (int32_t r = 0; r <= f.GridMax; ++r)
    for (int32_t c = 0; c <= f.GridMax; ++c) {
      const GroundCell &g = f.Ground(r, c);
      // All three conditions must hold; when no cell meets them, row and col keep the caller's
      // values and the result is false.
      if (g.Walkable != 0 && f.IsCellKindUsable(r, c) && g.StartArea == area) {
        row = r;
        col = c;
        return true;
      }
    }
  return false;
}

// The lowest index holding the id, or -1; index 0 is the own fighter, which callers test for.
int32_t PlayerWithId(const TRO_Fight &f, int32_t id) {
  for (int32_t p = 0; p < f.PlayerCount && p < 250; ++p)
    if (f.Players[p].FighterId == id)
      return p;
  return -1;
}

// Position and destination are set alike, so the fighter has no way left to walk. The cell must be
// final before this runs.
void StandOnCell(TRO_Fight &f, Human &h) {
  h.PosX = h.DestX = f.StandX(h.CellY, h.CellX);
  h.PosY = h.DestY = f.StandY(h.CellY, h.CellX);
}

// The profile is held twice, in f.AiProfiles and on the fighter, and both are renewed together
// after a change of level or mode.
void RebuildProfile(TRO_Fight &f, int32_t slot) {
  f.BuildNpcAiProfile(slot);
  f.Npcs[slot].AiProfile = f.AiProfiles[slot];
}

// Closes both joins, once owner, camp and cell are settled.
void Joined(TRO_Fight &f, int32_t slot) {
  RebuildProfile(f, slot);
  f.RecountFighters();
  f.FieldChanged = f.RosterChanged = f.CampsChanged = 1;
}

// An NPC whose owner is not on the field stays off it: it has neither
// placement nor a profile of its own yet.
void LeaveWithoutOwner(Human &h) { h.Present = 0; }

void ReceiveNpcsNote(const std::string &text) { PrintSystemLine(text, 0); }

} // namespace

// Payload: id at 1, camp 5, row 6, column 7, facing 8, action interval 9, move range 10, owner 11
// and, for some types, life at 15. Table values go in first, and the special cases by type and war
// kind overwrite them, so their order matters.
void ReceiveNpcJoin(TRO_Fight &f, const std::string &payload) {
  const int32_t id = BattleInt32At(payload, 1);
  int32_t s = 0;
  Human &h = JoinNpcs(f, id, s);
  const int32_t t = h.TypeId;
  const NpcTableRecord &r = NpcRecordAtRowOrEmpty(h.NpcTableIndex);
  h.Life = r.i32(29);
  h.MaxLife = r.i32(37);
  h.Name = f.AddNpc.LastFallenType == t ? f.AddNpc.Text : NpcsCut(r.name(), 20);
  f.SetNpcFootprint(s);
  if (t == 40243) {
    ReceiveNpcsNote("「万毒蛇王现身！」");
    if (RO)
      RO->LoadSnakeBossPictures();
  } else if (t == 60360) {
    ReceiveNpcsNote("「中原人伤我门下弟子，今日定叫你们有来无回！」");
  } else if (t == 60443 && RO) {
    RO->LoadBossPicture();
  }
  h.Fallen = 0;
  h.Camp = BattleByteAt(payload, 5);
  f.NoteCampNumber(h.Camp);
  h.CellY = BattleByteAt(payload, 6);
  h.CellX = BattleByteAt(payload, 7);
  if (BattleDebugLinesOn(f.Players[0].FighterId))
    AppendBattleDebugLine("npc:" + std::to_string(id) + "  " + std::to_string(h.CellY) + "  " +
                          std::to_string(h.CellX));
  h.Facing = BattleByteAt(payload, 8);
  h.FaceLikeOwner = 0;
  // Facing 255 is no direction but asks for the facing of the fighter in player place 0.
  if ((t == 60236 || t == 60237) && h.Facing == 255) {
    h.FaceLikeOwner = 1;
    h.Facing = f.Players[0].Facing;
  }
  // The slot may have served an earlier NPC, whose status values must not carry over.
  for (int32_t k = 0; k <= 27; ++k)
    h.Status[k] = 0;
  if (f.WarKind == 7 && InRange(t, 22074, 22108))
    h.Facing = 3;
  h.ActionInterval = BattleByteAt(payload, 9);
  h.MoveRange = BattleByteAt(payload, 10);
  h.OwnerId = BattleInt32At(payload, 11);
  // These types act at interval 1 whatever the message carried, so this has to follow the read of
  // byte 9.
  if ((f.WarKind == 14 && InRange(t, 60718, 60723)) || (f.WarKind == 24 && InRange(t, 60681, 60695)))
    h.ActionInterval = 1;
  if (f.WarKind == 13 && InRange(t, 58088, 58097)) {
    h.Life = h.MaxLife = 15000;
    h.MoveRange = 5;
    h.ArtRange = 5;
  } else if (f.WarKind == 13 && InRange(t, 58128, 58135)) {
    // Type 58130 gets 70,000, types 58128 and 58129 get 90,000 and the rest of the range 50,000.
    h.Life = h.MaxLife = t == 58130 ? 70000 : (t == 58128 || t == 58129) ? 90000 : 50000;
    h.MoveRange = 6;
    h.ArtRange = 7;
  }
  // These types bear the name of the owner's horse, or the table's if the owner or horse is not
  // known. Byte 15 is read for them alone, so other joins may end before it.
  if (InRange(t, 40117, 40122) || t == 60236 || t == 60237) {
    const Tzu_Man *owner = KnownCharacter(h.OwnerId);
    h.Name = owner && owner->Horse ? NpcsCut(owner->Horse->Name, 20) : NpcsCut(r.name(), 20);
    h.Life = BattleInt32At(payload, 15);
  }
  // Cell 0,0 means that no cell was given; the listed types search for one in any case. If the
  // search fails, the cell from the message stays.
  if ((h.CellY == 0 && h.CellX == 0) || InRange(t, 39035, 39037) || t == 42102) {
    int32_t row = 0, col = 0;
    if (FindStartCell(f, h.Camp, row, col)) {
      h.CellY = static_cast<uint8_t>(row);
      h.CellX = static_cast<uint8_t>(col);
      SendBattleCommand(227, 1, s);
    }
  }
  h.OwnerIndex = -1;
  h.TargetIndex = -1;
  h.TargetKind = 0;
  h.Hidden = 0;
  // Owner ids from 200,000,000 on are siege structures, not players.
  if (h.OwnerId != 0 && h.OwnerId < 200000000)
    h.OwnerIndex = PlayerWithId(f, h.OwnerId);
  f.LinkCompanion(s);
  // This type takes its life from its owner and cannot join without one. Returning here skips the
  // profile, the recount and the flags.
  if (t == 38520) {
    if (h.OwnerIndex == -1) {
      LeaveWithoutOwner(h);
      return;
    }
    h.Life = h.MaxLife = f.Players[h.OwnerIndex].MaxLife;
  }
  OwnedNpcMaxLife(h);
  StandOnCell(f, h);
  // Has to follow StandOnCell, which works out the position the view is centred on.
  if (t == 38179 && h.OwnerId == OwnCharacterId())
    f.CenterViewOn(h.PosX, h.PosY);
  if (f.WarKind == 14 && f.BattleMap == 1736808 && (t == 19076 || t == 19077))
    h.Status[8] = 1;
  f.OnOpponentJoined(h.Camp);
  Joined(f, s);
}

// Payload: id at 1, action interval 5, move range 6, owner 7, level 11, life 13, AI mode 17. Camp
// and cell are not sent; they come from the owner and the start areas.
void ReceiveOwnedNpcJoin(TRO_Fight &f, const std::string &payload) {
  const int32_t id = BattleInt32At(payload, 1);
  int32_t s = 0;
  Human &h = JoinNpcs(f, id, s);
  const int32_t t = h.TypeId;
  f.SetNpcFootprint(s);
  h.Fallen = 0;
  h.ActionInterval = BattleByteAt(payload, 5);
  h.MoveRange = BattleByteAt(payload, 6);
  h.OwnerId = BattleInt32At(payload, 7);
  h.Level = BattleWordAt(payload, 11);
  h.Life = BattleInt32At(payload, 13);
  h.AiMode = BattleByteAt(payload, 17);
  // Level 10 gives 600.
  h.MaxLife = h.Level * 50 + 100;
  // Needs OwnerId and the table row, both set above.
  h.Name = FollowerName(h);
  if ((f.WarKind == 14 && InRange(t, 60718, 60723)) || (f.WarKind == 24 && InRange(t, 60681, 60695)))
    h.ActionInterval = 1;
  h.OwnerIndex = h.TargetIndex = -1;
  h.TargetKind = h.Hidden = 0;
  if (h.OwnerId != 0) {
    h.OwnerIndex = PlayerWithId(f, h.OwnerId);
    // The own fighter remembers which slot its follower took.
    if (h.OwnerIndex == 0)
      f.Players[0].MercenarySlot = s;
  }
  // Unlike the general join, every NPC here needs an owner on the field; owner id 0 ends here too.
  if (h.OwnerIndex == -1) {
    LeaveWithoutOwner(h);
    return;
  }
  const Human &owner = f.Players[h.OwnerIndex];
  h.Camp = owner.Camp;
  int32_t row = 0, col = 0;
  // Camps above 2 share start area 2, so camp 5 searches area 2.
  if (FindStartCell(f, std::min<uint8_t>(h.Camp, 2), row, col)) {
    h.CellY = static_cast<uint8_t>(row);
    h.CellX = static_cast<uint8_t>(col);
    // Only the owner's client reports the chosen cell.
    if (h.OwnerIndex == 0)
      SendBattleCommand(227, 1, s);
  }
  const BattleCell &from = f.Cell(owner.CellY, owner.CellX);
  const BattleCell &here = f.Cell(h.CellY, h.CellX);
  // The NPC faces along the line from its owner's cell to its own.
  h.Facing = TRO_Fight::DirectionBetween(from.PixelX, from.PixelY, here.PixelX, here.PixelY, owner.Facing);
  StandOnCell(f, h);
  Joined(f, s);
}

void ReceiveNpcMode(TRO_Fight &f, const std::string &payload) {
  const int32_t id = BattleInt32At(payload, 1);
  const int32_t s = NpcSlotOfId(id);
  Human &h = f.Npcs[s];
  const uint8_t mode = BattleByteAt(payload, 5);
  // A slot that is empty or holds another id keeps its mode.
  if (h.Present && h.FighterId == id)
    h.AiMode = mode;
  RebuildProfile(f, s);
}

void ReceiveOwnedNpcUpdate(TRO_Fight &f, const std::string &payload) {
  // Seven bytes a record: id, level word, mode byte. Bytes left over after the last whole record
  // are ignored.
  const std::size_t records = payload.size() / 7;
  for (std::size_t k = 0; k < records; ++k) {
    const std::size_t at = 1 + 7 * k;
    const int32_t id = BattleInt32At(payload, at);
    const int32_t s = NpcSlotOfId(id);
    Human &h = f.Npcs[s];
    if (!h.Present || h.FighterId != id)
      continue;
    h.Level = BattleWordAt(payload, at + 4);
    h.AiMode = BattleByteAt(payload, at + 6);
    h.Name = FollowerName(h);
    // The join's formula again, so a new level moves the maximum; current life stays as it is.
    h.MaxLife = h.Level * 50 + 100;
    RebuildProfile(f, s);
  }
}

void ReceiveClientAi(TRO_Fight &f, const std::string &payload) {
  // An empty payload yields an empty view here, not an exception.
  f.ClientAi = BattleReadBool(std::string_view(payload).substr(0, 1)) ? 1 : 0;
  if (f.WarKind == 5 || f.WarKind == 11 || f.WarKind == 13 || f.WarKind == 15 ||
      (f.WarKind == 12 && InRange(f.BattleMap, 9601, 9603))) {
    const int32_t count = std::clamp(f.StructureCount, 0, 1501);
    for (int32_t slot = 0; slot < count; ++slot)
      f.Structures[slot].ActionState = 0;
  }
  // NPCs on the field drop target and action, so that whichever side runs them next starts from
  // idle.
  for (int32_t i = 0; i < f.NpcCount; ++i) {
    Human &h = f.Npcs[i];
    if (!h.Present)
      continue;
    h.TargetIndex = -1;
    h.TargetKind = 0;
    h.Action = 0;
    h.ActionPhase = 0;
  }
}

} // namespace zu
