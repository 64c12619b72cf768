// The sea battle's effect pictures, drawn additively over the sea: bursts
// that grow and fade frame by frame (muzzle flashes, hits, splashes,
// torpedoes) and the five sheets of the sea rain. The sample data writes
// them into the ship package, and the sea frame benchmark draws the same;
// so too the shots' strip of the picture cache.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "mkdata/glow_strips.h"
#include "platform/surface.h"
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

// A colour of the sea pictures in the screen's 5-6-5 form.
inline uint16_t SeaColour(SeaRgb c) {
  return RGB565(static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.b));
}

// The shots' strip: cannon balls of six kinds in rows of 17 pixels, four
// 21-pixel frames across, and the shadow in rows 119..136.
inline std::string ShotStrip() {
  const int w = 84, h = 136;
  std::vector<uint16_t> px(static_cast<size_t>(w * h), 0);
  const SeaRgb colours[7] = {{90, 90, 90},   {200, 60, 30}, {60, 60, 200}, {40, 40, 40},
                             {220, 160, 40}, {230, 90, 20}, {160, 60, 200}};
  for (int row = 0; row < 7; ++row)
    for (int f = 0; f < 4; ++f)
      for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 21; ++x) {
          const double d = std::hypot(x - 10.0, y - 8.0);
          if (d < 5 + (f % 2))
            px[static_cast<size_t>((row * 17 + y) * w + f * 21 + x)] = d < 2 ? 0xFFFF : SeaColour(colours[row]);
        }
  for (int y = 119; y < 136; ++y)
    for (int x = 0; x < 21; ++x)
      if (std::hypot((x - 10.0) / 7, (y - 127.0) / 3) < 1)
        px[static_cast<size_t>(y * w + x)] = SeaColour({20, 30, 40});
  return test::BuildPicture16(w, h, px);
}

// The snowballs thrown on the snow map: four frames of 21 x 17.
inline std::string Snowball() {
  const int w = 84, h = 17;
  std::vector<uint16_t> px(static_cast<size_t>(w * h), 0);
  for (int f = 0; f < 4; ++f)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < 21; ++x)
        if (std::hypot(x - 10.0, y - 8.0) < 5)
          px[static_cast<size_t>(y * w + f * 21 + x)] = (x + f) % 4 == 0 ? SeaColour({200, 220, 255}) : 0xFFFF;
  return test::BuildPicture16(w, h, px);
}

// The pennant over a ship of the game that a player commands.
inline std::string Pennant() {
  const int w = 28, h = 24;
  std::vector<uint16_t> px(static_cast<size_t>(w * h), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (x < 2)
        px[static_cast<size_t>(y * w + x)] = SeaColour({60, 40, 30});
      else if (y < 14 && x < 2 + (14 - std::abs(y - 7) * 2) * 26 / 14)
        px[static_cast<size_t>(y * w + x)] = SeaColour({220, 30, 30});
    }
  return test::BuildPicture16(w, h, px);
}

// The sea's pictures in the seventh menu package (pic\menu7.mrg), which the
// picture cache serves: the shots, the pennant and the snowballs.
inline std::vector<test::MrgEntry> SeaMenuPictures() {
  return {{"seaf64", ShotStrip()}, {"seaf78", Pennant()}, {"snowball", Snowball()}};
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
