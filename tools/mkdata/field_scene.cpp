#include "mkdata/field_scene.h"

#include <cmath>
#include <vector>

#include "mkdata/colours.h"
#include "mkdata/sample.h"
#include "support/res_builders.h"
#include "support/scene20_builders.h"

namespace zu::mkdata {

namespace {

constexpr int32_t kWidth = 1200, kHeight = 900;
// The pond's centre and radii in scene pixels.
constexpr int32_t kPondX = 860, kPondY = 300, kPondRx = 150, kPondRy = 90;

// The path winds from the bottom left to the top right.
int32_t PathCentreY(int32_t x) { return 620 - x / 4 + static_cast<int32_t>(40 * std::sin(x / 130.0)); }

uint32_t Meadow(int32_t x, int32_t y) {
  const int n = static_cast<int>(Hash(x / 6, y / 6, 1) & 31) - 16;
  const double px = (x - kPondX) / static_cast<double>(kPondRx), py = (y - kPondY) / static_cast<double>(kPondRy);
  const double pond = px * px + py * py;
  if (pond < 1.0) {
    const int ripple = ((y + x / 5) / 7) % 5 == 0 ? 25 : 0;
    return Rgb24(40 + n / 2 + ripple, 90 + n / 2 + ripple, 170 + n + ripple);
  }
  if (pond < 1.18)
    return Rgb24(150 + n, 130 + n, 90 + n / 2); // the shore
  // The chat window's coloured lines lie on the ground with nothing of
  // their own behind them, its green channels among them: the grass and
  // the path are dark enough for every one of them to read.
  const int32_t d = std::abs(y - PathCentreY(x));
  if (d < 22)
    return Rgb24(100 + n, 76 + n, 50 + n / 2);
  const int blade = (Hash(x, y, 3) & 15) == 0 ? 25 : 0;
  return Rgb24(36 + n / 2, 82 + n + blade, 28 + n / 3);
}

// An 8-bit picture painted by index.
struct Canvas {
  int32_t w, h;
  std::vector<uint8_t> idx;
  Canvas(int32_t width, int32_t height) : w(width), h(height), idx(static_cast<size_t>(width * height), 0) {}
  void Set(int32_t x, int32_t y, uint8_t v) {
    if (x >= 0 && y >= 0 && x < w && y < h)
      idx[static_cast<size_t>(y * w + x)] = v;
  }
  void Box(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t v) {
    for (int32_t y = y0; y < y1; ++y)
      for (int32_t x = x0; x < x1; ++x)
        Set(x, y, v);
  }
  void Disc(int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint8_t v, uint8_t edge = 0) {
    for (int32_t y = cy - ry; y <= cy + ry; ++y)
      for (int32_t x = cx - rx; x <= cx + rx; ++x) {
        const double dx = (x - cx) / static_cast<double>(rx), dy = (y - cy) / static_cast<double>(ry);
        const double d = dx * dx + dy * dy;
        if (d <= 1.0)
          Set(x, y, edge && d > 0.75 ? edge : v);
      }
  }
};

// A tree of 60 x 90: a trunk and a round crown with a lit side.
std::string Tree() {
  Canvas c(60, 90);
  c.Disc(30, 86, 18, 4, 5);
  c.Box(26, 50, 34, 88, 1);
  c.Disc(30, 32, 27, 30, 2, 3);
  c.Disc(22, 24, 10, 9, 4);
  return test::BuildPicture8(
      c.w, c.h, c.w, c.h,
      {0, Rgb565(100, 64, 30), Rgb565(30, 96, 32), Rgb565(18, 66, 22), Rgb565(44, 100, 38), Rgb565(20, 44, 20)}, c.idx);
}

// A bed of flowers lying on the ground, 70 x 40.
std::string Flowers() {
  Canvas c(70, 40);
  c.Disc(35, 20, 34, 19, 1);
  for (int i = 0; i < 40; ++i) {
    const int32_t x = static_cast<int32_t>(6 + Hash(i, 1, 9) % 58), y = static_cast<int32_t>(5 + Hash(i, 2, 9) % 30);
    c.Disc(x, y, 2, 2, static_cast<uint8_t>(2 + i % 3));
  }
  return test::BuildPicture8(c.w, c.h, c.w, c.h,
                             {0, Rgb565(40, 88, 30), Rgb565(230, 60, 80), Rgb565(250, 220, 60), Rgb565(240, 240, 250)},
                             c.idx);
}

// A windmill of four frames of 80 x 120 stacked top to bottom: a stone
// tower and four sails turning a quarter of their gap each frame.
std::string Windmill() {
  const int32_t fw = 80, fh = 120, frames = 4;
  Canvas c(fw, fh * frames);
  for (int32_t f = 0; f < frames; ++f) {
    const int32_t top = f * fh;
    for (int32_t y = 40; y < 118; ++y) {
      const int32_t half = 10 + (y - 40) / 6;
      for (int32_t x = 40 - half; x < 40 + half; ++x)
        c.Set(x, top + y, (x + y / 8) % 9 == 0 ? 2 : 1);
    }
    c.Box(34, top + 96, 46, top + 118, 3);
    for (int32_t s = 0; s < 4; ++s) {
      const double a = f * (M_PI / 8) + s * (M_PI / 2);
      for (int32_t r = 4; r < 38; ++r)
        for (int32_t w = -4; w <= 4; ++w) {
          const double x = 40 + r * std::cos(a) - w * std::sin(a), y = 38 + r * std::sin(a) + w * std::cos(a);
          c.Set(static_cast<int32_t>(std::lround(x)), top + static_cast<int32_t>(std::lround(y)),
                w == -4 || w == 4 ? 5 : 4);
        }
    }
    c.Disc(40, top + 38, 4, 4, 3);
  }
  return test::BuildPicture8(
      fw, fh * frames, fw, fh,
      {0, Rgb565(170, 160, 140), Rgb565(120, 110, 100), Rgb565(90, 50, 30), Rgb565(240, 235, 220), Rgb565(140, 90, 50)},
      c.idx);
}

// A campfire's flames, three frames of 40 x 50, added onto the ground.
std::string Flames() {
  const int32_t fw = 40, fh = 50, frames = 3;
  Canvas c(fw, fh * frames);
  for (int32_t f = 0; f < frames; ++f)
    for (int32_t k = 0; k < 3; ++k) {
      const int32_t cx = 12 + 8 * k + (f + k) % 3 - 1, height = 14 + ((f + 2 * k) % 3) * 6;
      c.Disc(cx, f * fh + 46 - height / 2, 6, height / 2, 1, 2);
      c.Disc(cx, f * fh + 46 - height / 4, 3, height / 4, 3);
    }
  return test::BuildPicture8(fw, fh * frames, fw, fh, {0, Rgb565(200, 80, 0), Rgb565(120, 30, 0), Rgb565(255, 220, 90)},
                             c.idx);
}

// The logs under the fire, 40 x 16.
std::string Logs() {
  Canvas c(40, 16);
  c.Box(4, 6, 36, 11, 1);
  c.Box(10, 2, 14, 14, 2);
  c.Box(26, 2, 30, 14, 2);
  return test::BuildPicture8(c.w, c.h, c.w, c.h, {0, Rgb565(110, 70, 35), Rgb565(80, 50, 25)}, c.idx);
}

// A glitter over the water, four frames of 120 x 50, added on top.
std::string Glitter() {
  const int32_t fw = 120, fh = 50, frames = 4;
  Canvas c(fw, fh * frames);
  for (int32_t f = 0; f < frames; ++f)
    for (int i = 0; i < 14; ++i) {
      const int32_t x = static_cast<int32_t>(8 + Hash(i, f, 5) % 104), y = static_cast<int32_t>(6 + Hash(i, f, 6) % 38);
      c.Box(x - 3, f * fh + y, x + 4, f * fh + y + 1, 1);
      c.Box(x, f * fh + y - 2, x + 1, f * fh + y + 3, 1);
    }
  return test::BuildPicture8(fw, fh * frames, fw, fh, {0, Rgb565(90, 90, 90)}, c.idx);
}

using test::SceneElementSpec;

// A record of the field's size on the given ground, its cells 20 pixels
// square.
test::SceneRecordSpec FieldSized(const char *ground) {
  test::SceneRecordSpec s;
  s.ground = ground;
  s.width = kWidth;
  s.height = kHeight;
  s.rows = kHeight / 20;
  s.cols = kWidth / 20;
  return s;
}

// The field's record: the ground, the blocked cells under the trunks, the
// windmill, the fire and the pond, and the elements.
std::string FieldRecord() {
  test::SceneRecordSpec s = FieldSized("1234");
  for (int32_t r = 0; r < s.rows; ++r)
    for (int32_t c = 0; c < s.cols; ++c) {
      const double px = (c * 20 + 10 - kPondX) / static_cast<double>(kPondRx);
      const double py = (r * 20 + 10 - kPondY) / static_cast<double>(kPondRy);
      if (px * px + py * py < 1.0)
        s.blocked.push_back({r, c});
    }
  // Floor: flower beds.
  for (const auto &[x, y] : std::vector<std::pair<int, int>>{{180, 700}, {420, 260}, {700, 620}})
    s.groups[0].push_back(
        SceneElementSpec{0, "12340002", 70, 40, static_cast<uint16_t>(x), static_cast<uint16_t>(y), 0, 0, 1});
  s.groups[0].push_back(SceneElementSpec{0, "12340005", 40, 16, 620, 628, 0, 0, 1});
  // Standing: trees (their trunk's foot is the depth row), the windmill and
  // the fire.
  for (const auto &[x, y] : std::vector<std::pair<int, int>>{
           {80, 120}, {300, 80}, {560, 180}, {120, 420}, {980, 560}, {1060, 700}, {300, 760}, {760, 440}}) {
    s.groups[1].push_back(SceneElementSpec{0, "12340001", 60, 90, static_cast<uint16_t>(x), static_cast<uint16_t>(y),
                                           static_cast<int16_t>((y + 86) / 20), 0, 1});
    s.blocked.push_back({(y + 86) / 20, (x + 30) / 20});
  }
  s.groups[1].push_back(SceneElementSpec{180, "12340003", 80, 120, 380, 380, 24, 1, 4});
  s.blocked.push_back({(380 + 110) / 20, (380 + 40) / 20});
  s.groups[1].push_back(SceneElementSpec{120, "12340004", 40, 50, 620, 590, 31, 2, 3});
  s.blocked.push_back({(590 + 46) / 20, (620 + 20) / 20});
  // Top: the glitter over the pond (from the fallback package).
  s.groups[2].push_back(SceneElementSpec{250, "12340006", 120, 50, kPondX - 60, kPondY - 25, 0, 2, 4});
  s.areas = {test::SceneAreaSpec{100, 100, 500, 400, 2, 0}, test::SceneAreaSpec{600, 500, 1100, 850, 2, 0}};
  return test::BuildSceneRecord(s);
}

// The old record: the same size, no elements, a ground nobody has.
std::string OldFieldRecord() { return test::BuildSceneRecord(FieldSized("1233")); }

// A small scene of 16 columns with elements of the three kinds and two
// areas, and the first contest arena with two of its pieces.
std::string SmallRecord() {
  test::SceneRecordSpec s;
  s.ground = "1234";
  s.width = 320;
  s.height = 240;
  s.rows = 12;
  s.cols = 16;
  s.blocked = {{0, 0}, {5, 9}, {11, 15}};
  s.groups[1] = {SceneElementSpec{0, "12340001", 60, 90, 100, 60, 7, 0, 1},
                 SceneElementSpec{180, "12340003", 80, 120, 200, 40, 8, 1, 4},
                 SceneElementSpec{120, "12340004", 40, 50, 40, 160, 10, 2, 3}};
  s.areas = {test::SceneAreaSpec{0, 0, 160, 240, 3, 1}, test::SceneAreaSpec{160, 0, 320, 240, 3, 2}};
  return test::BuildSceneRecord(s);
}

std::string ArenaRecord() {
  test::SceneRecordSpec s = FieldSized("1234");
  s.groups[1] = {SceneElementSpec{0, "17152053", 60, 90, 0, 0, 0, 0, 1},
                 SceneElementSpec{0, "17152061", 60, 90, 0, 0, 0, 0, 1}};
  return test::BuildSceneRecord(s);
}

} // namespace

bool WriteFieldScene(const std::string &clientFolder, std::string &error) {
  const std::string root = clientFolder + "/";
  const std::string tree = Tree();
  const std::vector<std::pair<std::string, std::vector<test::MrgEntry>>> packages = {
      {"dat/WSG.dat", {{"1234", OldFieldRecord()}, {"0015", SmallRecord()}, {"17152", ArenaRecord()}}},
      {"dat/WSG2.dat", {{"1234", FieldRecord()}}},
      {"pic/Scene5.mrg",
       {{"12340001", tree},
        {"12340002", Flowers()},
        {"12340003", Windmill()},
        {"12340004", Flames()},
        {"12340005", Logs()},
        {"17152053", tree},
        {"17152061", tree}}},
      {"pic/ScenePic.mrg", {{"12340006", Glitter()}}},
      {"pic/SceneBG3.mrg", {{"1234", test::BuildJpeg(kWidth, kHeight, false, Meadow, 85)}}},
  };
  for (const auto &[path, entries] : packages)
    if (!WritePackage(root + path, entries)) {
      error = "cannot write " + root + path;
      return false;
    }
  return true;
}

} // namespace zu::mkdata
