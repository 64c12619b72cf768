// Where a place lies on the world picture: the large outdoor regions of
// 16-pixel cells scale the map position into the region's rectangle; the
// other scenes have a fixed point, looked up in one of three slightly
// different copies of the table (the own marker, the reported marks, the
// search target).
#include "scene/scene_links.h"
#include "scene/tdul_mapform.h"

namespace zu {

namespace {

struct Point {
  int32_t x, y;
};

struct Range {
  int32_t first, last;
  Point p;
};

struct RegionRow {
  int32_t scene, bx, by;
};

const RegionRow kRegions[] = {
    {1000, 12816, 0},     {2000, 25632, 0},     {3000, 12816, 9600},   {4000, 25632, 9600},
    {5000, 38448, 0},     {6000, 0, 0},         {7000, 38448, 9600},   {8000, 38448, 19200},
    {9000, 12816, -9600}, {9151, 38448, -9600}, {9350, 38448, -19620}, {9351, 12816, 19200},
    {9352, -12816, 0},    {9802, 51264, 0},     {9803, 51264, 9600},   {9804, 51264, 19200},
};

// The hundreds groups of the own marker's table.
const Range kOwnGroups[] = {
    {11, 11, {35, 48}},   {12, 12, {76, 162}},   {13, 13, {215, 86}},   {14, 14, {760, 32}},   {15, 15, {747, 138}},
    {16, 16, {671, 209}}, {17, 17, {7, 110}},    {19, 19, {509, 133}},  {21, 21, {873, 180}},  {22, 22, {1117, 205}},
    {23, 23, {1036, 63}}, {24, 24, {1491, 201}}, {25, 25, {1313, 264}}, {26, 26, {981, 60}},   {27, 27, {1109, 128}},
    {28, 28, {1527, 62}}, {31, 31, {433, 390}},  {32, 32, {556, 430}},  {33, 33, {611, 754}},  {34, 34, {634, 331}},
    {35, 35, {773, 550}}, {36, 36, {517, 577}},  {37, 37, {691, 429}},  {38, 38, {410, 866}},  {41, 41, {819, 425}},
    {42, 42, {913, 512}}, {43, 43, {951, 347}},  {48, 48, {951, 347}},  {44, 44, {1004, 412}}, {45, 45, {1138, 493}},
    {47, 47, {945, 460}}, {49, 49, {748, 800}},  {51, 51, {229, 24}},   {52, 52, {1284, 15}},  {61, 61, {8, 254}},
    {62, 63, {82, 282}},  {64, 64, {153, 270}},  {71, 71, {1372, 517}}, {81, 82, {1463, 780}},
};

// The marks' and the target's copy: group 17 elsewhere, groups 18 and 90..92
// added, 46 in place of 48, no 63, and 49 elsewhere.
const Range kMarkGroups[] = {
    {11, 11, {35, 48}},    {12, 12, {76, 162}},  {13, 13, {215, 86}},   {14, 14, {760, 32}},   {15, 15, {747, 138}},
    {16, 16, {671, 209}},  {17, 17, {16, 129}},  {18, 18, {522, 257}},  {19, 19, {509, 133}},  {21, 21, {873, 180}},
    {22, 22, {1117, 205}}, {23, 23, {1036, 63}}, {24, 24, {1491, 201}}, {25, 25, {1313, 264}}, {26, 26, {981, 60}},
    {27, 27, {1109, 128}}, {28, 28, {1527, 62}}, {31, 31, {433, 390}},  {32, 32, {556, 430}},  {33, 33, {611, 754}},
    {34, 34, {634, 331}},  {35, 35, {773, 550}}, {36, 36, {517, 577}},  {37, 37, {691, 429}},  {38, 38, {410, 866}},
    {41, 41, {819, 425}},  {42, 42, {913, 512}}, {43, 43, {951, 347}},  {46, 46, {951, 347}},  {44, 44, {1004, 412}},
    {45, 45, {1138, 493}}, {47, 47, {945, 460}}, {49, 49, {1011, 565}}, {51, 51, {229, 24}},   {52, 52, {1284, 15}},
    {61, 61, {8, 254}},    {62, 62, {82, 282}},  {64, 64, {153, 270}},  {71, 71, {1372, 517}}, {81, 82, {1463, 780}},
    {90, 90, {345, 444}},  {91, 91, {271, 209}}, {92, 92, {360, 32}},
};

// Exact numbers and ranges, later rows overriding earlier ones.
const Range kExact[] = {
    {99, 99, {651, 12}},        {141, 141, {651, 12}},      {156, 156, {522, -184}},    {1820, 1868, {522, 257}},
    {1870, 1889, {1318, 87}},   {1800, 1819, {0, 0}},       {1869, 1869, {0, 0}},       {1890, 1899, {0, 0}},
    {13000, 13019, {522, 257}}, {13160, 13165, {522, 257}}, {14101, 14142, {-222, 32}}, {14144, 14176, {1494, -494}},
    {14220, 14272, {-329, 58}}, {15934, 15934, {628, 749}}, {15951, 15951, {628, 749}}, {21001, 21001, {977, 76}},
    {22000, 22000, {628, 749}}, {23101, 23146, {977, 76}},
};

constexpr Point kHidden{-2000, -2000};

// Scenes whose own marker is drawn off the picture.
const Range kOwnHidden[] = {
    {2450, 2450, kHidden},   {2465, 2466, kHidden},   {2493, 2495, kHidden},   {2510, 2510, kHidden},
    {4406, 4406, kHidden},   {4409, 4409, kHidden},   {4912, 4912, kHidden},   {7120, 7120, kHidden},
    {10100, 10102, kHidden}, {10110, 10111, kHidden}, {10200, 10201, kHidden}, {10300, 10311, kHidden},
    {10400, 10404, kHidden}, {10646, 10647, kHidden},
};

// Scenes whose search target is drawn off the picture.
const Range kTargetHidden[] = {
    {9122, 9122, kHidden},   {9140, 9141, kHidden},   {9501, 9521, kHidden},   {9801, 9825, kHidden},
    {10100, 10102, kHidden}, {10200, 10201, kHidden}, {10300, 10311, kHidden}, {10400, 10404, kHidden},
};

template <size_t N> bool Apply(const Range (&rows)[N], int32_t key, int32_t &x, int32_t &y) {
  bool found = false;
  for (const Range &r : rows)
    if (key >= r.first && key <= r.last) {
      x = r.p.x;
      y = r.p.y;
      found = true;
    }
  return found;
}

// The special scenes' points, as world-map points.
void Special(TDul_MapForm &form, int32_t scene, int32_t &x, int32_t &y) {
  int32_t sx = 0, sy = 0;
  if (SceneLinks().sceneMapOffset && SceneLinks().sceneMapOffset(form, scene, 0, 0, sx, sy)) {
    x = sx;
    y = sy;
  }
}

// Scenes 9353 to 9355 stand at fixed points of the region map, wherever in
// them the point lies.
void PinRegionHalls(int32_t scene, int32_t &x, int32_t &y) {
  if (scene == 9353)
    x = 1426, y = -521;
  else if (scene == 9354)
    x = 581, y = 860;
  else if (scene == 9355)
    x = -372, y = 61;
}

} // namespace

void TDul_MapForm::RegionBase(int32_t scene, int32_t &bx, int32_t &by) {
  bx = by = 0;
  for (const RegionRow &r : kRegions)
    if (r.scene == scene) {
      bx = r.bx;
      by = r.by;
    }
}

void TDul_MapForm::RegionPoint(int32_t px, int32_t py, int32_t bx, int32_t by, int32_t &x, int32_t &y) {
  // The conversion truncates toward zero, also for points left of or above
  // the picture.
  x = static_cast<int32_t>((static_cast<double>(px) + bx) * 0.0313) - 6;
  y = static_cast<int32_t>((static_cast<double>(py) + by) * 0.0313) - 6;
}

void TDul_MapForm::FixedPoint(TWorldPointTable table, int32_t scene, int32_t &x, int32_t &y) {
  x = y = 0;
  if (table == TWorldPointTable::Own)
    Apply(kOwnGroups, scene / 100, x, y);
  else
    Apply(kMarkGroups, scene / 100, x, y);
  Apply(kExact, scene, x, y);
  if (table == TWorldPointTable::Target)
    Apply(kTargetHidden, scene, x, y);
}

void TDul_MapForm::OwnPoint(int32_t kind, int32_t scene, int32_t px, int32_t py, int32_t &x, int32_t &y) {
  x = y = 0;
  if (kind == 0) {
    const bool outsideBand =
        scene < 9000 || scene > 9999 || (scene >= 9300 && scene <= 9399) || (scene >= 9800 && scene <= 9899);
    if (outsideBand) {
      int32_t bx = 0, by = 0;
      RegionBase(scene, bx, by);
      RegionPoint(px, py, bx, by, x, y);
      PinRegionHalls(scene, x, y);
      return;
    }
    if (scene == 9000 || scene == 9151) {
      int32_t bx = 0, by = 0;
      RegionBase(scene, bx, by);
      RegionPoint(px, py, bx, by, x, y);
    }
    static const Range kBand[] = {
        {9001, 9020, {345, 444}}, {9111, 9114, {8, 254}}, {9125, 9129, {748, 800}},  {9130, 9133, {410, 866}},
        {9122, 9123, kHidden},    {9140, 9141, kHidden},  {9135, 9135, {464, -286}},
    };
    if (scene / 100 == 91 && scene != 9151)
      x = 271, y = 209;
    if (scene / 100 == 92)
      x = 360, y = 32;
    // The rows above come after the groups, so the ranges inside group 91 win.
    Apply(kBand, scene, x, y);
    return;
  }
  FixedPoint(TWorldPointTable::Own, scene, x, y);
  Apply(kOwnHidden, scene, x, y);
  Special(*this, scene, x, y);
}

void TDul_MapForm::MarkPoint(const TMark &mark, int32_t &x, int32_t &y) {
  const int32_t scene = mark.Scene;
  if (scene % 1000 == 0 || scene == 9151 || (scene >= 9350 && scene <= 9355)) {
    int32_t bx = 0, by = 0;
    RegionBase(scene, bx, by);
    RegionPoint(mark.X, mark.Y, bx, by, x, y);
    PinRegionHalls(scene, x, y);
    return;
  }
  FixedPoint(TWorldPointTable::Mark, scene, x, y);
  Special(*this, scene, x, y);
}

void TDul_MapForm::TargetPoint(int32_t scene, int32_t px, int32_t py, int32_t &x, int32_t &y) {
  const bool region = (scene % 1000 == 0 && !(scene >= 21000 && scene <= 24998)) || scene == 9151 ||
                      (scene >= 9350 && scene <= 9352) || (scene >= 9802 && scene <= 9804) ||
                      (scene >= 16001 && scene <= 16060);
  if (region) {
    int32_t bx = 0, by = 0;
    RegionBase(scene, bx, by);
    if ((scene >= 16001 && scene <= 16020) || (scene >= 16041 && scene <= 16060))
      bx = -12816, by = 0;
    else if (scene >= 16021 && scene <= 16040)
      bx = 12816, by = 19200;
    RegionPoint(px, py, bx, by, x, y);
  } else {
    FixedPoint(TWorldPointTable::Target, scene, x, y);
  }
  Special(*this, scene, x, y);
}

} // namespace zu
