// The clay-doll search played through the host: the 6 x 10 hit box, the
// stage that follows the last doll at once, all six stages to a win and a
// stage run out of time, each ending by leaving the table.
#include "games/arcade/tmox_finddirtdollgame.h"

#include "games/arcade/clocked_arcade_fixture.h"

namespace zu::test {
namespace {

class DirtDollTest : public ClockedArcadeTest {
protected:
  Tmox_FindDirtDollGame &game() { return *mox_FindDirtDollGame; }
  void RestOver() {
    RunUntil([this] { return game().Clickable != 0; });
  }
};

TEST_F(DirtDollTest, OnlyTheSixByTenCornerOfADollCountsAndOnePressTakesOneDoll) {
  Start(23);
  Press(game().Slots[0].Hit.Left + 3, game().Slots[0].Hit.Top + 5);
  EXPECT_EQ(game().FoundThisStage, 0) << "resting";
  RestOver();
  const TRect first = game().Slots[0].Hit;
  game().Slots[1].Hit = first; // two dolls on one spot
  Press(first.Left + 6, first.Top);
  EXPECT_EQ(game().FoundThisStage, 0);
  Press(first.Left + 3, first.Top + 5);
  EXPECT_EQ(game().FoundThisStage, 1);
  EXPECT_EQ(game().Slots[0].Found, 1);
  EXPECT_EQ(game().Slots[1].Found, 0);
  EXPECT_EQ(game().Slots[0].Hit, (TRect{0, 0, 0, 0}));
}

TEST_F(DirtDollTest, AllSixStagesWinAndARunOutStageLosesBothLeavingTheTable) {
  const struct {
    bool play;
    int32_t result;
  } cases[] = {{true, 1}, {false, 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.play ? "playing" : "idle");
    Start(23);
    const uint32_t start = zu_NowTime;
    if (c.play) {
      for (int32_t stage = 1; stage <= 6; ++stage) {
        ASSERT_EQ(game().Stage(), stage);
        RestOver();
        for (int32_t i = 0; i < Tmox_FindDirtDollGame::DollsOf(stage); ++i) {
          const TRect hit = game().Slots[static_cast<size_t>(i)].Hit;
          Press(hit.Left, hit.Top);
        }
        if (stage < 6) {
          EXPECT_EQ(game().Stage(), stage + 1) << "the next stage begins at once";
          EXPECT_EQ(game().Resting, 1);
        }
      }
      EXPECT_EQ(game().AllFound, 1);
    }
    ASSERT_TRUE(RunUntilEnd(80000));
    EXPECT_EQ(MiniGameResult, c.result);
    if (!c.play) {
      // The stage's 40 s and the 5 s of the failure, then the table is left.
      EXPECT_GT(zu_NowTime - start, 45000u);
      EXPECT_LE(zu_NowTime - start, 45040u);
    }
    const auto sent = TakeQueued();
    EXPECT_TRUE(Has(sent, TableLeave()));
    EXPECT_TRUE(Has(sent, LeaveNotice()));
    EXPECT_EQ(mox_FindDirtDollGame, nullptr);
  }
}

} // namespace
} // namespace zu::test
