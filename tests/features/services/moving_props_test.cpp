// The fog of the fog battle, the flight of arrows and the trap: their moves
// on the interval timers, when each ends, and which battle raises the fog.
#include <memory>
#include <string>

#include "base/clock.h"
#include "features/services/tmox_movingprops.h"
#include "net/qitime.h"
#include "scene/zu_scene.h"
#include "world/npcs/zu_npc.h"

#include <gtest/gtest.h>

namespace zu::test {
namespace {

// Steps the moving battle props by hand on two separate clocks and checks where they stand and
// when they end. gPropClock feeds the interval timers behind the fog and the arrows, while the
// trap's frames follow zu_NowTime. gPropClock runs on from test to test, so only differences from
// one call to the next count.
int64_t gPropClock = 1000000;
int64_t PropClock() { return gPropClock; }

class MovingProps : public ::testing::Test {
protected:
  void SetUp() override {
    SetTimerClocks(PropClock, PropClock);
    zu_NowTime = 50000;
  }
  void TearDown() override {
    SetTimerClocks(nullptr, nullptr);
    // A fog left here would make StartBattleFog refuse in a later test.
    mox_MovingPic.reset();
    mox_MovingArrow.reset();
    mox_MovinGjiguan.reset();
  }
};

TEST_F(MovingProps, AFogThatDriftsPastTheLeftStartsAgainAtTheRight) {
  Tmox_MovingPic fog(0, 0);
  for (auto &f : fog.Fogs)
    f.x = f.y = 100;
  fog.Fogs[0].x = -396;
  fog.Move(800, 600); // starts the timer
  EXPECT_EQ(fog.Fogs[0].x, -396);
  gPropClock += 100;
  fog.Move(800, 600);
  EXPECT_GE(fog.Fogs[0].x, 800 - 100);
  EXPECT_LT(fog.Fogs[0].x, 800 + 700);
  EXPECT_GE(fog.Fogs[0].y, 600 - 250);
  EXPECT_LT(fog.Fogs[0].y, 600 + 150);
  // Fog 1 shows the plain step, 5 left and 2 up from 100, 100; the same step would take fog 0 from
  // -396 to -401, and it is placed anew instead.
  EXPECT_EQ(fog.Fogs[1].x, 95);
  EXPECT_EQ(fog.Fogs[1].y, 98);
}

TEST_F(MovingProps, OnlyTheFogBattleRaisesTheFogAndOnlyOnce) {
  EXPECT_FALSE(StartBattleFog(14, 645601, 0, 0));
  // Both numbers must match: 14 alone or 645600 alone raises nothing.
  EXPECT_FALSE(StartBattleFog(13, 645600, 0, 0));
  EXPECT_EQ(mox_MovingPic, nullptr);
  EXPECT_TRUE(StartBattleFog(14, 645600, 0, 0));
  EXPECT_NE(mox_MovingPic, nullptr);
  EXPECT_FALSE(StartBattleFog(14, 645600, 0, 0));
}

TEST_F(MovingProps, TheArrowsFlyElevenStepsFromTheTopLeftOfTheMap) {
  Tmox_MovingArrow arrows(0, 0);
  EXPECT_EQ(arrows.Arrows[7].x, 800);
  EXPECT_EQ(arrows.Arrows[7].y, 400);
  EXPECT_EQ(arrows.Arrows[2].y, 600);
  // A step is due 10 ms after the timer starts; the timer starts again on
  // the next call.
  const auto fly = [](Tmox_MovingArrow &a) {
    int steps = 0;
    // The cap of 200 calls ends the loop should the arrows never stop. A call that merely starts
    // the timer leaves x alone and is not counted.
    for (int calls = 0; a.Alive && calls < 200; ++calls) {
      const int32_t before = a.Arrows[0].x;
      a.Move();
      steps += a.Arrows[0].x != before;
      gPropClock += 10;
    }
    return steps;
  };
  EXPECT_EQ(fly(arrows), 11);
  EXPECT_LT(arrows.Arrows[7].y, -80);
  // Further down the map the flight lasts longer.
  Tmox_MovingArrow lower(0, 400);
  EXPECT_GT(fly(lower), 11);
}

TEST_F(MovingProps, TrapPicturesAndFrameHeightsFollowTheKind) {
  const struct {
    uint8_t kind;
    const char *name;
    int32_t height;
  } cases[] = {{1, "jiguan11", 50}, {2, "jiguan1", 50},  {5, "jiguan33", 46},
               {6, "jiguan3", 46},  {7, "jiguan44", 50}, {10, "jiguan5", 50}};
  for (const auto &c : cases) {
    EXPECT_EQ(TrapPictureName(c.kind), c.name);
    EXPECT_EQ(Tmox_MovinGjiguan(c.kind, 0, 0).FrameHeight(), c.height) << int(c.kind);
  }
  EXPECT_EQ(TrapPictureName(0), "");
  EXPECT_EQ(TrapPictureName(11), "");
}

TEST_F(MovingProps, TheTrapRevealsItsNpcOnceAfterTheFourthFrame) {
  zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
  Tzu_NPC npc;
  npc.Shown = 0;
  zu_SceneCtrl->EffectNpcs.push_back(&npc);
  Tmox_MovinGjiguan trap(5, 100, 100);
  for (int frame = 1; frame <= 3; ++frame) {
    zu_NowTime += 561;
    trap.Animate();
    EXPECT_EQ(trap.Frame, frame);
    EXPECT_EQ(trap.FrameRect.Top, 46 * frame);
    EXPECT_EQ(npc.Shown, 0);
  }
  // Exactly 560 ms is not yet enough for the next frame; the one ms after it makes 561 and ends
  // the trap, which stays on frame 3.
  zu_NowTime += 560;
  trap.Animate();
  EXPECT_EQ(trap.Alive, 1);
  zu_NowTime += 1;
  trap.Animate();
  EXPECT_EQ(trap.Alive, 0);
  EXPECT_EQ(trap.Frame, 3);
  EXPECT_EQ(npc.Shown, 1);
  // Hidden again, the NPC must stay so: an ended trap reveals nothing more.
  npc.Shown = 0;
  zu_NowTime += 600;
  trap.Animate();
  EXPECT_EQ(npc.Shown, 0);
  // The list holds the address of the local npc, so it is emptied before that goes out of scope.
  zu_SceneCtrl->EffectNpcs.clear();
  zu_SceneCtrl.reset();
}

} // namespace
} // namespace zu::test
