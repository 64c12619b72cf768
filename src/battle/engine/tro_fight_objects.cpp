// Things that stand on the field besides the fighters: the siege structures
// of the headquarters battles, the fort objects and the large fighters'
// bodies.
#include <algorithm>

#include "battle/engine/tro_fight.h"

namespace zu {

namespace {

struct BodyBox {
  int32_t dy0, dy1, dx0, dx1, pose0, pose1;
};

bool InAnyBox(std::initializer_list<BodyBox> boxes, int32_t dy, int32_t dx, int32_t pose) {
  for (const BodyBox &b : boxes)
    if (dy >= b.dy0 && dy <= b.dy1 && dx >= b.dx0 && dx <= b.dx1 && pose >= b.pose0 && pose <= b.pose1)
      return true;
  return false;
}

constexpr int32_t kAnyPose = 255;

} // namespace

bool TRO_Fight::IsLargeBodyCell(int32_t index, int32_t row, int32_t col) const {
  const Human &h = Npcs[index];
  const int32_t dy = row - h.CellY, dx = col - h.CellX, p = h.Pose;
  switch (h.TypeId) {
  case 50001:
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

bool TRO_Fight::IsInLargeFighterBox(int32_t index, int32_t row, int32_t col) const {
  const Human &h = Npcs[index];
  if (h.TypeId != 50002 || (index != 0 && index != 3))
    return false;
  return row >= h.CellY && row <= h.CellY + h.BodyRows && col >= h.CellX && col <= h.CellX + h.BodyCols;
}

bool TRO_Fight::IsLargeBodyCellInArea(int32_t index, int32_t row, int32_t col) const {
  if (row < 0 || col < 0 || row > GridMax || col > GridMax)
    return false;
  return Cell(row, col).AreaMark && IsLargeBodyCell(index, row, col);
}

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

bool TRO_Fight::IsObjectOnCell(int32_t slot, int32_t row, int32_t col) const {
  if (slot < 0 || slot > 1500 || !IsPassable(row, col) || Ground(row, col).StepCost > 98)
    return false;
  const SiegeStructureRecord &s = Structures[slot];
  return s.AnchorRow == row && s.AnchorCol == col;
}

bool TRO_Fight::IsStructureAreaHit(int32_t slot) const {
  if (slot < 0 || slot > 1500)
    return false;
  const SiegeStructureRecord &s = Structures[slot];
  const bool guarded = (s.Kind >= 44003 && s.Kind <= 44999 && s.Kind != 44008) || (s.Kind >= 41391 && s.Kind <= 41399);
  return guarded && s.AreaHit;
}

void TRO_Fight::MarkOccludingStructures() {
  // TODO(TRO_Fight.MarkOccludingStructures): structures hiding marked cells
  // turn see-through.
}

void TRO_Fight::MarkPointerStructures() {
  // TODO(TRO_Fight.MarkPointerStructures): the structure and fort-object
  // pointer marks.
}

void TRO_Fight::RunTowerShots() {
  // TODO(TRO_Fight.RunTowerShots): towers shoot at enemies in reach.
}

void TRO_Fight::TriggerTraps(int32_t row, int32_t col, uint8_t camp) {
  // TODO(TRO_Fight.TriggerTraps): traps go off under an enemy.
  (void)row;
  (void)col;
  (void)camp;
}

} // namespace zu
