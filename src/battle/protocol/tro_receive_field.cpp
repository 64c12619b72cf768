// What stands and lies on the field: formations (226, 236, 238), items on
// cells (228, 232), the flight result (249), the siege structures (240-243),
// the fort objects (250, 251) and the battle's control messages (237, 244).
#include <algorithm>

#include "base/chat_out.h"
#include "base/code_sets.h"
#include "base/errors.h"
#include "battle/battle_links.h"
#include "battle/engine/tro_fight.h"
#include "battle/protocol/battle_sender.h"
#include "battle/tro_receive.h"
#include "data/tables/zu_itemtable.h"
#include "data/tables/zu_npctable.h"
#include "text/gbk_cut.h"
#include "world/map/tfurniturerec.h"

namespace zu {

namespace {

void FieldLine(const std::string &text) { PrintSystemLine(text, 0); }

// The first present player slot below the player count with that role id,
// -1 when none.
int32_t PresentPlayerOf(const TRO_Fight &f, int32_t roleId) {
  // Slots at or above PlayerCount are not searched, even if a record there is still marked
  // present. Slot 0, the own fighter, is included, and callers test for it to decide on chat lines
  // and replies.
  for (int32_t s = 0; s < f.PlayerCount; ++s)
    if (f.Players[s].Present && f.Players[s].FighterId == roleId)
      return s;
  return -1;
}

// A cell byte of a payload: rows and columns stop at 250.
uint8_t CellByte(const std::string &payload, std::size_t pos) {
  // 250 passes and 251 throws, so callers can index the grid with the result without a check of
  // their own.
  const uint8_t v = BattleByteAt(payload, pos);
  if (v > 250)
    throw ERangeError("battle cell " + std::to_string(v));
  return v;
}

// Without an item table index 0 is used. The index is checked before the record is fetched, so an
// index above 30000 ends the message instead of reading past the table.
const ItemTableRecord &ItemOnGround(uint16_t itemId) {
  const int index = zu_ItemTable ? ItemIndexOf(itemId) : 0;
  if (index > 30000)
    throw ERangeError("item record " + std::to_string(index));
  return ItemRecordAt(index);
}

// The structure slot an id names, checked against the table (0-1500).
int32_t StructureSlotOf(int32_t id) {
  // ReceiveStructures builds these ids as 200000000 + slot * 100000 + number. 201200003 leaves
  // 1200003 after the remainder, which gives slot 12. The remainder allows slots up to 1999, so
  // the upper check is needed: 350100000 would give 1501 and throws.
  const int32_t slot = (id % 200000000) / 100000;
  if (slot < 0 || slot > 1500)
    throw ERangeError("structure slot " + std::to_string(slot));
  return slot;
}

// The fort object slot an id names, checked against the table (0-255).
int32_t FortSlotOf(int32_t id) {
  // Same arithmetic as for structures but with a smaller table: 225500000 gives 255 and passes,
  // 225600000 gives 256 and throws.
  const int32_t slot = (id % 200000000) / 100000;
  if (slot < 0 || slot > 255)
    throw ERangeError("fort object slot " + std::to_string(slot));
  return slot;
}

void SetBuildingState(int32_t slot, uint8_t state) { SetBuildingObjectState(slot, state); }

// The damage look of a structure goes to the building layer's object only.
void ShowDamageLook(const SiegeStructureRecord &s, int32_t slot) {
  // For kinds 45023-45028 a life of 12 shows state 4, 13 to 25 shows state 3, and 26 or more
  // leaves the look as it is. Kind 45029 has one step, at 15. Life 0 matches no range, since the
  // callers set the destroyed state 2 themselves. The record's own State is not changed here.
  if (InRange(s.Kind, 45023, 45028)) {
    if (InRange(s.Life, 1, 12))
      SetBuildingState(slot, 4);
    else if (InRange(s.Life, 13, 25))
      SetBuildingState(slot, 3);
  } else if (s.Kind == 45029 && InRange(s.Life, 1, 15)) {
    SetBuildingState(slot, 3);
  }
}

bool OnHeadquartersMap(int32_t map) {
  return InRange(map, 9601, 9610) || InRange(map, 9701, 9705) || InRange(map, 9711, 9713);
}

} // namespace

// Each 7-byte record holds a fighter id, a kind, a progress and a value. Kind 0 lifts the effect,
// kinds 1 to 4 lay one, and higher kinds only update the progress fields. A tail shorter than 7
// bytes is ignored.
void ReceiveFormationEffects(TRO_Fight &f, const std::string &payload) {
  Human &own = f.Players[0];
  const int32_t slots = std::min<int32_t>(f.FighterCapacity, 250);
  for (std::size_t at = 0; at + 7 <= payload.size(); at += 7) {
    // Cutting the record out lets the reads below use fixed positions from 1 and keeps them from
    // running into the next record.
    const std::string record = payload.substr(at, 7);
    const int32_t id = BattleInt32At(record, 1);
    // Ids from 100000000 up belong to NPC fighters, which are not in Players.
    if (id >= 100000000)
      continue;
    int32_t slot = -1;
    // The camp must match the own one, so records for fighters of other camps are passed over.
    // Unlike PresentPlayerOf, this search does not ask for Present.
    for (int32_t s = 0; s < slots && slot < 0; ++s)
      if (f.Players[s].FighterId == id && f.Players[s].Camp == own.Camp)
        slot = s;
    if (slot < 0)
      continue;
    Human &h = f.Players[slot];
    const uint8_t kind = BattleByteAt(record, 5);
    const uint8_t progress = BattleByteAt(record, 6);
    if (kind == 0) {
      if (slot == 0) {
        // Without a laid effect there is no kind to remember: the record is
        // skipped rather than ending the message.
        if (own.ItemEffectArt == 0)
          continue;
        FieldLine("取消布阵");
        // Reverses the art number built below: 412901 / 100 is 4129, less 4126 is kind 3. It is
        // read before LiftFormationEffect runs on the slot.
        own.LastFormationKind = static_cast<uint8_t>(own.ItemEffectArt / 100 - 4126);
      }
      f.LiftFormationEffect(slot);
      h.FormationComplete = h.FormationProgress = h.FormationValue = 0;
    } else if (kind <= 4 && h.ItemEffectArt == 0) {
      h.ItemEffectArt = (kind + 4126) * 100 + 1;
      if (h.FormationComplete == 0)
        f.LayFormationEffect(slot, kind);
    }
    // Reached after each of the branches above, so progress and value come from the record for
    // kind 0 as well. Progress 9 means complete; a lower value takes the completion back.
    h.FormationComplete = progress == 9 ? 1 : 0;
    if (progress == 9 && slot == 0)
      FieldLine("阵型成立");
    h.FormationProgress = progress;
    h.FormationValue = BattleByteAt(record, 7);
  }
}

// Records are 8 bytes, a player id and the formation art. Art 0 dissolves the formation; another
// art marks the ranges around the fighter, and only the own fighter's layout is then checked for
// space.
void ReceiveFormationLaid(TRO_Fight &f, const std::string &payload) {
  for (std::size_t at = 0; at + 8 <= payload.size(); at += 8) {
    const std::string record = payload.substr(at, 8);
    const int32_t slot = PresentPlayerOf(f, BattleInt32At(record, 1));
    if (slot < 0)
      continue;
    Human &h = f.Players[slot];
    h.FormationArt = BattleInt32At(record, 5);
    if (h.FormationArt == 0) {
      f.DissolveFormation(slot);
      continue;
    }
    f.MarkMoveRange(h.CellY, h.CellX, h.Camp, h.MoveRange, 0);
    // Both flags are cleared first so that the test after CheckOwnFormationLayout cannot see a
    // result left from an earlier formation.
    f.FormationNoSpace = 0;
    f.OneFormationPerCamp = 0;
    f.MarkActionRange(4, static_cast<uint8_t>(slot));
    if (slot != 0)
      continue;
    f.CheckOwnFormationLayout();
    // The art was stored above before the check, so a failed layout has to take it back here, and
    // command 236 with zeros tells the server.
    if (f.FormationNoSpace) {
      FieldLine("空间不足,布阵失败");
      h.FormationArt = 0;
      SendBattleCommand(236, 0, 0);
    } else {
      FieldLine("布阵成功");
    }
  }
  f.FieldChanged = 1;
}

// Each 14-byte record is a player id followed by five words at positions 5, 7, 9, 11 and 13. The
// first four fill bonus entries 2, 3, 4 and 11, the last names the formation the player belongs
// to.
void ReceiveFormationArts(TRO_Fight &f, const std::string &payload) {
  for (std::size_t at = 0; at + 14 <= payload.size(); at += 14) {
    const std::string record = payload.substr(at, 14);
    const int32_t slot = PresentPlayerOf(f, BattleInt32At(record, 1));
    if (slot < 0)
      continue;
    Human &h = f.Players[slot];
    h.FormationBonus[0] = 0;
    // The word is stored as signed, so 65535 arrives as -1.
    h.FormationBonus[2] = static_cast<int16_t>(BattleWordAt(record, 5));
    h.FormationBonus[3] = static_cast<int16_t>(BattleWordAt(record, 7));
    h.FormationBonus[4] = static_cast<int16_t>(BattleWordAt(record, 9));
    const uint16_t slot11 = BattleWordAt(record, 11);
    h.FormationBonus[11] = static_cast<int16_t>(slot11 == 3800 ? 2307 : slot11);
    // Same form as the art numbers: a word of 4127 gives 412701, which can be compared directly
    // with FormationArt.
    h.FormationMember = BattleWordAt(record, 13) * 100 + 1;
    // If the own fighter has an art of its own that differs from the formation it is now a member
    // of, the own one is given up and the server is told. With no own art there is nothing to
    // withdraw.
    if (slot == 0 && h.FormationArt != 0 && h.FormationArt != h.FormationMember) {
      h.FormationArt = 0;
      SendBattleCommand(236, 0, 0);
    }
  }
  f.FieldChanged = 1;
}

// Each 4-byte record is row, column and an item word. Both cell bytes are checked before the grid
// is touched, and the cell is filled before OnGroundItemPlaced is called for it.
void ReceiveGroundItems(TRO_Fight &f, const std::string &payload) {
  for (std::size_t at = 0; at + 4 <= payload.size(); at += 4) {
    const std::string record = payload.substr(at, 4);
    const uint8_t row = CellByte(record, 1), col = CellByte(record, 2);
    const uint16_t item = BattleWordAt(record, 3);
    BattleCell &cell = f.Cell(row, col);
    cell.GroundItem = item;
    cell.GroundItemByte = ItemOnGround(item).maxDurability();
    f.OnGroundItemPlaced(row, col);
  }
  f.GroundItemsChanged = 1;
}

// Carries a single pickup, not a list: player id, row, column. If the player is not found, the
// item stays on its cell.
void ReceiveItemPickedUp(TRO_Fight &f, const std::string &payload) {
  const int32_t slot = PresentPlayerOf(f, BattleInt32At(payload, 1));
  if (slot < 0)
    return;
  const uint8_t row = CellByte(payload, 5), col = CellByte(payload, 6);
  BattleCell &cell = f.Cell(row, col);
  // Taken from the cell, as the payload does not name the item. The chat lines need it, so the
  // cell is emptied only at the end, after OnGroundItemTaken.
  const uint16_t item = cell.GroundItem;
  // In war kinds 11 and 13 a pickup by any present player is announced, with the player's name for
  // the two listed item ranges only. In other wars only the own pickup is.
  if (f.WarKind == 11 || f.WarKind == 13) {
    if (InRange(item, 40421, 40425) || InRange(item, 33731, 33733))
      FieldLine(CutGbkText(f.Players[slot].Name + " " + "捡到" + " 守护神", 32));
    else
      FieldLine(CutGbkText("捡到" + ItemOnGround(item).name(), 68));
  } else if (slot == 0) {
    FieldLine("捡到" + ItemOnGround(item).name());
  }
  f.OnGroundItemTaken(row, col);
  cell.GroundItem = 0;
  cell.GroundItemWord = 0;
}

// Results other than 0 and 1 leave Fled as it was, so the branch below follows the last known
// answer. A successful flight sets the own state to 6, asks for it to be sent and checks the
// outcome at once; the rest handles failure.
void ReceiveFlightResult(TRO_Fight &f, const std::string &payload) {
  const uint8_t result = BattleByteAt(payload, 1);
  if (result == 0)
    f.Fled = 0;
  else if (result == 1)
    f.Fled = 1;
  if (f.Fled) {
    f.SetOwnBattleState(6);
    f.SendStateNow = 1;
    f.CheckBattleOutcome();
    return;
  }
  const Human &own = f.Players[0];
  // Away from an escape cell the reason depends on the light-foot value: 20 or more reports a
  // failed light-foot flight, 19 or less that this is no escape point. On an escape cell or
  // special spot the plain failure line is used.
  if (f.Ground(own.CellY, own.CellX).Escape != 1 && !f.IsSpecialSpotCell(own.CellY, own.CellX, 28, 2))
    FieldLine(RoleLightFootValue() >= 20 ? "使用轻功逃离失败" : "此处非逃离点");
  else
    FieldLine("逃离失败");
  if (own.ActionState == 7 || own.ActionState == 8)
    SendBattleCommand(222, 0, 0);
}

// Builds the whole structure table from the building layer and then applies the lives the server
// lists. The camp byte is read first, so an empty payload throws before anything is changed.
void ReceiveStructures(TRO_Fight &f, const std::string &payload) {
  const uint8_t camp = BattleByteAt(payload, 1);
  // On these maps the floor follows from the last two digits, 9603 giving 6 and 9712 giving 24. It
  // must be loaded before the objects are counted below.
  if (OnHeadquartersMap(f.BattleMap))
    LoadBuildingFloor((f.BattleMap % 100) * 2);
  // One structure per building-layer object; the layer holds 1500.
  f.StructureCount = BuildingObjectCount();
  for (int32_t i = 0; i < f.StructureCount; ++i) {
    const TFurnitureRec &o = *BuildingObject(i);
    SiegeStructureRecord &s = f.Structures[i];
    s.Present = 1;
    s.Kind = o.ItemCode;
    s.Number = o.Kind;
    // The slot is packed into the id so that StructureSlotOf can get it back: object 12 with
    // number 3 becomes 201200003.
    s.StructureId = static_cast<int32_t>(int64_t{200000000} + int64_t{i} * 100000 + o.Kind);
    // The index is used only at its full 65536 entries, one for each 16-bit code; otherwise the
    // row is 0.
    s.NpcRecordIndex = zu_NpcIdIndex.size() == 65536 ? zu_NpcIdIndex[s.Kind] : 0;
    s.State = o.State;
    // Every structure starts at 35, so one that the payload leaves out keeps that life.
    s.Life = 35;
    s.Camp = camp;
    if (TRO_Fight::IsGuardedKind(s.Kind))
      f.LinkGuard(i);
  }
  // Starts at 1 because the first byte is the camp. A payload of 11 bytes thus holds two records.
  for (std::size_t at = 1; at + 5 <= payload.size(); at += 5) {
    const std::string record = payload.substr(at, 5);
    const int32_t id = BattleInt32At(record, 1);
    const int32_t slot = StructureSlotOf(id);
    SiegeStructureRecord &s = f.Structures[slot];
    // The slot ignores the last five digits of the id, so the full id must match before the life
    // is taken over.
    if (s.StructureId != id)
      continue;
    s.Life = BattleByteAt(record, 5);
    ShowDamageLook(s, slot);
    if (s.Life <= 0) {
      s.State = 2;
      f.FreeFootprint(s.AnchorRow, s.AnchorCol, s.FootRows, s.FootCols);
      SetBuildingState(slot, 2);
    }
  }
  f.CampsChanged = 1;
}

// The base is a word at position 1, and an empty payload reads as base 0.
void ReceiveSiegeBase(TRO_Fight &f, const std::string &payload) {
  const uint16_t base = BattleWordAt(payload, 1);
  // The base is used as a structure slot: one beyond the table is refused.
  if (base > 1500)
    throw ERangeError("siege base " + std::to_string(base));
  f.SiegeBase = base;
  // Takes back the flag that HandleBattleMessage raised just before the dispatch.
  f.MessageSeen = 0;
}

// Applies 5-byte records of structure id and new life. Unlike 240 it leaves the table as built, so
// a slot must be present and carry the same id.
void ReceiveStructureDamage(TRO_Fight &f, const std::string &payload) {
  for (std::size_t at = 0; at + 5 <= payload.size(); at += 5) {
    const std::string record = payload.substr(at, 5);
    const int32_t id = BattleInt32At(record, 1);
    const int32_t slot = StructureSlotOf(id);
    SiegeStructureRecord &s = f.Structures[slot];
    if (!s.Present || s.StructureId != id)
      continue;
    s.Life = BattleByteAt(record, 5);
    // A trap replays its action on each report and is never marked destroyed here, even at life 0.
    const bool trap = InRange(s.Kind, 46001, 46999);
    if (trap) {
      s.ActionFrame = 0;
      RestartBuildingAction(slot);
      s.ActionState = 2;
    }
    ShowDamageLook(s, slot);
    if (s.Life > 0 || trap)
      continue;
    s.State = 2;
    // The test for more than 0 keeps the count of key structures from going negative.
    if ((s.Kind == 45006 || s.Kind == 45007 || InRange(s.Kind, 45023, 45027)) && f.KeyStructuresLeft > 0)
      --f.KeyStructuresLeft;
    f.FreeFootprint(s.AnchorRow, s.AnchorCol, s.FootRows, s.FootCols);
    SetBuildingState(slot, 2);
    f.CampsChanged = 1;
  }
}

// Only the slot part of the id is used; the full id is not compared. Bytes 5 to 7 give the action
// state and the target cell.
void ReceiveTowerShot(TRO_Fight &f, const std::string &payload) {
  SiegeStructureRecord &s = f.Structures[StructureSlotOf(BattleInt32At(payload, 1))];
  if (!s.Present)
    return;
  s.ActionState = BattleByteAt(payload, 5);
  s.TargetRow = BattleByteAt(payload, 6);
  s.TargetCol = BattleByteAt(payload, 7);
}

// Answers with the same id and zeros; the fight itself is not touched.
void ReceiveLagQuery(TRO_Fight &) { SendBattleCommand(237, 0, 0); }

// The kind is taken from each message, but only the first one while no countdown runs starts it.
// Repeats therefore do not restart ReportClock, which is also left alone when the own battle state
// is not 0.
void ReceiveCountdown(TRO_Fight &f, const std::string &payload) {
  f.CountdownKind = BattleByteAt(payload, 1);
  if (!f.CountdownRunning) {
    f.CountdownRunning = 1;
    if (f.OwnBattleState == 0)
      f.ReportClock.Restart();
  }
  f.MessageSeen = 0;
}

// Each 6-byte record gives id, camp and life, and the slot part of the id alone picks the object.
// Life 0 sets state 2, other lives state 0.
void ReceiveFortObjects(TRO_Fight &f, const std::string &payload) {
  for (std::size_t at = 0; at + 6 <= payload.size(); at += 6) {
    const std::string record = payload.substr(at, 6);
    FortObjectRecord &o = f.FortObjects[FortSlotOf(BattleInt32At(record, 1))];
    o.Present = 1;
    o.Camp = BattleByteAt(record, 5);
    o.Life = BattleByteAt(record, 6);
    o.State = o.Life <= 0 ? 2 : 0;
  }
  f.CampsChanged = 1;
}

void ReceiveFortDamage(TRO_Fight &f, const std::string &payload) {
  for (std::size_t at = 0; at + 5 <= payload.size(); at += 5) {
    const std::string record = payload.substr(at, 5);
    const int32_t id = BattleInt32At(record, 1);
    FortObjectRecord &o = f.FortObjects[FortSlotOf(id)];
    if (!o.Present || o.ObjectId != id)
      continue;
    // Checked before the life is changed, since the row indexes the NPC table just below.
    if (o.NpcRecordIndex < 0 || o.NpcRecordIndex > 10000)
      throw ERangeError("NPC table row " + std::to_string(o.NpcRecordIndex));
    const int32_t life = BattleByteAt(record, 5);
    const int32_t maxLife = zu_NpcTable ? zu_NpcTable->records[static_cast<std::size_t>(o.NpcRecordIndex)].i32(37) : 0;
    // Whole-number half: with a maximum of 101 the limit is 50, so life 50 sets state 1 and 51
    // does not. Life 0 also passes here and is then raised to state 2 below.
    if (maxLife / 2 >= life)
      o.State = 1;
    o.Life = life;
    if (o.Life > 0)
      continue;
    o.State = 2;
    if (o.ElementNumber == 107)
      f.Element107Destroyed = 1;
    // Elements 100-199 keep their cells blocked.
    if (!InRange(o.ElementNumber, 100, 199))
      f.FreeFootprint(o.AnchorRow, o.AnchorCol, o.FootRows, o.FootCols);
  }
}

} // namespace zu
