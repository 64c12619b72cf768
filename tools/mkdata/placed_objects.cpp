#include "mkdata/placed_objects.h"

#include <cmath>
#include <filesystem>
#include <functional>

#include "mkdata/sample.h"
#include "platform/surface.h"

namespace zu::mkdata {

namespace fs = std::filesystem;

namespace {

// One palette for every placed-object picture.
enum Ink : uint8_t {
  kClear = 0,
  kEmber,
  kFlameRed,
  kFlameOrange,
  kFlameYellow,
  kFlameCore,
  kLog,
  kLogDark,
  kIron,
  kIronDark,
  kFish,
  kFishBelly,
  kChicken,
  kPig,
  kGreens,
  kCastleSand,
  kCastleSandDark,
  kCastleSandLight,
  kFlag,
  kShell,
  kInkCount
};

std::vector<uint16_t> Palette() {
  std::vector<uint16_t> p(kInkCount, 0);
  p[kEmber] = RGB565(120, 30, 10);
  p[kFlameRed] = RGB565(210, 50, 20);
  p[kFlameOrange] = RGB565(250, 130, 30);
  p[kFlameYellow] = RGB565(255, 210, 60);
  p[kFlameCore] = RGB565(255, 250, 200);
  p[kLog] = RGB565(120, 75, 40);
  p[kLogDark] = RGB565(70, 40, 20);
  p[kIron] = RGB565(110, 110, 120);
  p[kIronDark] = RGB565(50, 50, 60);
  p[kFish] = RGB565(110, 150, 190);
  p[kFishBelly] = RGB565(220, 230, 240);
  p[kChicken] = RGB565(230, 170, 90);
  p[kPig] = RGB565(235, 150, 150);
  p[kGreens] = RGB565(90, 170, 70);
  p[kCastleSand] = RGB565(220, 190, 130);
  p[kCastleSandDark] = RGB565(170, 140, 90);
  p[kCastleSandLight] = RGB565(245, 225, 170);
  p[kFlag] = RGB565(220, 40, 40);
  p[kShell] = RGB565(250, 240, 235);
  return p;
}

// A strip of `frames` frames of w x h side by side; paint(frame, x, y)
// gives the ink of a pixel of a frame.
std::string SideStrip(int w, int h, int frames, const std::function<uint8_t(int, int, int)> &paint) {
  std::vector<uint8_t> idx(static_cast<size_t>(w * frames * h), 0);
  for (int f = 0; f < frames; ++f)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        idx[static_cast<size_t>(y * w * frames + f * w + x)] = paint(f, x, y);
  return test::BuildPicture8(w * frames, h, w * frames, h, Palette(), idx);
}

std::string Still(int w, int h, const std::function<uint8_t(int, int)> &paint) {
  return SideStrip(w, h, 1, [&](int, int x, int y) { return paint(x, y); });
}

// Crossed logs at the bottom of a fire frame and a flame over them whose
// height (a share of the frame) flickers with the frame.
uint8_t Fire(int f, int x, int y, int w, int h, double height) {
  const double cx = w / 2.0;
  // Two crossed logs in the bottom eighth.
  const int logTop = h - h / 6;
  if (y >= logTop) {
    const double t = (y - logTop) / static_cast<double>(h - logTop);
    if (std::abs(x - (cx - 30 + 60 * t)) < 5 || std::abs(x - (cx + 30 - 60 * t)) < 5)
      return (x + y) % 7 == 0 ? kLogDark : kLog;
  }
  const double flicker = 1.0 + 0.08 * std::sin(f * 1.7 + x * 0.15);
  const double top = logTop - (logTop - 4) * height * flicker;
  if (y < top || y > logTop + 2)
    return kClear;
  const double up = (logTop - y) / std::max(1.0, logTop - top); // 0 at the base, 1 at the tip
  const double half = (w / 3.2) * std::sqrt(std::max(0.0, 1 - up)) * (1 - 0.25 * up);
  const double d = std::abs(x - cx - 4 * std::sin(f + up * 3)) / std::max(1.0, half);
  if (d > 1)
    return kClear;
  if (d < 0.3 && up < 0.6)
    return kFlameCore;
  if (d < 0.55)
    return kFlameYellow;
  if (d < 0.8)
    return kFlameOrange;
  return up > 0.8 ? kEmber : kFlameRed;
}

// The grill: two posts, a spit across and the food on it (content 1..5:
// none, greens, a fish, a chicken, a pig), turning a little with the frame.
uint8_t Grill(int content, int f, int x, int y) {
  const bool post = (std::abs(x - 24) < 3 || std::abs(x - 120) < 3) && y > 50 && y < 136;
  const bool fork = (std::abs(x - 24) < 7 || std::abs(x - 120) < 7) && std::abs(y - 52) < 3;
  if (post || fork)
    return (y % 6 == 0) ? kIronDark : kIron;
  const double sy = 58 + 2 * std::sin(f * 1.05);
  if (std::abs(y - sy) < 2 && x > 16 && x < 128)
    return kIronDark;
  const double dx = x - 72, dy = y - (sy + 6);
  switch (content) {
  case 2: // greens on skewers
    for (int k = -2; k <= 2; ++k)
      if (std::hypot(dx - 14 * k, dy) < 6)
        return kGreens;
    return kClear;
  case 3: { // a fish with its tail
    if ((dx / 30) * (dx / 30) + (dy / 11) * (dy / 11) < 1)
      return dy > 3 ? kFishBelly : kFish;
    if (dx > 26 && dx < 42 && std::abs(dy) < (dx - 24) * 0.8)
      return kFish;
    return kClear;
  }
  case 4: // a chicken: a round body with two legs
    if ((dx / 22) * (dx / 22) + ((dy - 4) / 16) * ((dy - 4) / 16) < 1)
      return kChicken;
    if ((std::abs(dx + 8) < 3 || std::abs(dx - 8) < 3) && dy > 16 && dy < 26)
      return kLog;
    return kClear;
  case 5: // a pig: a long body, a snout and a curl
    if ((dx / 40) * (dx / 40) + ((dy - 6) / 18) * ((dy - 6) / 18) < 1)
      return kPig;
    if (dx < -36 && dx > -48 && std::abs(dy - 4) < 6)
      return kPig;
    return kClear;
  default:
    return kClear;
  }
}

// A sand castle of look 1..3 at building stage 1..6 (picture 1..6): a
// mound that grows walls, then towers, then a flag. The picture is 130 wide
// and 150 high; its foot is near the bottom.
uint8_t Castle(int look, int stage, int x, int y) {
  const int ground = 140;
  const double mound = std::hypot((x - 65) / 60.0, (y - ground) / 12.0);
  if (mound < 1 && y >= ground - 12)
    return (x * 7 + y * 3) % 11 == 0 ? kCastleSandDark : kCastleSand;
  const int wallTop = ground - 10 - 8 * stage;
  if (stage >= 2 && x >= 20 && x < 110 && y >= wallTop && y < ground - 6) {
    if (y < wallTop + 6 && (x / 8) % 2 == 1)
      return kClear; // battlements
    if (stage >= 3 && std::abs(x - 65) < 8 && y > ground - 26)
      return kCastleSandDark; // the gate
    return (y % 9 == 0) ? kCastleSandDark : kCastleSand;
  }
  const int towers = stage >= 4 ? (look == 2 ? 3 : 2) : 0;
  for (int t = 0; t < towers; ++t) {
    const int tx = towers == 2 ? (t == 0 ? 24 : 106) : 22 + 43 * t;
    const int top = wallTop - 18 - (stage >= 5 ? 10 : 0) - (look == 3 && t == 0 ? 8 : 0);
    if (std::abs(x - tx) < 9 && y >= top && y < ground - 6)
      return (y < top + 5 && (x % 6) < 3) ? kClear : kCastleSandLight;
    if (stage >= 6 && std::abs(x - tx) <= 1 && y >= top - 18 && y < top)
      return kIronDark;
    if (stage >= 6 && x > tx + 1 && x < tx + 14 && y >= top - 18 && y < top - 10)
      return kFlag;
  }
  if (look == 3 && stage >= 2 && std::hypot(x - 40, y - (ground - 4)) < 3)
    return kShell;
  return kClear;
}

// One item id, name, kind, storage class, weight and what it is.
const ItemRecordFields kPlacedObjectItems[] = {
    {"转点令", 48035, 20, 0, 0, 0, 2, 500, 1, 30001, "将学习点数转换"},
    {"记忆之书", 58182, 20, 0, 0, 0, 2, 100, 1, 30003, "记下的武学心得"},
    {"圣诞许愿卡", 58108, 20, 0, 0, 0, 2, 10, 1, 30003, "在许愿树下许个心愿"},
    {"沙堡模具", 63012, 20, 0, 0, 0, 2, 20, 1, 30001, "堆沙堡用的模具"},
    {"生鱼", 44051, 34, 0, 0, 0, 2, 10, 1, 30002, "放到营火上烤熟"},
    {"生鸡肉", 44052, 34, 0, 0, 0, 2, 12, 1, 30002, "放到营火上烤熟"},
    {"生猪肉", 44053, 34, 0, 0, 0, 2, 15, 1, 30002, "放到营火上烤熟"},
    // What the grill gives back: cooked, they are kept with the other
    // goods (the third bag), from which the roasting window takes them off.
    {"烤鱼", 44310, 20, 0, 0, 0, 2, 10, 1, 30002, "烤得香喷喷的鱼"},
    {"烤鸡肉", 44311, 20, 0, 0, 0, 2, 12, 1, 30002, "烤得香喷喷的鸡肉"},
};

} // namespace

std::span<const ItemRecordFields> PlacedObjectItemFields() { return kPlacedObjectItems; }

void AddPlacedObjectPictures(std::vector<test::MrgEntry> &entries) {
  static const char *const kGrills[] = {"gempty", "gother", "gfish", "gchick", "gpig"};
  for (int c = 1; c <= 5; ++c)
    entries.push_back({kGrills[c - 1], SideStrip(144, 144, 6, [c](int f, int x, int y) { return Grill(c, f, x, y); })});
  entries.push_back({"bfire", SideStrip(96, 96, 4, [](int f, int x, int y) { return Fire(f, x, y, 96, 96, 0.9); })});
  entries.push_back({"mfire", SideStrip(96, 48, 4, [](int f, int x, int y) { return Fire(f, x, y, 96, 48, 0.8); })});
  entries.push_back({"sfire", SideStrip(96, 48, 4, [](int f, int x, int y) { return Fire(f, x, y, 96, 48, 0.45); })});
}

bool WritePlacedObjectData(const std::string &clientFolder, std::string &error) {
  std::vector<test::MrgEntry> castles;
  castles.push_back({"ksand00", Still(130, 150, [](int x, int y) { return Castle(1, 1, x, y); })});
  for (int look = 1; look <= 3; ++look)
    for (int stage = 1; stage <= 6; ++stage)
      castles.push_back({"ksand" + std::to_string(look) + std::to_string(stage),
                         Still(130, 150, [look, stage](int x, int y) { return Castle(look, stage, x, y); })});
  const bool ok = WritePackage((fs::path(clientFolder) / "pic" / "ItemNpc2.mrg").string(), castles);
  if (!ok && error.empty())
    error = "cannot write the placed-object pictures";
  return ok;
}

} // namespace zu::mkdata
