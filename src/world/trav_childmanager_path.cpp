// The own child's path walks: the same searches as the own character's click
// walk, with the children's own finders and the child as the walker.
#include <cstdlib>

#include "base/errors.h"
#include "features/trade/tdul_kdraw.h"
#include "features/trade/tvex_kdraw.h"
#include "world/trav_childmanager.h"
#include "world/tzu_findpath.h"
#include "world/zu_mapctrl.h"
#include "world/zu_worldlinks.h"

namespace zu {

namespace {

Tzu_FindPath &ChildFinder(int32_t cell) {
  return ViewFinder(cell == 16 ? zu_ChildFindPath16 : zu_ChildFindPath20, cell);
}

bool ChildCellBlocked(int32_t cell, int32_t col, int32_t row) {
  // On the 16-point grid other figures block a cell as well as the map does; on the 20-point grid
  // only the map counts.
  if (cell == 16)
    return IsCellBlocked16(col, row) || (zu_ManManager && zu_ManManager->IsCellOccupied(col, row));
  return IsCellBlocked20(col, row);
}

const TKDrawWalkGrid *ChildDiamondLayer() {
  if (WorldSceneKind() == 8)
    return VEX_KDraw.get();
  return Dul_KDraw.get();
}

// Visits a point every 6 units along the longer axis until visit returns false. The start is not
// visited, and the end only when the length divides by 6: a length of 20 gives points at 6, 12 and
// 18.
template <typename F> void SampleLine(int32_t ax, int32_t ay, int32_t bx, int32_t by, F &&visit) {
  const int32_t dx = bx - ax, dy = by - ay;
  const bool majorY = std::abs(dx) < std::abs(dy);
  const int32_t major = majorY ? dy : dx;
  const int32_t n = std::abs(major) / 6;
  const int32_t step = major < 0 ? -6 : 6;
  for (int32_t i = 1; i <= n; ++i) {
    int32_t px = 0, py = 0;
    PointAlongLine(ax, ay, bx, by, i, majorY ? 0 : step, majorY ? step : 0, px, py);
    if (!visit(px, py))
      return;
  }
}

// A line shorter than 6 on both axes has no samples and so counts as free.
bool InSight(const TKDrawWalkGrid &layer, int32_t ax, int32_t ay, int32_t bx, int32_t by) {
  if (ax == bx && ay == by)
    return true;
  bool free = true;
  SampleLine(ax, ay, bx, by, [&](int32_t px, int32_t py) {
    free = !layer.IsCellBlocked(px, py);
    return free;
  });
  return free;
}

void AppendWaypoint(Tzu_FindDiamondPath &f, int32_t x, int32_t y) {
  if (f.WaypointCount >= static_cast<int32_t>(f.Waypoints.size()))
    throw ERangeError("more waypoints than the list holds");
  f.Waypoints[static_cast<size_t>(f.WaypointCount++)] = {x, y};
}

} // namespace

void TRav_ChildManager::ChildGo(int32_t x, int32_t y, bool deck) {
  if (!OwnChild)
    return;
  if (deck)
    OwnChild->WalkDeckTo(x, y);
  else
    OwnChild->WalkTo(x, y);
}

// Tries the cheapest walk first: straight within one cell, then a straight run of free cells, then
// a full search. Only the search leaves a path for ContinueOwnPath; straight walks set PathStep to
// -1.
void TRav_ChildManager::SquarePathWalk(int32_t x, int32_t y, int32_t cell, bool deck) {
  if (!OwnChild)
    return;
  // The finder covers only a window at the view's corner: 51 by 39 cells of 16 are 816 by 624
  // points, 41 by 31 cells of 20 are 820 by 620.
  const int32_t cols = cell == 16 ? 51 : 41, rows = cell == 16 ? 39 : 31;
  const int32_t sx = deck ? OwnChild->DeckX : OwnChild->X, sy = deck ? OwnChild->DeckY : OwnChild->Y;
  const int32_t oc = sx / cell, orow = sy / cell, tc = x / cell, tr = y / cell;
  const auto straight = [&](int32_t px, int32_t py) {
    ChildGo(px, py, deck);
    PathStep = -1;
  };
  if (oc == tc && orow == tr) {
    straight(x, y);
    return;
  }
  // Finder cells count from this corner. With ViewX 640 and cell 16, wc is 40, so a child at x
  // 1000 (cell 62) is column 22, and centre turns 22 back into 62 * 16 + 8 = 1000.
  const int32_t wc = (zu_MapCtrl ? zu_MapCtrl->ViewX : 0) / cell;
  const int32_t wr = (zu_MapCtrl ? zu_MapCtrl->ViewY : 0) / cell;
  try {
    Tzu_FindPath &f = ChildFinder(cell);
    for (int32_t i = 0; i < cols; ++i)
      for (int32_t j = 0; j < rows; ++j)
        f.SetCell(i, j, ChildCellBlocked(cell, wc + i, wr + j) ? -1 : 0);
    const auto centre = [&](const TPathCell &c, int32_t &px, int32_t &py) {
      px = (wc + c.col) * cell + cell / 2;
      py = (wr + c.row) * cell + cell / 2;
    };
    f.StraightRun(oc - wc, orow - wr, tc - wc, tr - wr);
    // The run's length and end are copied out now because fallback needs them after FindPath has
    // worked on the same finder.
    const int32_t runLength = f.PathLength;
    const TPathCell runEnd = runLength > 0 ? f.PathCells[static_cast<size_t>(runLength - 1)] : TPathCell{};
    if (runLength >= 2 && runEnd == TPathCell{tc - wc, tr - wr}) {
      straight(x, y);
      return;
    }
    // Without a path the child goes as far as the straight run reached. With no such run it walks
    // straight at the target on a deck, and on land it stays where it is.
    const auto fallback = [&] {
      if (runLength >= 2) {
        int32_t px = 0, py = 0;
        centre(runEnd, px, py);
        straight(px, py);
      } else if (deck) {
        straight(x, y);
      }
    };
    if (f.GetCell(tc - wc, tr - wr) == -1 || !f.FindPath(oc - wc, orow - wr, tc - wc, tr - wr)) {
      fallback();
      return;
    }
    f.BuildCorners();
    if (f.CornerCount == 1) {
      straight(x, y);
      return;
    }
    int32_t px = 0, py = 0;
    // Corner 0 is passed over and the walk begins with corner 1, so PathStep 1 names the corner
    // being walked to.
    centre(f.PathCells[f.Corners[1]], px, py);
    ChildGo(px, py, deck);
    PathTargetX = x;
    PathTargetY = y;
    // The window's origin is kept with the path because the view may scroll before the next corner
    // is read, and the corners are relative to this origin.
    PathOriginX = wc;
    PathOriginY = wr;
    pathCell_ = cell;
    PathStep = 1;
  } catch (const std::exception &) {
    // A search that fails (a cell outside the window) walks straight.
    ChildGo(x, y, deck);
  }
}

void TRav_ChildManager::FindPathOwnChild16(int32_t x, int32_t y) { SquarePathWalk(x, y, 16, false); }
void TRav_ChildManager::FindPathOwnChildDeck(int32_t x, int32_t y) { SquarePathWalk(x, y, 20, true); }

void TRav_ChildManager::FindPathOwnChildDiamond(int32_t x, int32_t y) {
  const TKDrawWalkGrid *layer = ChildDiamondLayer();
  Tzu_FindDiamondPath *f = zu_ChildFindDiamondPath.get();
  if (!OwnChild || !layer || !f)
    return;
  try {
    const int32_t ox = OwnChild->X, oy = OwnChild->Y;
    int32_t ou = 0, ov = 0, tu = 0, tv = 0;
    layer->MapPointToCell(ox, oy, ou, ov);
    layer->MapPointToCell(x, y, tu, tv);
    if (ou == tu && ov == tv) {
      OwnChild->WalkTo(x, y);
      PathStep = -1;
      return;
    }
    int32_t wu = 0, wv = 0;
    layer->MapPointToCell(zu_MapCtrl ? zu_MapCtrl->ViewX : 0, zu_MapCtrl ? zu_MapCtrl->ViewY : 0, wu, wv);
    wu -= 9;
    // The finder takes v first and u second, so its cell (k, m) is grid cell (wu + m, wv + k). The
    // same swap holds for the FindPath arguments and for corner[1] and corner[0] below.
    f->Reset();
    for (int32_t k = 0; k < 28; ++k)
      for (int32_t m = 0; m < 28; ++m)
        f->SetBlocked(k, m, layer->IsGridCellBlocked(wu + m, wv + k) ? 1 : 0);
    f->WaypointCount = 0;
    if (f->FindPath(ov - wv, ou - wu, tv - wv, tu - wu)) {
      // Drops needless corners: (ax, ay) is the last fixed point and (cx, cy) the last corner
      // tried. When the next corner is out of sight of the fixed point, the one before it becomes
      // a waypoint and the new fixed point. If A and B are visible from the start but C is not,
      // only B is kept.
      int32_t ax = ox, ay = oy, cx = 0, cy = 0;
      layer->SnapToCellCentre(ox, oy, cx, cy);
      // Runs from the highest index down and leaves out corner 0, as the exact target is tested
      // and added after the loop.
      for (int32_t c = f->CornerCount - 1; c >= 1; --c) {
        const auto &corner = f->Corners.at(static_cast<size_t>(c));
        int32_t px = 0, py = 0;
        layer->CellToMapPoint(wu + corner[1], wv + corner[0], px, py);
        if (!InSight(*layer, ax, ay, px, py)) {
          AppendWaypoint(*f, cx, cy);
          ax = cx;
          ay = cy;
        }
        cx = px;
        cy = py;
      }
      if (!InSight(*layer, ax, ay, x, y))
        AppendWaypoint(*f, cx, cy);
      AppendWaypoint(*f, x, y);
    } else {
      // Without a path each free sample overwrites waypoint 0, so the child walks to the last free
      // point before the obstacle. If the first sample is blocked, the count stays 0 and it does
      // not move.
      SampleLine(ox, oy, x, y, [&](int32_t px, int32_t py) {
        if (layer->IsCellBlocked(px, py))
          return false;
        f->Waypoints.at(0) = {px, py};
        f->WaypointCount = 1;
        return true;
      });
    }
    if (f->WaypointCount == 0)
      return;
    OwnChild->WalkTo(f->Waypoints[0][0], f->Waypoints[0][1]);
    // Waypoint 0 is already under way, so PathStep is the index of the next one, or -1 if there is
    // none.
    PathStep = f->WaypointCount >= 2 ? 1 : -1;
  } catch (const std::exception &) {
    OwnChild->WalkTo(x, y);
  }
}

// Expects an own child and a path in progress, with PathStep at 1 or more.
void TRav_ChildManager::ContinueOwnPath() {
  const int32_t kind = WorldSceneKind();
  if (kind == 6 || kind == 8) {
    Tzu_FindDiamondPath *f = zu_ChildFindDiamondPath.get();
    if (!f || PathStep >= f->WaypointCount) {
      PathStep = -1;
      return;
    }
    const auto &w = f->Waypoints.at(static_cast<size_t>(PathStep));
    OwnChild->WalkTo(w[0], w[1]);
    ++PathStep;
    return;
  }
  if (kind != 0 && kind != 1)
    return;
  // Kind 1 (a ship deck walk) goes on point by point like kind 0, on the
  // deck while the deck view is shown.
  const int32_t cell = kind == 0 ? 16 : 20;
  // A path made on the other grid size cannot be read with this cell size, so it is dropped.
  if (pathCell_ != cell) {
    PathStep = -1;
    return;
  }
  Tzu_FindPath &f = ChildFinder(cell);
  const bool deck = ShipViewActive();
  // Counted up before reading, as the present corner has been reached. With 3 corners the first
  // call walks to corner 2; the second finds none left, walks to the exact target and sets
  // PathStep to -1.
  ++PathStep;
  int32_t px = PathTargetX, py = PathTargetY;
  if (PathStep < f.CornerCount) {
    const TPathCell &c = f.PathCells[f.Corners[static_cast<size_t>(PathStep)]];
    px = (PathOriginX + c.col) * cell + cell / 2;
    py = (PathOriginY + c.row) * cell + cell / 2;
  } else {
    PathStep = -1;
  }
  ChildGo(px, py, deck);
  // TODO(TRav_BoatManager.SendDeckWalk): on a deck the point goes to the
  // server too; the ship registry does not exist yet.
}

} // namespace zu
