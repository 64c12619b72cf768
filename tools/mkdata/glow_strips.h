// Effect pictures drawn additively over the scene: square frames stacked
// downwards in one 8-bit picture, shaded from transparent through a ramp of
// one colour.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "support/res_builders.h"

namespace zu::mkdata {

// A palette from transparent through `n` shades of a colour.
inline std::vector<uint16_t> GlowRamp(int n, int r, int g, int b) {
  std::vector<uint16_t> p(1, 0);
  for (int i = 1; i <= n; ++i) {
    const double t = static_cast<double>(i) / n;
    const uint16_t v = RGB565(static_cast<uint8_t>(r * t), static_cast<uint8_t>(g * t), static_cast<uint8_t>(b * t));
    p.push_back(v == 0 ? 1 : v);
  }
  return p;
}

// Frames of size s stacked downwards; shade(frame, x, y) in 0..1 (below
// 0: transparent), x and y from the frame's centre.
template <typename F> std::string Strip(int s, int frames, const std::vector<uint16_t> &ramp, F &&shade) {
  const int n = static_cast<int>(ramp.size()) - 1;
  std::vector<uint8_t> idx(static_cast<size_t>(s * s * frames), 0);
  for (int f = 0; f < frames; ++f)
    for (int y = 0; y < s; ++y)
      for (int x = 0; x < s; ++x) {
        const double v = shade(f, x - s / 2.0 + 0.5, y - s / 2.0 + 0.5);
        if (v >= 0)
          idx[static_cast<size_t>((f * s + y) * s + x)] =
              static_cast<uint8_t>(1 + std::clamp(static_cast<int>(v * n), 0, n - 1));
      }
  return test::BuildPicture8(s, s * frames, s, s * frames, ramp, idx);
}

} // namespace zu::mkdata
