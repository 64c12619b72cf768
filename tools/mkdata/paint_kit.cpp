/*
 * Draws shapes and colour blends with integer arithmetic on a surface whose 16-bit pixels hold
 * red, green and blue in 5, 6 and 5 bits. The drawing functions keep no state of their own.
 * SurfaceJpeg lends its surface to JpegPixel through one global pointer, so two threads must not
 * run it at once.
 */
#include "mkdata/paint_kit.h"

#include <algorithm>
#include <cstdlib>

#include "platform/rect.h"
#include "support/res_builders.h"

namespace zu::mkdata::paint {

void Box(TDirectDrawSurface &s, int32_t x, int32_t y, int32_t w, int32_t h, uint16_t c) {
  s.FillRect(Bounds(x, y, w, h), c);
}

void Oval(TDirectDrawSurface &s, int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint16_t c) {
  // A zero or negative radius paints nothing. The ellipse test is multiplied out to avoid
  // division, and its fourth powers need 64 bits.
  for (int32_t y = -ry; y <= ry; ++y)
    for (int32_t x = -rx; x <= rx; ++x)
      if (rx > 0 && ry > 0 &&
          static_cast<int64_t>(x) * x * ry * ry + static_cast<int64_t>(y) * y * rx * rx <=
              static_cast<int64_t>(rx) * rx * ry * ry)
        s.SetPixel(cx + x, cy + y, c);
}

void Stroke(TDirectDrawSurface &s, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t c, int32_t w) {
  // Stepping along the longer axis leaves no gaps; equal end points give n = 0 and a single
  // square.
  const int32_t n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  for (int32_t i = 0; i <= n; ++i) {
    const int32_t x = x0 + (n ? (x1 - x0) * i / n : 0), y = y0 + (n ? (y1 - y0) * i / n : 0);
    s.FillRect(Bounds(x - w / 2, y - w / 2, w, w), c);
  }
}

void Ring(TDirectDrawSurface &s, int32_t cx, int32_t cy, int32_t r, int32_t t, uint16_t c) {
  for (int32_t y = -r; y <= r; ++y)
    for (int32_t x = -r; x <= r; ++x) {
      const int32_t d = x * x + y * y;
      // Both edges are inclusive, and t equal to r fills the whole disc.
      if (d <= r * r && d >= (r - t) * (r - t))
        s.SetPixel(cx + x, cy + y, c);
    }
}

uint16_t Shade(uint16_t c, int32_t percent) {
  // Only the upper end is clamped, so percent must not be negative: red 20 at 200 gives 40, stored
  // as 31.
  const int r = ((c >> 11) & 31) * percent / 100, g = ((c >> 5) & 63) * percent / 100, b = (c & 31) * percent / 100;
  return static_cast<uint16_t>((std::min(r, 31) << 11) | (std::min(g, 63) << 5) | std::min(b, 31));
}

void Gradient(TDirectDrawSurface &s, int32_t y0, int32_t y1, uint16_t top, uint16_t bottom) {
  for (int32_t y = y0; y < y1; ++y) {
    // Percentage of the way down: five rows give 0, 25, 50, 75, 100. A single row divides by 1 and
    // keeps the top colour.
    const int32_t t = (y - y0) * 100 / std::max(1, y1 - y0 - 1);
    auto ch = [&](int shift, int mask) {
      const int a = (top >> shift) & mask, b = (bottom >> shift) & mask;
      return static_cast<uint16_t>((a + (b - a) * t / 100) << shift);
    };
    s.FillRect(Rect(0, y, s.Width(), y + 1), ch(11, 31) | ch(5, 63) | ch(0, 31));
  }
}

namespace {

// BuildJpeg reads its pixels through a plain function: the surface being
// stored lives here meanwhile.
const TDirectDrawSurface *g_jpegSurface = nullptr;

uint32_t JpegPixel(int32_t x, int32_t y) {
  const uint16_t p = g_jpegSurface->Pixel(x, y);
  // Widens each channel to 0..255, rounding down: red 16 becomes 131, 31 becomes 255.
  const uint32_t r = ((p >> 11) & 31) * 255 / 31, g = ((p >> 5) & 63) * 255 / 63, b = (p & 31) * 255 / 31;
  return (r << 16) | (g << 8) | b;
}

} // namespace

std::string SurfaceJpeg(const TDirectDrawSurface &s, int quality) {
  g_jpegSurface = &s;
  std::string out = test::BuildJpeg(s.Width(), s.Height(), false, JpegPixel, quality);
  g_jpegSurface = nullptr;
  return out;
}

} // namespace zu::mkdata::paint
