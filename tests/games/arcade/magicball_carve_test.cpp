// The falling-ball duel's wells and the needle-carving game's needle, on
// small boards built in the test: an L of four that bursts and scores,
// junk that keeps two groups apart, a burst of ten pushing junk across,
// landing on the floor and after an overshoot, the periodic rise, the tie
// that counts for the player; the needle's freeze and return, the sixth
// checkpoint's return point, the game master's extra lives, the carving
// that succeeds as the time runs out, and 19 reusing the game.
#include "games/arcade/tty_carvebee.h"
#include "games/arcade/tty_magicball.h"

#include "data/settings/config.h"
#include "games/arcade/timed_arcade_fixture.h"
#include "shell/stage/zu_stage.h"

namespace zu::test {
namespace {

class MagicBallTest : public TimedArcadeTest {
protected:
  Tty_MagicBall &game() { return *ty_MagicBall; }
  Tty_Ball &At(int32_t s, int32_t r, int32_t c) {
    return game().Wells[static_cast<size_t>(s)][static_cast<size_t>(r)][static_cast<size_t>(c)];
  }
  void Put(int32_t s, int32_t r, int32_t c, uint8_t colour) {
    Tty_Ball &b = At(s, r, c);
    b.Colour = colour;
    b.Filled = b.Visible = true;
    b.Look = 1;
  }
  int32_t Filled(int32_t s) {
    int32_t n = 0;
    for (auto &row : game().Wells[static_cast<size_t>(s)])
      for (auto &b : row)
        n += b.Filled ? 1 : 0;
    return n;
  }
};

TEST_F(MagicBallTest, AnLOfFourBurstsScoresAndTheColumnCloses) {
  Start(20);
  game().OpponentOn = false;
  Put(0, 14, 0, 2);
  Put(0, 13, 0, 2);
  Put(0, 12, 0, 2);
  Put(0, 14, 1, 2);
  Put(0, 11, 0, 5); // above the group: comes down three rows
  EXPECT_TRUE(game().BurstSearch(0, 14, 1));
  EXPECT_EQ(game().Score[0], 300);
  EXPECT_EQ(At(0, 14, 0).Colour, 5);
  EXPECT_TRUE(At(0, 14, 0).Filled);
  EXPECT_FALSE(At(0, 11, 0).Filled);
  EXPECT_FALSE(At(0, 14, 1).Filled);
  EXPECT_EQ(game().BurstCount[0], 4u);
}

TEST_F(MagicBallTest, JunkBetweenTwoPairsKeepsThemApart) {
  Start(20);
  Put(0, 14, 0, 3);
  Put(0, 14, 1, 3);
  Put(0, 14, 2, Tty_MagicBall::kJunk);
  Put(0, 14, 3, 3);
  Put(0, 14, 4, 3);
  EXPECT_FALSE(game().BurstSearch(0, 14, 0));
  EXPECT_EQ(At(0, 14, 0).Look, 3); // it touches its colour: it flashes
  EXPECT_EQ(At(0, 14, 3).Look, 1);
}

TEST_F(MagicBallTest, ABurstOfTenPushesJunkIntoEveryColumnThenTheFirstTwo) {
  Start(20);
  for (int32_t c = 0; c < 5; ++c) {
    Put(0, 14, c, 4);
    Put(0, 13, c, 4);
  }
  EXPECT_TRUE(game().BurstSearch(0, 14, 0));
  EXPECT_EQ(game().Score[0], 15); // trunc(10 x 1.5)
  for (int32_t c = 0; c < 8; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(At(1, 14, c).Colour, Tty_MagicBall::kJunk);
    EXPECT_EQ(At(1, 13, c).Filled, c < 2);
  }
}

TEST_F(MagicBallTest, ABallLandsOnTheFloorAndAfterAnOvershoot) {
  Start(20);
  game().OpponentOn = false;
  const int32_t col = game().Column[0];
  game().Fall[0] = 349;
  game().LandingCheck(0);
  EXPECT_EQ(game().SideState[0], 1);
  game().Fall[0] = 351;
  game().LandingCheck(0);
  EXPECT_TRUE(At(0, 14, col).Filled);
  // Into the same column from far below its landing depth (the down key
  // jumps 10 pixels).
  game().NextBall(0);
  game().Column[0] = static_cast<uint8_t>(col);
  game().Fall[0] = 349;
  game().LandingCheck(0);
  EXPECT_TRUE(At(0, 13, col).Filled);
}

TEST_F(MagicBallTest, TheWellsRiseOnlyAfterTwoMinutesThenEveryMinute) {
  Start(20);
  game().OpponentOn = false;
  // The falling balls are held at the top: only the rise fills the wells.
  const auto held = [this](uint32_t ms) {
    for (uint32_t t = 0; t < ms; t += 20) {
      game().Fall.fill(0);
      Frame();
    }
  };
  held(120000);
  EXPECT_EQ(Filled(1), 0);
  held(1100);
  EXPECT_EQ(Filled(1), 8);
  held(58000);
  EXPECT_EQ(Filled(1), 8);
  held(2000);
  EXPECT_EQ(Filled(1), 16);
}

TEST_F(MagicBallTest, BothTopRowsFullWithEqualScoresIsASuccess) {
  Start(20);
  game().OpponentOn = false;
  Put(0, 0, 3, 1);
  Put(1, 0, 3, 2);
  game().LandingCheck(0);
  EXPECT_EQ(game().Winner, 2);
  EXPECT_EQ(game().Outcome(), 0);
  EXPECT_TRUE(RunUntilEnd(2000));
  EXPECT_EQ(MiniGameResult, 1);
}

class CarveTest : public TimedArcadeTest {
protected:
  Tty_CarveBee &game() { return *ty_CarveBee; }
  void Hold(int32_t x, int32_t y) {
    Tty_Needle &n = *game().Needle;
    Press(n.TipBox.Left + 1, n.TipBox.Top + 1);
    Pointer(n.TipBox.Left + 1 + (x - n.X), n.TipBox.Top + 1 + (y - n.Y));
  }
};

TEST_F(CarveTest, AFreezeCostsALifeOnItsFiftySecondFrameAndReturnsTheNeedle) {
  Start(9);
  Hold(0, 200); // off the stroke
  Frame();
  EXPECT_EQ(game().StateNo, Tty_CarveBee::OffPath);
  EXPECT_EQ(game().Needle->Y, 200);
  Pointer(10, 10); // a frozen needle does not follow
  Frames(50);
  EXPECT_EQ(game().Lives, 5);
  Frame();
  EXPECT_EQ(game().Lives, 4);
  EXPECT_EQ(game().Needle->X, 0);
  EXPECT_EQ(game().Needle->Y, 250);
  EXPECT_FALSE(game().Dragging);
}

TEST_F(CarveTest, TheSixthCheckpointReturnsTheNeedleOntoTheLastStroke) {
  Start(9);
  const TCarvePoint p = Tty_CarveBee::ReturnPoint(5);
  bool onStroke = false;
  for (const TRect &r : Tty_CarveBee::Path())
    onStroke = onStroke || (p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom);
  EXPECT_TRUE(onStroke);
  game().Visited.fill(true);
  game().Visited[4] = false;
  game().ReturnNeedle();
  EXPECT_EQ(game().Needle->X, 636);
  EXPECT_EQ(game().Needle->Y, 205);
}

TEST_F(CarveTest, TheExtraLifeChordIsAGameMasterToolUpToFifteen) {
  Start(9);
  const uint16_t all = ssShift | ssAlt | ssCtrl;
  PressKey(45, all);
  EXPECT_EQ(game().Lives, 5) << "not without the game-master flag and the setting";
  GameMasterFlag = true;
  PressKey(45, all);
  EXPECT_EQ(game().Lives, 5) << "not with the tools switched off";
  GmToolsEnabled = 1;
  for (int i = 0; i < 12; ++i)
    PressKey(45, all);
  EXPECT_EQ(game().Lives, 15);
  GameMasterFlag = false;
  GmToolsEnabled = 0;
}

TEST_F(CarveTest, ASuccessAsTheTimeRunsOutCountsAsASuccess) {
  Start(9);
  game().Visited.fill(true);
  zu_NowTime = game().Deadline + 20;
  Frame();
  EXPECT_EQ(game().StateNo, Tty_CarveBee::Succeeded);
  EXPECT_TRUE(RunUntilEnd(4000));
  EXPECT_EQ(MiniGameResult, 1);
}

TEST_F(CarveTest, TheAcupunctureSwitchesTheCreaturesAndNeedsItsOwnSuccess) {
  Start(19);
  EXPECT_TRUE(game().Acupuncture);
  GameMasterFlag = true; // helps the tattoo only
  zu_NowTime = game().Deadline + 20;
  EXPECT_TRUE(RunUntilEnd(4000));
  EXPECT_EQ(MiniGameResult, 0);
  GameMasterFlag = false;
}

} // namespace
} // namespace zu::test
