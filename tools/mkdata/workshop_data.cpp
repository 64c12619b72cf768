#include "mkdata/workshop_data.h"

#include <filesystem>
#include <utility>
#include <vector>

#include "mkdata/cursors.h"
#include "mkdata/pictures.h"
#include "mkdata/sample.h"
#include "platform/surface.h"

namespace zu::mkdata {

namespace {

namespace fs = std::filesystem;

constexpr uint16_t kFurnaceIron = RGB565(70, 64, 60), kFurnaceBrass = RGB565(200, 160, 70),
                   kFurnaceEmber = RGB565(240, 120, 30), kFurnaceFlame = RGB565(255, 220, 80);

// Name, id, kind, category, byte 172, durability, storage class, price,
// weight, icon and description: the furnaces are bag-3 tools (35), the
// material, products and crystals bag-3 goods (20).
const ItemRecordFields kWorkshopItems[] = {
    {"炼金炉", 58256, 35, 0, 0, 0, 2, 500, 1, 45010, "炼制虚拟宝物的炼金炉"},
    {"晶炼炉", 45032, 35, 0, 0, 0, 2, 500, 1, 45010, "将两颗晶石炼成精炼晶石"},
    {"丹砂", 44157, 20, 0, 0, 0, 2, 20, 1, 30001, "炼金用的丹砂"},
    {"一级丹", 61532, 20, 0, 0, 0, 2, 100, 1, 30001, "第一级虚拟宝物"},
    {"二级丹", 61533, 20, 0, 0, 0, 2, 200, 1, 30001, "第二级虚拟宝物"},
    {"三级丹", 61534, 20, 0, 0, 0, 2, 300, 1, 30001, "第三级虚拟宝物"},
    {"四级丹", 61535, 20, 0, 0, 0, 2, 400, 1, 30001, "第四级虚拟宝物"},
    {"五级丹", 61536, 20, 0, 0, 0, 2, 500, 1, 30001, "第五级虚拟宝物"},
    {"六级丹", 61537, 20, 0, 0, 0, 2, 600, 1, 30001, "第六级虚拟宝物"},
    {"一级器", 61538, 20, 0, 0, 0, 2, 100, 1, 30001, "第一级虚拟宝物"},
    {"二级器", 61539, 20, 0, 0, 0, 2, 200, 1, 30001, "第二级虚拟宝物"},
    {"三级器", 61540, 20, 0, 0, 0, 2, 300, 1, 30001, "第三级虚拟宝物"},
    {"四级器", 61541, 20, 0, 0, 0, 2, 400, 1, 30001, "第四级虚拟宝物"},
    {"五级器", 61542, 20, 0, 0, 0, 2, 500, 1, 30001, "第五级虚拟宝物"},
    {"六级器", 61543, 20, 0, 0, 0, 2, 600, 1, 30001, "第六级虚拟宝物"},
    {"赤晶石", 36031, 20, 0, 0, 0, 2, 80, 1, 30001, "晶炼用的赤晶石"},
    {"蓝晶石", 36051, 20, 0, 0, 0, 2, 80, 1, 30001, "晶炼用的蓝晶石"},
    {"精炼晶石", 44025, 20, 0, 0, 0, 2, 300, 1, 30001, "晶炼而成的精炼晶石"},
};

// The furnace drawn on the alchemy window: a brass-rimmed iron pot on
// three legs over an ember bed.
std::string FurnacePicture() {
  TDirectDrawSurface s(214, 170);
  s.Fill(0);
  FramedBox(s, 47, 40, 120, 90, kFurnaceBrass, kFurnaceIron);
  FramedBox(s, 37, 30, 140, 14, kFurnaceBrass, kFurnaceBrass);
  for (int32_t x : {57, 100, 143})
    s.FillRect(Rect(x, 130, x + 12, 160), kFurnaceIron);
  s.FillRect(Rect(62, 150, 152, 166), kFurnaceEmber);
  s.FillRect(Rect(80, 144, 134, 154), kFurnaceFlame);
  DrawCaption(s, Rect(47, 60, 167, 110), "炉", kFurnaceFlame);
  return SurfacePicture(s);
}

// The piece's timer frame: a dark groove with brass ends, wide enough for
// the two column ranges the window takes from it.
std::string TimerFrame() {
  TDirectDrawSurface s(302, 38);
  s.Fill(0);
  FramedBox(s, 0, 0, 302, 38, kFurnaceBrass, RGB565(40, 30, 24));
  return SurfacePicture(s);
}

// Ten frames of fire, 120 x 92 each, the flame a little taller each frame.
std::string FireSheet() {
  TDirectDrawSurface s(120, 92 * 10);
  s.Fill(0);
  for (int32_t f = 0; f < 10; ++f) {
    const int32_t top = f * 92, h = 40 + (f % 5) * 8;
    s.FillRect(Rect(20, top + 92 - h, 100, top + 92), kFurnaceEmber);
    s.FillRect(Rect(40, top + 92 - h + 14, 80, top + 92), kFurnaceFlame);
  }
  return SurfaceSprite8(s, 120, 92);
}

// Fourteen frames of smoke, 320 x 240 each: grey puffs rising.
std::string SmokeSheet() {
  TDirectDrawSurface s(320, 240 * 14);
  s.Fill(0);
  for (int32_t f = 0; f < 14; ++f) {
    const int32_t top = f * 240;
    for (int32_t k = 0; k < 3; ++k) {
      const int32_t y = top + 200 - ((f * 12 + k * 60) % 180), x = 90 + k * 50;
      FramedBox(s, x, y, 40, 30, RGB565(150, 150, 150), RGB565(110, 110, 110));
    }
  }
  return SurfaceSprite8(s, 320, 240);
}

} // namespace

std::span<const ItemRecordFields> WorkshopItemFields() { return kWorkshopItems; }

bool WriteWorkshopData(const std::string &clientFolder, std::string &error) {
  const fs::path root(clientFolder);
  std::vector<test::MrgEntry> menu;
  menu.push_back({"gstove", FurnacePicture()});
  for (const char *name : {"gstove4", "gstove4s"})
    menu.push_back({name, Button(90, 40, "炼制")});
  menu.push_back({"life05", TimerFrame()});
  menu.push_back({"life06", Block(220, 26, kFurnaceEmber)});
  menu.push_back({"MDan1", Panel(516, 326, "晶炼")});
  for (const char *name : {"MDanB", "MDanB_s"})
    menu.push_back({name, Button(112, 36, "晶炼")});
  if (!WriteSharedPictures((root / "pic" / "menu6.mrg").string(), std::move(menu), error))
    return false;
  std::vector<test::MrgEntry> sprites;
  sprites.push_back({"DanFire", FireSheet()});
  sprites.push_back({"DanSmoke", SmokeSheet()});
  if (!WritePackage((root / "pic" / "ItemNpc5.mrg").string(), std::move(sprites))) {
    error = "cannot write the refining furnace's fire and smoke";
    return false;
  }
  // The alchemy furnace's cursor looks like the refining furnace's.
  for (const auto &[name, bytes] : SampleCursors())
    if (name == "cur40_02.ani")
      return WriteDataFile(root / "cursor" / "Cur64_02.ani", bytes, error);
  return true;
}

} // namespace zu::mkdata
