/*
 * Paints the scenery pictures from formulas and packs them into two packages. Painters such as Fir
 * or Stall turn a pixel's position, plus a frame or colour where they need one, into an ink
 * number. SceneryStack runs a painter over a whole sheet and hands the numbers to the picture
 * builder with the shared palette. Within a painter the order of the tests is the depth order: the
 * first shape that matches wins, so whatever lies in front must be tested first.
 * WritePlacedScenery names the pictures and writes both packages.
 */
#include "mkdata/placed_scenery.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "mkdata/sample.h"
#include "platform/surface.h"
#include "support/res_builders.h"
#include "support/sprite_builders.h"

namespace zu::mkdata {

namespace {

// The inks of the palette.
constexpr uint8_t kNone = 0;
constexpr uint8_t kLeaf = 1;
constexpr uint8_t kLeafDark = 2;
constexpr uint8_t kBark = 3;
constexpr uint8_t kSnow = 4;
constexpr uint8_t kSnowShade = 5;
constexpr uint8_t kCoal = 6;
constexpr uint8_t kCarrot = 7;
constexpr uint8_t kRed = 8;
constexpr uint8_t kYellow = 9;
constexpr uint8_t kBlue = 10;
constexpr uint8_t kSceneryWater = 11;
constexpr uint8_t kWaterLight = 12;
constexpr uint8_t kSceneryStone = 13;
constexpr uint8_t kStoneDark = 14;
constexpr uint8_t kSilver = 15;
constexpr uint8_t kSceneryCloth = 16;
constexpr uint8_t kWood = 17;
constexpr uint8_t kWoodDark = 18;
// One more than the highest ink, as SceneryPalette sizes its table by it; a new ink must raise it,
// or its colour would be written past the end.
constexpr uint8_t kInks = 19;

std::vector<uint16_t> SceneryPalette() {
  std::vector<uint16_t> p(kInks, 0);
  p[kLeaf] = RGB565(40, 140, 60);
  p[kLeafDark] = RGB565(20, 90, 40);
  p[kBark] = RGB565(110, 70, 35);
  p[kSnow] = RGB565(245, 248, 255);
  p[kSnowShade] = RGB565(190, 200, 220);
  p[kCoal] = RGB565(30, 30, 30);
  p[kCarrot] = RGB565(240, 130, 30);
  p[kRed] = RGB565(220, 40, 40);
  p[kYellow] = RGB565(250, 220, 50);
  p[kBlue] = RGB565(60, 120, 240);
  p[kSceneryWater] = RGB565(40, 90, 170);
  p[kWaterLight] = RGB565(120, 180, 230);
  p[kSceneryStone] = RGB565(130, 125, 120);
  p[kStoneDark] = RGB565(80, 75, 70);
  p[kSilver] = RGB565(210, 215, 225);
  p[kSceneryCloth] = RGB565(200, 60, 50);
  p[kWood] = RGB565(170, 120, 70);
  p[kWoodDark] = RGB565(110, 75, 40);
  return p;
}

// w x h pictures stacked `frames` times downwards; paint(frame, x, y).
std::string SceneryStack(int w, int h, int frames, const std::function<uint8_t(int, int, int)> &paint) {
  std::vector<uint8_t> idx(static_cast<std::size_t>(w * h * frames), kNone);
  for (int f = 0; f < frames; ++f)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        idx[static_cast<std::size_t>((f * h + y) * w + x)] = paint(f, x, y);
  // The whole sheet's size is passed twice, where the race markers pass one frame's size as the
  // second pair, so the split into frames is not handed to the builder.
  return test::BuildPicture8(w, h * frames, w, h * frames, SceneryPalette(), idx);
}

std::string SceneryStill(int w, int h, const std::function<uint8_t(int, int)> &paint) {
  return SceneryStack(w, h, 1, [&](int, int x, int y) { return paint(x, y); });
}

bool InCircle(int x, int y, double cx, double cy, double r) { return std::hypot(x - cx, y - cy) <= r; }

// The wish tree: three tiers of a fir on a trunk, 210 x 330.
uint8_t Fir(int x, int y) {
  if (std::abs(x - 105) <= 10 && y >= 290)
    return kBark;
  // A tier widens evenly from a point at its top: in the first, y = 72 gives 60 * 57 / 115, almost
  // 30 pixels to either side. The tiers overlap in height, and a pixel outside one is still tried
  // against the next, so the outline is their union.
  const struct { int top, bottom, half; } tiers[] = {{15, 130, 60}, {90, 220, 85}, {170, 300, 105}};
  for (const auto &t : tiers)
    if (y >= t.top && y < t.bottom) {
      const double half = t.half * (y - t.top) / static_cast<double>(t.bottom - t.top);
      if (std::abs(x - 105) <= half)
        return (x + 2 * y) % 13 == 0 ? kLeafDark : kLeaf;
    }
  return kNone;
}

// A snowman, 60 x 90, with its scarf in the given ink. The head reaches down to row 42 and is
// tested before the scarf, which starts at row 40, so the chin overlaps it; the scarf in turn
// covers the top of the body.
uint8_t Snowman(int scarf, int x, int y) {
  if (InCircle(x, y, 30, 26, 16)) {
    if (InCircle(x, y, 24, 22, 2) || InCircle(x, y, 36, 22, 2))
      return kCoal;
    if (y >= 26 && y <= 29 && x >= 30 && x <= 42)
      return kCarrot;
    return x > 38 ? kSnowShade : kSnow;
  }
  if (y >= 40 && y <= 46 && x >= 14 && x <= 46)
    return scarf;
  if (InCircle(x, y, 30, 66, 23))
    return (InCircle(x, y, 30, 58, 2) || InCircle(x, y, 30, 68, 2)) ? kCoal : (x > 42 ? kSnowShade : kSnow);
  return kNone;
}

// A resource tree with fruit of its colour, 96 x 128.
uint8_t ResourceTree(uint8_t fruit, bool big, int x, int y) {
  if (std::abs(x - 48) <= 7 && y >= 80)
    return kBark;
  const double r = big ? 44 : 34;
  if (InCircle(x, y, 48, 52, r)) {
    // The three round fruits lie within the smaller radius of 34 too, so they are whole at both
    // sizes; the modulo strews single pixels of fruit between them.
    if ((x * 7 + y * 5) % 37 == 0 || InCircle(x, y, 30, 40, 4) || InCircle(x, y, 62, 58, 4) ||
        InCircle(x, y, 44, 70, 4))
      return fruit;
    return (x + y) % 11 == 0 ? kLeafDark : kLeaf;
  }
  return kNone;
}

// A ring of water with a fish leaping higher frame by frame, 48 x 96.
uint8_t FishWater(uint8_t fish, int f, int x, int y) {
  const double ry = (y - 80) / 10.0, rx = (x - 24) / 22.0;
  const double d = rx * rx + ry * ry;
  if (d <= 1)
    return d > 0.7 ? kWaterLight : kSceneryWater;
  // The fish's centre climbs from row 70 in frame 0 to row 38 in frame 4. The water was tested
  // first, so in frame 0 it hides the lower part of the fish.
  const double fy = 70 - 8 * f;
  if (((x - 24) / 10.0) * ((x - 24) / 10.0) + ((y - fy) / 5.0) * ((y - fy) / 5.0) <= 1)
    return fish;
  return kNone;
}

// A rock with a glint of its ore that moves along, 96 x 48.
uint8_t OreRock(uint8_t ore, int f, int x, int y) {
  const double rx = (x - 48) / 40.0, ry = (y - 30) / 16.0;
  if (rx * rx + ry * ry > 1)
    return kNone;
  // The glint's centre moves from x = 26 in frame 0 to x = 70 in frame 4, within the rock's
  // outline tested above. The two spots below it stay where they are.
  if (InCircle(x, y, 26 + 11 * f, 26, 4))
    return ore;
  if (InCircle(x, y, 60, 34, 3) || InCircle(x, y, 36, 36, 3))
    return ore;
  return y > 34 ? kStoneDark : kSceneryStone;
}

uint8_t Seedling(uint8_t bud, int x, int y) {
  if (y >= 40 && std::abs(x - 24) <= 16)
    return kWoodDark; // the soil
  if (std::abs(x - 24) <= 1 && y >= 20 && y < 40)
    return kLeafDark;
  if (InCircle(x, y, 16, 28, 5) || InCircle(x, y, 32, 28, 5))
    return kLeaf;
  if (InCircle(x, y, 24, 16, 5))
    return bud;
  return kNone;
}

// A vendor's stall of look 1..10: a table under an awning, 96 x 80.
uint8_t Stall(int look, int x, int y) {
  // Looks 1, 4, 7 and 10 get the red cloth, 2, 5 and 8 yellow, and 3, 6 and 9 blue.
  const uint8_t awning = look % 3 == 0 ? kBlue : look % 3 == 1 ? kSceneryCloth : kYellow;
  if (y < 22 && x >= 4 && x < 92)
    return ((x - 4) / 11) % 2 == 0 ? awning : kSnow;
  if ((std::abs(x - 8) <= 2 || std::abs(x - 88) <= 2) && y >= 22 && y < 78)
    return kWoodDark;
  if (y >= 48 && y < 56 && x >= 2 && x < 94)
    return kWood;
  if (y >= 56 && y < 78 && x >= 12 && x < 84)
    return (y % 7 == 0) ? kWoodDark : kWood;
  return kNone;
}

// A square of goods, 20 pixels wide inside a margin of 2, with a wooden rim. The colour follows n
// modulo 4: 11 is silver, 12 red, 13 yellow and 14 blue.
uint8_t Goods(int n, int x, int y) {
  const uint8_t c = n % 4 == 0 ? kRed : n % 4 == 1 ? kYellow : n % 4 == 2 ? kBlue : kSilver;
  if (x < 2 || y < 2 || x > 21 || y > 21)
    return kNone;
  return (x == 2 || y == 2 || x == 21 || y == 21) ? kWoodDark : c;
}

std::string Name(const char *pattern, int n) {
  char b[16];
  std::snprintf(b, sizeof b, pattern, n);
  return b;
}

} // namespace

bool WritePlacedScenery(const std::string &clientFolder, std::string &error) {
  namespace fs = std::filesystem;
  std::vector<test::MrgEntry> one, two;
  one.push_back({"XMasTree", SceneryStill(210, 330, Fir)});
  const uint8_t scarves[5] = {kRed, kBlue, kYellow, kLeaf, kSceneryCloth};
  for (int n = 1; n <= 5; ++n)
    one.push_back({"snowpm" + std::to_string(n),
                   SceneryStill(60, 90, [s = scarves[n - 1]](int x, int y) { return Snowman(s, x, y); })});
  // A five-pointed star: |cos(2.5a)| peaks every 72 degrees, so the edge swings between a radius
  // of 14 at the points and 6 between them, and the cube makes the points slimmer. One point faces
  // right, at a = 0.
  one.push_back({"TL01", SceneryStill(30, 30, [](int x, int y) {
                   const double a = std::atan2(y - 15, x - 15), r = std::hypot(x - 15, y - 15);
                   return r <= 6 + 8 * std::pow(std::abs(std::cos(2.5 * a)), 3) ? kYellow : kNone;
                 })});
  const uint8_t lights[3] = {kRed, kYellow, kBlue};
  for (int n = 2; n <= 39; ++n)
    one.push_back({Name("TL%02d", n), SceneryStill(8, 8, [c = lights[n % 3]](int x, int y) {
                     return InCircle(x, y, 3.5, 3.5, 3.5) ? c : kNone;
                   })});
  const struct {
    const char *name;
    uint8_t fruit;
    bool big;
  } trees[] = {{"rTree1", kRed, false},   {"rTree2", kRed, true},   {"yTree1", kYellow, false},
               {"yTree2", kYellow, true}, {"bTree1", kBlue, false}, {"bTree2", kBlue, true}};
  for (const auto &t : trees)
    one.push_back({t.name, SceneryStill(96, 128, [&t](int x, int y) { return ResourceTree(t.fruit, t.big, x, y); })});
  // The first pair spells out its type so that the bare braces after it can follow. The ink is
  // copied by an init capture because C++17 lambdas cannot capture a structured binding.
  for (const auto &[name, ink] : {std::pair{"yfish", kYellow}, {"rfish", kRed}, {"bfish", kBlue}})
    one.push_back({name, SceneryStack(48, 96, 5, [c = ink](int f, int x, int y) { return FishWater(c, f, x, y); })});
  for (const auto &[name, ink] : {std::pair{"sun", kYellow}, {"moon", kSilver}, {"star", kBlue}})
    one.push_back({name, SceneryStack(96, 48, 5, [c = ink](int f, int x, int y) { return OreRock(c, f, x, y); })});
  for (const auto &[name, ink] : {std::pair{"rSeed", kRed}, {"ySeed", kYellow}, {"bSeed", kBlue}})
    two.push_back({name, SceneryStill(48, 48, [c = ink](int x, int y) { return Seedling(c, x, y); })});
  for (int look = 1; look <= 10; ++look)
    two.push_back({Name("Vendor%02d", look), SceneryStill(96, 80, [look](int x, int y) { return Stall(look, x, y); })});
  for (int n = 11; n <= 20; ++n)
    two.push_back({Name("goods%02d", n), SceneryStill(24, 24, [n](int x, int y) { return Goods(n, x, y); })});
  // The stall's sign: a board on a post.
  two.push_back({"Vendor22", SceneryStill(64, 40, [](int x, int y) {
                   if (y < 26 && x >= 2 && x < 62)
                     return (x == 2 || x == 61 || y == 0 || y == 25) ? kWoodDark : kWood;
                   return std::abs(x - 32) <= 2 ? kWoodDark : kNone;
                 })});
  const fs::path pic = fs::path(clientFolder) / "pic";
  // The second package is only tried once the first has succeeded, and nothing here takes the
  // first one back if the second fails.
  if (!WritePackage((pic / "ItemNpc1.mrg").string(), std::move(one)) ||
      !WritePackage((pic / "ItemNpc2.mrg").string(), std::move(two))) {
    error = "cannot write the placed objects' scenery";
    return false;
  }
  return true;
}

} // namespace zu::mkdata
