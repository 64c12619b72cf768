// The eagle flight game: when a click leaps, a leap that finds no eagle and
// its cost, the last life lost at stage 7, the time running out and the
// flight out of the valley from the last stage.
#include "games/arcade/tbigeagle.h"

#include "games/arcade/arcade_fixture.h"
#include "support/step_until.h"

namespace zu::test {
namespace {

class EagleTest : public ArcadeTest {
protected:
  TBigEagle &game() { return *BigEagle; }
  // Puts the upper eagles far to the side so that no leap lands.
  void ClearSky() {
    for (size_t i = 1; i < 3; ++i) {
      EagleList[i].X = -400;
      EagleList[i].Type = 1; // still
    }
  }
};

TEST_F(EagleTest, ALeapIntoEmptySkyFallsBackAndCostsALifeAndClicksWaitMeanwhile) {
  Start(8);
  ClearSky();
  Press(400, 300);
  EXPECT_TRUE(game().Leaping);
  const int32_t lives = game().Lives;
  EXPECT_TRUE(StepUntil(
      [&] {
        Frame();
        ClearSky();
      },
      [&] { return game().HeroState == 0; }, 200, "the hero back on his feet"));
  EXPECT_EQ(game().Lives, lives - 1);
  Press(400, 300); // while he is down
  EXPECT_FALSE(game().Leaping);
  ASSERT_TRUE(StepUntil([&] { Frame(); }, [&] { return game().HeroState == 4; }, 200, "the hero recovering"));
  Press(400, 300);
  EXPECT_FALSE(game().Leaping);
  ASSERT_TRUE(StepUntil([&] { Frame(); }, [&] { return game().HeroState == 1; }, 200, "the hero standing ready"));
  game().Scrolling = true;
  Press(400, 300);
  EXPECT_FALSE(game().Leaping);
  game().Scrolling = false;
  Press(400, 300);
  EXPECT_TRUE(game().Leaping);
}

TEST_F(EagleTest, TheResultIsTheStagesClimbed) {
  const struct {
    const char *what;
    uint8_t stage;
    uint8_t lives;
    int32_t result;
  } cases[] = {{"last life lost at stage 7", 7, 1, 3}, {"time out at stage 1", 1, 10, 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    zu_NowTime += 20000;
    Start(8);
    game().Stage = c.stage;
    game().Lives = c.lives;
    ASSERT_TRUE(RunUntilEnd(130000, [&] {
      if (!BigEagle)
        return;
      ClearSky();
      if (c.lives == 1 && !game().Leaping && !game().Falling)
        Press(400, 300);
    }));
    EXPECT_EQ(MiniGameResult, c.result);
  }
}

TEST_F(EagleTest, TheLastEagleCarriesHimOutOfTheValley) {
  Start(8);
  game().Stage = 19;
  ASSERT_TRUE(RunUntilEnd(130000));
  EXPECT_EQ(MiniGameResult, 9);
  EXPECT_TRUE(Has(TakeQueued(), std::string("\x8A\x13", 2)));
}

TEST_F(EagleTest, LandingOnTheTopEagleScrollsAStageDown) {
  Start(8);
  // The top eagle waits right above the hero.
  auto &top = EagleList[2];
  top.Type = 1;
  EagleList[1].Type = 1;
  EagleList[1].X = -400;
  top.X = game().HeroX - 45;
  top.Y = game().HeroY - 10 - 200;
  Press(400, 300);
  ASSERT_TRUE(StepUntil([&] { Frame(); }, [&] { return game().Scrolling; }, 100, "the sky scrolling"));
  EXPECT_EQ(game().Stage, 3);
  EXPECT_TRUE(StepUntil([&] { Frame(); }, [&] { return !game().Scrolling; }, 1000, "the sky's scroll ended"));
  EXPECT_TRUE(EagleList[0].Carrying);
  EXPECT_EQ(EagleList[0].Y, 340);
  EXPECT_EQ(EagleList[1].Y, 170);
  EXPECT_EQ(EagleList[2].Y, 0);
  EXPECT_EQ(game().HeroY, 350);
}

} // namespace
} // namespace zu::test
