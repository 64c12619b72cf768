// Rectangles and points as the Windows API has them: left, top, right,
// bottom, with right and bottom exclusive.
#pragma once

#include <algorithm>
#include <cstdint>

namespace zu {

struct TPoint {
  int32_t X = 0, Y = 0;
  friend bool operator==(const TPoint &, const TPoint &) = default;
};

struct TRect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;

  constexpr int32_t Width() const { return Right - Left; }
  constexpr int32_t Height() const { return Bottom - Top; }
  constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  constexpr bool Empty() const { return IsEmpty(); }
  constexpr bool Contains(int32_t x, int32_t y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
  friend bool operator==(const TRect &, const TRect &) = default;
};

constexpr TRect Rect(int32_t left, int32_t top, int32_t right, int32_t bottom) { return {left, top, right, bottom}; }
constexpr TRect Bounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  return {left, top, left + width, top + height};
}
inline TPoint Point(int32_t x, int32_t y) { return {x, y}; }

// The common part of two rectangles; empty (all zero) when they do not meet.
// Always inlined: a few compares, which the blits' clipping does per draw.
[[gnu::always_inline]] inline TRect IntersectRect(const TRect &a, const TRect &b) {
  TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
  if (r.IsEmpty())
    return {};
  return r;
}

inline bool PtInRect(const TRect &r, const TPoint &p) { return r.Contains(p.X, p.Y); }

} // namespace zu
