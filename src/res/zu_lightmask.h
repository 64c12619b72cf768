// Light masks stamped into the frame's light map (pets, lanterns, the
// festival's lights).
#pragma once

#include <cstdint>

#include "res/zu_graph.h"

namespace zu {

// Blends a light mask centred on a screen point into LightMap, clipped to
// the screen: per channel the brighter of the two stays, the mask's value
// doubled first when `doubled`. Nothing without LightMap or mask pixels.
void StampLightMask(const Tzu_PlainPic &mask, int32_t centreX, int32_t centreY, bool doubled);

} // namespace zu
