// Routes on the diamond-grid building layers (the home furniture layer and
// the headquarters building layer), shared by the own character's and the
// own child's click walks.
#pragma once

#include <cstdint>

namespace zu {

class TKDrawWalkGrid;
class Tzu_FindDiamondPath;

// The building layer of the scene kind: the home furniture layer on kind 8,
// the headquarters layer otherwise; nil when that layer does not exist.
const TKDrawWalkGrid *SceneDiamondLayer();

// Finds a route from (ox, oy) to (x, y) in the 28 x 28 cells about the view
// and leaves its waypoints in the finder: the smoothed corners and the
// target, or (no route) the farthest free sample toward the target, or none.
// Answers false, the finder untouched, when both points share one cell (the
// walker goes straight).
bool FindDiamondRoute(const TKDrawWalkGrid &layer, Tzu_FindDiamondPath &f, int32_t ox, int32_t oy, int32_t x,
                      int32_t y);

} // namespace zu
