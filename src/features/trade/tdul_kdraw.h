// The headquarters building layer.
// TODO(TDul_KDraw): the placed objects, their drawing and the layout editing;
// so far the walk grid and the flag the request builder reads.
#pragma once

#include <cstdint>
#include <memory>

#include "features/trade/tkdraw_grid.h"

namespace zu {

class TDul_KDraw : public TKDrawWalkGrid {
public:
  // 1 while the player uses a headquarters object of kind 72 or 80.
  uint8_t objectInUse = 0;
};

extern std::unique_ptr<TDul_KDraw> Dul_KDraw;

} // namespace zu
