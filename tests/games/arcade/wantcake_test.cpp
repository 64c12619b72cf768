// The find-the-cake game played through the host: nothing during the
// introduction, a press between cells costs no try, five tries on a cell
// that never holds the token lose, a likely cell wins, and the clock ends
// the game 105 s after its start.
#include "games/arcade/tvex_wantcake.h"

#include "games/arcade/clocked_arcade_fixture.h"
#include "support/step_until.h"

namespace zu::test {
namespace {

class WantCakeTest : public ClockedArcadeTest {
protected:
  TVEX_WantCake &game() { return *VEX_WantCake; }
  void Cell(int32_t k) {
    const TRect r = TVEX_WantCake::CellOf(k);
    Press(r.Left + 10, r.Top + 10);
  }
  void IntroOver() {
    RunUntil([this] { return game().Clickable != 0; });
  }
};

TEST_F(WantCakeTest, TriesCountOnlyOnCellsAndOnlyAfterTheIntroduction) {
  Start(22);
  Frame();
  Cell(7);
  EXPECT_EQ(game().TriesLeft, 5);
  IntroOver();
  EXPECT_GE(zu_NowTime, SceneTest::kStart + 5000);
  Press(205, 100); // between two cells
  EXPECT_EQ(game().TriesLeft, 5);
  Cell(7);
  EXPECT_EQ(game().TriesLeft, 4);
  EXPECT_EQ(game().MissPending, 1);
}

TEST_F(WantCakeTest, FiveTriesOnAnEmptyCellLoseAndALikelyCellWins) {
  const struct {
    int32_t cell;
    int32_t result;
  } cases[] = {{7, 0}, {4, 1}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.cell);
    Start(22);
    IntroOver();
    EXPECT_TRUE(StepUntil(
        [&] {
          Cell(c.cell);
          Frames(25);
        },
        [&] { return game().State != 0; }, 5, "the cell's cake taken"));
    EXPECT_EQ(game().State, 2);
    EXPECT_EQ(game().Found, c.result);
    ASSERT_TRUE(RunUntilEnd(4000));
    EXPECT_EQ(MiniGameResult, c.result);
  }
}

TEST_F(WantCakeTest, TheClockEndsTheGame) {
  MiniGameResult = 1;
  Start(22);
  const uint32_t start = zu_NowTime;
  ASSERT_TRUE(RunUntilEnd(120000));
  EXPECT_GE(zu_NowTime - start, 108000u);
  EXPECT_LE(zu_NowTime - start, 108100u);
  EXPECT_EQ(MiniGameResult, 0);
}

} // namespace
} // namespace zu::test
