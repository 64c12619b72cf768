/*
 * Shows the player's region as an 800 by 600 view onto a larger picture, with marks for the
 * player, the team and a marked point. A scene number is turned into a region and a numbered
 * place, from which MapToPicture makes pixel coordinates on the region picture. Open does this for
 * the own character first, because the picture, the starting view and the region that filters the
 * other marks come from it. Scroll keeps the view inside the picture, and Paint subtracts the
 * scroll offset from each mark.
 */
#include "items/windows/thob_mapform.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <string>

#include "base/pascal_random.h"
#include "gui/gui_canvas.h"
#include "gui/kits/thob_widgets.h"
#include "gui/manager/tzu_menuhandler.h"
#include "scene/tdul_mapform.h"
#include "scene/zu_scene.h"
#include "world/people/zu_man.h"

namespace zu {

THob_MapForm *Hob_MapForm = nullptr;

namespace {

struct TRegion {
  const char *picture;
  int32_t width, height;
};
// Entry 0 is a filler: regions count from 1, and the same number picks the row in kPlaceTables.
const TRegion kRegions[5] = {
    {"", 0, 0}, {"SMap002", 1374, 600}, {"SMap003", 820, 600}, {"SMap004", 1100, 650}, {"SMap005", 1374, 600}};

struct TPlace {
  // Pixels on the region picture. For a fixed place this is where the mark stands; for an open
  // scene it is the origin to which the scaled scene position is added.
  int16_t x, y;
  uint8_t fixed; // 0: a large open scene drawn to scale
};
const TPlace kRegion1[] = {{40, 355, 1},  {28, 259, 0},   {311, 183, 0},  {594, 280, 0}, {310, 376, 0},  {56, 83, 0},
                           {879, 328, 0}, {1102, 218, 0}, {1230, 230, 1}, {760, 310, 1}, {1322, 258, 1}, {805, 330, 1},
                           {70, 110, 1},  {220, 270, 1},  {255, 110, 1},  {110, 170, 1}, {560, 215, 1},  {365, 390, 1},
                           {65, 310, 1},  {450, 210, 1},  {700, 300, 1},  {75, 180, 1},  {260, 255, 1},  {760, 375, 1}};
const TPlace kRegion2[] = {{24, 402, 1},  {6, 48, 0},    {518, 424, 0}, {592, 205, 0}, {470, 50, 1},
                           {46, 90, 1},   {777, 260, 1}, {415, 365, 1}, {143, 318, 1}, {300, 190, 1},
                           {660, 435, 1}, {385, 232, 1}, {13, 267, 1},  {182, 237, 1}, {133, 224, 1},
                           {464, 156, 1}, {239, 250, 1}, {510, 305, 1}, {16, 366, 1}};
const TPlace kRegion3[] = {{787, 483, 1}, {537, 350, 0},  {272, 262, 0}, {8, 298, 0},   {253, 447, 0}, {510, 153, 0},
                           {214, 22, 0},  {701, 207, 0},  {871, 133, 0}, {762, 419, 1}, {368, 580, 1}, {293, 279, 1},
                           {313, 362, 1}, {227, 304, 1},  {388, 468, 1}, {60, 361, 1},  {118, 320, 1}, {711, 405, 1},
                           {282, 83, 1},  {1000, 176, 1}, {121, 447, 1}, {76, 426, 1},  {36, 413, 1},  {283, 577, 1}};
const TPlace kRegion4[] = {{900, 440, 1},  {544, 280, 0},  {842, 203, 0},  {304, 388, 0}, {284, 173, 0},
                           {1072, 104, 0}, {51, 109, 0},   {103, 127, 1},  {451, 213, 1}, {665, 308, 1},
                           {363, 418, 1},  {335, 281, 1},  {1267, 132, 1}, {446, 418, 1}, {945, 225, 1},
                           {804, 357, 1},  {731, 304, 1},  {972, 292, 1},  {329, 187, 1}, {1157, 153, 1},
                           {1113, 170, 1}, {1239, 206, 1}, {535, 500, 1},  {92, 206, 1}};

struct TPlaceTable {
  const TPlace *places;
  int32_t count;
};
// The counts come from the arrays themselves, so a place added to a region also raises the bound
// that RegionPlaceOf tests.
const TPlaceTable kPlaceTables[5] = {{nullptr, 0},
                                     {kRegion1, static_cast<int32_t>(std::size(kRegion1))},
                                     {kRegion2, static_cast<int32_t>(std::size(kRegion2))},
                                     {kRegion3, static_cast<int32_t>(std::size(kRegion3))},
                                     {kRegion4, static_cast<int32_t>(std::size(kRegion4))}};

// Scene numbers (c = scene mod 100) that share a place: the place, then the
// ranges of c, as first and last.
constexpr int32_t kNoPlace = 255;
struct TPlaceRange {
  int32_t place, first, last;
};
constexpr TPlaceRange kGroup13[] = {{0, 0, 0},    {0, 45, 45},  {0, 47, 47},  {0, 67, 67},  {1, 1, 1},    {1, 51, 52},
                                    {3, 3, 3},    {3, 48, 49},  {7, 7, 7},    {7, 64, 64},  {8, 8, 8},    {8, 27, 29},
                                    {8, 36, 37},  {9, 9, 10},   {9, 34, 35},  {9, 40, 41},  {9, 46, 46},  {9, 50, 50},
                                    {9, 53, 55},  {9, 60, 60},  {9, 65, 66},  {10, 22, 26}, {10, 30, 30}, {10, 42, 42},
                                    {10, 44, 44}, {10, 56, 56}, {18, 18, 18}, {18, 38, 38}, {19, 19, 19}, {19, 61, 61},
                                    {19, 68, 68}, {22, 33, 33}, {23, 62, 63}};
constexpr TPlaceRange kGroup28[] = {
    {0, 0, 0},    {0, 77, 77},  {0, 81, 81},  {0, 90, 90},  {4, 6, 11},   {4, 37, 37},  {4, 40, 40},
    {4, 51, 70},  {5, 4, 4},    {5, 76, 76},  {5, 80, 80},  {5, 88, 88},  {6, 5, 5},    {6, 71, 72},
    {6, 74, 74},  {6, 87, 87},  {6, 89, 89},  {6, 92, 92},  {7, 22, 23},  {7, 34, 34},  {7, 38, 39},
    {7, 41, 48},  {7, 73, 73},  {7, 78, 79},  {7, 82, 82},  {7, 91, 91},  {8, 24, 24},  {9, 25, 25},
    {10, 26, 26}, {11, 27, 27}, {12, 12, 12}, {12, 28, 28}, {12, 35, 36}, {12, 75, 75}, {13, 13, 13},
    {13, 29, 29}, {14, 14, 14}, {14, 30, 30}, {14, 49, 49}, {14, 83, 84}, {14, 86, 86}, {15, 15, 15},
    {15, 31, 31}, {15, 50, 50}, {16, 16, 16}, {16, 32, 32}, {16, 93, 93}, {17, 17, 17}, {17, 33, 33}};
constexpr TPlaceRange kGroup33[] = {{6, 6, 6},    {6, 51, 52},  {6, 61, 61},  {9, 9, 10},   {9, 47, 47},  {9, 49, 49},
                                    {9, 64, 67},  {10, 20, 21}, {10, 36, 36}, {10, 50, 50}, {18, 18, 18}, {18, 48, 48},
                                    {18, 53, 58}, {18, 62, 62}, {19, 19, 19}, {19, 22, 22}, {19, 59, 60}, {19, 63, 63}};
// The value of kNoPlace is above the count of each table, so scenes marked with it fail the last
// test of RegionPlaceOf and have no position.
constexpr TPlaceRange kGroup81[] = {
    {0, 0, 0},          {0, 52, 52},        {0, 82, 83},        {1, 1, 1},          {1, 53, 53},
    {2, 2, 2},          {2, 54, 54},        {3, 3, 3},          {3, 55, 55},        {4, 4, 4},
    {4, 50, 51},        {4, 56, 56},        {5, 5, 5},          {5, 57, 57},        {6, 6, 6},
    {6, 32, 35},        {6, 58, 58},        {7, 7, 10},         {7, 15, 15},        {7, 39, 39},
    {7, 59, 59},        {7, 63, 63},        {7, 85, 85},        {8, 11, 14},        {8, 60, 62},
    {8, 69, 71},        {8, 84, 84},        {9, 16, 17},        {9, 36, 37},        {9, 41, 43},
    {9, 45, 48},        {9, 64, 68},        {9, 74, 74},        {9, 86, 89},        {9, 93, 94},
    {9, 96, 96},        {10, 18, 18},       {11, 20, 20},       {12, 21, 21},       {12, 80, 81},
    {12, 98, 98},       {13, 22, 22},       {14, 23, 23},       {14, 75, 75},       {15, 24, 24},
    {16, 25, 25},       {17, 26, 26},       {17, 72, 72},       {18, 27, 27},       {18, 90, 90},
    {19, 19, 19},       {19, 28, 28},       {19, 40, 40},       {20, 29, 29},       {20, 44, 44},
    {21, 30, 30},       {21, 49, 49},       {22, 38, 38},       {23, 31, 31},       {kNoPlace, 73, 73},
    {kNoPlace, 76, 79}, {kNoPlace, 91, 92}, {kNoPlace, 95, 95}, {kNoPlace, 97, 97}, {kNoPlace, 99, 99}};

template <size_t N> int32_t PlaceIn(const TPlaceRange (&ranges)[N], int32_t c) {
  for (const TPlaceRange &r : ranges)
    if (c >= r.first && c <= r.last)
      return r.place;
  return c; // a number not listed keeps its own place
}

// The region and place of a scene; false when it has no position.
bool RegionPlaceOf(int32_t scene, int32_t &region, int32_t &place) {
  // Keeps c from becoming negative, since % takes the sign of the scene number and c can end up as
  // a table index. The two outputs may be used only when the function returns true.
  if (scene < 0)
    return false;
  // Scene 1351 splits into group 13 and c = 51, and the range 51..52 gives place 1 of region 1.
  // Scene 1320 is in no range and keeps place 20.
  const int32_t g = scene / 100, c = scene % 100;
  region = 0;
  switch (g) {
  case 0:
    if (c != 8)
      return false;
    region = 2, place = 18;
    break;
  case 13:
    region = 1, place = PlaceIn(kGroup13, c);
    break;
  case 28:
    region = 2, place = PlaceIn(kGroup28, c);
    break;
  case 33:
    region = 3, place = PlaceIn(kGroup33, c);
    break;
  case 81:
    region = 4, place = PlaceIn(kGroup81, c);
    break;
  case 82:
    if (c != 4 && c != 5)
      return false;
    region = 4, place = 21;
    break;
  default:
    return false;
  }
  // Catches numbers that kept their own value: scene 1370 would be place 70, but region 1 has 24
  // places. Without this test the place table would be read past its end.
  return place < kPlaceTables[region].count;
}

// The scenes of each group that show no region map.
bool ListedAsRegionScene(int32_t scene) {
  const int32_t g = scene / 100, c = scene % 100;
  auto in = [c](std::initializer_list<int32_t> l) {
    for (int32_t v : l)
      if (v == c)
        return true;
    return false;
  };
  switch (g) {
  case 0:
    return c == 8;
  case 13:
    return !in({31, 32, 39, 43, 57, 58, 59}) && c <= 68;
  case 28:
    return !(c >= 12 && c <= 21) && c != 85 && c <= 93;
  case 33:
    return !(c >= 39 && c <= 46) && c <= 67;
  case 81:
    // Scene 8119 is refused here although kGroup81 gives it place 19, so this test and
    // RegionPlaceOf cannot stand in for each other.
    return !in({19, 73, 76, 77, 78, 79, 91, 92, 95, 97, 99});
  case 82:
    return c == 4 || c == 5;
  default:
    // Other groups pass here, but RegionPlaceOf refuses them, so IsRegionMap is still false.
    return true;
  }
}

// Man 0 is taken as the own character. The result can be null, which the callers test.
Tzu_Man *ThobMapformOwnMan() { return zu_ManManager ? zu_ManManager->GetMan(0) : nullptr; }

} // namespace

THob_MapForm::THob_MapForm() {
  SetBounds(0, 0, 800, 600);
  Picture = GuiCanvas().PictureIndex("SMap001");
  Enabled = true;
  OwnMarkPic = GuiCanvas().PictureIndex("inf005");
  TeamMarkPic = GuiCanvas().PictureIndex("inf006");
  PointMarkPic = GuiCanvas().PictureIndex("fpoint");
  struct TArrow {
    const char *picture;
    int32_t x, y;
  };
  const TArrow arrows[4] = {{"map011", 25, 287}, {"map012", 750, 287}, {"map013", 387, 25}, {"map014", 387, 550}};
  for (int32_t i = 0; i < 4; ++i) {
    auto *b = new THob_AddButton(this);
    b->Picture = GuiCanvas().PictureIndex(arrows[i].picture);
    b->SetBounds(arrows[i].x, arrows[i].y, 25, 25);
    // The numbers follow the table's order of left, right, up and down, and have to match the
    // cases in Scroll.
    b->ID = i + 1;
    b->Visible = b->Enabled = true;
    b->OnLeftAction = [this](int32_t tag) { Scroll(tag); };
    Arrows[static_cast<size_t>(i)] = b;
  }
}

// The window is registered only along with its creation, so repeated calls return the same one
// without registering it twice.
THob_MapForm &EnsureMapForm() {
  if (!Hob_MapForm) {
    Hob_MapForm = new THob_MapForm();
    if (zu_MenuHandler)
      zu_MenuHandler->RegisterForm(Hob_MapForm);
  }
  return *Hob_MapForm;
}

bool THob_MapForm::IsRegionMap(int32_t scene) {
  // Scenes listed as region scenes without a place of their own (3324..3338)
  // would show no picture: they keep the full map window's own map.
  int32_t region = 0, place = 0;
  return ListedAsRegionScene(scene) && RegionPlaceOf(scene, region, place);
}

// Mode 1 also switches the shown picture and centres the view on the point; another mode only
// computes. For a scene without a position the result keeps its defaults, and even in mode 1 the
// picture and scroll stay as they were.
THob_MapForm::TRegionPoint THob_MapForm::MapToPicture(uint8_t mode, int32_t scene, int32_t x, int32_t y) {
  TRegionPoint result;
  int32_t region = 0, place = 0;
  if (!RegionPlaceOf(scene, region, place))
    return result;
  const TPlace &p = kPlaceTables[region].places[place];
  result.X = p.x;
  result.Y = p.y;
  // At place 1 of region 1, with its origin at x = 28, a scaled offset of 12.4 gives 28 + 12 = 40.
  // In the default rounding mode nearbyint takes halves to the even number, so 2.5 becomes 2.
  if (p.fixed == 0) {
    result.X += static_cast<int32_t>(std::nearbyint(x * Scale));
    result.Y += static_cast<int32_t>(std::nearbyint(y * Scale));
  }
  result.Region = static_cast<uint8_t>(region);
  if (mode == 1) {
    RegionPic = GuiCanvas().PictureIndex(kRegions[region].picture);
    RegionWidth = kRegions[region].width;
    RegionHeight = kRegions[region].height;
    // Half the window size is taken off so that the point lands in the middle. The result may lie
    // outside the picture, as x = 40 gives -360, so Scroll has to clamp it afterwards.
    ScrollX = result.X - 400;
    ScrollY = result.Y - 300;
  }
  return result;
}

void THob_MapForm::Open() {
  if (zu_MenuHandler)
    zu_MenuHandler->SetFocus(this);
  else
    SetVisible(true);
  const Tzu_Man *own = ThobMapformOwnMan();
  // Has to come before the other marks: mode 1 picks the picture, and OwnRegion decides which
  // marks can be shown on it.
  const TRegionPoint o = own ? MapToPicture(1, own->Scene, own->X, own->Y) : TRegionPoint{};
  OwnRegion = o.Region;
  OwnX = o.X;
  OwnY = o.Y;
  PointX = PointY = 0;
  if (zu_SceneCtrl && zu_SceneCtrl->MarkerScene != 0 && IsRegionMap(zu_SceneCtrl->MarkerScene)) {
    const TRegionPoint p = MapToPicture(2, zu_SceneCtrl->MarkerScene, zu_SceneCtrl->MarkerX, zu_SceneCtrl->MarkerY);
    // A point in another region is dropped, as its pixels refer to a different picture; PointX and
    // PointY then stay 0 and Paint draws nothing for it.
    if (p.Region == OwnRegion) {
      PointX = p.X;
      PointY = p.Y;
    }
  }
  RefreshTeamMarks();
  // Direction 0 moves nothing and only clamps the centred offsets.
  Scroll(0);
}

void THob_MapForm::RefreshTeamMarks() {
  // Entries that are skipped below keep their cleared value, and Paint passes over them. Index i
  // stays the same as in Dul_MapForm->Marks, so gaps are normal.
  TeamMarks.fill({});
  if (!Dul_MapForm)
    return;
  const size_t n = std::min<size_t>(Dul_MapForm->MarkCount, TeamMarks.size());
  for (size_t i = 0; i < n; ++i) {
    const TDul_MapForm::TMark &m = Dul_MapForm->Marks[i];
    if (m.Scene == 0 || !IsRegionMap(m.Scene))
      continue;
    const TRegionPoint p = MapToPicture(2, m.Scene, m.X, m.Y);
    if (p.Region == OwnRegion)
      TeamMarks[i] = {p.X, p.Y};
  }
}

void THob_MapForm::Scroll(int32_t direction) {
  switch (direction) {
  case 1:
    ScrollX -= 80;
    break;
  case 2:
    ScrollX += 80;
    break;
  case 3:
    ScrollY -= 60;
    break;
  case 4:
    ScrollY += 60;
    break;
  default:
    break;
  }
  // Region 1 is 1374 wide, so ScrollX ends at 1374 - 800 = 574. Its height of 600 equals the
  // window's, so ScrollY stays 0; region 3, 650 high, can move down by 50. The max keeps the
  // offset at 0 for a picture smaller than the window.
  if (ScrollX <= 0)
    ScrollX = 0;
  else if (ScrollX + Width >= RegionWidth)
    ScrollX = std::max(RegionWidth - Width, 0);
  if (ScrollY <= 0)
    ScrollY = 0;
  else if (ScrollY + Height >= RegionHeight)
    ScrollY = std::max(RegionHeight - Height, 0);
}

void THob_MapForm::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPictureRect(RegionPic, false, {ScrollX, ScrollY, ScrollX + 800, ScrollY + 600}, 0, 0);
  canvas.DrawPictureRect(Picture, true, {0, 0, 800, 600}, 0, 0);
  // The marks blink: drawn on about every other frame.
  if (Random(2) != 1)
    return;
  if (const Tzu_Man *own = ThobMapformOwnMan()) {
    // Worked out again whenever the marks are drawn, so the mark follows the character. Mode 2
    // leaves alone the view chosen with the arrows. Team marks instead keep their places from the
    // last RefreshTeamMarks.
    const TRegionPoint o = MapToPicture(2, own->Scene, own->X, own->Y);
    OwnRegion = o.Region;
    OwnX = o.X;
    OwnY = o.Y;
    // Subtracting the scroll offset turns picture pixels into window pixels: x = 1230 with ScrollX
    // = 574 puts the mark's left edge at 656.
    canvas.DrawPictureRect(OwnMarkPic, true, {12, 0, 24, 12}, OwnX - ScrollX, OwnY - ScrollY);
  }
  // The count is read again here, so marks left over from a larger team are not drawn.
  const size_t n = Dul_MapForm ? std::min<size_t>(Dul_MapForm->MarkCount, TeamMarks.size()) : 0;
  for (size_t i = 0; i < n; ++i)
    if (TeamMarks[i].X != 0 && TeamMarks[i].Y != 0)
      canvas.DrawPictureRect(TeamMarkPic, true, {12, 0, 24, 12}, TeamMarks[i].X - ScrollX, TeamMarks[i].Y - ScrollY);
  if (PointX != 0 && PointY != 0)
    canvas.DrawPictureRect(PointMarkPic, true, {0, 0, 12, 12}, PointX - ScrollX, PointY - ScrollY);
}

void THob_MapForm::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  // The window fills the whole 800 by 600 view, so it takes the hover without testing the mouse
  // position.
  handler.Hover = this;
  // Drawn after the map so that the arrows lie over it. The early return for blinking leaves only
  // Paint, so the arrows do not blink with the marks.
  RenderChildren(handler);
}

} // namespace zu
