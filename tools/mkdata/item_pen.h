// The pen the item pictures are drawn with: shapes inside a 36 x 36
// square of a surface, on a transparent ground.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/surface.h"

namespace zu::mkdata {

// True when `word` stands in `gbk` at a character boundary (a double-byte
// character is never matched from its second byte).
inline bool IconNameHasWord(const std::string &gbk, const std::string &word) {
  for (std::size_t i = 0; i + word.size() <= gbk.size();) {
    if (gbk.compare(i, word.size(), word) == 0)
      return true;
    i += static_cast<uint8_t>(gbk[i]) >= 0x80 ? 2 : 1;
  }
  return false;
}

inline uint16_t IconShade(uint16_t c, int num, int den) {
  auto ch = [&](int shift, int mask) { return (std::min(mask, ((c >> shift) & mask) * num / den) & mask) << shift; };
  return static_cast<uint16_t>(ch(11, 31) | ch(5, 63) | ch(0, 31));
}

// Drawing in the 36 x 36 square at (ox, oy); nothing leaves the square and
// no pixel is colour 0 (the transparent key).
struct IconPen {
  TDirectDrawSurface &s;
  int32_t ox, oy;
  void Dot(int32_t x, int32_t y, uint16_t c) const {
    if (x >= 0 && x < 36 && y >= 0 && y < 36)
      s.FillRect(Rect(ox + x, oy + y, ox + x + 1, oy + y + 1), c == 0 ? 0x0001 : c);
  }
  void Box(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t c) const {
    for (int32_t y = y0; y < y1; ++y)
      for (int32_t x = x0; x < x1; ++x)
        Dot(x, y, c);
  }
  // An ellipse, lit from the upper left.
  void Oval(double cx, double cy, double rx, double ry, uint16_t c, bool lit = true) const {
    for (int32_t y = 0; y < 36; ++y)
      for (int32_t x = 0; x < 36; ++x) {
        const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
        const double q = dx * dx + dy * dy;
        if (q > 1.0)
          continue;
        uint16_t v = c;
        if (lit && q > 0.65)
          v = IconShade(c, 3, 5);
        if (lit && (dx + 0.35) * (dx + 0.35) + (dy + 0.4) * (dy + 0.4) < 0.08)
          v = 0xFFFF;
        Dot(x, y, v);
      }
  }
  void Line(double x0, double y0, double x1, double y1, double width, uint16_t c) const {
    const double len = std::max(1.0, std::hypot(x1 - x0, y1 - y0));
    for (int32_t y = 0; y < 36; ++y)
      for (int32_t x = 0; x < 36; ++x) {
        const double px = x + 0.5 - x0, py = y + 0.5 - y0;
        const double t = std::clamp((px * (x1 - x0) + py * (y1 - y0)) / (len * len), 0.0, 1.0);
        const double d = std::hypot(px - t * (x1 - x0), py - t * (y1 - y0));
        if (d <= width / 2)
          Dot(x, y, c);
      }
  }
  // An elliptic band `thick` pixels wide, open in the middle.
  void Ring(double cx, double cy, double rx, double ry, double thick, uint16_t c) const {
    for (int32_t y = 0; y < 36; ++y)
      for (int32_t x = 0; x < 36; ++x) {
        const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
        const double outer = (dx * dx) / (rx * rx) + (dy * dy) / (ry * ry);
        const double ix = std::max(0.5, rx - thick), iy = std::max(0.5, ry - thick);
        if (outer <= 1.0 && (dx * dx) / (ix * ix) + (dy * dy) / (iy * iy) > 1.0)
          Dot(x, y, c);
      }
  }
  // A filled polygon (even-odd rule).
  void Poly(const std::vector<std::pair<double, double>> &pts, uint16_t c) const {
    for (int32_t y = 0; y < 36; ++y)
      for (int32_t x = 0; x < 36; ++x) {
        const double px = x + 0.5, py = y + 0.5;
        bool in = false;
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
          const auto [xi, yi] = pts[i];
          const auto [xj, yj] = pts[j];
          if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi)
            in = !in;
        }
        if (in)
          Dot(x, y, c);
      }
  }
};

constexpr uint16_t kIconInk = RGB565(40, 28, 20);
constexpr uint16_t kIconSteel = RGB565(200, 206, 216);
constexpr uint16_t kIconWood = RGB565(150, 96, 48);
constexpr uint16_t kIconGold = RGB565(230, 180, 50);

} // namespace zu::mkdata
