// A rectangle in pixels: left, top, right, bottom with right and bottom
// exclusive, as every picture and surface operation takes it.
#pragma once

#include <algorithm>
#include <cstdint>

namespace zu {

struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;

  constexpr int32_t Width() const { return Right - Left; }
  constexpr int32_t Height() const { return Bottom - Top; }
  constexpr bool Empty() const { return Right <= Left || Bottom <= Top; }
  friend constexpr bool operator==(const TRect &, const TRect &) = default;
};

constexpr TRect Rect(int32_t l, int32_t t, int32_t r, int32_t b) { return TRect{l, t, r, b}; }

constexpr TRect Intersect(const TRect &a, const TRect &b) {
  return TRect{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
               std::min(a.Bottom, b.Bottom)};
}

} // namespace zu
