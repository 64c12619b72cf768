#include "mkdata/home_data.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <vector>

#include "features/homes/tmox_homehandle.h"
#include "mkdata/colours.h"
#include "mkdata/pictures.h"
#include "mkdata/sample.h"
#include "platform/surface.h"
#include "support/event_builders.h"
#include "support/res_builders.h"
#include "support/scene20_builders.h"

namespace zu::mkdata {

namespace fs = std::filesystem;

namespace {

constexpr int32_t kHomeVillageW = 3300, kHomeVillageH = 2400;

// The village plots' areas (left, top, right, bottom), plot 1 first.
constexpr TRect kVillagePlotAreas[23] = {
    {2900, 120, 3060, 180},   {870, 120, 1030, 180},    {1300, 260, 1460, 320},   {1740, 400, 1900, 460},
    {2180, 545, 2340, 605},   {2905, 793, 3065, 853},   {440, 640, 600, 700},     {890, 783, 1050, 843},
    {2190, 1210, 2350, 1290}, {2595, 1355, 2755, 1415}, {3020, 1500, 3180, 1560}, {1110, 1570, 1290, 1630},
    {1545, 1705, 1705, 1785}, {1980, 1855, 2140, 1920}, {2400, 2000, 2565, 2060}, {2840, 2140, 3020, 2205},
    {530, 2010, 710, 2070},   {985, 2165, 1170, 2230},  {2565, 440, 2725, 520},   {1560, 770, 1780, 825},
    {1150, 885, 1330, 970},   {560, 1090, 760, 1170},   {140, 1250, 340, 1310}};

// A house as the ground shows it: its walls stand on the plot and reach down
// to the plot's door point, where a player who leaves the house is set down
// (the door itself is a step north of it, over the door's walk-in area), and
// wide enough to carry the signboard hung right of the door; a red roof tops
// the walls.
struct THousePainting {
  int32_t left = 0, right = 0, wallTop = 0, foot = 0, doorX = 0;
};

constexpr int32_t kRoofHeight = 70, kRoofOverhang = 8;

THousePainting HousePainting(int32_t plot) {
  const TRect &area = kVillagePlotAreas[plot - 1];
  TPoint door;
  DoorPoint(true, plot, door);
  THousePainting h;
  h.left = std::min(area.Left, door.X - 40);
  h.right = std::max(area.Right, door.X + 60);
  h.foot = door.Y - 30;
  h.wallTop = std::min(area.Top, door.Y - 235);
  h.doorX = door.X;
  return h;
}

// The colour of a house's pixel, or 0 where the house does not reach.
uint32_t HousePixel(const THousePainting &h, int32_t x, int32_t y, int n) {
  const int32_t mid = (h.left + h.right) / 2, half = (h.right - h.left) / 2 + kRoofOverhang;
  if (y >= h.wallTop - kRoofHeight && y < h.wallTop) {
    // The roof narrows upwards to a ridge half as wide as the eaves.
    const int32_t reach = half - (h.wallTop - y) * half / (2 * kRoofHeight);
    if (std::abs(x - mid) <= reach)
      return (h.wallTop - y) % 14 < 2 ? Rgb24(120, 30, 25) : Rgb24(170 + n, 50, 40);
    return 0;
  }
  if (x < h.left || x >= h.right || y < h.wallTop || y >= h.foot)
    return 0;
  if (std::abs(x - h.doorX) < 18 && y >= h.foot - 55)
    return std::abs(x - h.doorX) < 15 && y >= h.foot - 52 ? Rgb24(90, 55, 30) : Rgb24(60, 35, 20); // the door
  // A row of windows under the eaves, clear of the door and its signboard.
  const int32_t wx = (x - h.left) % 70, wy = y - h.wallTop;
  if (wx >= 25 && wx < 55 && wy >= 30 && wy < 60 && (x < h.doorX - 40 || x > h.doorX + 60))
    return Rgb24(60, 70, 90);
  return Rgb24(200 + n / 2, 185 + n / 2, 150);
}

// Grass, a road along every row of plots, the plots as fenced dirt, and on
// the plots the gateway lists with a house their houses.
uint32_t VillageGround(int32_t x, int32_t y) {
  const int n = static_cast<int>(Hash(x / 5, y / 5) & 31) - 16;
  static const std::vector<THousePainting> houses = [] {
    std::vector<THousePainting> v;
    for (int32_t plot : kVillageHousePlots)
      v.push_back(HousePainting(plot));
    return v;
  }();
  for (const THousePainting &h : houses)
    if (const uint32_t c = HousePixel(h, x, y, n))
      return c;
  for (const TRect &p : kVillagePlotAreas)
    if (x >= p.Left && x < p.Right && y >= p.Top && y < p.Bottom) {
      const bool fence = x - p.Left < 3 || p.Right - x <= 3 || y - p.Top < 3 || p.Bottom - y <= 3;
      return fence ? Rgb24(120, 80, 40) : Rgb24(165 + n, 135 + n, 95 + n / 2);
    }
  if ((y + 40) % 300 < 40)
    return Rgb24(185 + n, 160 + n, 115 + n / 2); // a road
  return Rgb24(70 + n / 2, 140 + n, 55 + n / 3);
}

std::string HomeVillageRecord() {
  test::SceneRecordSpec s;
  s.ground = "21000";
  s.width = kHomeVillageW;
  s.height = kHomeVillageH;
  s.rows = kHomeVillageH / 20;
  s.cols = kHomeVillageW / 20;
  return test::BuildSceneRecord(s);
}

constexpr uint16_t kHomeEdge = RGB565(150, 110, 50);
// The dark wells where the home windows write light texts.
constexpr uint16_t kHomeWell = RGB565(30, 26, 20);
constexpr uint16_t kHomeFace = RGB565(44, 36, 28);

// A two-frame button strip (normal, pressed).
std::string HomeStrip(int32_t w, int32_t h, const char *caption) {
  TDirectDrawSurface s(2 * w, h);
  for (int32_t f = 0; f < 2; ++f) {
    FramedBox(s, w * f, 0, w, h, kHomeEdge, f == 1 ? RGB565(200, 140, 40) : RGB565(90, 60, 30));
    DrawCaption(s, Bounds(w * f, 0, w, h), caption, 0xFFFF);
  }
  return SurfacePicture(s);
}

// The house picture: seven cells of 170 x 113 a row, one house a type.
std::string HomeTypesPicture() {
  TDirectDrawSurface s(170 * 7, 113 * 3);
  for (int32_t t = 1; t <= 20; ++t) {
    const int32_t row = t <= 7 ? 0 : t <= 14 ? 1 : 2, first = row == 0 ? 1 : row == 1 ? 8 : 15;
    const int32_t x = 170 * (t - first), y = 113 * row;
    const bool big = t <= 2 || t == 7 || t == 8 || t == 12 || t == 13 || t == 17 || t == 18;
    FramedBox(s, x, y, 170, 113, kHomeEdge, RGB565(60, 110, 160));
    FramedBox(s, x + 35, y + (big ? 25 : 45), 100, big ? 80 : 60, RGB565(90, 60, 30), RGB565(200, 185, 150));
    FramedBox(s, x + 25, y + (big ? 10 : 30), 120, 18, RGB565(120, 30, 20), RGB565(170, 50, 40));
    DrawText(s, x + 6, y + 4, std::to_string(t), 0xFFFF, 12);
  }
  return SurfacePicture(s);
}

// A light sheet for the windows that write dark texts, with dark wells where
// they write light ones.
std::string LightSheet(int32_t w, int32_t h, std::initializer_list<TRect> wells) {
  TDirectDrawSurface s(w, h);
  FramedBox(s, 0, 0, w, h, kHomeEdge, RGB565(214, 196, 156));
  for (const TRect &r : wells)
    FramedBox(s, r.Left, r.Top, r.Width(), r.Height(), kHomeEdge, kHomeWell);
  return SurfacePicture(s);
}

// The ground of the stall's price column, drawn where the column's head
// stands; the prices start five pixels left of it. Without an edge on its
// left and in the colour of the wells it lies in, no line runs through the
// prices; its right edge parts the column from the goods' scroll bar.
std::string PriceColumn(int32_t w, int32_t h) {
  TDirectDrawSurface s(w, h);
  FramedBox(s, 0, 0, w, h, kHomeEdge, kHomeWell);
  for (int32_t y = 1; y + 1 < h; ++y)
    s.SetPixel(0, y, kHomeWell);
  return SurfacePicture(s);
}

void AddPicture(std::vector<test::MrgEntry> &p, const std::string &name, std::string bytes) {
  test::MrgEntry e;
  e.name = name;
  e.data = std::move(bytes);
  p.push_back(std::move(e));
}

// A picture and its simplified-text variant.
void AddBoth(std::vector<test::MrgEntry> &p, const std::string &name, const std::string &bytes) {
  AddPicture(p, name, bytes);
  AddPicture(p, name + "s", bytes);
}

std::vector<test::MrgEntry> HomeWindowPictures() {
  std::vector<test::MrgEntry> p;
  // The attribute window's background "pad001" is the pet window's: the
  // pet pictures' package is looked up first, so it is painted there once.
  const char *const buttons[][2] = {{"home01", "出租"},     {"home02", "卖屋"}, {"home03", "授权"},
                                    {"home04", "取消授权"}, {"home08", "招牌"}, {"home09", "关门"}};
  for (const auto &b : buttons)
    AddBoth(p, b[0], HomeStrip(56, 20, b[1]));
  AddBoth(p, "home06", HomeStrip(48, 20, "缴贷"));
  AddPicture(p, "Market14", HomeStrip(56, 20, "开门"));
  AddPicture(p, "Market15", HomeStrip(56, 20, "开门"));
  AddPicture(p, "home07", HomeTypesPicture());
  AddPicture(p, "pad002", HomeStrip(16, 20, "^"));
  AddPicture(p, "pad003", HomeStrip(16, 20, "v"));
  AddPicture(p, "pad004", HomeStrip(21, 18, "<"));
  AddPicture(p, "pad005", HomeStrip(21, 18, ">"));
  // The paper of the small prompts: the safe box's code window, the
  // practice and mercenary pickers are 238 x 150, the house question fits
  // inside.
  AddPicture(p, "add006", Paper(238, 150));
  // The regrater's bounds reach past what it shows: the panel ends at its
  // close box (463, 36) and holds the heads at 62, the ten rows from 87, the
  // price column (home20 at (288, 79)), the page buttons at 356 and the two
  // columns of cells from (403, 88). The window writes its title in blue at
  // (226, 20), above the rows: a paper plate over the panel's top edge. The
  // amounts start at 276, left of the price column: the rows stand in a
  // well of the column's colour, which the column continues, so that each
  // amount reads on one ground.
  AddPicture(p, "home10",
             InsetPanel(571, 418,
                        {.panel = Rect(78, 30, 489, 372),
                         .band = false,
                         .wells = {Bounds(403, 88, 36, 36), Bounds(443, 88, 36, 36), Bounds(403, 128, 36, 36),
                                   Bounds(443, 128, 36, 36), Bounds(403, 168, 36, 36), Bounds(443, 168, 36, 36),
                                   Bounds(403, 208, 36, 36), Bounds(443, 208, 36, 36), Bounds(403, 248, 36, 36),
                                   Bounds(443, 248, 36, 36), Bounds(403, 288, 36, 36), Bounds(443, 288, 36, 36)},
                         .grounds = {{Bounds(82, 79, 208, 279), kHomeEdge, kHomeWell}},
                         .plate = Rect(218, 14, 458, 44)}));
  // From the price column's head to the goods' scroll bar and the well's foot.
  AddPicture(p, "home20", PriceColumn(64, 279));
  const std::vector<TRect> bagWell{Bounds(80, 108, 202, 162)};
  // The keeper's stall window reaches past what it shows: the panel ends at
  // its close box (573, 43) and holds the tabs at 85, the bag's well, its
  // scroll bar at (285, 101), 26 x 166, the heads at 62, the goods' price
  // column (home20 at (500, 82)) and their buttons at 569 (to 353). The
  // window writes its title in blue at (256, 20): a paper plate over the
  // panel's top edge. The prices start at 498, left of the price column: the
  // rows stand in a well of the column's colour, which the column continues,
  // so that each price reads on one ground.
  AddPicture(p, "home11",
             InsetPanel(625, 414,
                        {.panel = Rect(70, 37, 599, 372),
                         .band = false,
                         .wells = bagWell,
                         .grounds = {{Bounds(344, 82, 158, 279), kHomeEdge, kHomeWell}},
                         .track = Bounds(285, 101, 26, 166),
                         .plate = Rect(248, 14, 488, 44)}));
  // The goods' well takes in the scroll column right of the rows (the
  // buttons at 318, the thumb from 312), which stood on the light sheet.
  AddPicture(p, "home12", LightSheet(629, 417, {Bounds(80, 45, 256, 300), Bounds(444, 104, 84, 244)}));
  AddPicture(p, "home19", LightSheet(180, 40, {}));
  // The quantity and amount editors (15, 48) and (15, 118), 132 x 18, stand
  // inside the window's border of 8 pixels: their wells lie there too.
  const std::vector<TRect> numberWells{Bounds(20, 54, 138, 22), Bounds(20, 124, 138, 22)};
  AddBoth(p, "home13", Panel(192, 192, "数量与金额", numberWells));
  AddPicture(p, "pad015", HomeStrip(76, 30, "购买"));
  AddPicture(p, "pad016", HomeStrip(76, 30, "取消"));
  const char *const tabs[] = {"包1", "包2", "包3", "包4"};
  for (int i = 1; i <= 4; ++i)
    AddBoth(p, "tab00" + std::to_string(i), HomeStrip(56, 20, tabs[i - 1]));
  return p;
}

// The village's house doors: each plot's door leads into its ground floor,
// arriving on the floor just inside the threshold (cell (23, 22)). Its
// walk-in area lies a step north of the plot's door point, where a player
// who leaves the house is set down: standing there does not walk him
// straight back in. A door of a plot without a house does nothing.
void AddVillageDoors(std::vector<test::MrgEntry> &npcs, std::vector<test::MrgEntry> &events) {
  test::ScriptBuilder script;
  std::vector<test::ObjectSpec> doors;
  for (int32_t plot = 1; plot <= PlotsOfScene(kVillageScene); ++plot) {
    TPoint door;
    if (!DoorPoint(true, plot, door))
      continue;
    const uint16_t house = Tmox_homeHandle::HouseSceneOfPlot(kVillageScene, static_cast<uint8_t>(plot));
    const int32_t event = script.EventCount();
    script.Event({}, {script.EffectCount()});
    script.Effect(test::ScriptBuilder::Door(house, 23, 20, 4));
    const auto slot = static_cast<uint16_t>(doors.size());
    doors.push_back(test::Object(slot, (door.X - 20) / 20, (door.Y - 50) / 20, slot, 0, 40, 20, {event}));
  }
  const std::string name = std::to_string(kVillageScene);
  npcs.push_back({name, test::LzssEncodeLiterals(test::BuildObjectBody("village", doors), true)});
  events.push_back({name, test::LzssEncodeLiterals(script.Body(), true)});
}

} // namespace

bool WriteHomeData(const std::string &clientFolder, std::string &error) {
  const fs::path root(clientFolder);
  std::vector<test::MrgEntry> scene, ground;
  // Every village shares the map of the first.
  AddPicture(scene, "21000", HomeVillageRecord());
  AddPicture(ground, "21000", test::BuildJpeg(kHomeVillageW, kHomeVillageH, false, VillageGround, 80));
  if (!WritePackage((root / "dat" / "WSG2.dat").string(), std::move(scene)) ||
      !WritePackage((root / "pic" / "SceneBG3.mrg").string(), std::move(ground))) {
    error = "cannot write the sample village";
    return false;
  }
  std::vector<test::MrgEntry> npcs, events;
  AddVillageDoors(npcs, events);
  if (!WritePackage((root / "pic" / "NpcMrg2.mrg").string(), std::move(npcs)) ||
      !WritePackage((root / "pic" / "EvtMrg2.mrg").string(), std::move(events))) {
    error = "cannot write the sample village's doors";
    return false;
  }
  if (!WritePackage((root / "pic" / "menu8.mrg").string(), HomeWindowPictures())) {
    error = "cannot write the house windows' pictures";
    return false;
  }
  return true;
}

} // namespace zu::mkdata
