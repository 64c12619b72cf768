// Walking and leaping on the field: the move range and the reach of blows
// (cost layers around a fighter), the step paths traced back through the
// costs and walked leg by leg, the camp layout's cells, open cells and the
// terrain pieces of war kind 4.
#include <algorithm>
#include <cstdlib>

#include "battle/engine/tro_fight.h"
#include "battle/tro.h"

namespace zu {

namespace {

// Holds a cost sum within 16 bits. A sum past 65535 stays there instead of wrapping round to a
// small cost that would look cheap, and a negative one becomes 0.
uint16_t Saturate(int64_t v) { return static_cast<uint16_t>(std::clamp<int64_t>(v, 0, 65535)); }

} // namespace

// The bounds are tested before Ground is read, so callers may pass neighbours one step off the
// grid and simply get false.
bool TRO_Fight::IsPassable(int32_t row, int32_t col) const {
  return row >= 0 && col >= 0 && row <= GridMax && col <= GridMax && Ground(row, col).Walkable != 0;
}

// Adds the presence of the other camps to a cell's move cost. With 5 present in total and 2 of
// them of the given camp, 3 are foreign, and a cost of 1 becomes 4. The penalty is added to what
// the cell holds, so the caller must write a fresh MoveCost before each call.
void TRO_Fight::AddPresencePenalty(int32_t row, int32_t col, uint8_t camp) {
  int64_t total = 0;
  for (int32_t k = 0; k <= HighestCamp; ++k)
    total += PresenceOf(row, col, static_cast<uint8_t>(k));
  BattleCell &cell = Cell(row, col);
  cell.PresenceTotal = Saturate(total);
  const uint16_t foreign = Saturate(int64_t{cell.PresenceTotal} - PresenceOf(row, col, camp));
  cell.ForeignPresence = foreign;
  cell.MoveCost = Saturate(int64_t{cell.MoveCost} + foreign);
}

// Fills MoveCost around (y0, x0) ring by ring: distance 1 gets its own step cost, and later rings
// build on neighbours already marked. IsLineClear, BuildMovePath and FindOpenCell read the result,
// so the marking must be made for the right start before they run.
void TRO_Fight::MarkMoveRange(int32_t y0, int32_t x0, uint8_t camp, int32_t radius, uint8_t leap) {
  // A leap takes the own fighter's ArtMoveRange whoever is being marked. The radius passed in
  // counts only for walks in war kind 19; other walks use 13.
  const int32_t r = leap == 1 ? Players[0].ArtMoveRange : (WarKind == 19 ? radius : 13);
  if (IsGridCell(y0, x0))
    Cell(y0, x0).MoveCost = 1;
  const int32_t top = std::max(y0 - r, 0), bottom = std::min(y0 + r, int32_t{GridMax});
  const int32_t left = std::max(x0 - r, 0), right = std::min(x0 + r, int32_t{GridMax});
  for (int32_t y = top; y <= bottom; ++y)
    for (int32_t x = left; x <= right; ++x) {
      BattleCell &cell = Cell(y, x);
      // 99 stands for not reached. Only this square is reset, so cells outside it keep the costs
      // of an earlier marking.
      cell.MoveCost = 99;
      if (Ground(y, x).Walkable && CellDistance(y, x, y0, x0) == 1) {
        cell.MoveCost = leap == 1 ? 1 : Ground(y, x).StepCost;
        AddPresencePenalty(y, x, camp);
      }
    }
  auto inSquare = [&](int32_t y, int32_t x) { return y >= top && y <= bottom && x >= left && x <= right; };
  for (int32_t k = 2; k <= r; ++k)
    for (int32_t y = top; y <= bottom; ++y)
      for (int32_t x = left; x <= right; ++x) {
        if (!Ground(y, x).Walkable || CellDistance(y, x, y0, x0) != k)
          continue;
        BattleCell &cell = Cell(y, x);
        // From the first accepted neighbour on, held is that neighbour's cost, not the cell's own.
        // With a step cost of 2 and neighbours of 5 and then 3, the cell goes to 7 and then to 5,
        // before the presence penalty.
        int32_t held = cell.MoveCost;
        const int32_t around[4][2] = {{y - 1, x}, {y, x - 1}, {y, x + 1}, {y + 1, x}};
        for (const auto &n : around) {
          if (!inSquare(n[0], n[1]) || !Ground(n[0], n[1]).Walkable)
            continue;
          const int32_t b = Cell(n[0], n[1]).MoveCost;
          // While held is 99 even an unreached neighbour is accepted. A walk then gets 99 plus the
          // step cost and still reads as not reached, whereas a leap gets 1 whatever the neighbour
          // costs, so blocked ground in between does not stop it.
          if (b < held || held == 99) {
            held = b;
            cell.MoveCost = leap == 1 ? 1 : Saturate(int64_t{Ground(y, x).StepCost} + b);
            AddPresencePenalty(y, x, camp);
          }
        }
      }
}

// Moves in small pixel steps from the start cell to the target and probes the cells on the way. On
// a block it returns false with wy and wx at the cell probed just before, which BuildMovePath
// tries as a waypoint; 0, 0 means there is none.
bool TRO_Fight::IsLineClear(int32_t ty, int32_t tx, int32_t sy, int32_t sx, uint8_t side, int32_t &wy,
                            int32_t &wx) const {
  (void)side;
  wy = wx = 0;
  if (!IsGridCell(ty, tx) || !IsGridCell(sy, sx))
    return false;
  int32_t px = Cell(sy, sx).PixelX, py = Cell(sy, sx).PixelY;
  const int32_t tpx = Cell(ty, tx).PixelX, tpy = Cell(ty, tx).PixelY;
  int32_t lastY = 0, lastX = 0;
  for (int32_t rounds = 0; rounds <= 800; ++rounds) {
    const int32_t dx = std::abs(tpx - px), dy = std::abs(tpy - py);
    // The shorter axis gets the smaller step, so both arrive at about the same time. With dx 10
    // and dy 40, a is 40 / 11 = 3 and b is 0, which gives moves of 3 and 9 pixels.
    const int32_t a = dx < dy ? dy / (dx + 1) : 0;
    const int32_t b = dy < dx ? dx / (dy + 1) : 0;
    const int32_t stepX = 8 / (a + 1), stepY = 8 / (b + 1);
    if (px < tpx)
      px += stepX + 1;
    if (px > tpx)
      px -= stepX + 1;
    if (py < tpy)
      py += stepY + 1;
    if (py > tpy)
      py -= stepY + 1;
    for (int32_t d : {-8, 0, 8}) {
      wy = lastY;
      wx = lastX;
      int32_t row = 0, col = 0;
      TRO::PointToDiamondCell(px + 48 + d, py + 16 + d, ViewX, ViewY, MapWidth, MapHeight, row, col);
      lastY = row;
      lastX = col;
      // Start and target are not tested for cost, so a costly target does not block its own line.
      // Elsewhere a cost above 10 is enough, far below the 99 of an unreached cell, so heavy
      // ground or foreign presence also breaks the line.
      if ((row == ty && col == tx) || (row == sy && col == sx))
        continue;
      // A probe that leaves the grid counts as blocked.
      if (!IsGridCell(row, col) || row > GridMax || col > GridMax || Cell(row, col).MoveCost > 10)
        return false;
    }
    // An axis closer than one step goes past the target and is put back by the opposite test, so
    // an exact match may not come. The tolerance of 10 is wider than the longest step of 9.
    if (std::abs(px - tpx) <= 10 && std::abs(py - tpy) <= 10)
      return true;
  }
  // Running out of rounds counts as a clear line.
  return true;
}

// Traces from the target down falling move costs to the start. Path[0] is the target, the entries
// after it are corners and the last one is the start, so AdvanceMovePath walks from PathStart down
// to 0. Mode 0 begins a new path; another mode appends at PathCount and is itself the first
// heading.
void TRO_Fight::BuildMovePath(uint8_t mode, int32_t ty, int32_t tx, int32_t sy, int32_t sx, uint8_t side,
                              int32_t index) {
  Human *h = side == 1 ? &Players[index] : side == 2 ? &Npcs[index] : nullptr;
  // The record written; another side traces the path without keeping it.
  Human scratch;
  Human &rec = h ? *h : scratch;
  auto set = [&](int32_t n, int32_t y, int32_t x) {
    rec.Path[n].Y = static_cast<uint8_t>(y);
    rec.Path[n].X = static_cast<uint8_t>(x);
  };
  int32_t length = rec.PathCount;
  int32_t heading = mode;
  int32_t y = ty, x = tx;
  bool lineClear = false;
  if (mode == 0) {
    length = 1;
    set(0, ty, tx);
    for (int32_t n = 1; n <= 5; ++n)
      set(n, 0, 0);
    int32_t wy = 0, wx = 0;
    lineClear = IsLineClear(ty, tx, sy, sx, side, wy, wx);
    // The straight line is blocked, so the costs are marked again from the last cell before the
    // block. If a neighbour of the target is reached from there, the path begins at that waypoint
    // instead of the fighter's cell.
    if (!lineClear && wy != 0 && wx != 0 && IsGridCell(wy, wx)) {
      MarkMoveRange(wy, wx, rec.Camp, rec.MoveRange, 0);
      const int32_t around[4][2] = {{ty, tx + 1}, {ty, std::max(tx - 1, 0)}, {ty + 1, tx}, {std::max(ty - 1, 0), tx}};
      bool reached = false;
      for (const auto &n : around)
        if (IsPassable(n[0], n[1]) && Cell(n[0], n[1]).MoveCost < 99)
          reached = true;
      if (reached) {
        sy = wy;
        sx = wx;
      } else {
        // The trial marking has overwritten the shared cell costs. They must be marked again from
        // the real start, or the trace below would follow costs that fall towards the waypoint.
        MarkMoveRange(sy, sx, rec.Camp, rec.MoveRange, 0);
      }
    }
  }
  while (true) {
    // Index 1 is the next column, 2 the previous, 3 the next row and 4 the previous. Entry 0 is a
    // filler, so a heading can be used as the index directly.
    const int32_t around[5][2] = {{0, 0}, {y, x + 1}, {y, std::max(x - 1, 0)}, {y + 1, x}, {std::max(y - 1, 0), x}};
    int32_t order[5] = {1, 2, 3, 4, 0};
    // The current heading is tried first, which keeps the path straight and saves corners. A
    // heading of 3 gives the order 3, 1, 2, 4.
    if (heading >= 1 && heading <= 4) {
      order[0] = heading;
      for (int32_t i = 1, k = 1; k <= 4; ++k)
        if (k != heading)
          order[i++] = k;
    } else {
      order[4] = 0;
    }
    // A code of 0 means no way on, 1 to 4 a step in that direction, and 5 to 8 that the start was
    // met in direction code - 4.
    int32_t code = 0, ny = y, nx = x;
    if (lineClear) {
      // A clear line needs no trace. Since 5 - 4 differs from heading 0, the target is stored
      // again as entry 1 and the start as entry 2, so PathStart is 2 and PathCount 3.
      code = 5;
      lineClear = false;
    } else {
      // The start is recognised by its position before costs are compared, so the trace can end
      // there whatever cost that cell holds.
      for (int32_t i = 0; i < 4 && code == 0; ++i) {
        const int32_t k = order[i];
        if (k == 0)
          break;
        if (around[k][0] == sy && around[k][1] == sx)
          code = 4 + k;
      }
      if (code == 0) {
        const uint16_t here = IsGridCell(y, x) ? Cell(y, x).MoveCost : 99;
        for (int32_t i = 0; i < 4 && code == 0; ++i) {
          const int32_t k = order[i];
          if (k == 0)
            break;
          const int32_t cy = around[k][0], cx = around[k][1];
          // Each step must go to a strictly lower cost, so the trace cannot run in a circle. The
          // first fitting neighbour in the order wins, not the cheapest.
          if (IsPassable(cy, cx) && Cell(cy, cx).MoveCost < here && Cell(cy, cx).MoveCost < 99) {
            code = k;
            ny = cy;
            nx = cx;
          }
        }
      }
    }
    // The first step of a new path sets the heading, so the target, already stored as entry 0, is
    // not stored again as a corner.
    if (mode == 0 && heading == 0 && code >= 1 && code <= 4)
      heading = code;
    if (code <= 4) {
      if (code != heading) {
        set(length, y, x);
        ++length;
      }
    } else {
      if (code - 4 != heading) {
        set(length, y, x);
        ++length;
      }
      set(length, sy, sx);
      rec.PathStart = static_cast<uint8_t>(length);
      ++length;
    }
    rec.PathCount = static_cast<uint8_t>(length);
    // A new path stops growing at 7 entries. A round begun with 6 can still store a corner and the
    // start, so index 7 is the highest used.
    if (code >= 1 && code <= 4 && length < 7) {
      heading = code;
      y = ny;
      x = nx;
      continue;
    }
    break;
  }
}

// Called repeatedly, it moves a fighter along its path: it sets the pixel goal of the current leg
// and steps PathStart down by one once the fighter is close to it.
void TRO_Fight::AdvanceMovePath(uint8_t side, int32_t index) {
  if (side != 1 && side != 2)
    return;
  Human &h = side == 1 ? Players[index] : Npcs[index];
  int32_t k = std::min<int32_t>(h.PathStart, 7);
  const Human::PathEntry &entry = h.Path[k];
  // An entry of 0, 0 counts as empty. Without a passable cell to head for, the fighter's own cell
  // becomes the goal.
  if ((entry.X == 0 && entry.Y == 0) || !IsPassable(entry.Y, entry.X)) {
    k = 0;
    h.Path[0].Y = h.CellY;
    h.Path[0].X = h.CellX;
  }
  const BattleCell &leg = Cell(h.Path[k].Y, h.Path[k].X);
  // The view offset is taken off anew on each call, so the goal follows a view that has moved in
  // the meantime.
  h.LegDestX = leg.PixelX - 81 - ViewX;
  h.LegDestY = leg.PixelY - 91 - ViewY;
  if (std::abs(h.PosX - h.LegDestX) > 10 || std::abs(h.PosY - h.LegDestY) > 10)
    return;
  if (k > 0) {
    const BattleCell &next = Cell(h.Path[k - 1].Y, h.Path[k - 1].X);
    h.Facing = DirectionBetween(next.PixelX, next.PixelY, leg.PixelX, leg.PixelY, h.Facing);
    h.PathStart = static_cast<uint8_t>(k - 1);
  }
}

// Builds costs in rings like MarkMoveRange, but into ReachCost, without presence penalties and
// with two diagonal neighbours. Cells that are not walkable are skipped and keep their earlier
// ReachCost.
void TRO_Fight::MarkReachCost(int32_t y0, int32_t x0, uint8_t camp, int32_t range, int32_t shape) {
  const int32_t r = shape == 3 ? 2 * range : range;
  if (IsGridCell(y0, x0))
    Cell(y0, x0).ReachCost = 1;
  const int32_t top = std::max(y0 - r, 0), bottom = std::min(y0 + r, int32_t{GridMax});
  const int32_t left = std::max(x0 - r, 0), right = std::min(x0 + r, int32_t{GridMax});
  const bool structures = WarKind == 5 || WarKind == 11 || WarKind == 13 || WarKind == 15;
  for (int32_t y = top; y <= bottom; ++y)
    for (int32_t x = left; x <= right; ++x) {
      if (!Ground(y, x).Walkable)
        continue;
      BattleCell &cell = Cell(y, x);
      cell.ReachCost = 99;
      if (CellDistance(y, x, y0, x0) == 1) {
        cell.ReachCost = Ground(y, x).StepCost;
        // 100 lies above the 99 of an unreached cell, which lets the ring pass below tell an own
        // structure from plain unreached ground.
        if (structures && IsOwnStructureAt(y, x, camp))
          cell.ReachCost = 100;
      }
    }
  auto candidate = [&](int32_t y, int32_t x) {
    return y >= top && y <= bottom && x >= left && x <= right && Ground(y, x).Walkable;
  };
  for (int32_t k = 2; k <= r; ++k)
    for (int32_t y = top; y <= bottom; ++y)
      for (int32_t x = left; x <= right; ++x) {
        if (!Ground(y, x).Walkable || CellDistance(y, x, y0, x0) != k)
          continue;
        BattleCell &cell = Cell(y, x);
        int32_t held = cell.ReachCost;
        const int32_t around[6][3] = {{y - 1, x - 1, 1}, {y - 1, x, 0}, {y, x - 1, 0},
                                      {y, x + 1, 0},     {y + 1, x, 0}, {y + 1, x + 1, 1}};
        for (const auto &n : around) {
          if (!candidate(n[0], n[1]))
            continue;
          const int32_t word = Cell(n[0], n[1]).ReachCost;
          if (n[2] == 0) {
            // On the diagonal through the start, a cell that took over more than 99 from the
            // diagonal cell before it accepts no side neighbour. A structure at 100 thus also
            // shuts the cells behind it on that line.
            if (held > 99 && y0 - y == x0 - x)
              continue;
            if (word < held || held == 99) {
              held = word;
              cell.ReachCost = Saturate(int64_t{Ground(y, x).StepCost} + word);
            }
          } else if (CellDistance(n[0], n[1], y0, x0) < k && n[0] != y0 && n[1] != x0) {
            // A nearer diagonal neighbour replaces the held cost without a comparison, unless it
            // lies in the start's row or column.
            held = word;
            cell.ReachCost = Saturate(int64_t{Ground(y, x).StepCost} + held);
          }
        }
      }
}

// Counts steps instead of summing step costs: ring 1 is 1, and a cell whose lowest neighbour is 3
// becomes 4. Taking over an unreached 99 gives 100, which still reads as unreached.
void TRO_Fight::MarkReachSteps(int32_t y0, int32_t x0, uint8_t camp, int32_t range, int32_t shape) {
  (void)camp;
  (void)shape;
  const int32_t r = range;
  if (IsGridCell(y0, x0))
    Cell(y0, x0).ReachCost = 1;
  const int32_t top = std::max(y0 - r, 0), bottom = std::min(y0 + r, int32_t{GridMax});
  const int32_t left = std::max(x0 - r, 0), right = std::min(x0 + r, int32_t{GridMax});
  for (int32_t y = top; y <= bottom; ++y)
    for (int32_t x = left; x <= right; ++x)
      if (Ground(y, x).Walkable)
        Cell(y, x).ReachCost = CellDistance(y, x, y0, x0) == 1 ? 1 : 99;
  for (int32_t k = 2; k <= r; ++k)
    for (int32_t y = top; y <= bottom; ++y)
      for (int32_t x = left; x <= right; ++x) {
        if (!Ground(y, x).Walkable || CellDistance(y, x, y0, x0) != k)
          continue;
        BattleCell &cell = Cell(y, x);
        int32_t held = cell.ReachCost;
        const int32_t around[4][2] = {{y - 1, x}, {y, x - 1}, {y, x + 1}, {y + 1, x}};
        for (const auto &n : around) {
          if (n[0] < top || n[0] > bottom || n[1] < left || n[1] > right || !Ground(n[0], n[1]).Walkable)
            continue;
          const int32_t b = Cell(n[0], n[1]).ReachCost;
          if (b < held || held == 99) {
            held = b;
            cell.ReachCost = Saturate(int64_t{b} + 1);
          }
        }
      }
}

// Looks for the cheapest cell in the NPC's move range whose neighbours are all reached, going by
// the MoveCost marked beforehand. Equal costs go to the later cell, and row and col stay 0 if none
// is found.
void TRO_Fight::FindOpenCell(int32_t index, int32_t &row, int32_t &col) const {
  const Human &h = Npcs[index];
  const int32_t m = h.MoveRange;
  row = col = 0;
  int32_t best = 99;
  for (int32_t y = std::max(h.CellY - m, 0); y <= std::min(h.CellY + m, int32_t{GridMax}); ++y)
    for (int32_t x = std::max(h.CellX - m, 0); x <= std::min(h.CellX + m, int32_t{GridMax}); ++x) {
      if (!Ground(y, x).Walkable || Cell(y, x).MoveCost > best)
        continue;
      bool open = true;
      for (int32_t dy = -1; dy <= 1 && open; ++dy)
        for (int32_t dx = -1; dx <= 1 && open; ++dx) {
          if (dy == 0 && dx == 0)
            continue;
          const int32_t ny = y + dy, nx = x + dx;
          // Neighbours before row or column 0 are passed over, so a cell on that edge can still be
          // open.
          if (ny < 0 || nx < 0)
            continue;
          // Cells beyond the grid lie outside every marking: not reached.
          if (ny > GridMax || nx > GridMax || Cell(ny, nx).MoveCost >= 99)
            open = false;
        }
      if (open) {
        row = y;
        col = x;
        best = Cell(y, x).MoveCost;
      }
    }
}

// Steps one cell in the facing, or one cell the opposite way if that ground is not walkable. From
// (10, 10), facing 2 tries (9, 11) and falls back to (11, 9), which is not tested itself.
void TRO_Fight::NeighbourInDirection(uint8_t facing, int32_t &row, int32_t &col) const {
  static constexpr int32_t kSteps[8][2] = {{1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}};
  if (facing > 7) {
    row = col = 0;
    return;
  }
  const int32_t dy = kSteps[facing][0], dx = kSteps[facing][1];
  auto clamp = [this](int32_t v) { return std::clamp(v, 0, int32_t{GridMax}); };
  const int32_t y = clamp(row + dy), x = clamp(col + dx);
  if (Ground(y, x).Walkable) {
    row = y;
    col = x;
    return;
  }
  row = clamp(row - dy);
  col = clamp(col - dx);
}

bool TRO_Fight::IsCellKindUsable(int32_t row, int32_t col) const {
  switch (WarKind) {
  case 1:
  case 3:
  case 6:
  case 7:
  case 8:
  case 10:
  case 12:
  case 14:
  case 17:
  case 18:
  case 19:
  case 20:
  case 21:
  case 22:
  case 23:
  case 24:
  case 25:
  case 26:
  case 27:
  case 29:
  case 31:
  case 32:
    return true;
  case 4:
  case 9:
    // Map rule 3 opens every cell in war kind 4 and none in war kind 9. Under the other rules only
    // two lines count, columns or rows depending on DisplaceMode.
    if (WarKind == 4 && MapRule == 3)
      return true;
    if (MapRule == 3)
      return false;
    if (DisplaceMode == 0)
      return col == 17 || col == 31;
    if (DisplaceMode == 1)
      return row == 17 || row == 31;
    return false;
  case 5:
  case 11:
  case 13:
  case 15:
    return row == 20 || row == 93;
  default:
    return false;
  }
}

// Besides the piece, this changes the ground's StepCost, which later markings read. A step of 99
// makes a cell unreached for a walk though it stays walkable, while a leap ignores step costs.
// Start areas are left alone.
void TRO_Fight::PlaceTerrainPiece(uint8_t kind, uint8_t variant, int32_t row, int32_t col) {
  if (kind == 0 || Ground(row, col).StartArea != 0)
    return;
  BattleCell &cell = Cell(row, col);
  cell.TerrainKind = kind;
  cell.TerrainVariant = variant;
  if (kind == 1)
    Ground(row, col).StepCost = 2;
  else if ((kind >= 2 && kind <= 7) || kind == 9)
    Ground(row, col).StepCost = 99;
}

void TRO_Fight::ScatterTerrainPieces() {
  if (MapRule == 3 || DisplaceMode > 1)
    return;
  for (int32_t y = 2; y <= GridMax; ++y)
    for (int32_t x = 2; x <= GridMax; ++x) {
      if (!Ground(y, x).Walkable)
        continue;
      // The layout is described once as across and along; DisplaceMode only decides which of them
      // is the column, turning the same band by a quarter.
      const int32_t across = DisplaceMode == 0 ? x : y, along = DisplaceMode == 0 ? y : x;
      if (across < 19 || across > 29 || !(along == 19 || along == 20 || along == 21 || along == 28))
        continue;
      // In row or column 28 only every fourth cell stays. In row 28, column 19 gives 47, which
      // leaves 3 and passes; column 20 gives 48 and is dropped.
      if ((y == 28 || x == 28) && (y + x) % 4 != 3)
        continue;
      auto shared = [this](int32_t index, uint8_t modulus) {
        return SharedRandom(static_cast<uint8_t>(index & 0xFF), modulus);
      };
      if (shared(3 * y + x, 6) != 0)
        continue;
      // Draws of 1 to 8 give kind 1, 9 to 11 kind 3, 12 and 13 kind 9, and the rest kind 2. The
      // last two kinds fit only certain lines; elsewhere the cell stays empty.
      const int32_t d = shared(2 * y + x, 20) + 1;
      if (d <= 8)
        PlaceTerrainPiece(1, shared(2 * y + x, 4), y, x);
      else if (d <= 11)
        PlaceTerrainPiece(3, shared(3 * y + x, 4), y, x);
      else if (d <= 13) {
        if (along == 20 || along == 21)
          PlaceTerrainPiece(9, shared(4 * y + x, 4), y, x);
      } else if (along == 19 || along == 20) {
        if (MapRule != 2 || (along == 20 && across % 2 == 0))
          PlaceTerrainPiece(2, shared(5 * y + x, 4), y, x);
      }
    }
}

bool TRO_Fight::IsOwnStructureAt(int32_t row, int32_t col, uint8_t camp) const {
  const int32_t count = std::clamp(StructureCount, 0, 1501);
  for (int32_t slot = 0; slot < count; ++slot) {
    const SiegeStructureRecord &s = Structures[slot];
    if (!s.Present || s.State == 2 || s.Camp != camp || (s.Kind >= 46001 && s.Kind <= 46999))
      continue;
    // The anchor is the footprint's highest row and column. An anchor at (20, 30) with 2 rows and
    // 3 columns covers rows 19 to 20 and columns 28 to 30.
    if (row >= s.AnchorRow - s.FootRows + 1 && row <= s.AnchorRow && col >= s.AnchorCol - s.FootCols + 1 &&
        col <= s.AnchorCol)
      return true;
  }
  return false;
}

// Marks the move costs first and then the action range for a walk (1) or a leap (18). Other
// commands leave the earlier markings in place.
void TRO_Fight::PrepareMoveOrLeap() {
  const Human &own = Players[0];
  const uint8_t command = CurrentCommand.CurrentPath[0];
  if (command == 1) {
    MarkMoveRange(own.CellY, own.CellX, own.Camp, own.MoveRange, 0);
    MarkActionRange(1, 0);
  } else if (command == 18) {
    MarkMoveRange(own.CellY, own.CellX, own.Camp, own.MoveRange, 1);
    MarkActionRange(8, 0);
  }
}

} // namespace zu
