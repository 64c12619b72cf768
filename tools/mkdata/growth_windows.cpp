#include "mkdata/growth_windows.h"

#include <algorithm>
#include <cstdlib>

#include "mkdata/pictures.h"
#include "platform/surface.h"

namespace zu::mkdata {

namespace {

// The figure the wander path traces: its 16 points and their edges.
const int32_t kFigurePoints[16][2] = {{43, 15}, {43, 33}, {23, 39}, {49, 41}, {63, 37}, {32, 47}, {17, 57}, {44, 58},
                                      {67, 58}, {28, 64}, {57, 65}, {16, 73}, {44, 70}, {71, 73}, {44, 85}, {66, 87}};
const int32_t kFigureEdges[][2] = {{0, 1},  {1, 2},   {1, 3},   {1, 4},   {2, 6},   {3, 4},  {3, 5},  {3, 7},
                                   {4, 8},  {5, 6},   {6, 9},   {7, 9},   {7, 10},  {8, 10}, {8, 13}, {9, 11},
                                   {9, 12}, {10, 12}, {11, 14}, {13, 14}, {13, 15}, {14, 15}};

// A body figure of 90 x 100 in one colour: the path's lines, the head a
// disc on top.
std::string BodyFigure(uint16_t colour) {
  TDirectDrawSurface s(90, 100);
  s.Fill(0);
  for (const auto &e : kFigureEdges) {
    const int32_t *a = kFigurePoints[e[0]], *b = kFigurePoints[e[1]];
    const int32_t steps = std::max(std::abs(b[0] - a[0]), std::abs(b[1] - a[1]));
    for (int32_t i = 0; i <= steps; ++i) {
      const int32_t x = a[0] + (b[0] - a[0]) * i / std::max(steps, 1);
      const int32_t y = a[1] + (b[1] - a[1]) * i / std::max(steps, 1);
      s.FillRect({x - 2, y - 2, x + 3, y + 3}, colour);
    }
  }
  for (int32_t dy = -7; dy <= 7; ++dy)
    for (int32_t dx = -7; dx <= 7; ++dx)
      if (dx * dx + dy * dy <= 49)
        s.SetPixel(43 + dx, 8 + dy, colour);
  return SurfacePicture(s);
}

// A marker strip: two 12 x 12 frames, a bright and a dim dot.
std::string MarkerStrip(uint16_t colour) {
  TDirectDrawSurface s(24, 12);
  s.Fill(0);
  s.FillRect({2, 2, 10, 10}, colour);
  s.FillRect({16, 4, 20, 8}, colour);
  return SurfacePicture(s);
}

} // namespace

std::vector<std::pair<std::string, std::string>> GrowthWindowPictures() {
  std::vector<std::pair<std::string, std::string>> p;
  // Poisoned, injured, well, castrated: the figure and its marker.
  p.emplace_back("inf001", BodyFigure(RGB565(60, 170, 60)));
  p.emplace_back("inf004", MarkerStrip(RGB565(120, 255, 120)));
  p.emplace_back("inf002", BodyFigure(RGB565(190, 60, 50)));
  p.emplace_back("inf005", MarkerStrip(RGB565(255, 120, 100)));
  p.emplace_back("inf003", BodyFigure(RGB565(200, 180, 140)));
  p.emplace_back("inf006", MarkerStrip(RGB565(255, 240, 120)));
  p.emplace_back("inf008", BodyFigure(RGB565(150, 130, 170)));
  p.emplace_back("inf009", MarkerStrip(RGB565(220, 200, 255)));
  p.emplace_back("inf007", Panel(523, 458, "人物属性", {{60, 120, 200, 360}, {205, 125, 455, 350}}));
  p.emplace_back("lottery3", Button(11, 11, "-"));
  return p;
}

} // namespace zu::mkdata
