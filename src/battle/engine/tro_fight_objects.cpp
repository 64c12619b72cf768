// Things that stand on the field besides the fighters: the siege structures
// of the headquarters battles, the fort objects and the large fighters'
// bodies.
#include <algorithm>
#include <cstdlib>

#include "base/code_sets.h"
#include "base/errors.h"
#include "base/pascal_random.h"
#include "battle/battle_links.h"
#include "battle/engine/tro_fight.h"
#include "battle/protocol/battle_sender.h"
#include "battle/tro.h"
#include "data/session/stage_session.h"
#include "data/tables/zu_npctable.h"
#include "scene/tqi_scenehandle.h"
#include "world/map/tfurniturerec.h"

namespace zu {

namespace {

// Row and column offsets from the fighter's cell and the poses in which the box counts. Both ends
// of each range belong to it.
struct BodyBox {
  int32_t dy0, dy1, dx0, dx1, pose0, pose1;
};

bool InAnyBox(std::initializer_list<BodyBox> boxes, int32_t dy, int32_t dx, int32_t pose) {
  for (const BodyBox &b : boxes)
    if (dy >= b.dy0 && dy <= b.dy1 && dx >= b.dx0 && dx <= b.dx1 && pose >= b.pose0 && pose <= b.pose1)
      return true;
  return false;
}

// Used as an upper bound: 0 to kAnyPose takes in all poses up to 255, 3 to kAnyPose the poses from
// 3 on.
constexpr int32_t kAnyPose = 255;

// The NPC table row of a type (0 without the index).
int32_t NpcRowOfKind(uint16_t kind) { return zu_NpcIdIndex.size() == 65536 ? zu_NpcIdIndex[kind] : 0; }

// Whether the stage controller's flag for the kinds 44005 and 44007 makes
// those structures a cell larger.
bool StageEnlargesKind(uint16_t kind) {
  if (!StageSession())
    return false;
  return (kind == 44005 && StageSession()->StructureFlag44005 != 0) ||
         (kind == 44007 && StageSession()->StructureFlag44007 != 0);
}

} // namespace

// The number of diagonal steps MarkOccludingStructures follows behind the structure, so a larger
// value lets it hide cells further away.
uint8_t TRO_Fight::StructureHeight(int32_t slot) const {
  switch (Structures[slot].Kind) {
  case 45001:
  case 45029:
    return 6;
  case 45002:
    return 4;
  case 45006:
    return 8;
  case 45007:
  case 45028:
    return 9;
  case 45010:
    return 7;
  case 45019:
    return 10;
  case 45020:
  case 45023:
    return 14;
  case 45024:
    return 13;
  case 45025:
  case 45026:
  case 45027:
    return 19;
  default:
    return 4;
  }
}

// Sets up the structure table from the map's building layer and writes the step costs of the
// footprints. In join modes 5 and 6 the identity, state, life and camp already in the table are
// kept, and only geometry, look and costs are worked out anew.
void TRO_Fight::LoadSiegeStructures() {
  KeyStructuresLeft = 0;
  const bool watching = JoinMode == 5 || JoinMode == 6;
  // The table holds the layer's records one for one; a count beyond them is
  // cut.
  if (!watching)
    StructureCount = BuildingObjectCount();
  const int32_t count = std::clamp(StructureCount, 0, BuildingObjectCount());
  for (int32_t slot = 0; slot < count; ++slot) {
    const TFurnitureRec &o = *BuildingObject(slot);
    if (o.Kind == 0)
      continue;
    SiegeStructureRecord &s = Structures[slot];
    if (!watching) {
      s.Present = 1;
      s.Kind = o.ItemCode;
      s.Number = o.Kind;
      // Slot 3 with number 12 gives 200300012, so the slot can be read back from the id.
      s.StructureId = static_cast<int32_t>(int64_t{200000000} + int64_t{slot} * 100000 + o.Kind);
      s.NpcRecordIndex = NpcRowOfKind(s.Kind);
      s.State = o.State;
      // 35 is full life on the scale SyncGuardedStructure uses.
      s.Life = 35;
      s.Camp = 1;
      // Needs Number, set above, and replaces the StructureId just given when a guard is found.
      if (IsGuardedKind(s.Kind))
        LinkGuard(slot);
    }
    // State 2 is a destroyed structure. The count sets how often the towers fire in RunTowerShots.
    if (IsKeyStructureKind(s.Kind) && s.State != 2)
      ++KeyStructuresLeft;
    s.AnchorRow = o.Y;
    s.AnchorCol = o.X;
    s.FootRows = o.FootY;
    s.FootCols = o.FootX;
    // The anchor is the highest row and column of the footprint, so moving it along with the size
    // adds the new cells on that side only: 3 rows at anchor 20 cover 18 to 20, and 4 rows at
    // anchor 21 cover 18 to 21.
    if ((WarKind == 5 || WarKind == 15) && StageEnlargesKind(s.Kind)) {
      ++s.FootRows;
      ++s.FootCols;
      ++s.AnchorRow;
      ++s.AnchorCol;
    }
    s.Height = StructureHeight(slot);
    // The seed comes from the structure's number and place, so the look depends only on these:
    // number 5 at row 40, column 60 gives 165.
    s.PictureVariant = SharedRandom(static_cast<uint8_t>((s.Number + s.AnchorRow + 2 * s.AnchorCol) % 256), 3);
    const NpcTableRecord *record = NpcRecordAtRow(s.NpcRecordIndex);
    const uint8_t tableCost = record ? record->u8(51) : 0;
    for (int32_t r = s.AnchorRow - s.FootRows + 1; r <= s.AnchorRow; ++r)
      for (int32_t c = s.AnchorCol - s.FootCols + 1; c <= s.AnchorCol; ++c) {
        if (!IsGridCell(r, c))
          continue;
        // The rules below go from weak to strong. An own gate of kind 45019 or 45020 with its
        // anchor in column 50 is cheap to pass in columns 48 and 49, a table cost of 0 closes the
        // cell with 99, and a destroyed structure opens it again with 1.
        uint8_t cost = tableCost;
        if (IsGuardedKind(s.Kind) || InRange(s.Kind, 45001, 45029))
          cost = 30;
        if (s.Kind == 45010 && IsInSafeZone(s.AnchorRow))
          cost = 1;
        if ((s.Kind == 45019 || s.Kind == 45020) && s.Camp == Players[0].Camp &&
            (c == s.AnchorCol - 1 || c == s.AnchorCol - 2))
          cost = 1;
        if (tableCost == 0)
          cost = 99;
        if (s.State == 2)
          cost = 1;
        Ground(r, c).StepCost = cost;
      }
  }
}

// Joins the structure to the first NPC that can be its guard and gives both the same id. For kinds
// 41391 to 41399 the first NPC is taken whatever its type; the other kinds need a type from 44003
// to 44999 except 44008.
void TRO_Fight::LinkGuard(int32_t slot) {
  SiegeStructureRecord &s = Structures[slot];
  const bool anyType = InRange(s.Kind, 41391, 41399);
  for (int32_t n = 0; n < NpcCount; ++n) {
    Human &npc = Npcs[n];
    if (!anyType && !(InRange(npc.TypeId, 44003, 44999) && npc.TypeId != 44008))
      continue;
    // The siege base names the structure slot the guard stands for; a base
    // beyond the table leaves the structure without its guard.
    if (SiegeBase < 0 || SiegeBase > 1500)
      return;
    LastGuardType = static_cast<uint16_t>(npc.TypeId);
    // The id is built on the siege base and not on the slot passed in. OwnerIndex gets the same
    // base, and SyncGuardedStructure later uses it to find the structure.
    s.StructureId = static_cast<int32_t>(int64_t{200000000} + int64_t{SiegeBase} * 100000 + s.Number);
    npc.OwnerId = s.StructureId;
    npc.OwnerIndex = SiegeBase;
    return;
  }
}

// Carries the guard's life over to its structure on a scale of 0 to 35 and destroys the structure
// when it reaches 0. NPCs that are no guards or have no valid structure index are passed over.
void TRO_Fight::SyncGuardedStructure(int32_t npcSlot, int32_t life) {
  const Human &n = Npcs[npcSlot];
  const bool guard = (InRange(n.TypeId, 44003, 44999) && n.TypeId != 44008) || InRange(n.TypeId, 41391, 41399);
  if (!guard || n.OwnerIndex < 0 || n.OwnerIndex > 1500)
    return;
  SiegeStructureRecord &s = Structures[n.OwnerIndex];
  // With a maximum of 7000 one point stands for 200, so a life of 3100 shows as 15. The lower
  // bound of 1 prevents a division by zero for a maximum below 35.
  const int32_t q = std::max(n.MaxLife / 35, 1);
  s.Life = life / q;
  // A guard with 150 of 7000 left would round down to 0 and lose its structure while still alive.
  if (s.Life == 0 && life > 0)
    s.Life = 1;
  // Rounding can miss the full value: a maximum of 100 has a step of 2 and would give 50.
  if (life == n.MaxLife)
    s.Life = 35;
  if (s.Life > 0)
    return;
  s.State = 2;
  HqBattleDecided = 1;
  // The ruin no longer bars the way, so the cost of its whole footprint drops to 1.
  for (int32_t r = s.AnchorRow - s.FootRows + 1; r <= s.AnchorRow; ++r)
    for (int32_t c = s.AnchorCol - s.FootCols + 1; c <= s.AnchorCol; ++c)
      if (IsGridCell(r, c))
        Ground(r, c).StepCost = 1;
  // The building layer may hold fewer records than the structure table, and the state is passed on
  // only for those it has.
  if (n.OwnerIndex < kBuildingRecords)
    SetBuildingObjectState(n.OwnerIndex, 2);
  CampsChanged = 1;
  RosterChanged = 1;
}

// Switches type 60393 to the fleeing mode once its life is at a fifth of the maximum or less. The
// test on AiMode keeps the profile from being rebuilt on later calls.
void TRO_Fight::CheckNpcLowLife(int32_t npcSlot) {
  Human &n = Npcs[npcSlot];
  if (n.TypeId != 60393 || n.Life > n.MaxLife / 5 || n.AiMode == 7)
    return;
  n.AiMode = 7;
  BuildNpcAiProfile(npcSlot);
  // The NPC's turn reads the copy in the fighter, so rebuilding AiProfiles alone would not change
  // its behaviour.
  n.AiProfile = AiProfiles[npcSlot];
}

// Opens the cells from the anchor towards lower rows and columns. A cell off the grid raises an
// error, and the cells visited before it have then been opened already.
void TRO_Fight::FreeFootprint(int32_t anchorRow, int32_t anchorCol, int32_t rows, int32_t cols) {
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < cols; ++c) {
      if (!IsGridCell(anchorRow - r, anchorCol - c))
        throw ERangeError("footprint cell outside the grid");
      Ground(anchorRow - r, anchorCol - c).StepCost = 1;
    }
}

void TRO_Fight::MarkStructuresUnderPointer() {
  if (!OnStructureField())
    return;
  // The structure table has 1501 entries, and a count beyond them must not be followed.
  const int32_t count = std::clamp(StructureCount, 0, 1501);
  for (int32_t slot = 0; slot < count; ++slot)
    Structures[slot].UnderPointer = StructureCovers(slot, MouseCellY, MouseCellX) ? 1 : 0;
}

void TRO_Fight::MarkFortObjectsUnderPointer() {
  if (WarKind != 8)
    return;
  const int32_t count = std::clamp(FortObjectCount, 0, 256);
  for (int32_t slot = 0; slot < count; ++slot) {
    FortObjectRecord &o = FortObjects[slot];
    if (o.Present)
      o.UnderPointer = FortObjectCovers(slot, MouseCellY, MouseCellX) ? 1 : 0;
  }
}

// MarkStructuresInArea only sets AreaHit, so the old hits have to be cleared here before a new
// area is marked.
void TRO_Fight::ClearStructureAreaHits() {
  if (WarKind != 5 && WarKind != 15)
    return;
  const int32_t count = std::clamp(StructureCount, 0, 1501);
  for (int32_t slot = 0; slot < count; ++slot)
    Structures[slot].AreaHit = 0;
}

// The counterpart for war kind 8: MarkFortObjectInArea sets the flag and never takes it back.
void TRO_Fight::ClearFortObjectAreaHits() {
  if (WarKind != 8)
    return;
  const int32_t count = std::clamp(FortObjectCount, 0, 256);
  for (int32_t slot = 0; slot < count; ++slot)
    FortObjects[slot].AreaHit = 0;
}

// Reads the scene's elements into the fort object table, with kind, id, anchor and footprint from
// the element number. Slot and element index stay equal, because an element that is passed over
// still uses up its slot.
void TRO_Fight::LoadFortObjects() {
  if (!RO)
    return;
  int32_t x = 0, y = 0, number = 0, count = 0;
  // This first query serves only to learn the count.
  RO->QuerySceneElement(0, x, y, number, count);
  // Slots stop at the table's 256 entries.
  FortObjectCount = std::clamp(count, 0, 256);
  for (int32_t i = 0; i < FortObjectCount; ++i) {
    RO->QuerySceneElement(i, x, y, number, count);
    if (number < 100 || number >= 300)
      continue;
    FortObjectRecord &o = FortObjects[i];
    o.Present = 1;
    int32_t w = 0, h = 0;
    if (QI_SceneHandle) {
      const TElmHandle &e = QI_SceneHandle->Element(3, i);
      w = e.Width;
      h = e.FrameHeight;
    }
    // Without a scene handle width and height are 0 and the offsets come out slightly negative.
    // With a width of 112 most elements get (112 - 12) / 2 = 50.
    o.PictureOffsetX = number == 201 ? w / 2 : number == 107 ? w / 2 - 10 : (w - 12) / 2;
    o.PictureOffsetY = number == 201 ? h - 23 : number == 205 ? h - 35 : number == 107 ? h - 43 : h - 15;
    int32_t row = 0, col = 0;
    TRO::PointToDiamondCell(x + ViewX + o.PictureOffsetX, y + ViewY + o.PictureOffsetY, ViewX, ViewY, MapWidth,
                            MapHeight, row, col);
    o.AnchorRow = row;
    o.AnchorCol = col;
    o.ElementNumber = number;
    o.Kind = InRange(number, 101, 106)          ? 50024
             : number == 107                    ? 50021
             : number == 201                    ? 50023
             : (number == 203 || number == 205) ? 50022
                                                : 0;
    // Slot 2 with kind 50022 gives 200250022.
    o.ObjectId = o.Kind + i * 100000 + 200000000;
    o.NpcRecordIndex = NpcRowOfKind(o.Kind);
    // These elements fill just the one cell worked out from their picture.
    if (number >= 200) {
      SetFortFootprint(i, row, col, 1, 1);
      continue;
    }
    // Columns come before rows: {33, 31, 3, 2} is anchored at row 33, column 31 and covers rows 32
    // to 33 and columns 29 to 31.
    struct Foot {
      int32_t row, col, cols, rows;
    };
    // Elements 101-107 by battle map; row -1 takes the computed cell.
    static constexpr Foot k990000[7] = {{33, 31, 3, 2}, {33, 36, 3, 1}, {34, 41, 2, 2}, {23, 31, 3, 1},
                                        {23, 36, 3, 1}, {23, 39, 2, 2}, {20, 32, 2, 3}};
    static constexpr Foot k990100[7] = {{0, 0, 0, 0},   {0, 0, 0, 0},   {0, 0, 0, 0},  {25, 29, 3, 1},
                                        {25, 34, 3, 1}, {25, 37, 2, 2}, {-1, -1, 2, 3}};
    static constexpr Foot k990200[7] = {{44, 44, 3, 2}, {44, 49, 3, 2}, {45, 54, 3, 2}, {54, 44, 3, 1},
                                        {54, 48, 3, 1}, {54, 52, 2, 2}, {-1, -1, 2, 3}};
    const Foot *table = BattleMap == 990000   ? k990000
                        : BattleMap == 990100 ? k990100
                        : BattleMap == 990200 ? k990200
                                              : nullptr;
    if (!table || number > 107)
      continue;
    Foot f = table[number - 101];
    // A width of 0 means the element has no footprint on this map; it keeps the anchor computed
    // above.
    if (f.cols == 0)
      continue;
    if (f.row == -1) {
      f.row = row;
      f.col = col;
    } else if (BattleMap == 990000 && number == 107 && row >= 27) {
      // Element 107 can stand in two places on this map. Its table row is 20; if the picture puts
      // it at row 27 or beyond, row 40 is used with the same column.
      f.row = 40;
    }
    SetFortFootprint(i, f.row, f.col, f.cols, f.rows);
  }
}

// Sets anchor and size and closes the covered cells with cost 99. A destroyed object, state 2,
// gets its geometry but leaves the ground open. Cells off the grid are skipped, unlike in
// FreeFootprint.
void TRO_Fight::SetFortFootprint(int32_t slot, int32_t row, int32_t col, int32_t cols, int32_t rows) {
  if (slot == -1)
    return;
  FortObjectRecord &o = FortObjects[slot];
  o.AnchorRow = row;
  o.AnchorCol = col;
  o.FootCols = cols;
  o.FootRows = rows;
  if (o.State == 2)
    return;
  for (int32_t r = row - rows + 1; r <= row; ++r)
    for (int32_t c = col - cols + 1; c <= col; ++c)
      if (IsGridCell(r, c))
        Ground(r, c).StepCost = 99;
}

// Gives the large fighters of maps 990200 and 990300 their starting cell from type and NPC slot.
// Type 50001 in slot 2 on map 990200 gets row 68, column 51; type 50002 in slot 4 on map 990300
// gets row 53, column 50.
void TRO_Fight::PlaceLargeFighter(int32_t npcSlot) {
  Human &h = Npcs[npcSlot];
  const bool map2 = BattleMap == 990200, map3 = BattleMap == 990300;
  if (!map2 && !map3)
    return;
  int32_t row = -1, col = -1;
  if (h.TypeId == 50001 || h.TypeId == 50003) {
    row = map2 ? 68 : 53;
    col = npcSlot + (map2 ? 49 : 50);
  } else if (h.TypeId == 50002) {
    switch (npcSlot) {
    case 0:
      row = map2 ? 35 : 27;
      col = map2 ? 37 : 34;
      break;
    case 1:
      row = map2 ? 68 : 53;
      col = map2 ? 52 : 48;
      break;
    case 2:
    case 4:
    case 6:
    case 7:
      row = map2 ? 68 : 53;
      col = npcSlot + (map2 ? 49 : 46);
      break;
    case 3:
    case 5:
    case 8:
      row = map2 ? 35 : 27;
      col = npcSlot + (map2 ? 40 : 34);
      break;
    default:
      break;
    }
  }
  // No rule fitted, so the fighter keeps the cell it has.
  if (row < 0)
    return;
  h.CellY = static_cast<uint8_t>(row);
  h.CellX = static_cast<uint8_t>(col);
}

// Tells whether a cell belongs to the visible body, which for the large types lies away from the
// fighter's own cell and changes with its pose. Type 50002 is further told apart by its NPC slot,
// and a slot without boxes has no body at all.
bool TRO_Fight::IsLargeBodyCell(int32_t index, int32_t row, int32_t col) const {
  const Human &h = Npcs[index];
  const int32_t dy = row - h.CellY, dx = col - h.CellX, p = h.Pose;
  switch (h.TypeId) {
  case 50001:
    // With the fighter at row 60, column 50 in pose 3, the cell at row 40, column 40 has offsets
    // -20 and -10 and lies in the first box. In poses 0 and 1 no box applies.
    return InAnyBox({{-20, -14, -11, -8, 2, 4},
                     {-21, -17, -12, -10, 2, 2},
                     {-18, -17, -7, -7, 2, 2},
                     {-18, -16, -7, -6, 3, 3},
                     {-15, -14, -6, -5, 3, 3}},
                    dy, dx, p);
  case 50003:
    return InAnyBox({{-17, -14, -15, -12, 0, kAnyPose},
                     {-18, -14, -7, -5, 0, 1},
                     {-18, -17, -13, -12, 0, 1},
                     {-17, -16, -11, -10, 3, 3},
                     {-16, -15, -10, -9, 3, 3},
                     {-16, -14, -6, -3, 4, 6}},
                    dy, dx, p);
  case 50002:
    switch (index) {
    case 0:
      return InAnyBox({{8, 8, 5, 9, 0, kAnyPose}}, dy, dx, p);
    case 1:
      return InAnyBox({{-14, -14, -12, -10, 2, kAnyPose}}, dy, dx, p);
    case 2:
    case 4:
    case 6:
    case 7:
      return InAnyBox({{-17, -15, -15, -13, 0, 0},
                       {-16, -14, -14, -12, 0, 0},
                       {-15, -14, -11, -11, 0, 0},
                       {-14, -14, -10, -10, 0, 0},
                       {-17, -14, -12, -9, 3, 3},
                       {-16, -15, -8, -7, 3, 3}},
                      dy, dx, p);
    case 3:
    case 5:
    case 8:
      return InAnyBox({{8, 8, 2, 3, 3, kAnyPose},
                       {9, 10, 3, 4, 3, kAnyPose},
                       {10, 11, 4, 5, 3, kAnyPose},
                       {12, 13, 5, 6, 3, kAnyPose}},
                      dy, dx, p);
    default:
      return false;
    }
  default:
    // Every other fighter, the large types 50000, 50004 and 50005 among
    // them, is body on every cell.
    return true;
  }
}

// Only type 50002 in slots 0 and 3 has such a box. It runs from the fighter's cell towards higher
// rows and columns and includes both ends, so BodyRows 4 spans five rows.
bool TRO_Fight::IsInLargeFighterBox(int32_t index, int32_t row, int32_t col) const {
  const Human &h = Npcs[index];
  if (h.TypeId != 50002 || (index != 0 && index != 3))
    return false;
  return row >= h.CellY && row <= h.CellY + h.BodyRows && col >= h.CellX && col <= h.CellX + h.BodyCols;
}

bool TRO_Fight::IsLargeBodyCellInArea(int32_t index, int32_t row, int32_t col) const {
  // The bounds have to be tested before Cell is read.
  if (row < 0 || col < 0 || row > GridMax || col > GridMax)
    return false;
  return Cell(row, col).AreaMark && IsLargeBodyCell(index, row, col);
}

// Besides answering, it moves the own fighter's action cell to the anchor of the structure found,
// so a hit on an edge cell acts on the whole structure. The first present slot that covers the
// cell wins; on a miss the action cell is unchanged.
bool TRO_Fight::FindStructureAt(int32_t row, int32_t col) {
  const int32_t count = std::clamp(StructureCount, 0, 1501);
  for (int32_t slot = 0; slot < count; ++slot) {
    const SiegeStructureRecord &s = Structures[slot];
    if (!s.Present)
      continue;
    const int32_t r0 = s.AnchorRow - s.FootRows + 1, c0 = s.AnchorCol - s.FootCols + 1;
    if (row >= r0 && row <= s.AnchorRow && col >= c0 && col <= s.AnchorCol) {
      Players[0].ActionCellY = static_cast<uint8_t>(s.AnchorRow);
      Players[0].ActionCellX = static_cast<uint8_t>(s.AnchorCol);
      return true;
    }
  }
  return false;
}

// Asks for the anchor cell alone, not the footprint, and only while that cell can be entered: a
// step cost of 99 gives false.
bool TRO_Fight::IsObjectOnCell(int32_t slot, int32_t row, int32_t col) const {
  if (slot < 0 || slot > 1500 || !IsPassable(row, col) || Ground(row, col).StepCost > 98)
    return false;
  const SiegeStructureRecord &s = Structures[slot];
  return s.AnchorRow == row && s.AnchorCol == col;
}

// Reports the mark only for structures with a guard; the kinds are the same ranges
// SyncGuardedStructure accepts.
bool TRO_Fight::IsStructureAreaHit(int32_t slot) const {
  if (slot < 0 || slot > 1500)
    return false;
  const SiegeStructureRecord &s = Structures[slot];
  const bool guarded = (s.Kind >= 44003 && s.Kind <= 44999 && s.Kind != 44008) || (s.Kind >= 41391 && s.Kind <= 41399);
  return guarded && s.AreaHit;
}

// War kind 12 counts only on maps 9601 to 9603, the other four kinds on all maps.
bool TRO_Fight::OnStructureField() const {
  return WarKind == 5 || WarKind == 11 || WarKind == 13 || WarKind == 15 ||
         (WarKind == 12 && BattleMap >= 9601 && BattleMap <= 9603);
}

// The anchor is the highest row and column: anchor row 20 with 3 rows covers 18 to 20. A structure
// with number 0 covers nothing.
bool TRO_Fight::StructureCovers(int32_t slot, int32_t row, int32_t col) const {
  if (slot < 0 || slot > 1500)
    return false;
  const SiegeStructureRecord &s = Structures[slot];
  return s.Present && s.Number != 0 && row >= s.AnchorRow - s.FootRows + 1 && row <= s.AnchorRow &&
         col >= s.AnchorCol - s.FootCols + 1 && col <= s.AnchorCol;
}

// Turns a structure see-through when something the player needs to see lies behind it. The search
// goes from the anchor diagonally towards lower rows and columns, one cell for each step of
// height, so a height of 4 at row 40, column 40 ends at row 36, column 36.
void TRO_Fight::MarkOccludingStructures() {
  if (!(WarKind == 5 || WarKind == 11 || WarKind == 13 || WarKind == 15 || (BattleMap >= 9601 && BattleMap <= 9603)))
    return;
  const Human &own = Players[0];
  const int32_t count = std::clamp(StructureCount, 0, 1501);
  for (int32_t slot = 0; slot < count; ++slot) {
    SiegeStructureRecord &s = Structures[slot];
    s.SeeThrough = 0;
    if (s.Number == 0 || !IsOccludingKind(s.Kind))
      continue;
    const int32_t r = s.FootRows, c = s.FootCols;
    for (int32_t k = 0; k <= s.Height; ++k) {
      const int32_t ar = s.AnchorRow - k, ac = s.AnchorCol - k;
      // The own fighter is compared with the whole footprint moved along the diagonal, plus one
      // more row and column.
      bool hides = own.CellY >= ar - r && own.CellY <= ar && own.CellX >= ac - c && own.CellX <= ac;
      if (!hides && IsGridCell(ar, ac)) {
        const BattleCell &cell = Cell(ar, ac);
        // Skill and area marks count only while a target is in range; move marks and items on the
        // ground always do.
        hides = cell.MoveMark || cell.GroundItem || (TargetInRange && (cell.SkillMark || cell.AreaMark));
      }
      if (hides) {
        s.SeeThrough = 1;
        break;
      }
    }
  }
}

void TRO_Fight::MarkPointerStructures() {
  MarkStructuresUnderPointer();
  MarkFortObjectsUnderPointer();
}

// Called for one cell at a time and only adds marks to hostile structures outside the safe zone.
// The marks go away when the command is none of 2, 3 and 27 or the own fighter is already acting.
void TRO_Fight::MarkStructuresInReach(int32_t row, int32_t col) {
  if (!OnStructureField())
    return;
  const Human &own = Players[0];
  const uint8_t command = CurrentCommand.CurrentPath[0];
  const int32_t count = std::clamp(StructureCount, 0, 1501);
  if (!(command == 2 || command == 3 || command == 27) || own.Action != 0) {
    for (int32_t slot = 0; slot < count; ++slot)
      Structures[slot].Targeted = 0;
    return;
  }
  if (!IsGridCell(row, col) || !Cell(row, col).SkillMark)
    return;
  for (int32_t slot = 0; slot < count; ++slot) {
    SiegeStructureRecord &s = Structures[slot];
    if (StructureCovers(slot, row, col) && s.Camp != own.Camp && !IsInSafeZone(s.AnchorRow))
      s.Targeted = 1;
  }
}

// Marks each hostile structure that covers a cell of the area, so one marked cell on the footprint
// is enough.
void TRO_Fight::MarkStructuresInArea(int32_t row, int32_t col) {
  if ((WarKind != 5 && WarKind != 15) || !IsGridCell(row, col) || !Cell(row, col).AreaMark)
    return;
  const int32_t count = std::clamp(StructureCount, 0, 1501);
  for (int32_t slot = 0; slot < count; ++slot) {
    SiegeStructureRecord &s = Structures[slot];
    if (StructureCovers(slot, row, col) && s.Camp != Players[0].Camp && !IsInSafeZone(s.AnchorRow))
      s.AreaHit = 1;
  }
}

bool TRO_Fight::FortObjectCovers(int32_t slot, int32_t row, int32_t col) const {
  if (slot < 0 || slot > 255)
    return false;
  const FortObjectRecord &o = FortObjects[slot];
  return o.Present && row >= o.AnchorRow - o.FootRows + 1 && row <= o.AnchorRow &&
         col >= o.AnchorCol - o.FootCols + 1 && col <= o.AnchorCol;
}

// Goes through all slots, so where footprints overlap the last one wins, whereas FindStructureAt
// stops at the first.
int32_t TRO_Fight::FindFortObjectAt(int32_t row, int32_t col) const {
  if (WarKind != 8)
    return -1;
  int32_t found = -1;
  const int32_t count = std::clamp(FortObjectCount, 0, 256);
  for (int32_t slot = 0; slot < count; ++slot)
    if (FortObjectCovers(slot, row, col))
      found = slot;
  return found;
}

// Follows the same rule as MarkStructuresInReach, but marks at most one object for the cell and
// knows no safe zone.
void TRO_Fight::MarkFortObjectInReach(int32_t row, int32_t col) {
  if (WarKind != 8)
    return;
  const Human &own = Players[0];
  const uint8_t command = CurrentCommand.CurrentPath[0];
  if (!(command == 2 || command == 3 || command == 27) || own.Action != 0) {
    const int32_t count = std::clamp(FortObjectCount, 0, 256);
    for (int32_t slot = 0; slot < count; ++slot)
      FortObjects[slot].Targeted = 0;
    return;
  }
  if (!IsGridCell(row, col) || !Cell(row, col).SkillMark)
    return;
  const int32_t slot = FindFortObjectAt(row, col);
  // The slot is -1 when the cell holds no object and must be tested before the table is read.
  if (slot >= 0 && FortObjects[slot].Camp != own.Camp)
    FortObjects[slot].Targeted = 1;
}

void TRO_Fight::MarkFortObjectInArea(int32_t row, int32_t col) {
  if (WarKind != 8 || !IsGridCell(row, col) || !Cell(row, col).AreaMark)
    return;
  const int32_t slot = FindFortObjectAt(row, col);
  if (slot >= 0 && FortObjects[slot].Camp != Players[0].Camp)
    FortObjects[slot].AreaHit = 1;
}

// Sets off the traps, kinds 46001 to 46999, that cover a cell and belong to another camp than the
// one given. Only the client that runs the AI does this, and each trap set off is reported with
// request 241.
void TRO_Fight::TriggerTraps(int32_t row, int32_t col, uint8_t camp) {
  if (!ClientAi || !OnStructureField())
    return;
  const int32_t count = std::clamp(StructureCount, 0, 1501);
  for (int32_t slot = 0; slot < count; ++slot) {
    SiegeStructureRecord &s = Structures[slot];
    // A trap whose action still shows has gone off already.
    if (!StructureCovers(slot, row, col) || s.Kind < 46001 || s.Kind > 46999 || s.Camp == camp || s.State != 0 ||
        s.ActionState != 0)
      continue;
    s.ActionFrame = 0;
    RestartBuildingAction(slot);
    // Marks the trap as busy, so another step on it does not send the request again while the
    // action shows.
    s.ActionState = 2;
    SendBattleCommand(241, 3, slot);
  }
}

// Looks for a standing enemy within reach and outside the buffer zone, mostly leaning on chance
// and only partly on distance. It may return -1 although enemies are near, in which case the tower
// does not fire.
int32_t TRO_Fight::ChooseTowerTarget(int32_t slot) {
  const SiegeStructureRecord &s = Structures[slot];
  int32_t reach = 10;
  if (s.Kind == 45023 || s.Kind == 45024)
    reach = 6;
  else if (s.Kind == 45025)
    reach = 8;
  else if (s.Kind == 45026 || s.Kind == 45027)
    reach = 7;
  // Distances are taken from the cell diagonally in front of the anchor.
  const int32_t fy = s.AnchorRow - 1, fx = s.AnchorCol - 1;
  int32_t candidate = -1, best = 0;
  const int32_t capacity = std::clamp<int32_t>(FighterCapacity, 0, 500);
  for (int32_t i = 0; i < capacity; ++i) {
    const Human &e = Fighters[i];
    if (!e.Present || e.Fallen || IsInBufferZone(e.CellY) || e.Camp == s.Camp)
      continue;
    // Rows and columns are added up, so a target 4 rows and 3 columns away is at distance 7.
    const int32_t d = std::abs(fy - e.CellY) + std::abs(fx - e.CellX);
    // Once a candidate is held, only a nearer fighter is looked at. After a candidate has been
    // dropped again, a farther one may be taken too.
    if (d > reach || (candidate != -1 && d >= best))
      continue;
    candidate = i;
    best = d;
    if (Random(3) == 0)
      return i;
    // The draws below thin out the candidates, near ones most. At distance 6 or less k is 3 and
    // all three apply, leaving 1/3 * 1/2 * 3/5, or one in ten; at distance 10 k is 7 and only the
    // first applies, leaving five in seven.
    const int32_t k = std::max(d - 3, 3);
    if (Random(k) < 2)
      candidate = -1;
    if (k <= 4 && Random(4) < 2)
      candidate = -1;
    if (k <= 6 && Random(5) < 2)
      candidate = -1;
  }
  return candidate;
}

// Lets each idle key structure fire now and then on the client that runs the AI. The chance is
// drawn before the target, so most calls do not search the fighters at all.
void TRO_Fight::RunTowerShots() {
  if (!ClientAi || (WarKind != 5 && WarKind != 15))
    return;
  const int32_t count = std::clamp(StructureCount, 0, 1501);
  for (int32_t slot = 0; slot < count; ++slot) {
    SiegeStructureRecord &s = Structures[slot];
    if (!IsKeyStructureKind(s.Kind) || s.ActionState != 0)
      continue;
    // With 25 key structures left the draw is one in 10, with fewer than 10 left one in 8, so the
    // remaining towers fire more often.
    if (Random(KeyStructuresLeft / 10 + 8) != 0)
      continue;
    const int32_t t = ChooseTowerTarget(slot);
    TowerTarget = t;
    if (t < 0 || t >= 256)
      continue;
    // The target's cell is stored before the request, which names only the structure's slot.
    s.TargetRow = Fighters[t].CellY;
    s.TargetCol = Fighters[t].CellX;
    s.ActionState = 2;
    SendBattleCommand(243, 3, slot);
  }
}

} // namespace zu
