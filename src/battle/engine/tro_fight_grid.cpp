// The battle grid: ground and cell records, camp presence, the view over the
// field, facing, the shared random numbers, the cell markers, the fall marks,
// falling fighters and the per-fighter target flags.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/errors.h"
#include "base/pascal_random.h"
#include "battle/engine/tro_fight.h"
#include "battle/tro.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

bool IsSiegeKind(uint8_t warKind) { return warKind == 5 || warKind == 11 || warKind == 13 || warKind == 15; }

bool IsHqMap(int32_t map) { return map >= 9601 && map <= 9603; }

void ThrowCell(int32_t row, int32_t col) {
  throw ERangeError("battle cell (" + std::to_string(row) + ", " + std::to_string(col) + ") outside the grid");
}

// A fighter of either side that falls stops its action where it stands.
void StopFallen(Human &h) {
  // Life may have dropped below zero and is brought back to exactly 0. Clearing Action and
  // ActionPhase together keeps StepFighterAnimation from finishing an action of a fallen fighter.
  h.Life = 0;
  h.Fallen = 1;
  h.Action = 0;
  h.Gauge = 0;
  h.ActionCellX = h.ActionCellY = 0;
  h.HitFlag = h.HealFlag = 0;
  h.ActionPhase = 0;
}

} // namespace

GroundCell &TRO_Fight::Ground(int32_t row, int32_t col) {
  if (!IsGridCell(row, col))
    ThrowCell(row, col);
  return ground_.Row(static_cast<size_t>(row))[col];
}

const GroundCell &TRO_Fight::Ground(int32_t row, int32_t col) const {
  // The const form borrows the range check of the other one; nothing is written through it.
  return const_cast<TRO_Fight *>(this)->Ground(row, col);
}

BattleCell &TRO_Fight::CellAt(int32_t row, int32_t col) {
  // Cells have a border of one around the index range 0 to 249, so -1 and 250 are accepted. The
  // shift by one stores cell (-1, -1) at [0][0].
  if (row < -1 || col < -1 || row > 250 || col > 250)
    ThrowCell(row, col);
  return cells_.Row(static_cast<size_t>(row + 1))[col + 1];
}

BattleCell &TRO_Fight::Cell(int32_t row, int32_t col) {
  BattleCell &cell = CellAt(row, col);
  // Every access through a non-const object is noted, even one that only reads. The const form
  // leaves no note. A cell outside the range throws in CellAt before it can be noted.
  cellNotes_.Note(static_cast<size_t>(row + 1), static_cast<size_t>(col + 1));
  return cell;
}

const BattleCell &TRO_Fight::Cell(int32_t row, int32_t col) const {
  return const_cast<TRO_Fight *>(this)->CellAt(row, col);
}

uint16_t TRO_Fight::PresenceOf(int32_t row, int32_t col, uint8_t camp) const {
  if (!IsGridCell(row, col))
    ThrowCell(row, col);
  const auto &layer = presence_[camp];
  // A camp that never had a count has no layer, and that reads as 0 everywhere.
  return layer ? (*layer)[static_cast<size_t>(row) * kGridSide + static_cast<size_t>(col)] : 0;
}

void TRO_Fight::SetPresence(int32_t row, int32_t col, uint8_t camp, uint16_t value) {
  if (!IsGridCell(row, col))
    ThrowCell(row, col);
  auto &layer = presence_[camp];
  if (!layer) {
    // Writing 0 where no layer exists changes nothing, so the whole grid is not allocated for it.
    // A new layer starts filled with zeros.
    if (value == 0)
      return;
    layer = std::make_unique<std::vector<uint16_t>>(static_cast<size_t>(kGridSide) * kGridSide);
  }
  (*layer)[static_cast<size_t>(row) * kGridSide + static_cast<size_t>(col)] = value;
}

uint8_t TRO_Fight::SharedRandom(uint8_t index, uint8_t modulus) const {
  if (modulus == 0)
    throw ERangeError("shared random number modulo 0");
  // The second addition keeps the index positive for a negative seed: index 5 with Seed -10 gives
  // -5, then 251.
  const int32_t k = static_cast<int32_t>((int64_t{index} + Seed) % 256 + 256) % 256;
  // Only the diagonal of the 256 by 256 table is read, so the same index, seed and table give the
  // same number on each call. Without RO the result is 0.
  const uint8_t value = RO ? RO->RandomTable[static_cast<size_t>(k) * 256 + static_cast<size_t>(k)] : 0;
  return static_cast<uint8_t>(value % modulus);
}

int32_t TRO_Fight::CellDistance(int32_t row1, int32_t col1, int32_t row2, int32_t col2) {
  // Steps are counted along rows and columns with no diagonals: from (3, 4) to (5, 9) it is 5 + 2
  // = 7.
  return std::abs(col1 - col2) + std::abs(row1 - row2);
}

// Gives the direction from p to q in eight steps: 0 is toward larger y, 2 toward larger x, 4
// toward smaller y, 6 toward smaller x, and the odd numbers are the diagonals between them.
uint8_t TRO_Fight::DirectionBetween(int32_t px, int32_t py, int32_t qx, int32_t qy, uint8_t facing) {
  const int32_t dx = qx - px;
  const int32_t dy = qy - py;
  // The small addend avoids a division by zero when dx is 0; the ratio then becomes very large and
  // the steep cases at the end decide.
  const double r = std::abs(dy) / (std::abs(dx) + 0.001);
  // A slope between 0.25 and 2 is diagonal: dx = 40 and dy = 20 give about 0.5 and so 1, while dx
  // = 100 and dy = 10 give 0.1 and so 2.
  if (r > 0.25 && r < 2) {
    if (dx > 0 && dy > 0)
      return 1;
    if (dx > 0 && dy < 0)
      return 3;
    if (dx < 0 && dy < 0)
      return 5;
    if (dx < 0 && dy > 0)
      return 7;
  }
  if (r <= 0.25) {
    if (dx > 0)
      return 2;
    if (dx < 0)
      return 6;
  }
  if (dy > 0)
    return 0;
  if (dy < 0)
    return 4;
  // Reached only when both points are the same, where there is no direction to work out.
  return facing;
}

// One presence change on one cell. Cells outside the grid (negative, or
// beyond its highest index) are skipped; in mode 0 so are start-area cells.
void TRO_Fight::PresenceAdd(uint8_t mode, int32_t row, int32_t col, uint8_t camp, int32_t amount) {
  if (row < 0 || col < 0 || row > GridMax || col > GridMax)
    return;
  if (mode == 0 && Ground(row, col).StartArea != 0)
    return;
  // The sum is made in 32 bits and stops at 65535, so a crowded cell cannot wrap round to a small
  // count.
  SetPresence(row, col, camp, static_cast<uint16_t>(std::min(PresenceOf(row, col, camp) + amount, 65535)));
}

void TRO_Fight::PresenceRemove(uint8_t mode, int32_t row, int32_t col, uint8_t camp, int32_t amount) {
  if (row < 0 || col < 0 || row > GridMax || col > GridMax)
    return;
  const GroundCell &g = Ground(row, col);
  // Unlike PresenceAdd this also leaves cells alone that are not walkable. The mode must be the
  // one used for adding, or start-area cells would end up with a different count.
  if (g.Walkable == 0 || (mode == 0 && g.StartArea != 0))
    return;
  // The count stops at 0, so removing more than was added cannot wrap to a large number.
  SetPresence(row, col, camp, static_cast<uint16_t>(std::max(PresenceOf(row, col, camp) - amount, 0)));
}

namespace {

// The cells a body of that shape covers with the full amount (the own cell
// always among them) and whether its four side neighbours get 1.
template <typename F> void ForBodyCells(uint8_t shape, int32_t r, int32_t c, F &&visit) {
  // The given cell is the corner with the highest row and column; the body extends toward lower
  // ones. block(3, 2) at (10, 20) covers rows 8 to 10 and columns 19 to 20.
  auto block = [&](int32_t rows, int32_t cols) {
    for (int32_t y = r - rows + 1; y <= r; ++y)
      for (int32_t x = c - cols + 1; x <= c; ++x)
        visit(y, x, 99);
  };
  switch (shape) {
  case 3:
    block(3, 3);
    break;
  case 4:
    block(2, 2);
    break;
  case 5:
    block(3, 2);
    break;
  default:
    // The neighbours' 1 adds up with those of other bodies in the same count. PresenceAdd and
    // PresenceRemove drop the neighbours that lie outside the grid.
    visit(r, c, 99);
    visit(r - 1, c, 1);
    visit(r, c - 1, 1);
    visit(r + 1, c, 1);
    visit(r, c + 1, 1);
    break;
  }
}

} // namespace

void TRO_Fight::AddCampPresence(uint8_t mode, int32_t row, int32_t col, uint8_t camp, uint8_t shape) {
  // Shape 5 is a block only in siege battles and on the HQ maps; elsewhere it becomes the plain
  // cross. RemoveCampPresence has to make the same choice, or it would take away cells that were
  // never added.
  if (shape == 5 && !IsSiegeKind(WarKind) && !IsHqMap(BattleMap))
    shape = 0;
  ForBodyCells(shape, row, col, [&](int32_t y, int32_t x, int32_t amount) { PresenceAdd(mode, y, x, camp, amount); });
}

void TRO_Fight::RemoveCampPresence(uint8_t mode, int32_t row, int32_t col, uint8_t camp, uint8_t shape) {
  if (shape == 5 && !IsSiegeKind(WarKind) && !IsHqMap(BattleMap))
    shape = 0;
  ForBodyCells(shape, row, col,
               [&](int32_t y, int32_t x, int32_t amount) { PresenceRemove(mode, y, x, camp, amount); });
}

void TRO_Fight::NoteCampNumber(uint8_t camp) { HighestCamp = std::max(HighestCamp, camp); }

bool TRO_Fight::UpdateCellVisibility(int32_t row, int32_t col) {
  BattleCell &cell = Cell(row, col);
  cell.Visible = 0;
  // The limits are wider than the screen, so a cell that is only partly in view at an edge still
  // counts as visible.
  if (cell.PixelX > 899 || cell.PixelX < -96 || cell.PixelY > 699 || cell.PixelY < -32)
    return false;
  cell.Visible = 1;
  return true;
}

bool IsNearScreen(int32_t x, int32_t y) { return x >= -200 && x < 1000 && y >= -200 && y < 800; }

// Works out how far the view must move to bring a field point to screen position (319, 209). It
// only stores the shift in ViewSub; StepView applies it and keeps it inside the map.
void TRO_Fight::CenterViewOn(int32_t x, int32_t y) {
  const bool watching = JoinMode == 6;
  if (IsSiegeKind(WarKind)) {
    if (watching) {
      // ViewX and ViewY are taken off the cell's screen position because they are added again at
      // the end.
      x = Cell(90, 60).PixelX - ViewX - 81;
      y = Cell(90, 60).PixelY - ViewY - 91;
      MouseX = 400;
      MouseY = 300;
    }
  } else {
    if (watching)
      for (int32_t i = 0; i < PlayerCount; ++i) {
        const Human &p = Players[i];
        if (p.Present && p.FighterId == WatchedFighterId) {
          x = StandX(p.CellY, p.CellX);
          y = StandY(p.CellY, p.CellX);
          MouseX = p.PosX;
          MouseY = p.PosY;
          break;
        }
      }
    for (int32_t j = 0; j < NpcCount; ++j) {
      const Human &n = Npcs[j];
      // The own companion takes precedence over the point passed in, also over a watched fighter
      // found above.
      if (n.Present && n.TypeId == 38179 && n.OwnerId == Players[0].FighterId) {
        x = n.PosX;
        y = n.PosY;
        break;
      }
    }
  }
  // For x = 1000 and ViewX = -500 the shift is 181. StepView subtracts it, ViewX becomes -681, and
  // the point appears at 1000 - 681 = 319.
  ViewSub.X = x - 319 + ViewX;
  ViewSub.Y = y - 209 + ViewY;
}

void TRO_Fight::StepView() {
  // In these two kinds the map may be pulled up to 200 pixels in from the left edge of the screen.
  const int32_t m = (WarKind == 4 || WarKind == 9) ? 200 : 0;
  // Talk mode blocks scrolling by flags and mouse, but the stored shifts below still apply, so the
  // script can centre the view on its speaker.
  if (!(RO && RO->TalkMode)) {
    // The scroll flags move 60 pixels a frame and switch off the mouse edges, which move 30. ViewX
    // and ViewY are offsets of the map, so scrolling left or up raises them.
    if (ScrollLeft || ScrollRight || ScrollUp || ScrollDown) {
      if (ScrollLeft && ViewX <= m)
        ViewX += 60;
      if (ScrollRight && ViewX + MapWidth > 799)
        ViewX -= 60;
      if (ScrollUp && ViewY < 1)
        ViewY += 60;
      if (ScrollDown && ViewY + MapHeight > 564)
        ViewY -= 60;
    } else {
      if (MouseX <= 1 && ViewX <= m)
        ViewX += 30;
      if (MouseX > 796 && ViewX + MapWidth > 799)
        ViewX -= 30;
      if (MouseY <= 1 && ViewY < 1)
        ViewY += 30;
      if (MouseY > 596 && ViewY + MapHeight > 564)
        ViewY -= 30;
    }
  }
  // A shift is applied only when the map has room on the side it moves toward. What goes too far
  // is cut back by the limits below.
  if ((ViewX + MapWidth > 799 && ViewAdd.X < 0) || (ViewX < 1 && ViewAdd.X > 0))
    ViewX += ViewAdd.X;
  if ((ViewY + MapHeight > 599 && ViewAdd.Y < 0) || (ViewY < 1 && ViewAdd.Y > 0))
    ViewY += ViewAdd.Y;
  if ((ViewX + MapWidth > 799 && ViewSub.X > 0) || (ViewX < 1 && ViewSub.X < 0))
    ViewX -= ViewSub.X;
  if ((ViewY + MapHeight > 599 && ViewSub.Y > 0) || (ViewY < 1 && ViewSub.Y < 0))
    ViewY -= ViewSub.Y;
  // For a map 2000 wide ViewX ends between -1200 and m, whatever the steps above added. The height
  // uses 565 as the lower limit of the field.
  ViewX = std::min(ViewX, m);
  ViewY = std::min(ViewY, 0);
  if (ViewX + MapWidth < 800)
    ViewX = 800 - MapWidth;
  if (ViewY + MapHeight < 565)
    ViewY = 565 - MapHeight;
  // The shifts are used for one frame only. Without this reset the view would go on sliding.
  ViewAdd = Shift{};
  ViewSub = Shift{};
  if (!Shaking)
    return;
  // The shake of -10 to 9 pixels comes after the limits, so it may show a little beyond the map
  // edge; the next frame's limits pull it back.
  ViewX += Random(20) - 10;
  ViewY += Random(20) - 10;
  MarkActionRange(0, 0);
  if (MouseCellY != LastHoverCellY || MouseCellX != LastHoverCellX) {
    const BattleCell &cell = Cell(MouseCellY, MouseCellX);
    HoverPointX = cell.BaseX + ViewX + 48;
    HoverPointY = cell.BaseY + ViewY + 16;
    switch (CurrentCommand.CurrentPath[0]) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 17:
    case 19:
    case 20:
    case 22:
    case 23:
    case 24:
    case 25:
    case 27:
      MarkActionRange(5, 0);
      break;
    default:
      break;
    }
    // The target flags read the cell marks, so they are refreshed after MarkActionRange has had
    // its turn with the new pointer cell.
    UpdateTargetFlags();
    MarkPointerStructures();
  }
}

int32_t TRO_Fight::FindCellMarker(int32_t table, int32_t col, int32_t row) const {
  if (!MarkerTables.inRange(table))
    return -1;
  const auto &entries = MarkerTables[table];
  // The first match is returned, so when a cell was entered twice the earlier entry is found.
  for (int32_t i = 0; i < kMarkers; ++i)
    if (entries[i].Column == col && entries[i].Row == row)
      return i;
  return -1;
}

void TRO_Fight::EditCellMarker(int32_t col, int32_t row, bool remove, uint16_t value, int32_t table) {
  if (!MarkerTables.inRange(table))
    return;
  auto &entries = MarkerTables[table];
  int32_t &count = MarkerCounts[table];
  if (!remove) {
    // A full table takes no more markers.
    if (count >= kMarkers)
      return;
    // No check is made for an existing marker on the cell. Adding it twice takes two places and
    // needs two removals.
    entries[count] = CellMarker{1, value, col, row};
    ++count;
    return;
  }
  const int32_t i = FindCellMarker(table, col, row);
  // Only used entries are removed: the unused ones are all zero and may
  // match a search for cell (0, 0).
  if (i < 0 || i >= count)
    return;
  // The last marker fills the gap, which keeps the used entries together at the front as the count
  // requires. Their order is not kept, so an index is not valid after a removal.
  entries[i] = entries[count - 1];
  entries[count - 1] = CellMarker{};
  --count;
}

void TRO_Fight::AddFallMark(uint8_t side, int32_t index) {
  const Human &h = side == 1 ? Players[index] : Npcs[index];
  if (!h.Fallen)
    return;
  FallMarks[FallMarkPos] =
      FallMark{h.CellX, h.CellY, h.ShapeDigit, static_cast<uint8_t>((h.CellX + h.CellY + h.Facing) % 256)};
  // The position runs from 0 to 30 and then starts over, so the 32nd mark overwrites the oldest.
  FallMarkPos = FallMarkPos >= 30 ? 0 : static_cast<uint8_t>(FallMarkPos + 1);
}

// Turns a fighter whose life has run out into a fallen one and raises the flags that make the next
// logic step react. Repeated calls are harmless to the counts, because a fighter already fallen
// returns early.
void TRO_Fight::MarkFighterDown(int32_t index, uint8_t side) {
  if (side == 1) {
    Human &h = Players[index];
    if (!h.Present || h.Life >= 1 || h.Fallen)
      return;
    if (h.FormationArt != 0) {
      // The formation is dissolved while the fighter still counts as standing, before StopFallen
      // clears its state.
      DissolveFormation(index);
      if (h.Camp == Players[0].Camp)
        CheckOwnFormationLayout();
    }
    StopFallen(h);
    h.TigerTally = 0;
    h.Kind28Flag = 0;
    h.EventCode = 0;
    h.EventAmount = 0;
    h.EventCycle = 0;
    h.EventCycleValue = 0;
    h.EventBlink = 0;
    h.EventBlinkValue = 0;
    h.HqRank = 0;
    if (index == 0) {
      CurrentCommand.CurrentPath[0] = 0;
      CurrentCommand.ChoiceStage = 0;
      CurrentCommand.Busy = 0;
    }
    // Mode 1 includes start-area cells, and shape 0 is the cross of a single fighter.
    RemoveCampPresence(1, h.CellY, h.CellX, h.Camp, 0);
    // The companion only loses its life here. Its own fall, with its presence and flags, needs a
    // separate call for side 2.
    if (h.CompanionIndex >= 0 && h.CompanionIndex < 250 && Npcs[h.CompanionIndex].TypeId == 38179)
      Npcs[h.CompanionIndex].Life = 0;
    SendStateNow = FieldChanged = CampsChanged = RosterChanged = 1;
    return;
  }
  Human &h = Npcs[index];
  if (!h.Present || h.Life >= 1 || h.Fallen)
    return;
  StopFallen(h);
  h.TargetIndex = -1;
  if (WarKind == 14 && BattleMap == 1736603)
    h.ShapeDigit = 2;
  if (WarKind == 29) {
    if (RO)
      --RO->LivingNpcCount;
    h.ShapeDigit = 2;
  }
  if (h.TypeId >= 50001 && h.TypeId <= 50005)
    Shaking = 0;
  h.Status.fill(0);
  // The NPC's Shape must still be the one its presence was added with, so that the same cells are
  // released.
  RemoveCampPresence(1, h.CellY, h.CellX, h.Camp, h.Shape);
  // The last ownerless NPC of another camp to fall is remembered, once the
  // own role has more than a beginner's combat experience.
  if (h.Camp != Players[0].Camp && h.OwnerId == 0 && zu_Role && zu_Role->GetCombatExp64() > 500) {
    AddNpc.LastFallenType = h.TypeId;
    AddNpc.Text = h.Name;
  }
  if (WarKind != 5 && WarKind != 7 && !IsSiegeKind(WarKind) &&
      ((h.TypeId >= 39035 && h.TypeId <= 39037) || h.TypeId == 42102) && h.OwnerId == Players[0].FighterId) {
    SetOwnBattleState(11);
    // The restart puts off the timed outcome check in LogicStep by a full 15 seconds.
    ReportClock.Restart();
  }
  SendStateNow = NpcArrived = CampsChanged = RosterChanged = 1;
}

void TRO_Fight::OnOpponentJoined(uint8_t camp) {
  // A joiner of the own camp changes nothing. One from another camp withdraws the state already
  // reached, as there is an opponent again.
  if (OwnBattleState == 0 || camp == Players[0].Camp)
    return;
  PrevBattleState = 0;
  SetOwnBattleState(0);
  ReportClock.Restart();
}

bool TRO_Fight::IsFriendlyCommand() const {
  const uint8_t command = CurrentCommand.CurrentPath[0];
  const uint8_t option = CurrentCommand.CurrentPath[1];
  return command == 6 || (command == 17 && option >= 1 && option <= 3);
}

bool TRO_Fight::IsValidTarget(uint8_t camp) const {
  const bool own = camp == Players[0].Camp;
  // Own camp and friendly command must agree: a friendly command takes only the own camp, and
  // another command takes only other camps.
  return own == IsFriendlyCommand();
}

// Sets for each living fighter whether the pointer is on it and whether the marked area hits it.
// In siege battles and on the HQ maps it also finds out whether some valid target stands on a
// skill mark.
void TRO_Fight::UpdateTargetFlags() {
  const uint8_t before = TargetInRange;
  TargetInRange = 0;
  const bool siege = IsSiegeKind(WarKind) || IsHqMap(BattleMap);
  for (int32_t i = 0; i < PlayerCount; ++i) {
    Human &h = Players[i];
    // The own fighter is passed over while it moves and keeps its flags from before.
    if (!h.Present || h.Fallen || (i == 0 && !h.Standing))
      continue;
    const BattleCell &cell = Cell(h.CellY, h.CellX);
    if (siege && i != 0 && !TargetInRange && cell.SkillMark && IsValidTarget(h.Camp))
      TargetInRange = 1;
    h.UnderCursor = (h.CellY == MouseCellY && h.CellX == MouseCellX) ? 1 : 0;
    h.InActionArea = (cell.AreaMark && IsValidTarget(h.Camp)) ? 1 : 0;
  }
  for (int32_t i = 0; i < NpcCount; ++i) {
    Human &h = Npcs[i];
    if (!h.Present || h.Fallen)
      continue;
    if (siege && !TargetInRange && Cell(h.CellY, h.CellX).SkillMark && IsValidTarget(h.Camp))
      TargetInRange = 1;
    // The bounds are inclusive, so BodyRows = 2 spans three rows: an NPC at row 10 has a box from
    // 8 to 10. IsLargeBodyCell then decides whether the cell belongs to the body.
    const bool inBox = MouseCellY >= h.CellY - h.BodyRows && MouseCellY <= h.CellY &&
                       MouseCellX >= h.CellX - h.BodyCols && MouseCellX <= h.CellX;
    if (inBox)
      h.UnderCursor = IsLargeBodyCell(i, MouseCellY, MouseCellX) ? 1 : 0;
    else
      h.UnderCursor =
          (IsInLargeFighterBox(i, MouseCellY, MouseCellX) && IsLargeBodyCell(i, MouseCellY, MouseCellX)) ? 1 : 0;
    // An area hit on the structure counts without asking IsValidTarget, so the camp makes no
    // difference in this case.
    if (IsSiegeKind(WarKind) && IsStructureAreaHit(h.OwnerIndex))
      h.InActionArea = 1;
    else
      h.InActionArea = (IsNpcBodyInArea(i) && IsValidTarget(h.Camp)) ? 1 : 0;
  }
  // The occluding structures are marked again only when the result has changed, not on every
  // refresh.
  if (IsSiegeKind(WarKind) && TargetInRange != before) {
    const uint8_t command = CurrentCommand.CurrentPath[0];
    if ((command >= 2 && command <= 6) || command == 27)
      MarkOccludingStructures();
  }
}

bool TRO_Fight::IsNpcBodyInArea(int32_t index) const {
  const Human &h = Npcs[index];
  for (int32_t k = 0; k <= h.BodyRows; ++k)
    for (int32_t l = 0; l <= h.BodyCols; ++l) {
      // This half covers the cells toward lower rows and columns and skips negative ones before
      // Cell is asked. The call below tests the cells on the opposite side. One marked cell is
      // enough.
      const int32_t r = h.CellY - k, c = h.CellX - l;
      if (r >= 0 && c >= 0 && Cell(r, c).AreaMark && IsLargeBodyCell(index, r, c))
        return true;
      if (IsLargeBodyCellInArea(index, h.CellY + k, h.CellX + l))
        return true;
    }
  return false;
}

bool TRO_Fight::HitCommandButton(int32_t command) const {
  const TableStructure &entry = Commands[command];
  // Command 26 is a bar of 302 by 26 pixels. The others are round with a radius of 24 around their
  // centre, so the corners of the button square do not react.
  if (command == 26)
    return MouseX > entry.ButtonX && MouseX < entry.ButtonX + 302 && MouseY > entry.ButtonY &&
           MouseY < entry.ButtonY + 26;
  const double dx = MouseX - (entry.ButtonX + 24);
  const double dy = MouseY - (entry.ButtonY + 24);
  return std::sqrt(dx * dx + dy * dy) < 24;
}

int32_t TRO_Fight::CommandButtonAt() const {
  // Disabled commands are passed over. Where two buttons overlap the lower number wins, and 0
  // means that none was hit.
  for (int32_t k = 1; k <= 34; ++k)
    if (Commands[k].Enabled && HitCommandButton(k))
      return k;
  return 0;
}

int32_t TRO_Fight::ArtListEntryAt() const {
  const uint8_t command = CurrentCommand.CurrentPath[0];
  if (command < 1 || command > 34)
    return 0;
  const TableStructure &entry = Commands[command];
  const int32_t x = entry.ButtonX + CurrentCommand.ListOffsetX;
  const int32_t y = entry.ButtonY + CurrentCommand.ListOffsetY;
  int32_t hit = 0;
  // Row i runs from y + 20 * (i - 1) + 15 to y + 20 * i + 15, both ends excluded. A pointer
  // exactly on the border, such as y + 35, hits neither row 1 nor row 2.
  for (int32_t i = 1; i <= std::min<int32_t>(entry.ArtCount, 16); ++i)
    if (MouseX > x + 15 && MouseX < x + 150 && MouseY > y + 20 * (i - 1) + 15 && MouseY < y + 20 * i + 15)
      hit = i;
  return hit;
}

void TRO_Fight::PlaceArtList() {
  CommandState &cs = CurrentCommand;
  const uint8_t command = cs.CurrentPath[0];
  if (command < 1 || command > 34)
    return;
  // The rows span x + 15 .. x + 150 and, from y + 15, 20 pixels each (see
  // ArtListEntryAt). They open left of the button, their first row level
  // with its top, or right of it when the button stands too near the left
  // edge; a long list near the foot of the field moves up, and a list taller
  // than the field starts at its top.
  constexpr int32_t kGap = 2;
  const TableStructure &entry = Commands[command];
  const int32_t rows = std::min<int32_t>(entry.ArtCount, 16);
  // On the left the offset is -152, so the rows end 2 pixels before the button. On the right the
  // 15 is taken off because the rows begin 15 pixels into the list.
  cs.ListOffsetX = entry.ButtonX - 150 - kGap >= 0 ? -150 - kGap : kCommandButtonSize + kGap - 15;
  int32_t top = entry.ButtonY;
  top = std::min(top, kCommandAreaBottom - 20 * rows);
  // This limit comes after the one for the foot of the field, so for a list that is too tall the
  // top edge wins and its first rows stay reachable.
  top = std::max(top, 0);
  cs.ListOffsetY = top - entry.ButtonY - 15;
}

bool TRO_Fight::IsAdjacentToOwn(int32_t row, int32_t col) const {
  const Human &own = Players[0];
  // The own cell counts too, so this is the 3 by 3 square around the fighter, less what lies at
  // negative rows or columns.
  return row >= 0 && col >= 0 && row >= own.CellY - 1 && row <= own.CellY + 1 && col >= own.CellX - 1 &&
         col <= own.CellX + 1;
}

} // namespace zu
