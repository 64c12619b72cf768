// The race account as a player meets it: the gateway takes the character to
// the race map (6457), which is drawn on the town's ground; the sample's
// town map reaches the course, so the start line stands on the course's
// earth track among grass instead of beyond the ground's edge. The course
// is dumped once the race has started (race_course.png beside the data),
// and the start line once the entrants stand on it (start_line.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "scene/tdul_draw.h"
#include "scene/zu_scene.h"
#include "support/frame_footprint.h"
#include "support/live_world.h"
#include "support/png_read.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

using namespace zu;
using zu::test::Footprint;
using zu::test::TBox;

namespace {

class RaceCourse : public test::LiveWorld {};

// Before the start the riders stand on the start line's places, 48 pixels
// apart. Each one that is listed is drawn, and none stands on another or
// on the player's own figure or name plate (its title and name, from 118
// over its feet to 64 over them): each reads apart.
TEST_F(RaceCourse, TheEntrantsStandApartOnTheStartLine) {
  ASSERT_TRUE(EnterWorld("racer1", [] { return zu_SceneCtrl != nullptr && zu_Role != nullptr; }));
  ASSERT_TRUE(RunUntil([] {
    return zu_SceneCtrl->SceneNo == 6457 && !zu_SceneCtrl->WaitingReady && zu_Role->EffectSprites[3].SpriteId != 0;
  }));
  ASSERT_EQ(zu_Role->RouteRunning, 0) << "the race started before the entrants were looked at";
  DumpScene("start_line.png");
  Tzu_Man &own = *zu_ManManager->OwnMan;
  std::vector<std::pair<std::string, TBox>> shown;
  const TBox body = Footprint([&own](bool on) { own.HideBody = on ? 0 : 1; });
  ASSERT_FALSE(body.Empty()) << "the own figure is not drawn";
  shown.emplace_back("the own figure", body);
  const int32_t x = own.X - zu_MapCtrl->ViewX, y = own.Y - zu_MapCtrl->ViewY;
  shown.emplace_back("the own name plate", TBox{x - 40, y - 118, x + 60, y - 64});
  int riders = 0;
  for (int32_t place = 0; place < 7; ++place) {
    TRoleEffectSprite &rider = zu_Role->EffectSprites[place];
    if (rider.SpriteId <= 100000000)
      continue;
    ++riders;
    const int32_t id = rider.SpriteId;
    const TBox figure = Footprint([&rider, id](bool on) { rider.SpriteId = on ? id : 0; });
    ASSERT_FALSE(figure.Empty()) << "the rider at place " << place + 1 << " is not drawn";
    for (const auto &[what, other] : shown)
      EXPECT_FALSE(figure.Meets(other)) << "the rider at place " << place + 1 << " (" << figure.Text() << ") stands on "
                                        << what << " (" << other.Text() << ")";
    shown.emplace_back("the rider at place " + std::to_string(place + 1), figure);
  }
  EXPECT_GE(riders, 2) << "the player races alone";
}

TEST_F(RaceCourse, TheStartLineStandsOnTheCourse) {
  ASSERT_TRUE(EnterWorld("racer1", [] { return zu_SceneCtrl != nullptr; }));
  ASSERT_TRUE(Logged("race start on route 1")) << Transcript();
  ASSERT_TRUE(RunUntil([] { return zu_SceneCtrl->SceneNo == 6457 && !zu_SceneCtrl->WaitingReady; }));
  ASSERT_NE(Dul_Draw, nullptr);
  // The character's cell on the start line lies on the map and is open.
  const Tzu_Man *own = zu_ManManager->OwnMan;
  ASSERT_NE(own, nullptr);
  EXPECT_LT(own->X / TDul_Draw::kTile, Dul_Draw->MapWidth);
  EXPECT_LT(own->Y / TDul_Draw::kTile, Dul_Draw->MapHeight);
  EXPECT_FALSE(Dul_Draw->IsCellBlocked(own->X / 16, own->Y / 16));
  for (int i = 0; i < 25; ++i)
    Frame();
  DumpScene("race_course.png");
  test::RgbPicture frame;
  ASSERT_TRUE(test::DecodeDumpedPng(test::ReadFileText(dir + "/race_course.png"), frame));
  // Ground all over the view: grass (green over red) and the track's
  // earth (red over blue), hardly any black beyond the ground's edge.
  int grass = 0, earth = 0, black = 0;
  for (int y = 40; y < 440; y += 4)
    for (int x = 0; x < 800; x += 4) {
      const auto c = frame.At(x, y);
      grass += c.g > c.r + 20 && c.g > c.b + 20;
      earth += c.r > c.b + 30 && c.r >= c.g && c.r > 80;
      black += c.r < 16 && c.g < 16 && c.b < 16;
    }
  EXPECT_GT(grass, 4000) << "no grass around the course";
  EXPECT_GT(earth, 300) << "no track under the start line";
  EXPECT_LT(black, 500) << "the view shows the black beyond the ground";
  // Every one of the seven places of the start line (x 7104, y 2208 to
  // 2496, 48 apart) stands on the track's earth: beside each rider, left
  // and right of the column, lies earth, not grass.
  for (int32_t place = 0; place < 7; ++place) {
    const int32_t y = 2208 + 48 * place - zu_MapCtrl->ViewY - 8;
    for (int32_t x : {7104 - 44 - zu_MapCtrl->ViewX, 7104 + 44 - zu_MapCtrl->ViewX}) {
      ASSERT_TRUE(x >= 0 && x < 800 && y >= 0 && y < 600) << x << ", " << y;
      const auto c = frame.At(x, y);
      EXPECT_TRUE(c.r > c.b + 30 && c.r >= c.g) << "grass beside place " << place + 1 << " at " << x << ", " << y;
    }
  }
  // The own character, listed on the start line with its horse, rides it:
  // its blue-green robe shows over the horse in the middle of the view,
  // instead of the name alone over an empty place.
  int robe = 0;
  for (int y = 150; y < 400; ++y)
    for (int x = 300; x < 500; ++x) {
      const auto c = frame.At(x, y);
      robe += std::abs(c.r - 41) <= 8 && std::abs(c.g - 97) <= 8 && std::abs(c.b - 99) <= 8;
    }
  EXPECT_GT(robe, 50) << "the own rider does not show";
}

// The race ends where it began: the finish arch stands below the start line
// (route 1's last point, 7104, 2448). The player rides in under it and on,
// the client reports the finish, and the race map, walked only while the
// race runs, is left: the server takes the character back to the town,
// where it walks again. The checkpoints before the finish are taken as
// ridden (each is the same report as the finish's, the gateway logs them).
TEST_F(RaceCourse, AfterTheFinishThePlayerIsTakenBackToTheTown) {
  ASSERT_TRUE(EnterWorld("racer1", [] { return zu_SceneCtrl != nullptr && zu_Role != nullptr; }));
  ASSERT_TRUE(RunUntil([] { return zu_SceneCtrl->SceneNo == 6457 && zu_Role->RouteRunning == 1; })) << Transcript();
  zu_Role->AspectIndex = 75; // route 1's finish
  Tzu_Man &own = *zu_ManManager->OwnMan;
  auto rideTo = [&](int32_t x, int32_t y) {
    ClickAt(x - zu_MapCtrl->ViewX, y - zu_MapCtrl->ViewY);
    return RunUntil([&] { return own.X == x && own.Y == y && !own.IsWalking(); });
  };
  ASSERT_TRUE(rideTo(7152, 2480)) << own.X << "," << own.Y;
  ASSERT_TRUE(rideTo(7200, 2496)) << own.X << "," << own.Y;
  ASSERT_TRUE(Logged("race finished")) << Transcript();
  EXPECT_EQ(zu_Role->RouteRunning, 0);
  ASSERT_TRUE(RunUntil([] { return zu_SceneCtrl->SceneNo == 1000 && !zu_SceneCtrl->WaitingReady; })) << Transcript();
  // The own character is made again on the new map.
  Tzu_Man &home = *zu_ManManager->OwnMan;
  EXPECT_EQ(home.X, 400);
  EXPECT_EQ(home.Y, 300);
  const int32_t fromY = home.Y;
  ClickAt(home.X - zu_MapCtrl->ViewX, home.Y - zu_MapCtrl->ViewY + 96);
  EXPECT_TRUE(RunUntil([&] { return home.Y != fromY; })) << "the player cannot walk in the town";
}

} // namespace
