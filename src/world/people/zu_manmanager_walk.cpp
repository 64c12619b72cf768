// Walking the own character on square-cell maps: a click (or the party
// leader's order) finds a route in a window around the character, walks its
// first straight stretch and tells the server; the next stretches follow as
// the character arrives.
#include <cstdlib>

#include "base/errors.h"
#include "data/swallowed.h"
#include "world/map/tkdraw_grid.h"
#include "world/map/tzu_findpath.h"
#include "world/map/zu_diamondroute.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_group.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

namespace {

enum class TStart { WalkAndRequest, ManWalkAndRequest };

struct TWalkSettings {
  int32_t cell;
  int32_t columns, rows;
  TStart start;
  bool follower;
};

// The finder of a cell size (made on first need when the world set-up did
// not make it).
Tzu_FindPath &FinderOf(int32_t cell) { return ViewFinder(cell == 16 ? zu_FindPath16 : zu_FindPath20, cell); }

bool CellBlocked(int32_t cell, int32_t col, int32_t row) {
  if (cell == 16)
    return IsCellBlocked16(col, row) || (zu_ManManager && zu_ManManager->IsCellOccupied(col, row));
  return IsCellBlocked20(col, row);
}

} // namespace

// Starts toward P: the own character (or its party) walks and the server is
// told. A point that cannot be sent is refused before anything moves.
void Tzu_ManManager::StartToward(int32_t x, int32_t y, bool viaParty) {
  if (x < 0 || y < 0 || x > 65535 || y > 65535)
    throw ERangeError("walk target outside 0..65535");
  if (!OwnMan)
    return;
  const int32_t kind = WorldSceneKind();
  if (viaParty && OwnMan->IsTeamLeader && OwnMan->Team && zu_GroupManager && zu_GroupManager->OwnGroup) {
    // The team walks in formation behind its leader.
    if (kind == 6 || kind == 8)
      zu_GroupManager->OwnGroup->MoveInFormationOnBuildingMap(x, y);
    else
      zu_GroupManager->OwnGroup->MoveInFormation(x, y);
  } else {
    OwnMan->WalkTo(x, y);
  }
  if (WorldLinks().requestWalk)
    WorldLinks().requestWalk(x, y);
}

void Tzu_ManManager::GoStraight(int32_t x, int32_t y, bool viaParty) {
  StartToward(x, y, viaParty);
  PathWalkState = -1;
}

void Tzu_ManManager::SquareWalk(int32_t x, int32_t y, int32_t cell, bool follower) {
  if (x < 0 || y < 0 || x > 65535 || y > 65535)
    throw ERangeError("walk target outside 0..65535");
  if (!OwnMan)
    return;
  const bool viaParty = !follower;
  const int32_t cols = cell == 16 ? 51 : 41, rows = cell == 16 ? 39 : 31;
  const int32_t oc = OwnMan->GetX() / cell, orow = OwnMan->GetY() / cell;
  const int32_t tc = x / cell, tr = y / cell;
  if (follower && (std::abs(oc - tc) > cols - 1 || std::abs(orow - tr) > rows - 1)) {
    GoStraight(x, y, viaParty);
    return;
  }
  if (oc == tc && orow == tr) {
    GoStraight(x, y, viaParty);
    return;
  }
  int32_t wc = 0, wr = 0;
  if (follower) {
    wc = std::min(oc, tc) - (cols - std::abs(oc - tc)) / 2;
    wr = std::min(orow, tr) - (rows - std::abs(orow - tr)) / 2;
  } else {
    wc = (zu_MapCtrl ? zu_MapCtrl->ViewX : 0) / cell;
    wr = (zu_MapCtrl ? zu_MapCtrl->ViewY : 0) / cell;
  }
  Tzu_FindPath &f = FinderOf(cell);
  for (int32_t i = 0; i < cols; ++i)
    for (int32_t j = 0; j < rows; ++j)
      f.SetCell(i, j, CellBlocked(cell, wc + i, wr + j) ? -1 : 0);
  // A cell outside the window is the finder's range error: the walk does
  // not start.
  const TSquareWalkStart start = PlanSquareWalk(f, cell, wc, wr, oc, orow, tc, tr, x, y);
  if (start.kind == TSquareWalkStart::None)
    return;
  if (start.kind == TSquareWalkStart::Straight) {
    GoStraight(start.x, start.y, viaParty);
    return;
  }
  StartToward(start.x, start.y, viaParty);
  PathTargetX = x;
  PathTargetY = y;
  PathWindowCol = wc;
  PathWindowRow = wr;
  PathCellSize = cell;
  PathWalkState = 1;
}

namespace {
// A cell outside the finder's window, or a point that cannot be sent, ends
// the walk before it starts.
template <typename F> void NotStartingOnRangeError(F &&walk) {
  try {
    walk();
  } catch (const ERangeError &e) {
    NoteSwallowed("Tzu_ManManager walk start", e);
  }
}
} // namespace

void Tzu_ManManager::WalkToClick16(int32_t x, int32_t y) {
  // Scene 6457 is walked only during its route activity.
  if (WorldSceneNumber() == 6457 && !(zu_Role && zu_Role->RouteRunning != 0))
    return;
  NotStartingOnRangeError([&] { SquareWalk(x, y, 16, false); });
}

void Tzu_ManManager::WalkToClick20(int32_t x, int32_t y) {
  NotStartingOnRangeError([&] { SquareWalk(x, y, 20, false); });
}
void Tzu_ManManager::FollowLeader16(int32_t x, int32_t y) { SquareWalk(x, y, 16, true); }
void Tzu_ManManager::FollowLeader20(int32_t x, int32_t y) { SquareWalk(x, y, 20, true); }

void Tzu_ManManager::ContinuePathWalk() {
  if (!OwnMan || OwnMan->Anim != 0 || PathWalkState < 1)
    return;
  const int32_t kind = WorldSceneKind();
  if (kind == 6 || kind == 8) {
    Tzu_FindDiamondPath *f = zu_FindDiamondPath.get();
    if (!f || PathWalkState >= f->WaypointCount) {
      PathWalkState = -1;
      return;
    }
    const auto &w = f->Waypoints.at(static_cast<size_t>(PathWalkState));
    StartToward(w[0], w[1], true);
    ++PathWalkState;
    return;
  }
  if (kind != 0 && kind != 1)
    return;
  Tzu_FindPath &f = FinderOf(PathCellSize);
  ++PathWalkState;
  if (PathWalkState < f.CornerCount) {
    const TPathCell &c = f.PathCells[f.Corners[static_cast<size_t>(PathWalkState)]];
    StartToward((PathWindowCol + c.col) * PathCellSize + PathCellSize / 2,
                (PathWindowRow + c.row) * PathCellSize + PathCellSize / 2, true);
    return;
  }
  PathWalkState = -1;
  StartToward(PathTargetX, PathTargetY, true);
}

// ---- diamond-grid maps -------------------------------------------------------

void Tzu_ManManager::WalkOnDiamondMap(int32_t x, int32_t y) {
  NotStartingOnRangeError([&] { DiamondWalk(x, y); });
}

void Tzu_ManManager::FollowLeaderDiamond(int32_t x, int32_t y) { WalkOnDiamondMap(x, y); }

void Tzu_ManManager::DiamondWalk(int32_t x, int32_t y) {
  if (x < 0 || y < 0 || x > 65535 || y > 65535)
    throw ERangeError("walk target outside 0..65535");
  const TKDrawWalkGrid *layer = SceneDiamondLayer();
  Tzu_FindDiamondPath *f = zu_FindDiamondPath.get();
  if (!OwnMan || !layer || !f)
    return;
  if (!FindDiamondRoute(*layer, *f, OwnMan->GetX(), OwnMan->GetY(), x, y)) {
    GoStraight(x, y, true);
    return;
  }
  if (f->WaypointCount == 0)
    return;
  StartToward(f->Waypoints[0][0], f->Waypoints[0][1], true);
  PathWalkState = f->WaypointCount >= 2 ? 1 : -1;
}

} // namespace zu
