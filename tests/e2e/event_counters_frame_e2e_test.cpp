// The counters of the ranked and the killing battles as the real fonts draw
// them: the whole client enters the world against the local gateway, the
// three places, the own value and the kill entries are set, and the control
// bar's counters of battle kinds 28 and 25 are drawn over the windows and
// written beside the data (counters_28.png, counters_25.png).
#include <gtest/gtest.h>

#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/hud_world.h"
#include "platform/png_dump.h"
#include "platform/surface.h"
#include "shell/stage/zu_stage.h"
#include "support/live_world.h"
#include "support/png_read.h"
#include "support/process.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

class EventCounters : public test::LiveWorld {
protected:
  // The windows and then the counters of a battle of `kind` on `map`.
  void DumpCounters(int32_t kind, int32_t map, const std::string &name) {
    DumpWindows("windows.png"); // brings the fonts and the window pictures
    TDirectDrawSurface out(800, 600);
    out.Fill(0x2104);
    SetGuiTarget(&out);
    zu_MenuHandler->PaintAll();
    BattleView b;
    b.exists = true;
    b.kind = kind;
    b.map = map;
    zu_ControlForm->DrawEventCountersFor(b);
    SetGuiTarget(nullptr);
    ASSERT_TRUE(WriteSurfacePng(out, dir + "/" + name));
  }
  // The yellow pixels in the rectangle of the dumped picture.
  int YellowIn(const std::string &name, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    test::RgbPicture p;
    if (!test::DecodeDumpedPng(test::ReadFileText(dir + "/" + name), p))
      return -1;
    int n = 0;
    for (int32_t y = top; y < bottom; ++y)
      for (int32_t x = left; x < right; ++x) {
        const test::RgbPicture::Rgb c = p.At(x, y);
        n += c.r > 200 && c.g > 200 && c.b < 60 ? 1 : 0;
      }
    return n;
  }
};

TEST_F(EventCounters, ThePlacesAndTheKillEntriesShowAtTheTopAndTheRight) {
  ASSERT_TRUE(EnterWorld("counter1", [] { return zu_ControlForm && zu_Role && zu_StageCtrl; })) << Transcript();
  Tzu_StageCtrl::TContestPlaces &cp = zu_StageCtrl->ContestPlaces;
  cp.places[0] = {20001, 1, "阿飞", 12};
  cp.places[2] = {20002, 1, "Lina", 5};
  cp.ownValue = 9;
  DumpCounters(28, 1739000, "counters_28.png");
  // Four lines down the left edge: the first place, the empty second, the
  // third and the own value.
  for (int32_t top : {5, 21, 37, 53})
    EXPECT_GT(YellowIn("counters_28.png", 10, top, 150, top + 15), 20) << top;

  zu_Role->KillValue = 7;
  zu_Role->KillEntries[0] = {"阿飞", 3};
  zu_Role->SchoolKillEntries[0] = {25, 4};
  DumpCounters(25, 9606, "counters_25.png");
  EXPECT_GT(YellowIn("counters_25.png", 700, 14, 800, 29), 20) << "the kill value";
  EXPECT_GT(YellowIn("counters_25.png", 650, 214, 800, 229), 20) << "the first name entry";
  EXPECT_GT(YellowIn("counters_25.png", 650, 364, 800, 379), 20) << "the first school entry";
}

} // namespace
