#include "mkdata/item_window_pictures.h"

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
  return p;
}

} // namespace zu::mkdata
