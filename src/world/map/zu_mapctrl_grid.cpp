// The map view's walk grid and free-cell searches, and the reachability
// tests of the diamond-grid scenes.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "world/map/tkdraw_grid.h"
#include "world/map/zu_diamondroute.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"
#include "world/zu_worldlinks.h"

namespace zu {

namespace {

// Finds free cells near a point and tests whether cells can be reached, for two kinds of map. On
// square-cell scenes BuildGrid fills a local grid whose origin is kept in GridOriginX and
// GridOriginY, and the ring search reports its hit through FoundCount and FoundCells.
// ReserveFreeCell works on the grid as it was last built, so a build must come first, and any new
// build wipes the reservations. The diamond-grid methods leave that grid alone: they ask the
// building layer and flood a small window of their own.
constexpr int32_t kSide = Tzu_MapCtrl::kGridSide;

bool Inside(int32_t x, int32_t y) { return x >= 0 && x < kSide && y >= 0 && y < kSide; }

// Cell size of a square-cell scene kind, 0 for the others.
int32_t CellSizeOf(int32_t kind) { return kind == 0 ? 16 : kind == 1 ? 20 : 0; }

// Any kind but 0 is read as the 20 pixel grid, so callers must first rule out kinds whose cell
// size is 0.
bool Blocked(int32_t kind, int32_t col, int32_t row) {
  return kind == 0 ? IsCellBlocked16(col, row) : IsCellBlocked20(col, row);
}

// The eight neighbours, in the order the searches take them.
constexpr std::array<std::array<int32_t, 2>, 8> kNeighbours = {
    {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}}};

} // namespace

// The given cell lands at local (50, 50), leaving 50 cells on each side. Cells are 0 when free and
// negative when taken, and the searches test only the sign or zero. Every call clears the grid
// first, including the -3 marks of ReserveFreeCell.
void Tzu_MapCtrl::BuildGrid(int32_t cellX, int32_t cellY, int32_t cell, bool skipOwn) {
  GridOriginX = cellX - 50;
  GridOriginY = cellY - 50;
  for (auto &column : grid_)
    column.fill(0);
  if (zu_ManManager) {
    const Tzu_Man *own = zu_ManManager->OwnMan;
    const uint16_t scene = own ? own->Scene : 0;
    for (int32_t i = 0; i < zu_ManManager->usedCount; ++i) {
      const Tzu_Man *m = zu_ManManager->GetMan(i);
      if (!m || m->Scene != scene || (skipOwn && m == own))
        continue;
      const int32_t lx = m->GetX() / cell - GridOriginX, ly = m->GetY() / cell - GridOriginY;
      // The sign is tested on the pixels because division rounds toward zero: x = -5 would
      // otherwise count as cell 0.
      if (m->GetX() >= 0 && m->GetY() >= 0 && Inside(lx, ly))
        grid_[static_cast<size_t>(lx)][static_cast<size_t>(ly)] = -2;
    }
  }
  const int32_t kind = WorldSceneKind();
  // Written after the characters, so a blocked cell stays -1 even with somebody standing on it.
  for (int32_t x = 0; x < kSide; ++x)
    for (int32_t y = 0; y < kSide; ++y)
      if (Blocked(kind, GridOriginX + x, GridOriginY + y))
        grid_[static_cast<size_t>(x)][static_cast<size_t>(y)] = -1;
}

// The own character is left out, so its cell counts as free unless it is blocked. On other scene
// kinds, or without an own character, the previous grid stays as it is.
void Tzu_MapCtrl::BuildWalkGridAroundOwn() {
  const int32_t cell = CellSizeOf(WorldSceneKind());
  if (cell == 0 || !zu_ManManager || !zu_ManManager->OwnMan)
    return;
  const Tzu_Man &own = *zu_ManManager->OwnMan;
  BuildGrid(own.GetX() / cell, own.GetY() / cell, cell, true);
}

// Walks the square ring in four runs of 2r cells, each leaving its last corner to another run, so
// all 8r cells are tested once. The first free one wins, in local coordinates; FoundCount stays 0
// when there is none or when r is outside 1..50.
void Tzu_MapCtrl::FindFreeCellOnRing(int32_t cx, int32_t cy, int32_t r) {
  FoundCount = 0;
  if (r < 1 || r > 50)
    return;
  const auto take = [&](int32_t x, int32_t y) {
    if (Inside(x, y) && grid_[static_cast<size_t>(x)][static_cast<size_t>(y)] >= 0) {
      FoundCount = 1;
      FoundCells[0] = {x, y};
      return true;
    }
    return false;
  };
  for (int32_t x = cx - r; x <= cx + r - 1; ++x)
    if (take(x, cy - r))
      return;
  for (int32_t y = cy - r + 1; y <= cy + r; ++y)
    if (take(cx - r, y))
      return;
  for (int32_t x = cx + r; x >= cx - r + 1; --x)
    if (take(x, cy + r))
      return;
  for (int32_t y = cy + r - 1; y >= cy - r; --y)
    if (take(cx + r, y))
      return;
}

// Needs a scene kind with a cell size, as it divides by it. Rings start at radius 1, so the
// point's own cell is not tried. On failure the point is unchanged.
bool Tzu_MapCtrl::SnapRings(uint16_t &x, uint16_t &y, int32_t maxRadius, bool reserve) {
  const int32_t cell = CellSizeOf(WorldSceneKind());
  const int32_t lx = x / cell - GridOriginX, ly = y / cell - GridOriginY;
  for (int32_t r = 1; r <= std::min(maxRadius, 50); ++r) {
    FindFreeCellOnRing(lx, ly, r);
    if (FoundCount == 1) {
      const int32_t fx = FoundCells[0][0], fy = FoundCells[0][1];
      // The offset inside the cell is kept: with 16 pixel cells, x = 1605 is cell 100 plus 5, and
      // moving to cell 101 gives 1621.
      x = static_cast<uint16_t>((GridOriginX + fx) * cell + x % cell);
      y = static_cast<uint16_t>((GridOriginY + fy) * cell + y % cell);
      if (reserve)
        grid_[static_cast<size_t>(fx)][static_cast<size_t>(fy)] = -3;
      return true;
    }
  }
  return false;
}

// Builds a fresh grid with the own character marked, then moves the point to another cell even
// when its own is free. Scenes without square cells report success and leave the point alone.
bool Tzu_MapCtrl::SnapToFreeCell(uint16_t &x, uint16_t &y, int32_t maxRadius) {
  const int32_t cell = CellSizeOf(WorldSceneKind());
  if (cell == 0)
    return true;
  BuildGrid(x / cell, y / cell, cell, false);
  return SnapRings(x, y, maxRadius, false);
}

bool Tzu_MapCtrl::SnapToFreeCellNear(uint16_t &x, uint16_t &y, int32_t maxRadius) {
  return SnapToFreeCell(x, y, maxRadius);
}

// Does not rebuild the grid, so successive calls hand out different cells as long as free ones are
// found. A free own cell is taken without moving the point. The answer is true in every case; when
// the rings hold no free cell the point keeps its place.
bool Tzu_MapCtrl::ReserveFreeCell(uint16_t &x, uint16_t &y, int32_t maxRadius) {
  const int32_t cell = CellSizeOf(WorldSceneKind());
  if (cell == 0)
    return true;
  const int32_t lx = x / cell - GridOriginX, ly = y / cell - GridOriginY;
  if (Inside(lx, ly) && grid_[static_cast<size_t>(lx)][static_cast<size_t>(ly)] == 0) {
    grid_[static_cast<size_t>(lx)][static_cast<size_t>(ly)] = -3;
    return true;
  }
  SnapRings(x, y, maxRadius, true);
  return true;
}

void Tzu_MapCtrl::MoveOffBlockedCell(int32_t &x, int32_t &y) {
  if (WorldSceneKind() != 0)
    return;
  const int32_t cx = x / 16, cy = y / 16;
  if (!IsCellBlocked16(cx, cy))
    return;
  // Ordered from near to far: sides, diagonals, then cells two and three away. If cell (10, 10) is
  // blocked and (11, 10) is free, the point goes to that cell's centre, (184, 168). With all 28
  // blocked it stays.
  static constexpr std::array<std::array<int32_t, 2>, 28> kOffsets = {
      {{1, 0},  {0, -1}, {-1, 0}, {0, 1},   {1, 1},  {1, -1},  {-1, 1},  {-1, -1}, {2, 0},  {0, -2},
       {-2, 0}, {0, 2},  {2, 1},  {2, -1},  {1, -2}, {-1, -2}, {-2, -1}, {-2, 1},  {-1, 2}, {1, 2},
       {2, 2},  {2, -2}, {-2, 2}, {-2, -2}, {3, 0},  {0, -3},  {-3, 0},  {0, 3}}};
  for (const auto &o : kOffsets)
    if (!IsCellBlocked16(cx + o[0], cy + o[1])) {
      x = (cx + o[0]) * 16 + 8;
      y = (cy + o[1]) * 16 + 8;
      return;
    }
}

// ---- diamond grids ---------------------------------------------------------

namespace {

// The walk grid of a building layer as the reachability tests see it.
class TWalkGridLayer final : public TDiamondLayer {
public:
  const TKDrawWalkGrid *grid = nullptr;
  void PixelToCell(int32_t x, int32_t y, int32_t &cellX, int32_t &cellY) const override {
    grid->MapPointToCell(x, y, cellX, cellY);
  }
  void CellToPixel(int32_t cellX, int32_t cellY, int32_t &x, int32_t &y) const override {
    grid->CellToMapPoint(cellX, cellY, x, y);
  }
  bool IsCellBlocked(int32_t cellX, int32_t cellY) const override { return grid->IsGridCellBlocked(cellX, cellY); }
};

} // namespace

const TDiamondLayer *Tzu_MapCtrl::Layer() const {
  if (DiamondLayer)
    return DiamondLayer;
  // The home furniture layer on kind 8, the headquarters layer elsewhere.
  const TKDrawWalkGrid *grid = SceneDiamondLayer();
  if (!grid)
    return nullptr;
  // One shared adapter serves all calls, and each call that gets this far points it at the current
  // grid. Use the result at once rather than storing it.
  static TWalkGridLayer view;
  view.grid = grid;
  return &view;
}

// Floods from the reference cell toward the cell of (x, y). If the flood touches that cell the
// point stays; otherwise it shifts toward the nearest cell reached. False means no layer, cells
// more than 5 apart on an axis, or a blocked reference cell.
bool Tzu_MapCtrl::FindNearReachableDiamond(int32_t &x, int32_t &y, int32_t refX, int32_t refY) {
  const TDiamondLayer *layer = Layer();
  if (!layer)
    return false;
  int32_t tx = 0, ty = 0, rx = 0, ry = 0;
  layer->PixelToCell(x, y, tx, ty);
  layer->PixelToCell(refX, refY, rx, ry);
  if (tx == rx && ty == ry)
    return true;
  if (std::abs(tx - rx) > 5 || std::abs(ty - ry) > 5)
    return false;
  enum : uint8_t { kFree, kGoal, kReached, kBlocked };
  std::array<std::array<uint8_t, 6>, 6> w{};
  // The window starts at the smaller coordinates, and a distance of at most 5 keeps both cells
  // inside its 6 x 6.
  const int32_t ox = std::min(tx, rx), oy = std::min(ty, ry);
  w[static_cast<size_t>(tx - ox)][static_cast<size_t>(ty - oy)] = kGoal;
  w[static_cast<size_t>(rx - ox)][static_cast<size_t>(ry - oy)] = kReached;
  // Blocked marks go on last and replace the goal or start mark. A blocked goal can then never be
  // touched, and a blocked start leaves the frontier empty.
  for (int32_t i = 0; i < 6; ++i)
    for (int32_t j = 0; j < 6; ++j)
      if (layer->IsCellBlocked(ox + i, oy + j))
        w[static_cast<size_t>(i)][static_cast<size_t>(j)] = kBlocked;
  std::vector<std::array<int32_t, 2>> frontier;
  if (w[static_cast<size_t>(rx - ox)][static_cast<size_t>(ry - oy)] == kReached)
    frontier.push_back({rx - ox, ry - oy});
  for (int32_t step = 0; step < 6 && !frontier.empty(); ++step) {
    std::vector<std::array<int32_t, 2>> next;
    bool touched = false;
    for (const auto &c : frontier)
      for (const auto &n : kNeighbours) {
        const int32_t i = c[0] + n[0], j = c[1] + n[1];
        if (i < 0 || i >= 6 || j < 0 || j >= 6)
          continue;
        uint8_t &m = w[static_cast<size_t>(i)][static_cast<size_t>(j)];
        if (m == kFree) {
          m = kReached;
          // Cells beyond the twentieth are still marked reached, and so can be chosen below, but
          // the flood does not go on from them.
          if (next.size() < 20)
            next.push_back({i, j});
        } else if (m == kGoal) {
          touched = true;
        }
      }
    if (touched)
      return true;
    frontier = std::move(next);
  }
  int32_t best = -1, bi = 0, bj = 0;
  for (int32_t i = 0; i < 6; ++i)
    for (int32_t j = 0; j < 6; ++j)
      if (w[static_cast<size_t>(i)][static_cast<size_t>(j)] == kReached) {
        const int32_t d = std::abs(ox + i - tx) + std::abs(oy + j - ty);
        // The strict comparison keeps the first of equally near cells in scan order.
        if (best < 0 || d < best) {
          best = d;
          bi = ox + i - tx;
          bj = oy + j - ty;
        }
      }
  if (best < 0)
    return false;
  // bi and bj are signed cell differences from the target: bi = 1, bj = 2 shifts the point by (80,
  // -16).
  x += 48 * bi + 16 * bj;
  y += -48 * bi + 16 * bj;
  return true;
}

// Takes cells, not pixels. Two floods grow in turn from both ends, and a cell marked by the other
// side proves a path. Equal cells count as reachable before the layer is even looked at.
bool Tzu_MapCtrl::IsReachableDiamond(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const TDiamondLayer *layer = Layer();
  if (x1 == x2 && y1 == y2)
    return true;
  if (!layer || layer->IsCellBlocked(x1, y1) || layer->IsCellBlocked(x2, y2))
    return false;
  const int32_t dx = std::abs(x1 - x2), dy = std::abs(y1 - y2);
  if (dx > 27 || dy > 27)
    return false;
  enum : uint8_t { kFree, kA, kB, kBlocked };
  std::array<std::array<uint8_t, 28>, 28> w{};
  // Centres the pair in the window: columns 10 and 20 give origin 1 and local columns 9 and 19. A
  // route that would leave the 28 x 28 window is not found.
  const int32_t ox = std::min(x1, x2) - (28 - dx) / 2, oy = std::min(y1, y2) - (28 - dy) / 2;
  for (int32_t i = 0; i < 28; ++i)
    for (int32_t j = 0; j < 28; ++j)
      if (layer->IsCellBlocked(ox + i, oy + j))
        w[static_cast<size_t>(i)][static_cast<size_t>(j)] = kBlocked;
  w[static_cast<size_t>(x1 - ox)][static_cast<size_t>(y1 - oy)] = kA;
  w[static_cast<size_t>(x2 - ox)][static_cast<size_t>(y2 - oy)] = kB;
  std::array<std::vector<std::array<int32_t, 2>>, 2> frontier = {
      std::vector<std::array<int32_t, 2>>{{x1 - ox, y1 - oy}}, std::vector<std::array<int32_t, 2>>{{x2 - ox, y2 - oy}}};
  for (int32_t side = 0;; side = 1 - side) {
    const uint8_t mine = side == 0 ? kA : kB, other = side == 0 ? kB : kA;
    std::vector<std::array<int32_t, 2>> next;
    for (const auto &c : frontier[static_cast<size_t>(side)])
      for (const auto &n : kNeighbours) {
        // Diagonal neighbours are taken without looking at the two cells beside them, so a path
        // may slip between blocked cells that touch at a corner.
        const int32_t i = c[0] + n[0], j = c[1] + n[1];
        if (i < 0 || i >= 28 || j < 0 || j >= 28)
          continue;
        uint8_t &m = w[static_cast<size_t>(i)][static_cast<size_t>(j)];
        if (m == other)
          return true;
        if (m == kFree) {
          m = mine;
          if (next.size() < 201)
            next.push_back({i, j});
        }
      }
    // A side that marks nothing new is enclosed, so no path is left. Otherwise each pass marks at
    // least one more cell, which ends the loop.
    if (next.empty())
      return false;
    frontier[static_cast<size_t>(side)] = std::move(next);
  }
}

void Tzu_MapCtrl::MoveOffBlockedDiamondCell(int32_t &x, int32_t &y) {
  const TDiamondLayer *layer = Layer();
  if (!layer)
    return;
  int32_t cx = 0, cy = 0;
  layer->PixelToCell(x, y, cx, cy);
  if (!layer->IsCellBlocked(cx, cy))
    return;
  // The four side neighbours come before the corners, and only the first free one is considered.
  static constexpr std::array<std::array<int32_t, 2>, 8> kOrder = {
      {{0, 1}, {-1, 0}, {0, -1}, {1, 0}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}}};
  for (const auto &o : kOrder)
    if (!layer->IsCellBlocked(cx + o[0], cy + o[1])) {
      // The first free neighbour takes the point when it lies near (within
      // two diamond cells' width); a far one would move the character
      // visibly, so the point stays then.
      int32_t px = 0, py = 0;
      layer->CellToPixel(cx + o[0], cy + o[1], px, py);
      // A shift of 48 in both x and y sums to 96 and is still accepted.
      if (std::abs(px - x) + std::abs(py - y) <= 96) {
        x = px;
        y = py;
      }
      return;
    }
}

} // namespace zu
