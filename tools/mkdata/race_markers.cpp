/*
 * Draws the animated markers of the race routes and packs them into one package. Pennant and
 * FinishArch each fill a RaceStrip of palette indexes, with the shadow first, then the poles, then
 * the cloth, so later shapes cover earlier ones. The cloth's colours are not in the strip: they
 * come from the palette built for each picture, which lets one drawing serve many hues.
 */
#include "mkdata/race_markers.h"

#include <cmath>
#include <vector>

#include "mkdata/colours.h"
#include "mkdata/sample.h"
#include "support/res_builders.h"

namespace zu::mkdata {

namespace {

// Palette indexes shared by both kinds of marker.
enum : uint8_t { kTransparent = 0, kPole, kPoleLight, kWhite, kShadow, kFlagCloth, kFlagClothDark };

// Frames side by side in one sheet, one index per pixel. Whoever creates it must size idx to
// frameW * frames * frameH. Set drops pixels outside the frame, so a shape cannot spill into its
// neighbour, but it does not check the frame number.
struct RaceStrip {
  int32_t frameW, frameH, frames;
  std::vector<uint8_t> idx;
  void Set(int32_t frame, int32_t x, int32_t y, uint8_t v) {
    if (x >= 0 && x < frameW && y >= 0 && y < frameH)
      idx[static_cast<size_t>(y * frameW * frames + frame * frameW + x)] = v;
  }
  // The right and lower bounds are exclusive: 28 to 31 fills three columns.
  void Box(int32_t frame, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t v) {
    for (int32_t y = y0; y < y1; ++y)
      for (int32_t x = x0; x < x1; ++x)
        Set(frame, x, y, v);
  }
  // A flat ellipse of shadow on the ground.
  void Shadow(int32_t frame, int32_t cx, int32_t cy, int32_t rx, int32_t ry) {
    for (int32_t y = -ry; y <= ry; ++y)
      for (int32_t x = -rx; x <= rx; ++x)
        if (x * x * ry * ry + y * y * rx * rx <= rx * rx * ry * ry)
          Set(frame, cx + x, cy + y, kShadow);
  }
};

std::vector<uint16_t> Palette(uint16_t cloth, uint16_t clothDark) {
  std::vector<uint16_t> p(256, 0);
  p[kPole] = Rgb565(110, 72, 40);
  p[kPoleLight] = Rgb565(170, 120, 70);
  p[kWhite] = Rgb565(245, 240, 225);
  p[kShadow] = Rgb565(40, 48, 32);
  p[kFlagCloth] = cloth;
  p[kFlagClothDark] = clothDark;
  return p;
}

// A pennant on a pole, its cloth waving from frame to frame; a white band
// across the cloth carries one to three stripes so neighbouring kinds differ.
std::string Pennant(int32_t kind) {
  RaceStrip s{102, 68, 5, std::vector<uint8_t>(102 * 5 * 68, kTransparent)};
  for (int32_t f = 0; f < s.frames; ++f) {
    s.Shadow(f, 30, 61, 18, 5);
    s.Box(f, 28, 6, 31, 62, kPole);
    s.Box(f, 31, 6, 32, 62, kPoleLight);
    for (int32_t x = 0; x < 50; ++x) {
      // The phase moves by a fifth of a turn per frame, so the last frame leads back into the
      // first and the wave runs towards the tip. The factor x / 50 below holds the cloth still at
      // the pole.
      const double phase = (x / 9.0) - f * (2 * M_PI / s.frames);
      const int32_t wave = static_cast<int32_t>(std::lround(3 * std::sin(phase) * x / 50.0));
      const int32_t half = 14 - x * 9 / 50; // the cloth narrows to its tip
      for (int32_t y = -half; y <= half; ++y) {
        // Splits the column's height into six bands, numbered 0 to 5, of which the middle two
        // carry the white. At the pole half is 14, so rows 10 to 19 of 29 are in them. In every 24
        // columns, kind 3 whitens the first 6, kind 1 the first 12 and kind 2 the first 18.
        const int32_t band = (y + half) * 6 / (2 * half + 1);
        uint8_t v = std::sin(phase) > 0.3 ? kFlagClothDark : kFlagCloth;
        if (band == 2 || band == 3)
          v = (x / 6) % 4 < 1 + kind % 3 ? uint8_t{kWhite} : v;
        s.Set(f, 32 + x, 22 + y + wave, v);
      }
    }
  }
  const uint16_t hue[12][2] = {
      {Rgb565(220, 40, 40), Rgb565(160, 20, 20)},     {Rgb565(240, 150, 30), Rgb565(180, 100, 10)},
      {Rgb565(230, 210, 40), Rgb565(170, 150, 20)},   {Rgb565(70, 190, 60), Rgb565(40, 130, 30)},
      {Rgb565(40, 170, 200), Rgb565(20, 110, 140)},   {Rgb565(60, 90, 220), Rgb565(30, 50, 160)},
      {Rgb565(150, 70, 210), Rgb565(100, 40, 150)},   {Rgb565(230, 90, 170), Rgb565(170, 50, 120)},
      {Rgb565(150, 110, 60), Rgb565(100, 70, 30)},    {Rgb565(40, 200, 160), Rgb565(20, 140, 110)},
      {Rgb565(200, 200, 200), Rgb565(140, 140, 140)}, {Rgb565(30, 30, 30), Rgb565(80, 80, 80)}};
  // Kinds count from 1; 0 would give the index -1.
  const auto &c = hue[(kind - 1) % 12];
  return test::BuildPicture8(102 * 5, 68, 102, 68, Palette(c[0], c[1]), s.idx);
}

// The finish: two posts and a red banner with a chequered band rippling
// along it.
std::string FinishArch() {
  RaceStrip s{162, 95, 3, std::vector<uint8_t>(162 * 3 * 95, kTransparent)};
  for (int32_t f = 0; f < s.frames; ++f) {
    s.Shadow(f, 20, 88, 14, 5);
    s.Shadow(f, 142, 88, 14, 5);
    s.Box(f, 16, 8, 22, 90, kPole);
    s.Box(f, 22, 8, 24, 90, kPoleLight);
    s.Box(f, 138, 8, 144, 90, kPole);
    s.Box(f, 144, 8, 146, 90, kPoleLight);
    for (int32_t x = 24; x < 138; ++x) {
      // The long sine hangs the banner 4 pixels lower at its middle, x = 81, and not at all at the
      // left post. The short one ripples through a third of a turn per frame, so three frames
      // close the loop.
      const int32_t sag = static_cast<int32_t>(
          std::lround(4 * std::sin((x - 24) * M_PI / 114) + 1.5 * std::sin(x / 7.0 + f * 2 * M_PI / 3)));
      for (int32_t y = 12; y < 40; ++y) {
        uint8_t v = kFlagCloth;
        if (y >= 20 && y < 32)
          v = ((x / 6) + (y - 20) / 6) % 2 == 0 ? kWhite : kShadow;
        else if (y == 12 || y == 39)
          v = kFlagClothDark;
        s.Set(f, x, y + sag, v);
      }
    }
  }
  return test::BuildPicture8(162 * 3, 95, 162, 95, Palette(Rgb565(200, 30, 30), Rgb565(130, 10, 10)), s.idx);
}

} // namespace

bool WriteRaceMarkers(const std::string &clientFolder, std::string &error) {
  std::vector<test::MrgEntry> entries;
  entries.push_back({"Aspect_0", FinishArch()});
  for (int32_t kind = 1; kind <= 12; ++kind)
    entries.push_back({"Aspect_" + std::to_string(kind), Pennant(kind)});
  const std::string path = clientFolder + "/pic/Aspect.mrg";
  if (!WritePackage(path, std::move(entries))) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

} // namespace zu::mkdata
