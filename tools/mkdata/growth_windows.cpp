#include "mkdata/growth_windows.h"

#include <algorithm>
#include <cmath>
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

// A merchant's portrait (the faces of the merchant's forms): a round face
// under a black merchant's cap with its two flaps, a brown robe with a
// money pouch's string, on a dark ground; a woman's with her hair down.
// Drawn on a 120 x 120 grid and scaled to the picture's size.
std::string MerchantPortrait(bool woman, int32_t w, int32_t h) {
  TDirectDrawSurface s(w, h);
  s.Fill(RGB565(40, 34, 30));
  const uint16_t skin = RGB565(240, 200, 150), robe = RGB565(140, 90, 40), cap = RGB565(20, 18, 18);
  const auto box = [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t c) {
    s.FillRect({x0 * w / 120, y0 * h / 120, std::max(x1 * w / 120, x0 * w / 120 + 1),
                std::max(y1 * h / 120, y0 * h / 120 + 1)},
               c);
  };
  for (int32_t py = 0; py < h; ++py)
    for (int32_t px = 0; px < w; ++px) {
      const int32_t x = px * 120 / w, y = py * 120 / h;
      const double head = std::hypot((x - 60) / 27.0, (y - 54) / 30.0);
      const double shoulders = std::hypot((x - 60) / 54.0, (y - 126) / 36.0);
      if (shoulders < 1.0)
        s.SetPixel(px, py, robe);
      if (woman && head >= 0.9 && head < 1.2 && y >= 40 && y < 96)
        s.SetPixel(px, py, cap);
      if (head < 1.0)
        s.SetPixel(px, py, skin);
      if (!woman && y >= 14 && y < 36 && std::abs(x - 60) < 28 - (36 - y) / 3)
        s.SetPixel(px, py, cap);
      if (!woman && y >= 26 && y < 32 && std::abs(std::abs(x - 60) - 34) < 6)
        s.SetPixel(px, py, cap); // the cap's flaps
      if (woman && head < 1.1 && y < 36)
        s.SetPixel(px, py, cap);
    }
  box(47, 52, 54, 56, RGB565(30, 20, 10));
  box(66, 52, 73, 56, RGB565(30, 20, 10));
  box(52, 70, 68, 72, RGB565(170, 60, 50));
  box(58, 96, 62, 120, RGB565(220, 190, 60));
  for (const TRect &edge : {TRect{0, 0, w, 1}, TRect{0, h - 1, w, h}, TRect{0, 0, 1, h}, TRect{w - 1, 0, w, h}})
    s.FillRect(edge, RGB565(160, 120, 60));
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
  // The attribute window writes the element attack and defence rows in
  // pure blue from (82, 75) to about (290, 119), and the general attack and
  // defence (red) beside the ice ones (pure blue) from (82, 316) to about
  // (200, 348), at the foot of the portrait's well: both on paper strips.
  // The defence row's last value ends near x 290, right of where the page
  // button "<" stands at (267, 95), 36 x 20, on the later pages: the first
  // page shows no "<", and there the value must read on paper, as the
  // attack row's does, so both halves of the strip reach to 306.
  // The window's bounds reach past what it shows: the panel holds the wells,
  // the strips and the learning points written at (78, 370), and the title
  // stands right of the first strip, its band ending at the close box at
  // (432, 70) (the children's window, which shares the picture, puts its box
  // at (435, 67)).
  p.emplace_back("inf007", InsetPanelWithPaperStrips(523, 458, Rect(52, 62, 460, 400), Rect(310, 65, 457, 87),
                                                     "人物属性", {{60, 120, 200, 360}, {205, 125, 455, 350}},
                                                     {{74, 70, 306, 123}, {62, 312, 198, 354}}));
  p.emplace_back("lottery3", Button(11, 11, "-"));
  // The portraits of the merchant's first form (looks 11 and 138): the
  // men's table's and the women's table's first face of their last row, a
  // large face for the dialogue window's 120 x 120 square, and their second
  // face, the small head that the attribute windows draw at (103, 130) in
  // the well above the name label at (71, 202), as the other small heads
  // (64 x 72) do.
  p.emplace_back("hbd40", MerchantPortrait(false, 120, 120));
  p.emplace_back("hgd6", MerchantPortrait(true, 120, 120));
  p.emplace_back("hgd4001", MerchantPortrait(false, 64, 72));
  p.emplace_back("hgd6001", MerchantPortrait(true, 64, 72));
  return p;
}

} // namespace zu::mkdata
