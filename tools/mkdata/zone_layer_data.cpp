#include "mkdata/zone_layer_data.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "base/pstring.h"
#include "features/homes/building_objects.h"
#include "mkdata/paint_kit.h"
#include "mkdata/pictures.h"
#include "mkdata/sample.h"
#include "platform/surface.h"
#include "support/res_builders.h"
#include "support/scene20_builders.h"

namespace zu::mkdata {

namespace fs = std::filesystem;

namespace {

using namespace paint;

struct HqLook {
  int32_t height; // pixels above the floor; 0 lies flat
  uint16_t top, left, right;
  const char *label; // written on the front, "" none
};

// The look of a kind: walls of stone and wood, towers, gates, banners,
// beds, cabinets, tables, chairs, carpets, screens, vases.
HqLook HqKindLook(int32_t kind) {
  const uint16_t wood = RGB565(150, 95, 50), dark = RGB565(105, 62, 30), light = RGB565(190, 135, 80);
  const uint16_t stone = RGB565(170, 170, 165), stoneDark = RGB565(120, 120, 118), stoneLight = RGB565(205, 205, 200);
  if (kind == 1 || kind == 12 || kind == 13 || kind == 78)
    return {kind == 1 ? 70 : 110, stoneLight, stone, stoneDark,
            kind == 12 || kind == 13 ? "塔"
            : kind == 78             ? "门"
                                     : ""};
  if (kind == 2 || kind == 76)
    return {kind == 2 ? 60 : 90, light, wood, dark, kind == 76 ? "门" : ""};
  if (kind == 3 || kind == 35) // beds
    return {22, RGB565(190, 40, 50), RGB565(150, 30, 40), RGB565(120, 25, 30), "床"};
  if (kind >= 72 && kind <= 74) // cabinets
    return {84, light, wood, dark, "柜"};
  if (kind == 80)
    return {84, light, wood, dark, "锁"};
  if (kind >= 26 && kind <= 28) // carpets lie flat
    return {0, kind == 26 ? RGB565(170, 50, 50) : kind == 27 ? RGB565(60, 100, 170) : RGB565(200, 150, 40), 0, 0, ""};
  if (kind >= 59 && kind <= 64) // tables
    return {34, RGB565(120, 45, 30), RGB565(90, 35, 20), RGB565(70, 28, 16), "桌"};
  if (kind >= 51 && kind <= 58) // chairs
    return {26, RGB565(170, 90, 50), RGB565(120, 60, 30), RGB565(100, 50, 25), "椅"};
  if (kind >= 38 && kind <= 41) // screens
    return {80, RGB565(220, 200, 150), RGB565(200, 170, 110), RGB565(170, 140, 90), "屏"};
  if (kind == 42 || kind == 43 || kind == 44 || kind == 45) // banners and flags
    return {100, RGB565(200, 40, 40), RGB565(110, 80, 40), RGB565(90, 60, 30), "幡"};
  if (kind == 92 || kind == 91) // vase and candle
    return {48, RGB565(60, 170, 110), RGB565(40, 140, 90), RGB565(30, 110, 70), ""};
  // The altar's defences and its fixed buildings.
  if (kind == 98 || kind == 155)
    return {70, stoneLight, stone, stoneDark, "墙"};
  if (kind == 99 || kind == 156)
    return {96, light, wood, dark, "柱"};
  if (kind == 100)
    return {120, stoneLight, stone, stoneDark, "箭"};
  if (kind == 101 || kind == 104)
    return {110, RGB565(240, 120, 60), RGB565(200, 60, 30), RGB565(150, 40, 20), kind == 101 ? "火" : "炎"};
  if (kind == 102)
    return {110, RGB565(200, 235, 250), RGB565(120, 180, 230), RGB565(80, 130, 190), "冰"};
  if (kind == 103)
    return {100, RGB565(150, 210, 110), RGB565(80, 160, 70), RGB565(50, 110, 50), "毒"};
  if (kind >= 105 && kind <= 108) // the altar's flagstones lie flat
    return {0, RGB565(190, 180, 150), 0, 0, ""};
  if (kind >= 109 && kind <= 154)
    return {80, RGB565(230, 200, 120), RGB565(170, 60, 45), RGB565(130, 45, 35), "坛"};
  if (kind >= 4 && kind <= 32) // paintings and the rest on the walls
    return {70, RGB565(230, 225, 200), RGB565(110, 80, 40), RGB565(90, 60, 30), "画"};
  return {40, RGB565(150, 150, 200), RGB565(110, 110, 160), RGB565(80, 80, 130), ""};
}

bool HqInDiamond(int32_t x, int32_t y, int32_t w, int32_t h, int32_t lift) {
  const int32_t cx = w / 2, cy = h - 16 - lift;
  return std::abs(x - cx) * 16 + std::abs(y - cy) * 48 <= 48 * 16;
}

// An isometric block of one cell in the kind's look with its label.
std::string HqPiecePicture(int32_t kind) {
  const HqLook look = HqKindLook(kind);
  const int32_t w = 96, h = 32 + look.height + 2;
  TDirectDrawSurface s(w, h);
  s.Fill(0);
  const int32_t cx = w / 2, base = h - 16;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      uint16_t c = 0;
      const int32_t edge = x <= cx ? base + (x * 16) / cx : base + ((w - x) * 16) / cx;
      if (look.height > 0 && y <= edge && y >= edge - look.height)
        c = x <= cx ? look.left : look.right;
      if (HqInDiamond(x, y, w, h, look.height))
        c = look.top;
      if (c != 0)
        s.SetPixel(x, y, c);
    }
  if (look.height == 0) // a carpet's golden border
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x)
        if (HqInDiamond(x, y, w, h, 0) && (!HqInDiamond(x, y + 4, w, h, 0) || !HqInDiamond(x, y - 4, w, h, 0)))
          s.SetPixel(x, y, RGB565(230, 200, 90));
  if (*look.label && look.height >= 22)
    DrawText(s, cx - 22, base - look.height / 2 - 2, look.label, RGB565(255, 245, 200), 14);
  return SurfaceSprite8(s);
}

// The cell markers: four frames of 96 x 33 (empty, blocked, delete, move).
std::string HqMarkStrip() {
  TDirectDrawSurface s(96, 132);
  s.Fill(0);
  for (int32_t frame = 1; frame <= 3; ++frame) {
    const int32_t top = 33 * frame;
    const uint16_t c = frame == 1 ? RGB565(220, 40, 40) : frame == 2 ? RGB565(250, 80, 30) : RGB565(60, 200, 250);
    for (int32_t y = 0; y < 33; ++y)
      for (int32_t x = 0; x < 96; ++x) {
        const int32_t d = std::abs(x - 48) * 16 + std::abs(y - 16) * 48;
        if (d <= 768 && d >= 560)
          s.SetPixel(x, top + y, c);
      }
    if (frame == 2) {
      Stroke(s, 36, top + 8, 60, top + 25, c, 3);
      Stroke(s, 60, top + 8, 36, top + 25, c, 3);
    } else if (frame == 3) {
      Stroke(s, 30, top + 16, 66, top + 16, c, 3);
      Stroke(s, 48, top + 6, 48, top + 27, c, 3);
    }
  }
  return SurfaceSprite8(s, 96, 33);
}

// The hall's ground: flagstones on the hall's cells, red-plastered walls
// along the two back edges, dark outside.
uint32_t HqHallGround(int32_t px, int32_t py) {
  const double X = px, Y = py;
  const double gx = kHqHallWidth, gy = kHqHallHeight;
  const double cy = X / 96 + Y / 32 - gx / 192 + gy / 64;
  const double cx = Y / 16 + gy / 32 - cy - 1;
  const double fx = cx + 0.5, fy = cy + 0.5;
  const auto rgb = [](int r, int g, int b) {
    return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
  };
  if (fx >= 62 && fx < 80 && fy >= 60 && fy < 82) {
    const bool seam = fx - std::floor(fx) < 0.06 || fy - std::floor(fy) < 0.06;
    const int shade = (static_cast<int>(fx) + static_cast<int>(fy)) % 2 ? 8 : 0;
    return seam ? rgb(90, 88, 84) : rgb(150 + shade, 146 + shade, 138 + shade);
  }
  if ((fx >= 61 && fx < 62 && fy >= 60 && fy < 82) || (fy >= 59 && fy < 60 && fx >= 62 && fx < 80))
    return rgb(150, 50, 40);
  return rgb(34, 28, 24);
}

// Whether a cell of the first altar (9606) is one the altar's rows open.
bool HqAltarCell(int32_t x, int32_t y) {
  if (y >= 87 && y <= 105)
    return x >= 74 && x <= y + 61;
  if (y >= 106 && y <= 118)
    return x >= 74 && x <= 272 - y;
  static constexpr int32_t kTail[4][2] = {{105, 153}, {107, 152}, {109, 151}, {110, 150}};
  if (y >= 119 && y <= 122)
    return x >= kTail[y - 119][0] && x <= kTail[y - 119][1];
  return false;
}

// The altar's ground: red-brown flagstones on its rows, the beast's dais
// of pale stone, dark earth around.
uint32_t HqAltarGround(int32_t px, int32_t py) {
  const double X = px, Y = py;
  const double gx = kHqAltarWidth, gy = kHqAltarHeight;
  const double cy = X / 96 + Y / 32 - gx / 192 + gy / 64;
  const double cx = Y / 16 + gy / 32 - cy - 1;
  const double fx = cx + 0.5, fy = cy + 0.5;
  const auto rgb = [](int r, int g, int b) {
    return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
  };
  const int32_t x = static_cast<int32_t>(std::floor(fx)), y = static_cast<int32_t>(std::floor(fy));
  if (!HqAltarCell(x, y))
    return rgb(38, 30, 24);
  const bool seam = fx - x < 0.06 || fy - y < 0.06;
  if (x >= 81 && x <= 88 && y >= 100 && y <= 106)
    return seam ? rgb(150, 146, 130) : rgb(214, 208, 186);
  const int shade = (x + y) % 2 ? 10 : 0;
  return seam ? rgb(80, 50, 40) : rgb(150 + shade, 92 + shade, 70 + shade);
}

std::string HqAltarRecord() {
  test::SceneRecordSpec s;
  s.ground = "9606";
  s.width = kHqAltarWidth;
  s.height = kHqAltarHeight;
  s.rows = kHqAltarHeight / 20;
  s.cols = kHqAltarWidth / 20;
  return test::BuildSceneRecord(s);
}

std::string HqHallRecord() {
  test::SceneRecordSpec s;
  s.ground = "1235";
  s.width = kHqHallWidth;
  s.height = kHqHallHeight;
  s.rows = kHqHallHeight / 20;
  s.cols = kHqHallWidth / 20;
  return test::BuildSceneRecord(s);
}

void AddHqEntry(std::vector<test::MrgEntry> &p, const std::string &name, std::string bytes) {
  test::MrgEntry e;
  e.name = name;
  e.data = std::move(bytes);
  p.push_back(std::move(e));
}

// The picture table: walls 1..17, one picture per kind, the beasts.
std::string HqObjectTable() {
  std::string table;
  for (int32_t p = 1; p <= 17; ++p) {
    TPkbObjectRec rec;
    rec.PictureId = static_cast<uint16_t>(p);
    table += EncodePkbObjectRec(rec);
  }
  for (int32_t kind = 1; kind <= 162; ++kind) {
    TPkbObjectRec rec;
    rec.PictureId = static_cast<uint16_t>(HqKindPicture(kind));
    table += EncodePkbObjectRec(rec);
  }
  return table;
}

// The catalogue of the 162 kinds: one cell each, except the gates (three
// cells deep), the towers (two by two) and the beasts and altar buildings.
std::string HqCatalogue() {
  std::vector<std::string> entries{EncodePkbKindEntry(TPkbKindEntry{})};
  for (int32_t kind = 1; kind <= 162; ++kind) {
    TPkbKindEntry e;
    e.Name = "hq" + std::to_string(kind);
    uint8_t fx = 1, fy = 1;
    if (kind == 12 || kind == 13 || (kind >= 105 && kind <= 154))
      fx = fy = 2;
    else if (kind == 75 || kind == 76)
      fy = 3;
    else if (kind == 77 || kind == 78)
      fx = 4, fy = 3;
    else if ((kind >= 93 && kind <= 97) || (kind >= 160 && kind <= 162))
      fx = 3, fy = 2;
    e.FootX = fx;
    e.FootY = fy;
    // The carpets of the halls lie on the floor.
    e.PlacementFlag = kind >= 26 && kind <= 28 ? 7 : 0;
    static constexpr int32_t kBeastPicture[8] = {1001, 1003, 1004, 1002, 1005, 1006, 1007, 1008};
    int32_t picture = HqKindPicture(kind);
    if (kind >= 93 && kind <= 97)
      picture = kBeastPicture[kind - 93];
    else if (kind >= 160)
      picture = kBeastPicture[kind - 155];
    e.Parts.push_back({static_cast<uint16_t>(picture), 0, 0, 0});
    entries.push_back(EncodePkbKindEntry(e));
  }
  return EncodePkbCatalogue(entries);
}

// One strip of the siege effects: `frames` frames of w x h side by side
// (after `lead` pixels), each a plume of fire or poison whose height swells
// and falls along the strip. The plumes are bands of whole boxes, so each
// row packs into long runs.
std::string HqEffectStrip(int32_t w, int32_t h, int32_t frames, int32_t lead, bool poison) {
  TDirectDrawSurface s(lead + w * frames, h);
  s.Fill(0);
  const uint16_t outer = poison ? RGB565(40, 120, 30) : RGB565(150, 40, 10);
  const uint16_t middle = poison ? RGB565(80, 190, 60) : RGB565(220, 110, 20);
  const uint16_t core = poison ? RGB565(170, 240, 120) : RGB565(250, 210, 80);
  for (int32_t n = 0; n < frames; ++n) {
    const int32_t left = lead + w * n, cx = left + w / 2;
    const double swell = 0.55 + 0.4 * std::sin(6.2831853 * n / frames);
    const int32_t top = h - static_cast<int32_t>((h - 8) * swell);
    for (int32_t y = top; y < h; y += 8) {
      // Wide at the foot, a tongue at the tip.
      const double t = static_cast<double>(y - top) / std::max(1, h - top);
      const int32_t hw = std::max(12, static_cast<int32_t>(w / 3 * t) / 12 * 12);
      Box(s, cx - hw, y, 2 * hw, 8, outer);
      Box(s, cx - hw * 2 / 3, y, hw * 4 / 3, 8, middle);
      Box(s, cx - hw / 3, y, hw * 2 / 3, 8, core);
    }
  }
  return SurfaceSprite8(s);
}

// The siege effect pictures "7" to "39": sparks, and the fire and poison
// strips that the defences' effects cut their frames from.
std::vector<test::MrgEntry> HqEffectPictures() {
  std::vector<test::MrgEntry> p;
  for (int32_t n = 7; n <= 39; ++n) {
    std::string bytes;
    if (n >= 36)
      bytes = n == 36 || n == 39 ? HqEffectStrip(192, 130, 17, 7, true) : HqEffectStrip(231, 143, 17, 0, true);
    else if (n >= 30)
      bytes = HqEffectStrip(147, 92, 20, 0, false);
    else if (n >= 24)
      bytes = HqEffectStrip(185, n <= 26 ? 151 : 143, 20, 0, false);
    else
      bytes = HqEffectStrip(48, 48, 1, 0, false);
    AddHqEntry(p, std::to_string(n), std::move(bytes));
  }
  return p;
}

} // namespace

bool WriteHqLayerData(const std::string &clientFolder, std::string &error) {
  const fs::path root(clientFolder);
  // The pictures lie in the four packages the cache looks in: the walls in
  // the third, the halls' furnishings in the second, the courtyards'
  // defences in the first (with the cell markers) and the altars' in the
  // fourth.
  std::array<std::vector<test::MrgEntry>, 4> packages;
  // The walls: the three stone and three wooden pieces, their joined
  // pictures (7 alone, p + 3 and p + 7 the runs) and 17 a wooden corner.
  for (int32_t p = 1; p <= 17; ++p)
    AddHqEntry(packages[2], Format("t%.5d", p), HqPiecePicture(p <= 3 || (p >= 7 && p <= 10) ? 1 : 2));
  for (int32_t kind = 3; kind <= 156; ++kind) {
    if (kind >= 93 && kind <= 97) // the beasts are figures
      continue;
    const std::size_t package = kind >= 98 ? 3 : kind <= 72 ? 1 : 0;
    AddHqEntry(packages[package], Format("t%.5d", HqKindPicture(kind)), HqPiecePicture(kind));
  }
  AddHqEntry(packages[0], "Mark12", HqMarkStrip());
  std::vector<test::MrgEntry> scenes, grounds;
  AddHqEntry(scenes, "1235", HqHallRecord());
  AddHqEntry(grounds, "1235", test::BuildJpeg(kHqHallWidth, kHqHallHeight, false, HqHallGround, 85));
  // The altar's cells lie in the upper part of its scene: the ground picture
  // covers only that part.
  AddHqEntry(scenes, "9606", HqAltarRecord());
  AddHqEntry(grounds, "9606", test::BuildJpeg(kHqAltarGroundWidth, kHqAltarGroundHeight, false, HqAltarGround, 70));
  // The altars' layout window saves and loads layouts where the hall's
  // undoes and moves.
  std::vector<test::MrgEntry> windows;
  for (const auto &[name, label] : {std::pair<const char *, const char *>{"Btn_AR", "储存"}, {"Btn_AL", "读取"}}) {
    AddHqEntry(windows, name, Button(57, 20, label));
    AddHqEntry(windows, std::string(name) + "s", Button(57, 20, label));
  }
  fs::create_directories(root / "pic");
  if (!test::WriteFileBytes((root / "pic" / "Dul_Kbjs.pkb").string(), HqObjectTable()) ||
      !WritePackage((root / "pic" / "menu8.mrg").string(), std::move(windows)) ||
      !test::WriteFileBytes((root / "pic" / "dul_Kcbs.pkb").string(), HqCatalogue()) ||
      !WritePackage((root / "pic" / "KComMrg.Mrg").string(), std::move(packages[0])) ||
      !WritePackage((root / "pic" / "KComMrg2.Mrg").string(), std::move(packages[1])) ||
      !WritePackage((root / "pic" / "KComMrg3.Mrg").string(), std::move(packages[2])) ||
      !WritePackage((root / "pic" / "KComMrg4.Mrg").string(), std::move(packages[3])) ||
      !WritePackage((root / "pic" / "Tenth.mrg").string(), HqEffectPictures()) ||
      !WritePackage((root / "dat" / "WSG3.dat").string(), std::move(scenes)) ||
      !WritePackage((root / "pic" / "SceneBG4.mrg").string(), std::move(grounds))) {
    error = "cannot write the headquarters layer's data";
    return false;
  }
  return true;
}

} // namespace zu::mkdata
