// The light-foot jumping game: a hero kept on a log that does not rise lasts
// the 60 seconds; a rising log carries him off the top; walking off into the
// empty gorge fails at once; a dash waits until he stands.
#include "games/arcade/tflystone.h"

#include "games/arcade/arcade_fixture.h"
#include "support/step_until.h"

namespace zu::test {
namespace {

class FlyStoneTest : public ArcadeTest {
protected:
  TPlayerJump &hero() { return *PlayerJump; }
  TFlyStone &stones() { return *FlyStone; }
  // The pointer over the middle of the hero's log, which sways under him.
  void StayOnLog() {
    if (FlyStone)
      Pointer(stones().Platforms[0].X + 84 + 74, 300);
  }
};

TEST_F(FlyStoneTest, AHeroOnALogHeldInPlaceWinsAndOneCarriedUpLoses) {
  Start(4);
  EXPECT_EQ(hero().Life, 37);
  ASSERT_TRUE(RunUntilEnd(70000, [&] {
    if (!FlyStone)
      return;
    StayOnLog();
    TPlatformRec &log = stones().Platforms[0];
    log.StartY = 463;
    log.RiseClock = zu_NowTime;
  }));
  EXPECT_EQ(MiniGameResult, 1);
  EXPECT_TRUE(Has(TakeQueued(), std::string("\x8A\x13", 2)));

  zu_NowTime += 20000;
  Start(4);
  bool failed = false;
  ASSERT_TRUE(RunUntilEnd(70000, [&] {
    StayOnLog();
    if (PlayerJump && hero().Failed)
      failed = true;
  }));
  EXPECT_TRUE(failed);
  EXPECT_EQ(MiniGameResult, 0);
}

TEST_F(FlyStoneTest, WalkingOffIntoTheEmptyGorgeFailsAndADashWaitsForFooting) {
  Start(4);
  for (int i = 0; i < 160; ++i) { // the first seconds on the log
    StayOnLog();
    Frame();
  }
  ASSERT_FALSE(hero().Falling);
  // Nothing else has risen yet: off the log's end he falls through.
  for (size_t i = 1; i < stones().Platforms.size(); ++i)
    stones().Platforms[i].Y = stones().Platforms[i].StartY = 2000;
  const int32_t logRight = stones().Platforms[0].X + 168;
  Pointer(std::min(logRight + 150, 620) + 74, 300);
  ASSERT_TRUE(StepUntil([&] { Frame(); }, [&] { return !Running() || hero().Falling; }, 200, "the hero falling"));
  ASSERT_TRUE(hero().Falling);
  Press(400, 300, mbRight); // in the air: kept for later
  Frame();
  EXPECT_TRUE(!PlayerJump || hero().RightDash || hero().Failed);
  EXPECT_TRUE(StepUntil([&] { Frame(); }, [&] { return !Running() || hero().Failed; }, 200, "the fall failed"));
  EXPECT_TRUE(hero().Failed);
  EXPECT_GT(hero().Y, 480);
}

} // namespace
} // namespace zu::test
