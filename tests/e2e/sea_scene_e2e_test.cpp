// The sea against the local gateway on the test's clock: a ship sails by the
// server's speed frame by frame, an NPC ship's shot flies and lands, its
// landing report brings the hit and the sinking, a snowball flies and
// splashes, and on the sea zone the facilities stand and a battery fires.
// Frames of each are dumped for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "features/sea/rav_seaboat.h"
#include "features/sea/tmox_seazoneequ.h"
#include "features/sea/trav_ammumanager.h"
#include "features/sea/trav_ammunition.h"
#include "features/sea/trav_boat.h"
#include "features/sea/trav_boatmanager.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/controlbar/zu_controlform.h"
#include "platform/png_dump.h"
#include "support/live_world.h"
#include "support/step_until.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

constexpr int32_t kSwallow = 20021, kFlyingFish = 20022;

class SeaScene : public test::LiveWorld {
protected:
  SeaScene() : LiveWorld(30000, true) {}
  // The ships' names and the damage digits are drawn by the text renderer,
  // which comes with the display device the in-process client does not
  // open.
  void SetUp() override {
    LiveWorld::SetUp();
    LoadWindowPictures();
  }
  static TRav_Boat *Ship(int32_t id) {
    return Rav_BoatManager ? Rav_BoatManager->ShipAt(Rav_BoatManager->IndexOfShip(id)) : nullptr;
  }
  static bool AnyShotFlying() {
    if (!Rav_BoatManager)
      return false;
    for (auto &s : Rav_BoatManager->Shots)
      if (s && s->State == 1)
        return true;
    return false;
  }
};

TEST_F(SeaScene, AShipSailsByItsSpeedAShotLandsAndTheStruckShipSinks) {
  ASSERT_TRUE(EnterWorld("seafarer", [] { return zu_Role && zu_NoteForm; }));
  ASSERT_TRUE(RunUntil([] {
    const TRav_Boat *s = Ship(kSwallow);
    return s && s->SpeedX == 100 && s->State == 1;
  }));
  // Each step of 100 ms moves the swallow's origin by 12.59 pixels, rounded.
  int32_t expected = Ship(kSwallow)->OriginX;
  int steps = 0;
  EXPECT_TRUE(test::StepUntil(
      [&] {
        const int32_t before = Ship(kSwallow)->X;
        Frame();
        const int32_t after = Ship(kSwallow)->X;
        if (after != before) {
          expected = SeaShipStep(expected, 100);
          EXPECT_EQ(after, expected) << "step " << steps;
          ++steps;
        }
      },
      [&] { return steps >= 8; }, 60, "eight steps of the swallow"));
  EXPECT_EQ(steps, 8);
  EXPECT_EQ(Ship(kSwallow)->Y, 900);
  DumpScene("sea-ships.png");

  ASSERT_TRUE(RunUntil(AnyShotFlying));
  // Eight frames of the shot's flight on the client's clock, for the frame.
  for (int i = 0; i < 8; ++i)
    Frame();
  DumpScene("sea-shot.png");
  // The landing is reported by the NPC ship's controller (this client) and
  // answered with the hit and the sinking.
  ASSERT_TRUE(RunUntil([] {
    const TRav_Boat *s = Ship(kFlyingFish);
    return s && s->State == 3;
  }));
  EXPECT_NE(Transcript().find("NPC shot landed at"), std::string::npos);
  EXPECT_EQ(Ship(kFlyingFish)->Figure, 41095);
  for (int i = 0; i < 5; ++i)
    Frame();
  DumpScene("sea-sunk.png");
  // The wreck and its name below it lie in the open water of the view,
  // right of the chat window and above the control bar (from y 426), not
  // under the bars.
  const int32_t wreckX = Ship(kFlyingFish)->X - zu_MapCtrl->ViewX, wreckY = Ship(kFlyingFish)->Y - zu_MapCtrl->ViewY;
  EXPECT_TRUE(wreckX >= 250 && wreckX < 700 && wreckY >= 60 && wreckY < 380) << wreckX << ", " << wreckY;

  // The own snowball flies, its landing is reported and splashes.
  ASSERT_TRUE(RunUntil([] {
    if (!Rav_AmmuManager)
      return false;
    for (auto &e : Rav_AmmuManager->Effects)
      if (e && e->Kind == 11)
        return true;
    return false;
  }));
}

TEST_F(SeaScene, TheSeaZoneShowsItsFacilitiesAndABatteryFires) {
  ASSERT_TRUE(EnterWorld("seawarden", [] { return zu_Role && zu_NoteForm; }));
  ASSERT_TRUE(RunUntil([] {
    return Rav_BoatManager && Rav_BoatManager->Facilities.size() == 3 &&
           Rav_BoatManager->Facilities[1]->StatePicture == 41202 && Rav_BoatManager->Facilities[0]->Projectiles;
  }));
  EXPECT_EQ(Rav_BoatManager->Facilities[0]->Name, "炮台");
  // The warden stands aboard his own ship, on its deck in front of its
  // point, not on the water.
  const int32_t own = Rav_BoatManager->IndexOfShip(zu_Role->RoleId);
  ASSERT_GE(own, 0) << "no ship of his own in the sea zone";
  const TRav_Boat *ship = Rav_BoatManager->ShipAt(own);
  const Tzu_Man *man = zu_ManManager->GetMan(zu_ManManager->IndexOfId(zu_Role->RoleId));
  ASSERT_NE(man, nullptr);
  EXPECT_EQ(man->Aboard, static_cast<uint32_t>(zu_Role->RoleId));
  EXPECT_LE(std::abs(man->X - ship->X), 40);
  EXPECT_GT(man->Y, ship->Y);
  for (int i = 0; i < 15; ++i)
    Frame();
  DumpScene("sea-zone.png");

  // A facility's name is its kind's, kept for the server's and the
  // editor's words; the sea shows only its figure and, after a hit, its
  // bouncing number. With the text renderer in place, the battery's
  // surroundings are the same whether it has a name or not.
  LoadWindowPictures();
  Tmox_SeaZoneEqu &battery = *Rav_BoatManager->Facilities[0];
  const auto around = [&] {
    TDirectDrawSurface frame(800, 600);
    const SurfaceView v = frame.View();
    zu_SceneCtrl->ComposeFrame(v.pixels, v.pitch);
    const int32_t cx = battery.RecX - zu_MapCtrl->ViewX, cy = battery.RecY - zu_MapCtrl->ViewY;
    std::vector<uint16_t> box;
    for (int32_t y = std::max(cy - 120, 0); y < std::min(cy + 40, 600); ++y)
      for (int32_t x = std::max(cx - 100, 0); x < std::min(cx + 100, 800); ++x)
        box.push_back(frame.Pixel(x, y));
    return box;
  };
  const std::vector<uint16_t> named = around();
  battery.Name.clear();
  const std::vector<uint16_t> unnamed = around();
  ASSERT_FALSE(named.empty());
  EXPECT_EQ(named, unnamed);

  // Every facility, the mine too, lies in the open water the warden sees
  // on arrival, clear of the control bar (its figure reaches some 20 pixels
  // below its point); the frame with the bar is dumped for a look.
  ASSERT_TRUE(zu_ControlForm && zu_ControlForm->Visible);
  // The bar's highest block, the vitals at the left, starts 175 pixels above
  // the bottom of the screen.
  const int32_t barTop = 600 - 175;
  for (const auto &f : Rav_BoatManager->Facilities) {
    const int32_t x = f->RecX - zu_MapCtrl->ViewX, y = f->RecY - zu_MapCtrl->ViewY;
    if (x < 0 || x >= 800 || y < 0)
      continue;
    EXPECT_LT(y + 20, barTop) << "facility " << f->Number << " (kind " << int(f->Kind) << ") under the control bar at "
                              << x << "," << y;
  }
  TDirectDrawSurface shown(800, 600);
  ComposeWithWindows(shown);
  EXPECT_TRUE(WriteSurfacePng(shown, dir + "/sea-zone-with-bar.png"));
}

} // namespace
