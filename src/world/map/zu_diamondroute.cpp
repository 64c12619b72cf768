#include "world/map/zu_diamondroute.h"

#include <cstdlib>

#include "base/errors.h"
#include "world/map/tkdraw_grid.h"
#include "world/map/tzu_findpath.h"
#include "world/map/zu_mapctrl.h"
#include "world/zu_worldlinks.h"

namespace zu {

namespace {

// Samples every 6 pixels on the major axis from A toward B (B itself only
// when it is a sample); calls visit(x, y) for each until it answers false.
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

const TKDrawWalkGrid *SceneDiamondLayer() {
  const WorldLinkHooks &links = WorldLinks();
  return links.walkGrid ? links.walkGrid(WorldSceneKind()) : nullptr;
}

bool FindDiamondRoute(const TKDrawWalkGrid &layer, Tzu_FindDiamondPath &f, int32_t ox, int32_t oy, int32_t x,
                      int32_t y) {
  int32_t ou = 0, ov = 0, tu = 0, tv = 0;
  layer.MapPointToCell(ox, oy, ou, ov);
  layer.MapPointToCell(x, y, tu, tv);
  if (ou == tu && ov == tv)
    return false;
  int32_t wu = 0, wv = 0;
  layer.MapPointToCell(zu_MapCtrl ? zu_MapCtrl->ViewX : 0, zu_MapCtrl ? zu_MapCtrl->ViewY : 0, wu, wv);
  wu -= 9;
  f.Reset();
  for (int32_t k = 0; k < 28; ++k)
    for (int32_t m = 0; m < 28; ++m)
      f.SetBlocked(k, m, layer.IsGridCellBlocked(wu + m, wv + k) ? 1 : 0);
  f.WaypointCount = 0;
  if (f.FindPath(ov - wv, ou - wu, tv - wv, tu - wu)) {
    // Smoothing: a corner joins the waypoints only when the line from the
    // last waypoint to the next corner is blocked.
    int32_t ax = ox, ay = oy, cx = 0, cy = 0;
    layer.SnapToCellCentre(ox, oy, cx, cy);
    for (int32_t c = f.CornerCount - 1; c >= 1; --c) {
      const auto &corner = f.Corners.at(static_cast<size_t>(c));
      int32_t px = 0, py = 0;
      layer.CellToMapPoint(wu + corner[1], wv + corner[0], px, py);
      if (!InSight(layer, ax, ay, px, py)) {
        AppendWaypoint(f, cx, cy);
        ax = cx;
        ay = cy;
      }
      cx = px;
      cy = py;
    }
    if (!InSight(layer, ax, ay, x, y))
      AppendWaypoint(f, cx, cy);
    AppendWaypoint(f, x, y);
  } else {
    // No route: the farthest free sample before the first blocked one.
    SampleLine(ox, oy, x, y, [&](int32_t px, int32_t py) {
      if (layer.IsCellBlocked(px, py))
        return false;
      f.Waypoints.at(0) = {px, py};
      f.WaypointCount = 1;
      return true;
    });
  }
  return true;
}

} // namespace zu
