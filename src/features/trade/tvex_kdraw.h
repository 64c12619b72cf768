// The home furniture layer of house scenes.
// TODO(TVEX_KDraw): the furniture, its drawing, the house set-up and the
// layout editing; so far the walk grid the walking code asks.
#pragma once

#include <memory>

#include "features/trade/tkdraw_grid.h"

namespace zu {

class TVEX_KDraw : public TKDrawWalkGrid {};

extern std::unique_ptr<TVEX_KDraw> VEX_KDraw;

} // namespace zu
