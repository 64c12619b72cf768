/*
 * Finds walking routes on two kinds of map grid. Each finder works on a small window of cells that
 * the caller marks as free or blocked, and the search writes into that window, so it must be
 * prepared again before the next one. The square finder numbers cells in waves from the
 * destination and then follows the numbers down; the diamond finder runs A* over nodes chained
 * into one list. A found path is cut down to its turns, and PlanSquareWalk picks from them the
 * first point to walk to.
 */
#include "world/map/tzu_findpath.h"

#include <algorithm>
#include <cstdlib>

#include "base/errors.h"

namespace zu {

std::unique_ptr<Tzu_FindPath> zu_FindPath16, zu_ChildFindPath16, zu_FindPath20, zu_ChildFindPath20;
std::unique_ptr<Tzu_FindDiamondPath> zu_FindDiamondPath, zu_ChildFindDiamondPath;
std::unique_ptr<Tzu_FindPath> zu_NpcFindPath16, zu_NpcFindPath20;

namespace {

// The neighbour order of the wave search: N, W, S, E, NW, SW, SE, NE.
constexpr std::array<std::array<int32_t, 2>, 8> kWaveOrder = {
    {{0, -1}, {-1, 0}, {0, 1}, {1, 0}, {-1, -1}, {-1, 1}, {1, 1}, {1, -1}}};

} // namespace

uint8_t DirectionCodeOf(int32_t dx, int32_t dy) {
  const int32_t sx = (dx > 0) - (dx < 0), sy = (dy > 0) - (dy < 0);
  // Only the signs count: (5, -3) gives sx 1 and sy -1, so kCodes[2][0], code 7. Straight down and
  // a zero step share code 4.
  static constexpr uint8_t kCodes[3][3] = {{1, 2, 3}, {0, 4, 4}, {7, 6, 5}}; // [sx + 1][sy + 1]
  return kCodes[sx + 1][sy + 1];
}

// ---- the wave search -----------------------------------------------------------

void Tzu_FindPath::SetSize(int32_t columns, int32_t rows) {
  if (columns <= 0 || rows <= 0)
    throw ERangeError("path window size");
  columns_ = columns;
  rows_ = rows;
  grid_.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), 0);
  frontierA_.reserve(static_cast<size_t>(columns + rows) * 4);
  frontierB_.reserve(static_cast<size_t>(columns + rows) * 4);
}

void Tzu_FindPath::SetMaxPath(int32_t n) {
  if (n <= 0)
    throw ERangeError("path length");
  maxPath_ = n;
  PathCells.assign(static_cast<size_t>(n), {});
  Corners.assign(static_cast<size_t>(n), 0);
  PathLength = CornerCount = 0;
}

// Cells lie row after row. 0 is free, -1 is blocked, and FindPath leaves its wave numbers, 1 and
// up, in the cells it reached.
int16_t &Tzu_FindPath::Cell(int32_t col, int32_t row) {
  if (col < 0 || col >= columns_ || row < 0 || row >= rows_)
    throw ERangeError("path cell outside the window");
  return grid_[static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(col)];
}

void Tzu_FindPath::SetCell(int32_t col, int32_t row, int16_t value) { Cell(col, row) = value; }

int16_t Tzu_FindPath::GetCell(int32_t col, int32_t row) const {
  return const_cast<Tzu_FindPath *>(this)->Cell(col, row);
}

void Tzu_FindPath::AppendPath(int32_t col, int32_t row) {
  if (PathLength >= maxPath_)
    throw ERangeError("path longer than its list");
  PathCells[static_cast<size_t>(PathLength++)] = {col, row};
}

// Steps along the longer axis and adds the shorter length to error; when error reaches the longer
// length, the other axis steps too. From (0,0) to (4,2) the cells are (0,0), (1,0), (2,1), (3,1),
// (4,2). A blocked first cell leaves PathLength 0.
void Tzu_FindPath::StraightRun(int32_t fromCol, int32_t fromRow, int32_t toCol, int32_t toRow) {
  PathLength = 0;
  Cell(toCol, toRow); // both ends must lie in the window
  const int32_t dx = toCol - fromCol, dy = toRow - fromRow;
  const int32_t sx = (dx > 0) - (dx < 0), sy = (dy > 0) - (dy < 0);
  const bool xMajor = std::abs(dx) >= std::abs(dy);
  const int32_t major = xMajor ? std::abs(dx) : std::abs(dy), minor = xMajor ? std::abs(dy) : std::abs(dx);
  int32_t col = fromCol, row = fromRow, error = 0;
  for (int32_t k = 0; k <= major; ++k) {
    if (Cell(col, row) == -1)
      return;
    AppendPath(col, row);
    if (xMajor)
      col += sx;
    else
      row += sy;
    error += minor;
    if (major > 0 && error >= major) {
      error -= major;
      if (xMajor)
        row += sy;
      else
        col += sx;
    }
  }
}

// Searches from the destination so that falling numbers lead the walker forward. With the walker
// at (0,0) and the destination at (2,0) the cells get 3, 2, 1 and the path has three cells. A
// later search would take numbers left in the grid for obstacles, so the cells must be set anew
// first.
bool Tzu_FindPath::FindPath(int32_t fromCol, int32_t fromRow, int32_t toCol, int32_t toRow) {
  Cell(fromCol, fromRow);
  if (Cell(toCol, toRow) == -1) {
    PathLength = 0;
    return false;
  }
  const size_t capacity = static_cast<size_t>(columns_ + rows_) * 4;
  std::vector<TPathCell> *current = &frontierA_, *next = &frontierB_;
  current->clear();
  current->push_back({toCol, toRow});
  Cell(toCol, toRow) = 1;
  int32_t arrival = 0;
  if (fromCol == toCol && fromRow == toRow)
    arrival = 1;
  for (int32_t wave = 2; arrival == 0 && wave <= maxPath_; ++wave) {
    next->clear();
    for (auto it = current->rbegin(); it != current->rend() && arrival == 0; ++it)
      for (const auto &o : kWaveOrder) {
        const int32_t c = it->col + o[0], r = it->row + o[1];
        if (c < 0 || c >= columns_ || r < 0 || r >= rows_)
          continue;
        // The walker's own cell counts as reachable even when it is marked blocked; otherwise a
        // walker standing on such a cell would find no way off it.
        const bool walker = c == fromCol && r == fromRow;
        int16_t &v = Cell(c, r);
        if (v != 0 && !walker)
          continue;
        if (next->size() >= capacity)
          throw ERangeError("wave larger than its frontier list");
        v = static_cast<int16_t>(wave);
        next->push_back({c, r});
        if (walker) {
          arrival = wave;
          break;
        }
      }
    if (next->empty())
      break;
    std::swap(current, next);
  }
  if (arrival == 0) {
    PathLength = 0;
    return false;
  }
  if (arrival > maxPath_)
    throw ERangeError("path longer than its list");
  PathLength = 0;
  AppendPath(fromCol, fromRow);
  int32_t c = fromCol, r = fromRow;
  // A numbered cell was entered from a neighbour one lower, so there is a next cell at each step.
  // Among equal neighbours kWaveOrder prefers straight ones to diagonals.
  for (int32_t n = arrival - 1; n >= 1; --n) {
    for (const auto &o : kWaveOrder) {
      const int32_t nc = c + o[0], nr = r + o[1];
      if (nc < 0 || nc >= columns_ || nr < 0 || nr >= rows_ || Cell(nc, nr) != n)
        continue;
      c = nc;
      r = nr;
      AppendPath(c, r);
      break;
    }
  }
  return true;
}

// Path (0,0), (1,0), (2,0), (2,1) has step codes 6, 6, 4 and gives corners 0 and 2: the walker's
// own cell, then the cell where it turns. The last cell is not listed.
void Tzu_FindPath::BuildCorners() {
  CornerCount = 0;
  int32_t previous = -1;
  for (int32_t i = 1; i < PathLength; ++i) {
    const TPathCell &a = PathCells[static_cast<size_t>(i - 1)], &b = PathCells[static_cast<size_t>(i)];
    const int32_t code = DirectionCodeOf(b.col - a.col, b.row - a.row);
    if (previous < 0 || code != previous) {
      if (CornerCount >= maxPath_)
        throw ERangeError("more corners than the list holds");
      Corners[static_cast<size_t>(CornerCount++)] = static_cast<uint16_t>(i - 1);
    }
    previous = code;
  }
}

// ---- the diamond A* search ---------------------------------------------------

void Tzu_FindDiamondPath::SetSize(int32_t columns, int32_t rows) {
  // Nodes keep parents and list links as int8_t, with -1 for none, so indexes must stay within
  // 127.
  if (columns <= 0 || rows <= 0 || columns > 127 || rows > 127)
    throw ERangeError("diamond window size");
  columns_ = columns;
  rows_ = rows;
  nodes_.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), {});
}

void Tzu_FindDiamondPath::SetMaxPath(int32_t n) {
  maxCorners_ = n;
  Corners.assign(static_cast<size_t>(n), {});
  Waypoints.assign(static_cast<size_t>(n), {});
  CornerCount = WaypointCount = StepCount = 0;
}

Tzu_FindDiamondPath::TNode &Tzu_FindDiamondPath::Node(int32_t a, int32_t b) {
  if (a < 0 || a >= rows_ || b < 0 || b >= columns_)
    throw ERangeError("diamond node outside the window");
  return nodes_[static_cast<size_t>(a) * static_cast<size_t>(columns_) + static_cast<size_t>(b)];
}

// Must run before each search, since FindPath leaves closed nodes, parents and links behind. g and
// f can stay because they are written before they are read.
void Tzu_FindDiamondPath::Reset() {
  for (TNode &n : nodes_) {
    n.parentA = n.parentB = n.prevA = n.prevB = n.nextA = n.nextB = -1;
    n.open = 1;
  }
}

void Tzu_FindDiamondPath::SetBlocked(int32_t first, int32_t second, uint8_t value) {
  Node(first, second).blocked = value;
}

void Tzu_FindDiamondPath::Expand(int32_t a, int32_t b) {
  static constexpr std::array<std::array<int32_t, 2>, 8> kOrder = {
      {{-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}}};
  TNode &here = Node(a, b);
  for (const auto &o : kOrder) {
    const int32_t na = a + o[0], nb = b + o[1];
    if (na < 0 || na >= rows_ || nb < 0 || nb >= columns_)
      continue;
    TNode &n = Node(na, nb);
    if (n.blocked || !n.open)
      continue;
    // A diagonal step counts like a straight one, so the larger of the two distances is the fewest
    // steps left.
    const int32_t h = std::max(std::abs(goalA_ - na), std::abs(goalB_ - nb));
    const bool reached = n.parentA >= 0;
    int32_t cost = here.g + 10;
    // The first reach of a node costs 10 whatever the direction; a later one costs 11 if it turns,
    // and replaces the parent only when strictly cheaper.
    if (reached) {
      const bool straight = here.parentA >= 0 && a - here.parentA == o[0] && b - here.parentB == o[1];
      cost = here.g + (straight ? 10 : 11);
    }
    if (!reached) {
      n.g = static_cast<int16_t>(cost);
      n.f = static_cast<int16_t>(cost + 10 * h);
      n.parentA = static_cast<int8_t>(a);
      n.parentB = static_cast<int8_t>(b);
      n.prevA = static_cast<int8_t>(tailA_);
      n.prevB = static_cast<int8_t>(tailB_);
      Node(tailA_, tailB_).nextA = static_cast<int8_t>(na);
      Node(tailA_, tailB_).nextB = static_cast<int8_t>(nb);
      tailA_ = na;
      tailB_ = nb;
    } else if (n.g > cost) {
      n.g = static_cast<int16_t>(cost);
      n.f = static_cast<int16_t>(cost + 10 * h);
      n.parentA = static_cast<int8_t>(a);
      n.parentB = static_cast<int8_t>(b);
    }
  }
}

bool Tzu_FindDiamondPath::FindPath(int32_t sa, int32_t sb, int32_t ga, int32_t gb) {
  Node(sa, sb);
  Node(ga, gb);
  if (sa == ga && sb == gb) {
    StepCount = 0;
    return true;
  }
  startA_ = sa;
  startB_ = sb;
  goalA_ = ga;
  goalB_ = gb;
  TNode &start = Node(sa, sb);
  start.g = 0;
  start.f = static_cast<int16_t>(10 * std::max(std::abs(ga - sa), std::abs(gb - sb)));
  tailA_ = sa;
  tailB_ = sb;
  Expand(sa, sb);
  // The start must be closed before any other node is expanded: it has no parent, so a neighbour
  // would take it for a new node and append it to the list it heads.
  start.open = 0;
  for (;;) {
    int32_t bestA = -1, bestB = -1, bestF = 100000;
    for (int32_t a = start.nextA, b = start.nextB; a >= 0;) {
      const TNode &n = Node(a, b);
      // Closed nodes stay in the list and are skipped here. The strict comparison gives ties to
      // the node reached first.
      if (n.open && n.f < bestF) {
        bestF = n.f;
        bestA = a;
        bestB = b;
      }
      const int32_t na = n.nextA, nb = n.nextB;
      a = na;
      b = nb;
    }
    // No open node is left; a blocked goal ends here too, as Expand never enters it.
    if (bestA < 0)
      return false;
    if (bestA == ga && bestB == gb) {
      BuildCorners();
      return true;
    }
    Expand(bestA, bestB);
    Node(bestA, bestB).open = 0;
  }
}

// Follows the parents back from the goal and keeps the far end of each straight segment. For the
// chain (0,0), (1,1), (2,2), (2,3) StepCount is 3 and Corners holds (2,3), then (2,2).
void Tzu_FindDiamondPath::BuildCorners() {
  StepCount = CornerCount = 0;
  int32_t previous = -1;
  int32_t a = goalA_, b = goalB_;
  while (!(a == startA_ && b == startB_)) {
    const TNode &n = Node(a, b);
    if (n.parentA < 0)
      break;
    ++StepCount;
    const int32_t code = DirectionCodeOf(a - n.parentA, b - n.parentB);
    if (previous < 0 || code != previous) {
      if (CornerCount >= maxCorners_)
        throw ERangeError("more diamond corners than the list holds");
      Corners[static_cast<size_t>(CornerCount++)] = {a, b};
    }
    previous = code;
    a = n.parentA;
    b = n.parentB;
  }
}

// ---- helpers -----------------------------------------------------------------

void PointAlongLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t i, int32_t stepX, int32_t stepY, int32_t &x,
                    int32_t &y) {
  // The axis with the larger step is walked and the other interpolated. From (0,0) to (30,10) with
  // stepX 6 and stepY 0, i = 2 gives x 12 and y 10 * 12 / 30 = 4; dividing first would lose the
  // slope.
  if (std::abs(stepX) < std::abs(stepY)) {
    const int32_t offset = i * stepY;
    x = y2 == y1 ? x1 : x1 + (x2 - x1) * offset / (y2 - y1);
    y = y1 + offset;
  } else {
    const int32_t offset = i * stepX;
    x = x1 + offset;
    y = x2 == x1 ? y1 : y1 + (y2 - y1) * offset / (x2 - x1);
  }
}

TPathCell GridCellOfIndex(int32_t n, int32_t columns) {
  if (n < 1)
    throw EIntOverflow("slot number below 1");
  if (columns <= 0)
    throw ERangeError("no columns");
  return {(n - 1) % columns, (n - 1) / columns};
}

TSquareWalkStart PlanSquareWalk(Tzu_FindPath &f, int32_t cell, int32_t wc, int32_t wr, int32_t oc, int32_t orow,
                                int32_t tc, int32_t tr, int32_t x, int32_t y) {
  const auto centre = [&](const TPathCell &c) {
    return TSquareWalkStart{TSquareWalkStart::Corner, (wc + c.col) * cell + cell / 2, (wr + c.row) * cell + cell / 2};
  };
  const TSquareWalkStart straight{TSquareWalkStart::Straight, x, y};
  f.StraightRun(oc - wc, orow - wr, tc - wc, tr - wr);
  // Copied now because FindPath below resets PathLength when it fails and overwrites PathCells
  // when it succeeds.
  const int32_t runLength = f.PathLength;
  const TPathCell runEnd = runLength > 0 ? f.PathCells[static_cast<size_t>(runLength - 1)] : TPathCell{};
  if (runLength >= 2 && runEnd == TPathCell{tc - wc, tr - wr})
    return straight;
  // A target that cannot be reached is walked toward as far as the straight
  // run goes.
  if (f.GetCell(tc - wc, tr - wr) == -1 || !f.FindPath(oc - wc, orow - wr, tc - wc, tr - wr)) {
    if (runLength < 2)
      return {};
    TSquareWalkStart start = centre(runEnd);
    start.kind = TSquareWalkStart::Straight;
    return start;
  }
  f.BuildCorners();
  // One segment although StraightRun fell short: for instance when the walker's own cell is
  // blocked, which stops the run but not FindPath.
  if (f.CornerCount == 1)
    return straight;
  return centre(f.PathCells[f.Corners[1]]);
}

Tzu_FindPath &ViewFinder(std::unique_ptr<Tzu_FindPath> &slot, int32_t cell) {
  if (!slot) {
    slot = std::make_unique<Tzu_FindPath>();
    // The size is settled at creation only; a later call with another cell returns the finder as
    // it is. The windows span 816 x 624 and 820 x 620 pixels.
    if (cell == 16) {
      slot->SetSize(51, 39);
      slot->SetMaxPath(360);
    } else {
      slot->SetSize(41, 31);
      slot->SetMaxPath(288);
    }
  }
  return *slot;
}

} // namespace zu
