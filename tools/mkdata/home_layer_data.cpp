#include "mkdata/home_layer_data.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <vector>

#include "base/le.h"
#include "base/pstring.h"
#include "features/homes/building_objects.h"
#include "mkdata/colours.h"
#include "mkdata/paint_kit.h"
#include "mkdata/pictures.h"
#include "mkdata/sample.h"
#include "platform/surface.h"
#include "support/event_builders.h"
#include "support/res_builders.h"
#include "support/scene20_builders.h"

namespace zu::mkdata {

namespace fs = std::filesystem;

namespace {

using namespace paint;

struct HomeLook {
  int32_t height; // pixels above the floor
  uint16_t top, left, right;
};

// One look per furniture group (22 groups).
HomeLook HomeGroupLook(int32_t group) {
  const uint16_t wood = RGB565(150, 95, 50), dark = RGB565(105, 62, 30), light = RGB565(190, 135, 80);
  switch (group) {
  case 0: // big cabinet
    return {88, light, wood, dark};
  case 1: // small cabinet
    return {52, light, wood, dark};
  case 2: // big bookcase
  case 3: // shelf
    return {group == 2 ? 96 : 70, RGB565(170, 120, 70), RGB565(120, 75, 40), RGB565(90, 55, 25)};
  case 4: // buying stall
  case 5: // selling stall
    return {36, group == 4 ? RGB565(200, 60, 50) : RGB565(60, 130, 200), wood, dark};
  case 6: // carved bed
  case 7: // plank bed
    return {22, RGB565(190, 40, 50), RGB565(150, 30, 40), RGB565(120, 25, 30)};
  case 8:
  case 9: // display cabinets
    return {72, RGB565(120, 70, 40), RGB565(95, 55, 30), RGB565(75, 40, 20)};
  case 10:
  case 11: // screens
    return {80, RGB565(220, 200, 150), RGB565(200, 170, 110), RGB565(170, 140, 90)};
  case 12:
  case 13: // tables
    return {34, RGB565(120, 45, 30), RGB565(90, 35, 20), RGB565(70, 28, 16)};
  case 14:
  case 15: // chairs
    return {26, RGB565(170, 90, 50), RGB565(120, 60, 30), RGB565(100, 50, 25)};
  case 16: // mirror
    return {76, RGB565(170, 210, 240), RGB565(190, 160, 60), RGB565(150, 120, 40)};
  case 17:
  case 18: // rugs
    return {0, group == 17 ? RGB565(140, 100, 60) : RGB565(170, 50, 50), 0, 0};
  case 19: // porcelain
    return {48, RGB565(60, 170, 110), RGB565(40, 140, 90), RGB565(30, 110, 70)};
  case 20: // painting of willows
    return {70, RGB565(230, 225, 200), RGB565(110, 80, 40), RGB565(90, 60, 30)};
  default: // the go board
    return {28, RGB565(220, 180, 100), RGB565(160, 120, 60), RGB565(130, 95, 45)};
  }
}

int32_t HomeGroupOf(int32_t kind) {
  if (kind <= 72)
    return (kind - 1) / 4;
  if (kind <= 74)
    return 18;
  return kind - 56;
}

// Where a point lies against the footprint diamond of side f (in cells)
// whose bottom corner is at (w / 2, h): inside the diamond lifted by `lift`.
bool HomeInDiamond(int32_t x, int32_t y, int32_t w, int32_t h, int32_t f, int32_t lift) {
  const int32_t cx = w / 2, cy = h - 16 * f - lift;
  return std::abs(x - cx) * 16 * f + std::abs(y - cy) * 48 * f <= 48 * f * 16 * f;
}

// An isometric box of footprint side f and the group's look, with a few
// marks that tell the piece apart.
std::string HomePiecePicture(int32_t kind) {
  const int32_t f = HomePieceSide(kind), group = HomeGroupOf(kind);
  const HomeLook look = HomeGroupLook(group);
  const int32_t w = 96 * f, h = 32 * f + look.height + 2;
  TDirectDrawSurface s(w, h);
  s.Fill(0);
  const int32_t cx = w / 2, base = h - 16 * f;
  // Tables and chairs are a slab on legs, the porcelain a round vase.
  const bool onLegs = group >= 12 && group <= 15;
  const int32_t slab = onLegs ? 7 : look.height;
  if (onLegs)
    for (const int32_t lx : {6, cx - 4, cx + 4, w - 6}) {
      const int32_t ly = lx <= cx ? base + (lx * 16 * f) / cx : base + ((w - lx) * 16 * f) / cx;
      Stroke(s, lx, ly - look.height, lx, ly - 1, look.right, 3);
    }
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      uint16_t c = 0;
      const int32_t edge = x <= cx ? base + (x * 16 * f) / cx : base + ((w - x) * 16 * f) / cx;
      if (group != 19 && look.height > 0 && y <= edge - look.height + slab && y >= edge - look.height)
        c = x <= cx ? look.left : look.right;
      if (group != 19 && HomeInDiamond(x, y, w, h, f, look.height))
        c = look.top;
      if (c != 0)
        s.SetPixel(x, y, c);
    }
  const uint16_t ink = RGB565(40, 25, 10);
  const int32_t topY = base - look.height; // centre of the top face
  switch (group) {
  case 0:
  case 1:
  case 8:
  case 9: // doors on the front faces
    Stroke(s, cx / 2, base + 8 - look.height / 2 - 20, cx / 2, base + 8 - look.height / 2 + 14, ink, 2);
    Stroke(s, cx + cx / 2, base + 8 - look.height / 2 - 20, cx + cx / 2, base + 8 - look.height / 2 + 14, ink, 2);
    break;
  case 2:
  case 3: // book spines on the left face
    for (int32_t i = 0; i < 7; ++i) {
      const uint16_t spine = i % 3 == 0 ? RGB565(200, 40, 40) : i % 3 == 1 ? RGB565(40, 90, 200) : RGB565(230, 200, 60);
      const int32_t x = 6 + i * 6;
      const int32_t y = base + (x * 16) / cx;
      Stroke(s, x, y - look.height + 10, x, y - 10, spine, 3);
    }
    break;
  case 4:
  case 5: // an awning over the counter
    Box(s, cx - 30, topY - 24, 60, 10, look.top);
    Stroke(s, cx - 28, topY - 14, cx - 28, topY + 4, ink, 2);
    Stroke(s, cx + 28, topY - 14, cx + 28, topY + 4, ink, 2);
    break;
  case 6:
  case 7: // a pillow at the back of the blanket
    Oval(s, cx + 28 * f / 2, topY - 6 * f, 14, 6, RGB565(245, 245, 240));
    break;
  case 10:
  case 11:
  case 20: // painted panel
    Oval(s, cx / 2, base - look.height / 2, 8, 14, RGB565(80, 140, 80));
    Oval(s, cx + cx / 2, base - look.height / 2, 8, 14, RGB565(80, 140, 80));
    break;
  case 14:
  case 15: // the chair's back
    Box(s, cx + 6, topY - 34, 30, 34, look.left);
    Box(s, cx + 10, topY - 30, 22, 26, look.top);
    break;
  case 19: // a round green vase with a neck
    Oval(s, cx, base - 18, 20, 20, look.left);
    Oval(s, cx - 5, base - 24, 8, 10, look.top);
    Box(s, cx - 7, base - 48, 14, 12, look.right);
    Oval(s, cx, base - 48, 9, 3, look.top);
    break;
  case 16: // the mirror's glass
    Oval(s, cx, topY, 14, 8, RGB565(230, 245, 255));
    break;
  case 17:
  case 18: // the rug's border and pattern
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x)
        if (HomeInDiamond(x, y, w, h, f, 0) &&
            (!HomeInDiamond(x, y + 4, w, h, f, 0) || !HomeInDiamond(x, y - 4, w, h, f, 0) || (x / 8 + y / 4) % 5 == 0))
          s.SetPixel(x, y, RGB565(230, 200, 90));
    break;
  case 21: // the board's grid
    for (int32_t i = -2; i <= 2; ++i) {
      Stroke(s, cx - 24 + 12 * (i + 2) / 2, topY - 8 + 4 * (i + 2), cx + 12 * (i + 2) / 2, topY + 4 * (i + 2) - 8, ink,
             1);
      Stroke(s, cx - 24 + 12 * (i + 2) / 2, topY + 8 - 4 * (i + 2), cx + 12 * (i + 2) / 2, topY - 4 * (i + 2) + 8, ink,
             1);
    }
    Oval(s, cx - 6, topY, 3, 2, 0xFFFF);
    Oval(s, cx + 8, topY - 2, 3, 2, RGB565(8, 8, 8));
    break;
  default:
    break;
  }
  return SurfaceSprite8(s);
}

// The way out of a ground floor (map pixels): the left half of the door's
// cell (24, 22), clear of the floor cells beside it.
constexpr TRect kHouseDoorArea{380, 420, 440, 460};

// The house floor's ground: wooden planks on the floor cells, plastered
// walls along the two back edges, dark outside. The ground is drawn 15
// pixels up, so a picture point (x, y) shows the map point (x, y - 15).
uint32_t HouseFloorGround(int32_t px, int32_t py) {
  const auto [fx, fy] = FloorCellAt(px, py - 15, kHouseFloorWidth, kHouseFloorHeight);
  constexpr auto rgb = Rgb24;
  if (fx >= 17 && fx < 24 && fy >= 18 && fy < 26) {
    const int plank = static_cast<int>(std::floor(fy * 3)) % 2;
    const int seam = (fy * 3 - std::floor(fy * 3)) < 0.08 ? 30 : 0;
    return plank ? rgb(176 - seam, 120 - seam, 70 - seam) : rgb(160 - seam, 106 - seam, 60 - seam);
  }
  // The back walls rise above the floor's two upper edges.
  if ((fx >= 16.2 && fx < 17 && fy >= 18 && fy < 26) || (fy >= 17.2 && fy < 18 && fx >= 17 && fx < 24))
    return rgb(225, 215, 190);
  // The door's threshold: a mat over the part of its cell (24, 22) that the
  // way out covers, so that a walk to any point of it leads out.
  const int32_t my = py - 15;
  if (fx >= 24 && fx < 25 && fy >= 22 && fy < 23 && px >= kHouseDoorArea.Left && px < kHouseDoorArea.Right &&
      my >= kHouseDoorArea.Top && my < kHouseDoorArea.Bottom)
    return rgb(110, 70, 35);
  return rgb(40, 32, 26);
}

std::string HouseFloorRecord(const char *ground) {
  test::SceneRecordSpec s;
  s.ground = ground;
  s.width = kHouseFloorWidth;
  s.height = kHouseFloorHeight;
  s.rows = kHouseFloorHeight / 20;
  s.cols = kHouseFloorWidth / 20;
  return test::BuildSceneRecord(s);
}

void AddHomeLayerEntry(std::vector<test::MrgEntry> &p, const std::string &name, std::string bytes) {
  test::MrgEntry e;
  e.name = name;
  e.data = std::move(bytes);
  p.push_back(std::move(e));
}

// A light wooden sheet (the cabinet windows write their title in blue) with
// dark wells behind the cells and the yellow hint.
std::string HomeStorageSheet(int32_t w, int32_t h, std::initializer_list<TRect> wells) {
  TDirectDrawSurface s(w, h);
  FramedBox(s, 0, 0, w, h, RGB565(120, 80, 40), RGB565(222, 200, 160));
  for (int32_t y = 8; y < h - 8; y += 24)
    Stroke(s, 8, y, w - 8, y, RGB565(208, 184, 142), 1);
  for (const TRect &r : wells)
    FramedBox(s, r.Left, r.Top, r.Width(), r.Height(), RGB565(120, 80, 40), RGB565(34, 28, 22));
  return SurfacePicture(s);
}

// The closed door over a ground floor's stairs, drawn while the upper floor
// is locked: a lattice gate of dark wood between two posts, with a brass
// lock, standing on the stairs' cells (colour 0 around it).
std::string HomeStairDoorPicture() {
  const int32_t w = 280, h = 200;
  TDirectDrawSurface s(w, h);
  s.Fill(0);
  const uint16_t post = RGB565(92, 52, 24), panel = RGB565(150, 92, 44), lattice = RGB565(108, 64, 30);
  // The stair cells' diamond the gate stands on.
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      if (std::abs(x - 179) * 16 + std::abs(y - 158) * 48 <= 96 * 16)
        s.SetPixel(x, y, RGB565(70, 46, 28));
  Box(s, 96, 40, 168, 120, panel);
  for (int32_t x = 96; x < 264; x += 24)
    Box(s, x, 40, 4, 120, lattice);
  for (int32_t y = 40; y < 160; y += 24)
    Box(s, 96, y, 168, 4, lattice);
  Box(s, 88, 26, 12, 140, post);
  Box(s, 260, 26, 12, 140, post);
  Box(s, 80, 22, 200, 12, post);
  Oval(s, 180, 104, 9, 9, RGB565(225, 185, 60));
  Box(s, 178, 108, 4, 10, RGB565(60, 40, 20));
  return SurfaceSprite8(s);
}

// A way out of a house floor: a walk-in area in the floor's 20-pixel object
// units (left, top, width and height in pixels, multiples of 20) over the
// door's cell, and what it runs. The area takes the part of the door cell's
// diamond (96 x 32 pixels) that no floor cell beside it shares: a walk ends
// on the clicked point, not on a cell's centre, so an area that reached into
// a floor cell would lead a player out who only stood by the door.
struct HouseFloorWay {
  int32_t left, top, width, height;
  std::string effect;
};

// The trigger objects and events of one house floor, in the map event
// packages under the floor's trigger set.
void AddHouseFloorEvents(std::vector<test::MrgEntry> &npcs, std::vector<test::MrgEntry> &events, const char *set,
                         const std::vector<HouseFloorWay> &ways) {
  test::ScriptBuilder script;
  std::vector<test::ObjectSpec> objects;
  for (const HouseFloorWay &way : ways) {
    const int32_t event = script.EventCount();
    script.Event({}, {script.EffectCount()});
    script.Effect(way.effect);
    const auto slot = static_cast<uint16_t>(objects.size());
    objects.push_back(
        test::Object(slot, way.left / 20, way.top / 20, slot, 0, way.width, way.height, std::vector<int32_t>{event}));
  }
  npcs.push_back({set, test::LzssEncodeLiterals(test::BuildObjectBody("house", objects), true)});
  events.push_back({set, test::LzssEncodeLiterals(script.Body(), true)});
}

} // namespace

std::string BuildingMarkStrip() {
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
      paint::Stroke(s, 36, top + 8, 60, top + 25, c, 3);
      paint::Stroke(s, 60, top + 8, 36, top + 25, c, 3);
    } else if (frame == 3) {
      paint::Stroke(s, 30, top + 16, 66, top + 16, c, 3);
      paint::Stroke(s, 48, top + 6, 48, top + 27, c, 3);
    }
  }
  return SurfaceSprite8(s, 96, 33);
}

FloorCell FloorCellAt(double x, double y, int32_t width, int32_t height) {
  // The map's diamond grid turned back, a cell's centre at n + 0.5.
  const double cy = x / 96 + y / 32 - width / 192.0 + height / 64.0;
  const double cx = y / 16 + height / 32.0 - cy - 1;
  return {cx + 0.5, cy + 0.5};
}

int32_t HomePieceSide(int32_t kind) {
  const int32_t g = HomeGroupOf(kind);
  return (g >= 4 && g <= 7) || g == 12 || g == 13 || g == 17 || g == 18 ? 2 : 1;
}

bool WriteHomeLayerData(const std::string &clientFolder, std::string &error) {
  const fs::path root(clientFolder);
  std::string table;
  std::vector<std::string> entries{EncodePkbKindEntry(TPkbKindEntry{})};
  std::vector<test::MrgEntry> pictures;
  for (int32_t kind = 1; kind <= 77; ++kind) {
    const int32_t picture = HomePieceFirstPicture + kind, side = HomePieceSide(kind);
    TPkbObjectRec rec;
    rec.PictureId = static_cast<uint16_t>(picture);
    // Wide pictures are centred on their anchor cell, narrow ones sit on it.
    rec.AnchorMode = side > 1 ? 1 : 0;
    table += EncodePkbObjectRec(rec);
    TPkbKindEntry e;
    e.PlacementFlag = kind >= 69 && kind <= 74 ? 7 : 0;
    e.Name = "k" + std::to_string(kind);
    e.FootX = e.FootY = static_cast<uint8_t>(side);
    e.Parts.push_back({static_cast<uint16_t>(picture), 0, 0, 0});
    entries.push_back(EncodePkbKindEntry(e));
    AddHomeLayerEntry(pictures, Format("t%.5d", picture), HomePiecePicture(kind));
  }
  AddHomeLayerEntry(pictures, "Mark12", BuildingMarkStrip());
  std::vector<test::MrgEntry> scenes, grounds;
  for (const char *name : {"23001", "23002", "23004"})
    AddHomeLayerEntry(scenes, name, HouseFloorRecord(name));
  const std::string jpeg = test::BuildJpeg(kHouseFloorWidth, kHouseFloorHeight, false, HouseFloorGround, 85);
  for (const char *name : {"23001", "23002", "23004"})
    AddHomeLayerEntry(grounds, name, jpeg);
  // The floors' ways out. A ground floor's door is the threshold (cell
  // (24, 22), centre (432, 432), the one cell outside the floor the walk
  // grid opens there): its area is the diamond's left half, below the floor
  // cell (23, 21) and left of (23, 22). The big house's stairs (cell
  // (16, 24), centre (912, 336), open while the upper floor's door is) lead
  // up, their area above the floor cell (17, 24); the upper floor's door
  // (cell (24, 25), centre (576, 480)) leads back down beside them, its area
  // below the floor cells (23, 24) and (23, 25). The floor doors name the
  // sets' scenes, which the house layer turns into the floor above (23002)
  // or below (23001) the current one; each arrives on a floor cell clear of
  // the door it came through.
  std::vector<test::MrgEntry> npcs, events;
  // Leaving the house: the NPC command 58 takes the player out of the door
  // onto the plot's map.
  const HouseFloorWay out{kHouseDoorArea.Left, kHouseDoorArea.Top, kHouseDoorArea.Right - kHouseDoorArea.Left,
                          kHouseDoorArea.Bottom - kHouseDoorArea.Top, test::ScriptBuilder::FirstSetCommand(58)};
  AddHouseFloorEvents(npcs, events, "23001", {out, {900, 320, 40, 20, test::ScriptBuilder::Door(23002, 30, 22, 4)}});
  AddHouseFloorEvents(npcs, events, "23002", {{540, 480, 60, 20, test::ScriptBuilder::Door(23001, 43, 17, 4)}});
  AddHouseFloorEvents(npcs, events, "23004", {out});
  // The layout window's sheet and its five text buttons (also in their
  // simplified-text variants). The home's and the headquarters' layout
  // windows draw the sheet whole, the headquarters' 14 pixels of title
  // higher over its list and buttons, so it reaches below their lowest
  // button (client 260) there too; the carriage timetable's query list
  // draws its top 140 x 200. The lists write red and blue rows on it: light
  // paper.
  std::vector<test::MrgEntry> windows;
  AddHomeLayerEntry(windows, "Mox001", Paper(140, 276));
  const char *const buttons[][2] = {
      {"Mox002", "完成"}, {"Mox003", "复原"}, {"Mox004", "删除"}, {"Mox005", "搬移"}, {"Mox006", "格线"}};
  for (const auto &b : buttons) {
    const int32_t w = std::string(b[0]) == "Mox006" ? 130 : 57;
    AddHomeLayerEntry(windows, b[0], Button(w, 20, b[1]));
    AddHomeLayerEntry(windows, std::string(b[0]) + "s", Button(w, 20, b[1]));
  }
  // The cabinet and the bookcase: dark wells behind their cells.
  AddHomeLayerEntry(
      windows, "home15",
      HomeStorageSheet(619, 418, {Bounds(75, 122, 204, 164), Bounds(331, 120, 204, 164), Bounds(52, 360, 330, 28)}));
  AddHomeLayerEntry(
      windows, "home14",
      HomeStorageSheet(527, 401, {Bounds(90, 96, 84, 124), Bounds(198, 96, 209, 164), Bounds(52, 346, 330, 28)}));
  // The four house kinds' stair doors share one picture.
  std::vector<test::MrgEntry> decorations;
  const std::string stairDoor = HomeStairDoorPicture();
  for (const char *name : {"210902", "210903", "210904", "210906"})
    AddHomeLayerEntry(decorations, name, stairDoor);
  fs::create_directories(root / "pic");
  if (!test::WriteFileBytes((root / "pic" / "Vex_Kbjs.pkb").string(), table) ||
      !WritePackage((root / "pic" / "Scene6.mrg").string(), std::move(decorations)) ||
      !test::WriteFileBytes((root / "pic" / "Vex_Kcbs.pkb").string(), EncodePkbCatalogue(entries)) ||
      !WritePackage((root / "pic" / "HomeObj.mrg").string(), std::move(pictures)) ||
      !WritePackage((root / "dat" / "WSG2.dat").string(), std::move(scenes)) ||
      !WritePackage((root / "pic" / "SceneBG3.mrg").string(), std::move(grounds)) ||
      !WritePackage((root / "pic" / "menu8.mrg").string(), std::move(windows)) ||
      !WritePackage((root / "pic" / "NpcMrg2.mrg").string(), std::move(npcs)) ||
      !WritePackage((root / "pic" / "EvtMrg2.mrg").string(), std::move(events))) {
    error = "cannot write the home furniture layer's data";
    return false;
  }
  return true;
}

} // namespace zu::mkdata
