// The own child's path walks: the same searches as the own character's click
// walk, with the children's own finders and the child as the walker.
#include <cstdlib>

#include "base/errors.h"
#include "data/swallowed.h"
#include "world/children/trav_childmanager.h"
#include "world/map/tkdraw_grid.h"
#include "world/map/tzu_findpath.h"
#include "world/map/zu_diamondroute.h"
#include "world/map/zu_mapctrl.h"
#include "world/zu_worldlinks.h"

namespace zu {

namespace {

// The finder holds the corners of a running walk, which ContinueOwnPath reads back later, so it
// must not be used for another search in between.
Tzu_FindPath &ChildFinder(int32_t cell) {
  return ViewFinder(cell == 16 ? zu_ChildFindPath16 : zu_ChildFindPath20, cell);
}

// Only the 16-pixel grid also counts a cell as blocked when somebody stands on it.
bool ChildCellBlocked(int32_t cell, int32_t col, int32_t row) {
  if (cell == 16)
    return IsCellBlocked16(col, row) || (zu_ManManager && zu_ManManager->IsCellOccupied(col, row));
  return IsCellBlocked20(col, row);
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

// Starts a walk and leaves PathStep at 1 when more points follow, or at -1 when the child goes
// straight to its goal.
void TRav_ChildManager::SquarePathWalk(int32_t x, int32_t y, int32_t cell, bool deck) {
  if (!OwnChild)
    return;
  const int32_t cols = cell == 16 ? 51 : 41, rows = cell == 16 ? 39 : 31;
  const int32_t sx = deck ? OwnChild->DeckX : OwnChild->X, sy = deck ? OwnChild->DeckY : OwnChild->Y;
  const int32_t oc = sx / cell, orow = sy / cell, tc = x / cell, tr = y / cell;
  const auto straight = [&](int32_t px, int32_t py) {
    ChildGo(px, py, deck);
    PathStep = -1;
  };
  // Within one cell there is nothing to search: at 16 pixels, (100, 50) and (110, 60) both lie in
  // column 6, row 3.
  if (oc == tc && orow == tr) {
    straight(x, y);
    return;
  }
  // The finder covers only the window, so its cells count from the view's top left cell: ViewX 330
  // at 16 pixels makes finder column 0 map column 20.
  const int32_t wc = (zu_MapCtrl ? zu_MapCtrl->ViewX : 0) / cell;
  const int32_t wr = (zu_MapCtrl ? zu_MapCtrl->ViewY : 0) / cell;
  try {
    Tzu_FindPath &f = ChildFinder(cell);
    for (int32_t i = 0; i < cols; ++i)
      for (int32_t j = 0; j < rows; ++j)
        f.SetCell(i, j, ChildCellBlocked(cell, wc + i, wr + j) ? -1 : 0);
    const TSquareWalkStart start = PlanSquareWalk(f, cell, wc, wr, oc, orow, tc, tr, x, y);
    if (start.kind == TSquareWalkStart::None) {
      // On a deck the child walks straight where no step is found.
      if (deck)
        straight(x, y);
      return;
    }
    if (start.kind == TSquareWalkStart::Straight) {
      straight(start.x, start.y);
      return;
    }
    ChildGo(start.x, start.y, deck);
    // The exact goal is kept for the last leg, since corners only give cell centres. The window
    // origin is kept because the view may have moved by the time the later corners are turned into
    // map points.
    PathTargetX = x;
    PathTargetY = y;
    PathOriginX = wc;
    PathOriginY = wr;
    pathCell_ = cell;
    PathStep = 1;
  } catch (const std::exception &e) {
    NoteSwallowed("TRav_ChildManager.FindPathOwnChild", e);
    // A search that fails (a cell outside the window) walks straight.
    ChildGo(x, y, deck);
  }
}

void TRav_ChildManager::FindPathOwnChild16(int32_t x, int32_t y) { SquarePathWalk(x, y, 16, false); }
void TRav_ChildManager::FindPathOwnChildDeck(int32_t x, int32_t y) { SquarePathWalk(x, y, 20, true); }

void TRav_ChildManager::FindPathOwnChildDiamond(int32_t x, int32_t y) {
  const TKDrawWalkGrid *layer = SceneDiamondLayer();
  Tzu_FindDiamondPath *f = zu_ChildFindDiamondPath.get();
  if (!OwnChild || !layer || !f)
    return;
  try {
    // No route means a straight walk, with no further points to follow.
    if (!FindDiamondRoute(*layer, *f, OwnChild->X, OwnChild->Y, x, y)) {
      OwnChild->WalkTo(x, y);
      PathStep = -1;
      return;
    }
    if (f->WaypointCount == 0)
      return;
    OwnChild->WalkTo(f->Waypoints[0][0], f->Waypoints[0][1]);
    // PathStep is the index of the next waypoint here; a single waypoint is already the end.
    PathStep = f->WaypointCount >= 2 ? 1 : -1;
  } catch (const std::exception &e) {
    NoteSwallowed("TRav_ChildManager.FindPathOwnChildDiamond", e);
    OwnChild->WalkTo(x, y);
  }
}

// Needs an own child and a PathStep that is not -1. Scene kinds 6 and 8 follow waypoints, 0 and 1
// follow grid corners, and others leave the walk untouched.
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
  // The stored corners and origin are in cells of the size used at the start; scaled by another
  // size they would give wrong points, so the walk ends.
  if (pathCell_ != cell) {
    PathStep = -1;
    return;
  }
  Tzu_FindPath &f = ChildFinder(cell);
  const bool deck = ShipViewActive();
  // Raised before use, unlike the waypoint branch: after a start at 1 the next corner read is
  // index 2.
  ++PathStep;
  int32_t px = PathTargetX, py = PathTargetY;
  if (PathStep < f.CornerCount) {
    const TPathCell &c = f.PathCells[f.Corners[static_cast<size_t>(PathStep)]];
    // The centre of the cell in map pixels: origin 20, column 5 and cell 16 give 25 * 16 + 8 =
    // 408.
    px = (PathOriginX + c.col) * cell + cell / 2;
    py = (PathOriginY + c.row) * cell + cell / 2;
  } else {
    // Corners are used up, so this last leg goes to the exact goal and ends the walk.
    PathStep = -1;
  }
  ChildGo(px, py, deck);
  // On a deck the point goes to the server too.
  if (const WorldLinkHooks &links = WorldLinks(); deck && links.sendDeckWalk)
    links.sendDeckWalk(px, py);
}

} // namespace zu
