// The race account as a player meets it: the gateway takes the character to
// the race map (6457), which is drawn on the town's ground; the sample's
// town map reaches the course, so the start line stands on the course's
// earth track among grass instead of beyond the ground's edge. The course
// is dumped once the race has started (race_course.png beside the data).
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/surface.h"
#include "scene/tdul_draw.h"
#include "scene/zu_scene.h"
#include "support/live_world.h"
#include "support/png_read.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

class RaceCourse : public test::LiveWorld {};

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

} // namespace
