// The fly-stabbing game and the quick-blade duel played through the host
// with the arrow keys: the held key that stabs once, the release of the
// other arrow that does not re-arm, a stab that kills every fly in its
// spot, the wall turn, the 50 s limit; the blade's one key per frame, the
// wrong arrow, the time-out, and five strikes either way.
#include "games/arcade/tpe_flapfly.h"
#include "games/arcade/twic_fastblade.h"

#include "games/arcade/timed_arcade_fixture.h"

namespace zu::test {
namespace {

class FlapFlyTest : public TimedArcadeTest {
protected:
  Tpe_FlapFly &game() { return *pe_FlapFly; }
  // Every fly still alive waits, hovering, in the spot of `area`.
  void Gather(const TRect &area, int32_t first, int32_t count) {
    for (int32_t i = first; i < first + count; ++i) {
      Tpe_Fly &f = *FlyTable[static_cast<size_t>(i)];
      f.X = area.Left + 2;
      f.Y = area.Top + 2;
      f.Hover = true;
      f.DecideTime = zu_NowTime;
    }
  }
};

TEST_F(FlapFlyTest, AHeldArrowStabsOnceAndOnlyItsReleaseRearms) {
  Start(27);
  Wait(600); // no stab in the first 500 ms
  Gather(game().LeftArea, 0, 2);
  PressKey(37);
  EXPECT_EQ(game().Remaining, 13);
  EXPECT_EQ(game().HitSpot, 1);
  Wait(600);
  Gather(game().LeftArea, 2, 1);
  PressKey(37); // still held
  EXPECT_EQ(game().Remaining, 13);
  ReleaseKey(39); // another arrow
  PressKey(37);
  EXPECT_EQ(game().Remaining, 13);
  ReleaseKey(37);
  Gather(game().LeftArea, 2, 1);
  PressKey(37);
  EXPECT_EQ(game().Remaining, 12);
  // Within 500 ms of the last stab nothing is taken.
  ReleaseKey(37);
  Gather(game().UpArea, 3, 1);
  PressKey(38);
  EXPECT_EQ(game().Remaining, 12);
}

TEST_F(FlapFlyTest, AFlyAtAWallIsPushedBackAndTurnedTwiceInACorner) {
  Start(27);
  Tpe_Fly &f = *FlyTable[0];
  f.Hover = false;
  f.X = 5;
  f.Y = 5;
  f.Dir = 6; // up and left
  f.Move();
  EXPECT_GE(f.X, 6);
  EXPECT_GE(f.Y, 6);
  // Two turns of three steps each: 6, then 1, then 4.
  EXPECT_EQ(f.Dir, 4);
}

TEST_F(FlapFlyTest, TheTimeRunsOutAtFiftySecondsAndTheGameEndsFiveLater) {
  Start(27);
  Wait(50000);
  ASSERT_TRUE(Running());
  EXPECT_EQ(MiniGameResult, 0);
  Gather(game().LeftArea, 0, 1);
  PressKey(37); // refused after the 50 s
  EXPECT_EQ(game().Remaining, 15);
  Wait(4800);
  EXPECT_TRUE(Running());
  EXPECT_TRUE(RunUntilEnd(400));
  EXPECT_EQ(MiniGameResult, 0);
}

class FastBladeTest : public TimedArcadeTest {
protected:
  TWic_FastBlade &game() { return *Wic_FastBlade; }
  static uint16_t KeyOf(uint8_t arrow) {
    static const uint16_t kKeys[4] = {38, 40, 37, 39};
    return kKeys[arrow & 3];
  }
};

TEST_F(FastBladeTest, KeysWhileTheArrowsSpinAreIgnoredAndOneIsTakenPerFrame) {
  Start(28);
  Frames(10);
  ASSERT_TRUE(game().Spinning);
  PressKey(KeyOf(game().Arrows[0]));
  EXPECT_EQ(game().Typed, 0u);
  ASSERT_TRUE(RunUntil([this] { return game().AcceptKey; }, 6000));
  PressKey(KeyOf(game().Arrows[0]));
  PressKey(KeyOf(game().Arrows[1]));
  EXPECT_EQ(game().Typed, 1u);
  EXPECT_EQ(game().Lives, 5);
}

TEST_F(FastBladeTest, AWrongArrowAfterSevenRightOnesCostsALife) {
  Start(28);
  for (uint32_t i = 0; i < 7; ++i) {
    ASSERT_TRUE(RunUntil([this] { return game().AcceptKey; }, 6000));
    PressKey(KeyOf(game().Arrows[i]));
  }
  ASSERT_TRUE(RunUntil([this] { return game().AcceptKey; }, 6000));
  PressKey(KeyOf(static_cast<uint8_t>(game().Arrows[7] + 1)));
  EXPECT_EQ(game().Lives, 4);
  EXPECT_TRUE(game().OpponentStrikes);
  EXPECT_EQ(game().Hits, 0);
}

TEST_F(FastBladeTest, TheEighthArrowInTheLastFrameBeatsTheTimeOut) {
  Start(28);
  ASSERT_TRUE(RunUntil([this] { return game().InputOpen; }, 6000));
  for (uint32_t i = 0; i < 8; ++i) {
    ASSERT_TRUE(RunUntil([this] { return game().AcceptKey; }, 3000));
    if (i == 7)
      // Up to the last frame before the 3000 ms.
      while (zu_NowTime - game().Times[TWic_FastBlade::InputStart] + 20 <= 3000)
        Frame();
    PressKey(KeyOf(game().Arrows[i]));
  }
  EXPECT_EQ(game().Hits, 1);
  Wait(400);
  EXPECT_EQ(game().Lives, 5);
}

} // namespace
} // namespace zu::test
