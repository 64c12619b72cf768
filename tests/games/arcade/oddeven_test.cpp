// The odd-or-even bet played through the host: no throw before a choice,
// the same dice for both bets (one wins, one loses), a choice changed during
// the throw, and the leave button before any throw reporting this game's 0.
#include "games/arcade/tmox_oddevengame.h"

#include "games/arcade/clocked_arcade_fixture.h"

namespace zu::test {
namespace {

class OddEvenTest : public ClockedArcadeTest {
protected:
  Tmox_OddEvenGame &game() { return *mox_OddEvenGame; }
  static constexpr int32_t kOdd[2] = {160, 100}, kEven[2] = {160, 170}, kThrow[2] = {260, 440}, kLeave[2] = {540, 440};
  void Click(const int32_t (&p)[2]) { Press(p[0], p[1]); }
};

TEST_F(OddEvenTest, TheSameDiceWinOneBetAndLoseTheOther) {
  int32_t results[2] = {-1, -1};
  for (int32_t choice = 0; choice < 2; ++choice) {
    SetFixedRandomSeed(777);
    Start(21);
    Frame();
    Click(kThrow);
    Frames(20);
    EXPECT_EQ(game().Throwing, 0) << "no throw before a choice";
    Click(choice == 0 ? kOdd : kEven);
    Frame();
    EXPECT_EQ(game().Throwing, 1) << "the throw starts once chosen";
    ASSERT_TRUE(RunUntilEnd(10000));
    results[choice] = MiniGameResult;
    const auto sent = TakeQueued();
    EXPECT_TRUE(Has(sent, TableLeave()));
    EXPECT_TRUE(Has(sent, LeaveNotice()));
  }
  EXPECT_EQ(results[0] + results[1], 1);
}

TEST_F(OddEvenTest, AChoiceChangedDuringTheThrowDecides) {
  SetFixedRandomSeed(777);
  Start(21);
  Frame();
  Click(kOdd);
  Click(kThrow);
  Frames(30);
  Click(kEven);
  ASSERT_TRUE(RunUntil([this] { return game().Finished != 0; }, 10000));
  const bool even = (game().Die1 + game().Die2) % 2 == 0;
  EXPECT_EQ(MiniGameResult, even ? 1 : 0);
}

TEST_F(OddEvenTest, LeavingBeforeAThrowReportsNoEarlierWin) {
  MiniGameResult = 1; // a game won before
  Start(21);
  Frame();
  Click(kLeave);
  Frame();
  EXPECT_FALSE(Running());
  EXPECT_EQ(MiniGameResult, 0);
  EXPECT_TRUE(Has(TakeQueued(), TableLeave()));
}

} // namespace
} // namespace zu::test
