// The one rectangle type (platform/rect.h: left, top, right, bottom with right
// and bottom exclusive) and the intersection the picture code uses.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/rect.h"

namespace zu {

constexpr TRect Intersect(const TRect &a, const TRect &b) {
  return TRect{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
               std::min(a.Bottom, b.Bottom)};
}

} // namespace zu
