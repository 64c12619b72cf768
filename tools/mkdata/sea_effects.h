// The sea battle's effect pictures, drawn additively over the sea: bursts
// that grow and fade frame by frame (muzzle flashes, hits, splashes,
// torpedoes) and the five sheets of the sea rain. The sample data writes
// them into the ship package, and the sea frame benchmark draws the same.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "mkdata/glow_strips.h"
#include "support/res_builders.h"

namespace zu::mkdata {

struct SeaRgb {
  int r, g, b;
};

// `frames` frames of w x h stacked downwards: a burst of the colour that
// grows from the centre and fades out.
inline std::string SeaBurst(int w, int h, int frames, SeaRgb colour, double grow) {
  const std::vector<uint16_t> ramp = GlowRamp(6, colour.r, colour.g, colour.b);
  std::vector<uint8_t> idx(static_cast<size_t>(w * h * frames), 0);
  for (int f = 0; f < frames; ++f) {
    const double t = (f + 1.0) / frames;
    const double r = std::min(w, h) / 2.0 * (0.3 + grow * t);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const double d = std::hypot(x + 0.5 - w / 2.0, (y + 0.5 - h / 2.0) * w / h) / r;
        if (d < 1) {
          const double v = (1 - d) * (1.2 - t);
          if (v > 0.05)
            idx[static_cast<size_t>((f * h + y) * w + x)] = static_cast<uint8_t>(1 + std::clamp(int(v * 6), 0, 5));
        }
      }
  }
  return test::BuildPicture8(w, h * frames, w, h * frames, ramp, idx);
}

// One 300 x 100 sheet of rain: sixty short slanted streaks.
inline std::string SeaRain(int seed) {
  const std::vector<uint16_t> ramp = GlowRamp(3, 120, 140, 170);
  const int w = 300, h = 100;
  std::vector<uint8_t> idx(static_cast<size_t>(w * h), 0);
  for (int i = 0; i < 60; ++i) {
    const int x0 = (i * 53 + seed * 31) % w, y0 = (i * 37 + seed * 19) % h;
    for (int j = 0; j < 8; ++j) {
      const int x = x0 - j / 3, y = y0 + j;
      if (x >= 0 && y < h)
        idx[static_cast<size_t>(y * w + x)] = static_cast<uint8_t>(1 + j % 3);
    }
  }
  return test::BuildPicture8(w, h, w, h, ramp, idx);
}

// The entries of the ship package (pic\RavShip.mrg): the impact effects,
// the torpedoes and the rain.
inline std::vector<test::MrgEntry> SeaEffectEntries() {
  return {{"Ammu01", SeaBurst(70, 50, 9, {255, 200, 80}, 0.8)},
          {"Ammu02", SeaBurst(230, 210, 15, {255, 120, 30}, 0.9)},
          {"Ammu03", SeaBurst(250, 210, 18, {255, 90, 20}, 0.9)},
          {"BigW", SeaBurst(78, 105, 6, {200, 230, 255}, 0.9)},
          {"MinW", SeaBurst(58, 85, 6, {200, 230, 255}, 0.9)},
          {"SmlW", SeaBurst(23, 48, 6, {200, 230, 255}, 0.9)},
          {"torpedo1", SeaBurst(48, 48, 10, {180, 220, 255}, 0.8)},
          {"torpedo2", SeaBurst(96, 96, 10, {180, 220, 255}, 0.8)},
          {"torpedo3", SeaBurst(144, 144, 10, {255, 150, 60}, 0.8)},
          {"rain01", SeaRain(1)},
          {"rain02", SeaRain(2)},
          {"rain03", SeaRain(3)},
          {"rain04", SeaRain(4)},
          {"rain05", SeaRain(5)}};
}

} // namespace zu::mkdata
