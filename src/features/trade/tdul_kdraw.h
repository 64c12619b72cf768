// The headquarters building layer.
// TODO(TDul_KDraw): the placed objects, their drawing and the layout editing;
// so far the walk grid and the flag the request builder reads.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "features/trade/tkdraw_grid.h"

namespace zu {

class TDul_KDraw : public TKDrawWalkGrid {
public:
  // 1 while the player uses a headquarters object of kind 72 or 80.
  uint8_t objectInUse = 0;

  // The object kind being placed; -1 none.
  // TODO(TDul_KDraw.SelectObjectKind): its group, definition and parts from
  // the object catalogue file.
  int32_t SelectedKind = -1;
  void SelectObjectKind(int32_t kind) { SelectedKind = kind; }
  // TODO(TDul_KDraw.RebuildWalkGrid): all blocked, the floor rectangle, the
  // fixed areas and the placed objects' footprints; until the objects are
  // known the grid stays as the scene set it, and only the rebuilds are
  // counted.
  int32_t WalkGridRebuilds = 0;
  void RebuildWalkGrid() { ++WalkGridRebuilds; }
  // The drawing frame of each object's action (a trap going off starts it
  // at 0).
  std::array<uint8_t, 1500> ActionFrames{};
};

extern std::unique_ptr<TDul_KDraw> Dul_KDraw;

} // namespace zu
