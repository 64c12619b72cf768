// Things that stand on the field besides the fighters: the siege structures
// of the headquarters battles, the fort objects and the large fighters'
// bodies.
#include <algorithm>
#include <cstdlib>

#include "base/pascal_random.h"
#include "battle/engine/tro_fight.h"
#include "battle/protocol/battle_sender.h"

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

bool TRO_Fight::OnStructureField() const {
  return WarKind == 5 || WarKind == 11 || WarKind == 13 || WarKind == 15 ||
         (WarKind == 12 && BattleMap >= 9601 && BattleMap <= 9603);
}

bool TRO_Fight::StructureCovers(int32_t slot, int32_t row, int32_t col) const {
  if (slot < 0 || slot > 1500)
    return false;
  const SiegeStructureRecord &s = Structures[slot];
  return s.Present && s.Number != 0 && row >= s.AnchorRow - s.FootRows + 1 && row <= s.AnchorRow &&
         col >= s.AnchorCol - s.FootCols + 1 && col <= s.AnchorCol;
}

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
      bool hides = own.CellY >= ar - r && own.CellY <= ar && own.CellX >= ac - c && own.CellX <= ac;
      if (!hides && IsGridCell(ar, ac)) {
        const BattleCell &cell = Cell(ar, ac);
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
  if (OnStructureField()) {
    const int32_t count = std::clamp(StructureCount, 0, 1501);
    for (int32_t slot = 0; slot < count; ++slot)
      Structures[slot].UnderPointer = StructureCovers(slot, MouseCellY, MouseCellX) ? 1 : 0;
  }
  if (WarKind == 8) {
    const int32_t count = std::clamp(FortObjectCount, 0, 256);
    for (int32_t slot = 0; slot < count; ++slot) {
      FortObjectRecord &o = FortObjects[slot];
      if (o.Present)
        o.UnderPointer = FortObjectCovers(slot, MouseCellY, MouseCellX) ? 1 : 0;
    }
  }
}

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
    s.ActionState = 2;
    SendBattleCommand(241, 3, slot);
  }
}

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
    const int32_t d = std::abs(fy - e.CellY) + std::abs(fx - e.CellX);
    if (d > reach || (candidate != -1 && d >= best))
      continue;
    candidate = i;
    best = d;
    if (Random(3) == 0)
      return i;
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

void TRO_Fight::RunTowerShots() {
  if (!ClientAi || (WarKind != 5 && WarKind != 15))
    return;
  const int32_t count = std::clamp(StructureCount, 0, 1501);
  for (int32_t slot = 0; slot < count; ++slot) {
    SiegeStructureRecord &s = Structures[slot];
    if (!IsKeyStructureKind(s.Kind) || s.ActionState != 0)
      continue;
    if (Random(KeyStructuresLeft / 10 + 8) != 0)
      continue;
    const int32_t t = ChooseTowerTarget(slot);
    TowerTarget = t;
    if (t < 0 || t >= 256)
      continue;
    s.TargetRow = Fighters[t].CellY;
    s.TargetCol = Fighters[t].CellX;
    s.ActionState = 2;
    SendBattleCommand(243, 3, slot);
  }
}

} // namespace zu
