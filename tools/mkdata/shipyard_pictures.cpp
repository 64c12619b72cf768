#include "mkdata/shipyard_pictures.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <utility>
#include <vector>

#include "mkdata/paint_kit.h"
#include "mkdata/pictures.h"
#include "mkdata/sample.h"
#include "platform/surface.h"

namespace zu::mkdata {

// Named apart: the package files are compiled in batches with other
// picture files whose helpers have the same names.
namespace shipyard_art {

using namespace paint;

constexpr uint16_t kPlank = RGB565(170, 120, 60), kDarkWood = RGB565(90, 60, 30), kIron = RGB565(60, 60, 70);
constexpr uint16_t kCanvas = RGB565(235, 230, 210), kRoof = RGB565(170, 50, 40), kGold = RGB565(240, 210, 90);

// The dock: sky, water, a slipway and a wooden hull on it, in a few flat
// colours (the package keeps paletted pictures). The chat goes on writing
// its bright lines, with no background, over the left of the sky, so the
// sky is an evening one they read on.
std::string Dock() {
  constexpr uint16_t kHighSky = RGB565(40, 56, 100), kLowSky = RGB565(56, 78, 124);
  TDirectDrawSurface s(800, 600);
  Box(s, 0, 0, 800, 120, kHighSky);
  Box(s, 0, 120, 800, 180, kLowSky);
  Box(s, 0, 300, 800, 200, RGB565(40, 90, 140));
  Box(s, 0, 500, 800, 100, RGB565(110, 100, 90)); // the quay under the stock bar
  Oval(s, 370, 330, 340, 150, kPlank);            // hull
  Box(s, 20, 180, 700, 150, kLowSky);
  Box(s, 40, 330, 660, 8, kDarkWood);  // deck line
  Box(s, 60, 470, 620, 30, kDarkWood); // slipway
  Stroke(s, 370, 30, 370, 330, kDarkWood, 6);
  Box(s, 720, 60, 80, 420, RGB565(80, 70, 60)); // the work yard
  DrawText(s, 734, 64, "工坊", kGold, 14);
  return SurfaceSprite8(s);
}

std::string Square(int32_t w, int32_t h, uint16_t edge, uint16_t face, const std::string &label) {
  TDirectDrawSurface s(w, h);
  s.Fill(0);
  FramedBox(s, 0, 0, w, h, edge, face);
  if (!label.empty())
    DrawCaption(s, Bounds(0, 0, w, h), label, kGold);
  return SurfaceSprite8(s);
}

// One drawing of a part by its category, into a 52 x 52 cell at x; `stage`
// 1..3 draws it a third, two thirds or whole.
void PartShape(TDirectDrawSurface &s, int32_t x, int32_t category, int32_t stage) {
  const int32_t h = stage * 52 / 3;
  const int32_t top = 52 - h;
  switch (category) {
  case 1: // mast: a pole with a sail
    Stroke(s, x + 26, 50, x + 26, top + 2, kDarkWood, 4);
    if (stage >= 2)
      Box(s, x + 10, std::max(top + 4, 8), 32, std::min(h - 8, 26), kCanvas);
    break;
  case 2: // cannon: a black barrel on wheels
    Box(s, x + 6, 24, 40 * stage / 3, 12, kIron);
    Oval(s, x + 14, 42, 7, 7, kDarkWood);
    if (stage == 3)
      Oval(s, x + 38, 42, 7, 7, kDarkWood);
    break;
  case 3:
  case 5: // cabin or repair room: a little house
    Box(s, x + 8, std::max(top, 22), 36, 52 - std::max(top, 22), kPlank);
    if (stage == 3) {
      for (int32_t i = 0; i < 12; ++i)
        Box(s, x + 26 - 2 * i, 10 + i, 4 * i + 2, 1, kRoof);
      if (category == 5)
        DrawText(s, x + 18, 28, "+", kRoof, 16);
    }
    break;
  case 7: // the captain's cabin
    Box(s, x + 6, 18, 40, 32, kPlank);
    for (int32_t i = 0; i < 14; ++i)
      Box(s, x + 26 - 2 * i, 4 + i, 4 * i + 2, 1, kGold);
    break;
  default: // plank: boards side by side
    for (int32_t i = 0; i < stage * 2; ++i)
      Box(s, x + 4 + 7 * i, 8, 6, 40, i % 2 ? kPlank : kDarkWood);
    break;
  }
}

std::string PartStrip(int32_t category) {
  TDirectDrawSurface s(156, 52);
  s.Fill(0);
  for (int32_t st = 1; st <= 3; ++st)
    PartShape(s, 52 * (st - 1), category, st);
  return SurfaceSprite8(s);
}

// A worker with a hammer, eight frames one below the other; P004 works a
// mast or a hull, P003 starts other parts, P001 and P002 finish them.
std::string Worker(uint16_t shirt) {
  TDirectDrawSurface s(50, 400);
  s.Fill(0);
  for (int32_t f = 0; f < 8; ++f) {
    const int32_t y = 50 * f;
    Oval(s, 20, y + 10, 6, 6, RGB565(240, 200, 160));
    Box(s, 14, y + 17, 12, 18, shirt);
    Box(s, 15, y + 35, 4, 13, kDarkWood);
    Box(s, 21, y + 35, 4, 13, kDarkWood);
    const int32_t lift = (f < 4 ? f : 7 - f) * 4;
    Stroke(s, 26, y + 22, 40, y + 10 + lift, kIron, 3);
  }
  return SurfaceSprite8(s, 50, 50);
}

// The big picture of the part-making window: the part whole, named.
std::string Making(int32_t category, const std::string &name) {
  TDirectDrawSurface s(156, 120);
  s.Fill(0);
  FramedBox(s, 0, 0, 156, 120, kGold, RGB565(30, 40, 60));
  TDirectDrawSurface part(52, 52);
  part.Fill(0);
  PartShape(part, 0, category, 3);
  for (int32_t y = 0; y < 52; ++y)
    for (int32_t x = 0; x < 52; ++x) {
      const uint16_t c = part.Pixel(x, y);
      if (c != 0)
        s.FillRect(Bounds(26 + x * 3 / 2, 8 + y * 3 / 2, 2, 2), c);
    }
  DrawText(s, 8, 98, name, kGold, 14);
  return SurfaceSprite8(s);
}

// The part-making window's board: its title over the list and the big
// picture of the chosen part.
std::string MakingBoard() {
  TDirectDrawSurface s(399, 507);
  s.Fill(0);
  FramedBox(s, 0, 0, 399, 507, kGold, RGB565(40, 50, 70));
  FramedBox(s, 2, 2, 395, 30, kGold, RGB565(120, 60, 40));
  DrawCaption(s, Bounds(2, 2, 395, 30), "制造物件", kGold);
  return SurfaceSprite8(s);
}

bool Write(const std::string &clientFolder, std::string &error) {
  namespace fs = std::filesystem;
  std::vector<test::MrgEntry> p;
  const auto add = [&p](const std::string &name, std::string bytes) { p.push_back({name, std::move(bytes)}); };
  add("bsea001", Dock());
  add("Empty", Square(60, 60, kGold, RGB565(50, 40, 30), ""));
  // The plaque takes the ship's name, written by the stock bar.
  add("bname", Square(200, 40, kGold, kDarkWood, ""));
  add("bcomp1", MakingBoard());
  // The parts of the sample part table, by code and name, and the cabin.
  const struct {
    int32_t code;
    const char *name;
  } parts[] = {{1, "松木船板"}, {2, "帆布主帆"}, {3, "铁炮"},    {10, "松木桅杆"}, {20, "红衣大炮"},
               {21, "铜炮"},    {30, "货舱"},    {50, "修复室"}, {80, "水手舱"}};
  for (const auto &part : parts) {
    // The sailors' quarters look like a cabin.
    const int32_t category = part.code == 2 ? 1 : part.code == 3 ? 2 : part.code == 80 ? 3 : part.code / 10;
    char b[8], m[8];
    std::snprintf(b, sizeof b, "B%03d", part.code);
    std::snprintf(m, sizeof m, "m%03d", part.code);
    add(b, PartStrip(category));
    add(m, Making(category, part.name));
  }
  add("B070", PartStrip(7));
  add("P001", Worker(RGB565(60, 120, 200)));
  add("P002", Worker(RGB565(60, 160, 90)));
  add("P003", Worker(RGB565(200, 80, 60)));
  add("P004", Worker(RGB565(200, 170, 60)));
  const std::string path = (fs::path(clientFolder) / "pic" / "RavBoat.mrg").string();
  if (!WritePackage(path, std::move(p))) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

} // namespace shipyard_art

bool WriteShipyardPictures(const std::string &clientFolder, std::string &error) {
  return shipyard_art::Write(clientFolder, error);
}

} // namespace zu::mkdata
