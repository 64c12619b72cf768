/*
 * Shows a world map larger than its window as pages picked by PageColumn and PageRow. Open makes
 * the form visible, and Render then draws each frame: it lets the current scene choose the page,
 * paints the page's pictures, and lays labels, icons and blinking markers over them. Labels and
 * markers are kept in world-map coordinates and brought into the window by subtracting what
 * ViewOffset returns. The scroll methods change the page and set ManualPage, which stops the scene
 * from choosing until the map is opened again, hidden or a field battle runs.
 */
#include "scene/tdul_mapform.h"

#include <algorithm>

#include "base/clock.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "net/zu_texttables.h"
#include "scene/scene_links.h"
#include "scene/zu_scene.h"
#include "world/people/zu_man.h"
#include "world/zu_worldlinks.h"

namespace zu {

std::unique_ptr<TDul_MapForm> Dul_MapForm;

namespace {

// One picture of a page: column and row are compared with the current page, x and y are where it
// is drawn in the window.
struct PagePicture {
  int32_t column, row; // row 99: any row; row 98: rows other than -1 and 0
  const char *name;
  int32_t x, y;
};

constexpr int32_t kAnyRow = 99, kOtherRows = 98;

// A page is put together from all matching rows. Neighbouring pages share pictures, moved by 400
// per column and 300 per row: Map031 sits at x 400, 0 and -400 for columns -1, 0 and 1. These
// steps have to match the offsets of ViewOffset, or labels and markers drift away from the
// pictures.
const PagePicture kPages[] = {
    {-1, kAnyRow, "Map027", 0, 0},
    {-1, kAnyRow, "Map031", 400, 0},
    {0, -1, "Map025", 0, 0},
    {0, -1, "Map031", 0, 300},
    {0, 0, "Map031", 0, 0},
    {0, kOtherRows, "Map031", 0, -300},
    {0, kOtherRows, "Map028", 0, 300},
    {1, kAnyRow, "Map031", -400, 0},
    {1, kAnyRow, "Map030", 400, 0},
    {2, -2, "Map029", 0, 0},
    {2, -2, "Map026", 0, 300},
    {2, -1, "Map026", 0, 0},
    {2, 0, "Map030", 0, 0},
    {2, 1, "Map030", 0, -300},
    {2, 1, "Map032", 0, 300},
    {3, 0, "Map030", -400, 0},
    {3, 0, "Map024", 400, 0},
    {3, 1, "Map030", -400, -300},
    {3, 1, "Map032", -400, 300},
    {3, 1, "Map024", 400, -300},
};

// A label: an entry of one of the name tables at a world-map point.
struct SceneLabel {
  // The entry indexes whichever name table DrawLabels pairs with the list. Points may be negative,
  // since pages left of column 0 and above row 0 exist.
  int32_t entry, x, y;
  uint16_t colour;
};
// The regions, cities and schools' seats; the map numbers the place-name
// table from 0.
const SceneLabel kPlaceLabels[] = {
    {0, 34, 27, 0xFFFF},      {21, 16, 129, 0xFFFF},    {29, 8, 254, 0xFFFF},    {30, 82, 282, 0xFFFF},
    {31, 153, 270, 0xFFFF},   {4, 80, 177, 0xFFFF},     {1, 206, 91, 0xFFFF},    {32, 229, 24, 0xFFFF},
    {33, 338, 122, 0xFFFF},   {34, 509, 133, 0xFFFF},   {35, 691, 429, 0xFFFF},  {11, 650, 340, 0xFFFF},
    {9, 525, 465, 0xFFFF},    {12, 611, 754, 0xFFFF},   {13, 795, 565, 0xFFFF},  {14, 835, 435, 0xFFFF},
    {5, 890, 185, 0xFFFF},    {17, 1060, 60, 0xFFFF},   {19, 1501, 201, 0xFFFF}, {7, 1322, 264, 0xFFFF},
    {6, 1137, 205, 0xFFFF},   {8, 970, 355, 0xFFFF},    {16, 1160, 500, 0xFFFF}, {10, 452, 404, 0xFFFF},
    {22, 1542, 57, 0xFFFF},   {23, 1304, 19, 0xFFFF},   {24, 463, 240, 0xFFFF},  {25, 1038, 251, 0xFFFF},
    {26, 562, 362, 0xFFFF},   {27, 1102, 469, 0xFFFF},  {28, 1535, 246, 0xFFFF}, {36, 1378, 451, 0xFFFF},
    {37, 1545, 419, 0xFFFF},  {38, 1372, 517, 0xFFFF},  {39, 1463, 780, 0xFFFF}, {40, 410, 866, 0xFFFF},
    {41, 748, 800, 0xFFFF},   {42, 752, 850, 0xFFFF},   {43, 1556, 174, 0xFFFF}, {44, 1448, 393, 0xFFFF},
    {45, 424, -300, 0xFFFF},  {46, 866, 90, 0xFFFF},    {49, -365, 42, 0xFFFF},  {50, 570, 854, 0xFFFF},
    {47, 1400, -532, 0x001F}, {48, 1221, -451, 0x001F},
};
// The villages and towns.
const SceneLabel kTownLabels[] = {
    {0, 618, 86, 0xFFFF},    {1, 977, 76, 0xFFFF},    {2, 731, 454, 0xFFFF},  {3, 1033, 411, 0xFFFF},
    {4, 1370, 215, 0xFFFF},  {5, 296, 255, 0xFFFF},   {6, 1472, 532, 0xFFFF}, {7, 1237, 701, 0xFFFF},
    {8, 600, 734, 0xFFFF},   {9, 1531, 122, 0xFFFF},  {10, 103, 60, 0xFFFF},  {11, 1505, 708, 0xFFFF},
    {12, 1545, 333, 0xFFFF}, {13, 1623, 767, 0xFFFF}, {14, 631, -35, 0xFFFF}, {15, 1380, -190, 0x001F},
};
// The caves and remote regions.
const SceneLabel kCaveLabels[] = {
    {8, 1506, -37, 0xFFE0}, {7, 1343, 729, 0xFFE0}, {6, 1306, 496, 0xFFE0},
    {3, 939, 466, 0xFFE0},  {0, 506, 253, 0xFFE0},
};
// The scene-name labels.
const SceneLabel kSceneLabels[] = {
    {320, 500, 552, 0xFFE0}, {319, 948, 42, 0xFFE0},    {323, 305, 278, 0xFFE0},
    {322, 1308, 91, 0xFFE0}, {409, 498, 760, 0xFFE0},   {410, -218, 38, 0xFFE0},
    {407, -330, 55, 0xFFE0}, {411, 1497, -494, 0xFC00}, {423, 1423, 802, 0xFFFF},
};

constexpr TPoint kCityIcons[] = {{438, 240}, {1033, 231}, {557, 342}, {1097, 449}};

int32_t Pic(const char *name) { return GuiCanvas().PictureIndex(name); }

Tzu_Button *Arrow(TDul_MapForm *owner, int32_t x, int32_t y, const char *picture) {
  auto *b = new Tzu_Button(owner);
  b->SetBounds(x, y, 25, 25);
  b->Picture = Pic(picture);
  b->Visible = true;
  b->Enabled = true;
  return b;
}

// The page a scene kind and scene choose: a column and a row, or only a
// column (row kKeep), or nothing.
constexpr int32_t kKeep = 100;
// Both ends of the key range are included.
struct PageChoice {
  int32_t first, last, column, row;
};

// Scans the whole table without stopping, so a later matching row overrides an earlier one. With
// no match column and row keep their values, and a kKeep row changes the column only.
template <size_t N> bool Choose(const PageChoice (&rows)[N], int32_t key, int32_t &column, int32_t &row) {
  bool found = false;
  for (const PageChoice &c : rows)
    if (key >= c.first && key <= c.last) {
      column = c.column;
      if (c.row != kKeep)
        row = c.row;
      found = true;
    }
  return found;
}

} // namespace

TDul_MapForm::TDul_MapForm() {
  SetBounds(0, 0, 800, 600);
  LeftButton = Arrow(this, 25, 270, "map011");
  LeftButton->OnClick = [this] { ScrollLeft(); };
  RightButton = Arrow(this, 750, 270, "map012");
  RightButton->OnClick = [this] { ScrollRight(); };
  UpButton = Arrow(this, 750, 240, "map013");
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton = Arrow(this, 750, 300, "map014");
  DownButton->OnClick = [this] { ScrollDown(); };
  // The form starts hidden; Open shows it.
  Visible = false;
  Enabled = true;
}

// Clearing ManualPage lets the next Render pick the page from the scene, and clearing
// SmallMapState makes it ask again whether a scene map applies. Marks from an earlier opening are
// dropped, so they have to be reported after this call.
void TDul_MapForm::Open() {
  ManualPage = 0;
  SmallMapState = 0;
  MarkCount = 0;
  SetVisible(true);
  if (zu_MenuHandler)
    zu_MenuHandler->SetFocus(this);
}

// Gives the world-map point at the window's top left corner. Columns -1 and 1 have no vertical
// pages, so their row is ignored; column 2 with row -2 gives two page widths right and two page
// heights up.
void TDul_MapForm::ViewOffset(int32_t &ox, int32_t &oy) const {
  ox = PageColumn * PageWidth;
  const bool rows = PageColumn >= 2 || (PageColumn == 0 && (PageRow == -1 || PageRow == 1));
  oy = rows ? PageRow * PageHeight : 0;
}

// Column 2 has a way left only from row 0 among the rows -2 to 1. A blocked step returns before
// ManualPage is set, so the page goes on following the scene.
void TDul_MapForm::ScrollLeft() {
  if (PageColumn == 2 && (PageRow == -2 || PageRow == -1 || PageRow == 1))
    return;
  if (PageColumn > 1 && PageRow < -1)
    PageRow = 0;
  PageColumn = std::max(PageColumn - 1, -1);
  ManualPage = 1;
}

// Moves right and normally returns to row 0. The row survives on arriving in column 0, and on
// going from column 2, row 1 to column 3, row 1; from column 0, row -1 the step leads to column 1,
// row 0.
void TDul_MapForm::ScrollRight() {
  if ((PageColumn == 2 && (PageRow == -2 || PageRow == -1)) || (PageColumn == 0 && PageRow == 1))
    return;
  PageColumn = std::min<int32_t>(PageColumn + 1, ColumnCount - 1);
  if (!(PageColumn == 3 && PageRow == 1) && PageColumn != 0)
    PageRow = 0;
  ManualPage = 1;
}

// The upper limit depends on the column: row -1 in column 0, row -2 in column 2 and row 0
// elsewhere.
void TDul_MapForm::ScrollUp() {
  --PageRow;
  if (PageColumn != 0 && PageColumn != 2 && PageRow < 0)
    PageRow = 0;
  if (PageColumn == 0)
    PageRow = std::max(PageRow, -1);
  if (PageColumn == 2)
    PageRow = std::max(PageRow, -2);
  ManualPage = 1;
}

// Unlike the upper limit, the lower one is the same for every column.
void TDul_MapForm::ScrollDown() {
  PageRow = std::min<int32_t>(PageRow + 1, RowCount - 1);
  ManualPage = 1;
}

// Derives the page from the scene number, through different tables for kind 0 and for the other
// kinds. A scene no table knows leaves the page as it was. The tables are applied in sequence, so
// a later one has the last word.
void TDul_MapForm::SelectPageForScene() {
  const int32_t scene = OwnSceneNumber();
  const int32_t kind = zu_SceneCtrl ? zu_SceneCtrl->Kind : 0;
  if (kind == 0) {
    static const PageChoice kFirst[] = {
        {9125, 9133, 0, 1}, {9000, 9000, 0, -1}, {9135, 9135, 0, -1}, {9151, 9151, 2, -2}};
    Choose(kFirst, scene, PageColumn, PageRow);
    // Scenes from 9000 to 9999 are settled by kFirst alone, except the 93xx and 98xx ones, which
    // go on to kRegions: 9130 stops here with column 0, row 1, while 9802 goes on and gets column
    // 3, row 0.
    if ((scene >= 9000 && scene <= 9999) && scene / 100 != 93 && scene / 100 != 98)
      return;
    static const PageChoice kRegions[] = {
        {1000, 1000, 1, kKeep},  {2000, 2000, 1, kKeep},  {3000, 3000, 1, kKeep}, {4000, 4000, 1, kKeep},
        {5000, 5000, 2, kKeep},  {6000, 6000, 0, kKeep},  {7000, 7000, 2, 0},     {8000, 8000, 2, 1},
        {9350, 9350, 2, -2},     {9353, 9353, 2, -2},     {9351, 9351, 0, 1},     {9354, 9354, 0, 1},
        {9352, 9352, -1, kKeep}, {9355, 9355, -1, kKeep}, {9802, 9803, 3, 0},     {9804, 9804, 3, 1},
        {9851, 9854, 3, 1},
    };
    Choose(kRegions, scene, PageColumn, PageRow);
    return;
  }
  static const PageChoice kGroups[] = {
      {11, 13, 0, kKeep}, {17, 17, 0, kKeep}, {19, 19, 0, kKeep},   {35, 35, 0, kKeep},   {37, 37, 0, kKeep},
      {51, 51, 0, kKeep}, {61, 64, 0, kKeep}, {140, 140, 0, kKeep}, {144, 146, 0, kKeep}, {14, 16, 1, kKeep},
      {18, 18, 1, kKeep}, {21, 22, 1, kKeep}, {27, 27, 1, kKeep},   {31, 32, 1, kKeep},   {34, 34, 1, kKeep},
      {36, 36, 1, kKeep}, {24, 26, 2, kKeep}, {41, 47, 2, kKeep},   {52, 52, 2, kKeep},   {71, 71, 2, kKeep},
      {28, 28, 3, kKeep}, {33, 33, 0, 1},     {38, 38, 0, 1},       {49, 49, 0, 1},       {81, 81, 2, 1},
  };
  // Here the key is the scene's hundreds: scene 3305 gives 33 and so column 0, row 1.
  Choose(kGroups, scene / 100, PageColumn, PageRow);
  static const PageChoice kExact[] = {
      {14101, 14142, -1, kKeep}, {16081, 16100, -1, kKeep}, {14144, 14176, 2, -2},
      {22000, 22000, 0, 1},      {156, 156, 0, -1},
  };
  // Covers scenes that their hundreds cannot place: 14150 belongs to 141, which kGroups lacks, and
  // gets column 2, row -2 from its range here.
  Choose(kExact, scene, PageColumn, PageRow);
}

void TDul_MapForm::DrawPages() {
  for (const PagePicture &p : kPages) {
    if (p.column != PageColumn)
      continue;
    // In column 0, row 1 matches the two kOtherRows entries, so Map031 is drawn at y -300 and
    // Map028 at y 300.
    const bool row = p.row == kAnyRow || p.row == PageRow || (p.row == kOtherRows && PageRow != -1 && PageRow != 0);
    if (row)
      GuiCanvas().DrawPicture(Pic(p.name), false, p.x, p.y);
  }
}

void TDul_MapForm::DrawLabels() {
  int32_t ox = 0, oy = 0;
  ViewOffset(ox, oy);
  // Every label is drawn on every page, with those of other pages landing outside the visible
  // part; only empty names are skipped.
  const auto label = [&](const SceneLabel &l, const std::string &name) {
    if (!name.empty())
      GuiCanvas().DrawText(kFontSmall, l.x - ox, l.y - oy, 0, l.colour, 0, 100, 15, name, true);
  };
  // The added 1 turns the map's numbering from 0 into the table's: label 0 reads PlaceNames[1].
  // The village and cave tables are indexed directly.
  for (const SceneLabel &l : kPlaceLabels)
    label(l, PlaceNames[l.entry + 1]);
  for (const SceneLabel &l : kTownLabels)
    label(l, VillageNames[l.entry]);
  if (zu_SceneCtrl)
    for (const SceneLabel &l : kSceneLabels)
      label(l, zu_SceneCtrl->SceneName(static_cast<uint32_t>(l.entry)));
  for (const SceneLabel &l : kCaveLabels)
    label(l, CaveNames[l.entry]);
}

void TDul_MapForm::DrawReportedMarks() {
  int32_t ox = 0, oy = 0;
  ViewOffset(ox, oy);
  const int32_t picture = Pic("inf006");
  // The count is limited to the array's size, so a larger MarkCount cannot read past the end.
  for (int32_t i = 0; i < std::min<int32_t>(MarkCount, static_cast<int32_t>(Marks.size())); ++i) {
    int32_t x = 0, y = 0;
    MarkPoint(Marks[static_cast<size_t>(i)], x, y);
    GuiCanvas().DrawPictureRect(picture, true, TRect{12, 0, 24, 12}, x - ox, y - oy);
  }
}

void TDul_MapForm::DrawSearchTarget() {
  // Draws only at even clock values. As Render calls this only on frames where the markers show,
  // the target blinks less regularly than they do.
  if (zu_NowTime & 1 || !zu_SceneCtrl)
    return;
  int32_t ox = 0, oy = 0;
  ViewOffset(ox, oy);
  int32_t x = 0, y = 0;
  TargetPoint(zu_SceneCtrl->MarkerScene, zu_SceneCtrl->MarkerX, zu_SceneCtrl->MarkerY, x, y);
  GuiCanvas().DrawPictureRect(Pic("fpoint"), true, TRect{0, 0, 12, 12}, x - ox + 5, y - oy + 5);
}

void TDul_MapForm::Render(Tzu_MenuHandler &handler) {
  // 1.
  if (!Visible) {
    // Resetting here, while hidden, means a map made visible again starts from the scene's own
    // page.
    ManualPage = 0;
    SmallMapState = 0;
    if (SceneLinks().hideItemMapWindow)
      SceneLinks().hideItemMapWindow();
    return;
  }
  const int32_t kind = zu_SceneCtrl ? zu_SceneCtrl->Kind : 0;
  // 2. Nothing in a field battle.
  if (kind == 2) {
    ManualPage = 0;
    return;
  }
  // 3.
  if (SmallMapState == 0 && SceneLinks().decideSceneMap)
    SceneLinks().decideSceneMap(*this);
  // The state is read again after the callback, which was handed this form. State 2 ends the frame
  // before anything is drawn or Hover is taken.
  if (SmallMapState == 2)
    return;
  // 4.
  const bool upDown = PageColumn == 0 || PageColumn == 2 || PageColumn == 3;
  UpButton->Enabled = upDown;
  DownButton->Enabled = upDown;
  if (ManualPage == 0)
    SelectPageForScene();
  // 5.
  DrawPages();
  int32_t ox = 0, oy = 0;
  // The offset has to be taken after the page is chosen, otherwise icons and markers would use the
  // previous page's position.
  ViewOffset(ox, oy);
  DrawLabels();
  const int32_t city = Pic("Map018");
  for (const TPoint &p : kCityIcons)
    GuiCanvas().DrawPicture(city, true, p.X - ox, p.Y - oy);
  // 6. The markers blink: drawn every other frame.
  Blink ^= 1;
  if (Blink == 1) {
    const Tzu_Man *own = zu_ManManager ? zu_ManManager->GetMan(0) : nullptr;
    int32_t x = 0, y = 0;
    // On a scheduled cart the cart's position.
    const std::optional<std::pair<int32_t, int32_t>> cart =
        SceneLinks().ownCartPosition ? SceneLinks().ownCartPosition() : std::nullopt;
    // The cart's position goes before the own character's; with neither the point is worked out
    // from 0, 0.
    const int32_t px = cart ? cart->first : (own ? own->X : 0);
    const int32_t py = cart ? cart->second : (own ? own->Y : 0);
    OwnPoint(kind, OwnSceneNumber(), px, py, x, y);
    if (zu_SceneCtrl) {
      // The search target lasts for 60000 clock units from MarkerValue: set at 100000, it can
      // still show at 159999 and is cleared from 160000 on.
      if (zu_NowTime - zu_SceneCtrl->MarkerValue < 60000)
        DrawSearchTarget();
      else
        zu_SceneCtrl->MarkerValue = 0;
    }
    GuiCanvas().DrawPictureRect(Pic("inf005"), true, TRect{12, 0, 24, 12}, x - ox, y - oy);
    DrawReportedMarks();
  }
  // 7.
  handler.Hover = this;
  // Children come last, so the arrow buttons are drawn over the map and its markers.
  RenderChildren(handler);
}

} // namespace zu
