#include "mkdata/item_window_pictures.h"

#include "mkdata/paint_kit.h"
#include "mkdata/pictures.h"
#include "platform/surface.h"

namespace zu::mkdata {

namespace {

// The two strengthening marks side by side: a dark star place, a lit one.
std::string StrengthenMarks() {
  TDirectDrawSurface s(38, 20);
  FramedBox(s, 1, 1, 17, 18, RGB565(90, 80, 60), RGB565(40, 36, 30));
  FramedBox(s, 20, 1, 17, 18, RGB565(250, 220, 120), RGB565(230, 170, 40));
  s.FillRect({27, 4, 30, 17}, RGB565(255, 250, 200));
  s.FillRect({22, 9, 35, 12}, RGB565(255, 250, 200));
  return SurfacePicture(s);
}

// A money button of the world screen's top right: a gold coin of 39 pixels
// at the top of each 44 x 44 frame (normal, pressed), the colour key around
// it. The coin ends five rows above the frame's foot, so that in a battle the
// own panel's action gauge (from row 45 of the screen on) shows beneath the
// button at its place (660, 5); only the coin takes a click.
std::string CoinButton(const std::string &label) {
  constexpr int32_t kSide = 44, kRadius = 19, kCentreY = 20;
  TDirectDrawSurface s(2 * kSide, kSide);
  s.Fill(0);
  for (int32_t f = 0; f < 2; ++f) {
    const int32_t cx = f * kSide + kSide / 2;
    const int32_t percent = f == 0 ? 100 : 70;
    paint::Oval(s, cx, kCentreY, kRadius, kRadius, paint::Shade(RGB565(250, 210, 90), percent));
    paint::Oval(s, cx, kCentreY, kRadius - 3, kRadius - 3, paint::Shade(RGB565(170, 40, 30), percent));
    DrawCaption(s, Bounds(f * kSide, kCentreY - 8, kSide, 16), label, paint::Shade(RGB565(255, 240, 180), percent));
  }
  return SurfacePicture(s);
}

} // namespace

std::vector<test::MrgEntry> ItemWindowPictures() {
  std::vector<test::MrgEntry> p;
  // The self-study window's background, "add011", is the shared list panel
  // of the control bar's package (the database reads that copy first).
  p.push_back({"Back001", Panel(401, 260, "内丹")});
  p.push_back({"Back002", Panel(450, 300, "内丹强化")});
  p.push_back({"Suit002", StrengthenMarks()});
  const char *labels[6] = {"修炼", "存蓄", "聚集", "卸除", "定性珠", "菩提珠"};
  const char *names[6] = {"Btn201", "Btn202", "Btn203", "Btn204", "Btn209", "Btn210"};
  for (int i = 0; i < 6; ++i)
    p.push_back({names[i], Button(77, 29, labels[i])});
  // The item mall's and the month card's buttons.
  p.push_back({"Btn211", CoinButton("商城")});
  p.push_back({"Btn212", CoinButton("月卡")});
  return p;
}

} // namespace zu::mkdata
