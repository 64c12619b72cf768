// The inner-force keeping game played through the host: clicks refill a
// circle, a long pause drains the row without running past the strip, a
// kept row wins after 60 s and a neglected one loses.
#include "games/arcade/tmox_interforce.h"

#include "games/arcade/clocked_arcade_fixture.h"

namespace zu::test {
namespace {

class InterForceTest : public ClockedArcadeTest {
protected:
  Tmox_InterForce &game() { return *mox_InterForce; }
  void Begin() {
    Start(29);
    Frame();
    Press(5, 5);
  }
  void RefillAll() {
    for (const auto &p : game().People)
      Press(p.Hit.Left + 30, p.Hit.Top + 50);
  }
};

TEST_F(InterForceTest, AClickRefillsOneStepOfTheOneUnderIt) {
  Begin();
  Frame();
  for (auto &p : game().People)
    p.Drain = 0;
  game().People[1].Drain = 3;
  const TRect r = game().People[1].Hit;
  Press(r.Left + 5, r.Top + 5);
  EXPECT_EQ(game().People[1].Drain, 2);
  Press(game().People[0].Hit.Left + 5, r.Top + 5); // a full circle
  EXPECT_EQ(game().People[0].Drain, 0);
  // Between two people's boxes nobody is refilled.
  Press(game().People[0].Hit.Right + 1, r.Top + 5);
  EXPECT_EQ(game().People[1].Drain, 2);
}

TEST_F(InterForceTest, ALongPauseSaturatesTheDrainAndFailsAtOnce) {
  Begin();
  Frame();
  game().LastDrain = zu_NowTime - 600000; // ten minutes without a frame
  Frame();
  int32_t out = 0;
  for (const auto &p : game().People) {
    EXPECT_LE(p.Drain, Tmox_InterForce::kDrainOut);
    out += p.Drain == Tmox_InterForce::kDrainOut;
    EXPECT_LE(game().CircleFrame(p), 0) << "no strip in the test: frame 0";
  }
  EXPECT_GT(out, 0);
  Frame();
  EXPECT_EQ(game().Failed, 1);
  ASSERT_TRUE(RunUntilEnd(7000));
  EXPECT_EQ(MiniGameResult, 0);
  EXPECT_TRUE(Has(TakeQueued(), TableLeave()));
}

TEST_F(InterForceTest, ARowKeptForAMinuteWins) {
  Begin();
  ASSERT_TRUE(RunUntilEnd(70000, [this] { RefillAll(); }));
  EXPECT_EQ(MiniGameResult, 1);
  const auto sent = TakeQueued();
  EXPECT_TRUE(Has(sent, TableLeave()));
  EXPECT_TRUE(Has(sent, LeaveNotice()));
}

} // namespace
} // namespace zu::test
