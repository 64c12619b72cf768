// The river-crossing puzzle played through the host: the three rules, a
// raft without a rower, a full raft, a whole crossing to a win, a rule
// broken at the raft's first step and the time running out.
#include "games/arcade/tmox_passriver.h"

#include "games/arcade/clocked_arcade_fixture.h"

namespace zu::test {
namespace {

class PassRiverTest : public ClockedArcadeTest {
protected:
  Tmox_PassRiver &game() { return *mox_PassRiver; }
  void Click(int32_t person) {
    const TRect &r = game().People[static_cast<size_t>(person)].Hit;
    Press(r.Left + 25, r.Top + 50);
  }
  void Go() { Press(457, 456); }
  // Boards the group, rows across and lands them on the other bank.
  void Cross(std::initializer_list<int32_t> group) {
    for (int32_t p : group)
      Click(p);
    Go();
    ASSERT_EQ(game().Moving, 1);
    RunUntil([this] { return game().Moving == 0; });
    for (int32_t p : group)
      Click(p);
    Frame();
  }
  void Begin() {
    Start(31);
    Frame();
    Press(5, 5); // closes the help
    Frame();
  }
};

TEST_F(PassRiverTest, TheRulesByWhoStandsOnWhichBank) {
  Begin();
  // Sides of the eight people (1 the left bank) and the attack expected.
  const struct {
    std::array<uint8_t, 8> left;
    int32_t attack; // 0 none, 1 bandit, 2 master, 3 wife
  } cases[] = {
      {{1, 1, 1, 1, 1, 1, 1, 1}, 0}, {{1, 0, 1, 1, 1, 1, 1, 1}, 0}, // the bandit alone on the right
      {{0, 1, 1, 1, 1, 1, 1, 1}, 1},                                // the hero away from the bandit
      {{1, 1, 0, 1, 1, 0, 1, 1}, 0},                                // master and wife away together
      {{1, 1, 1, 1, 1, 0, 1, 1}, 2},                                // the wife away: the master and the boys
      {{1, 1, 1, 0, 1, 0, 0, 0}, 3},                                // the master away: the wife and a girl
  };
  for (const auto &c : cases) {
    for (size_t i = 0; i < 8; ++i) {
      game().People[i].OnLeft = c.left[i];
      game().People[i].OnRight = static_cast<uint8_t>(1 - c.left[i]);
    }
    game().BanditAttack = game().MasterAttack = game().WifeAttack = 0;
    EXPECT_EQ(game().RuleBroken(), c.attack != 0);
    EXPECT_EQ(game().BanditAttack, c.attack == 1);
    EXPECT_EQ(game().MasterAttack, c.attack == 2);
    EXPECT_EQ(game().WifeAttack, c.attack == 3);
  }
}

TEST_F(PassRiverTest, NoRowerNoCrossingAndAThirdPassengerStaysAshore) {
  Begin();
  Click(3);
  Go();
  EXPECT_EQ(game().NoRowerMessage, 1);
  EXPECT_EQ(game().Moving, 0);
  Click(4);
  Click(0); // both seats are taken
  EXPECT_EQ(game().People[0].OnRaft, 0);
  Click(4); // steps off again
  Click(0);
  Go();
  EXPECT_EQ(game().NoRowerMessage, 0);
  EXPECT_EQ(game().Moving, 1);
  EXPECT_EQ(game().RaftSide, 1);
}

TEST_F(PassRiverTest, EverybodyAcrossWinsAndLeavesTheTable) {
  Begin();
  const std::vector<std::vector<int32_t>> crossings{{0, 1}, {0}, {0, 3}, {0, 1}, {2, 4}, {2}, {2, 5}, {5}, {0, 1}, {2},
                                                    {2, 5}, {5}, {5, 6}, {0, 1}, {0, 7}, {0}, {0, 1}};
  for (const auto &group : crossings) {
    if (group.size() == 1)
      Cross({group[0]});
    else
      Cross({group[0], group[1]});
    ASSERT_EQ(game().Failed, 0);
  }
  EXPECT_EQ(game().RaftX, 391);
  ASSERT_TRUE(RunUntilEnd(10000));
  EXPECT_EQ(MiniGameResult, 1);
  const auto sent = TakeQueued();
  EXPECT_TRUE(Has(sent, TableLeave()));
  EXPECT_TRUE(Has(sent, LeaveNotice()));
}

TEST_F(PassRiverTest, ARuleBrokenAtTheFirstStrokeAndTheClockBothFail) {
  Begin();
  // The wife rows a girl away while the master stays with the boys.
  Click(5);
  Click(3);
  Go();
  Frames(2);
  EXPECT_EQ(game().Failed, 0) << "before the raft's first stroke";
  Frame();
  EXPECT_EQ(game().Failed, 1);
  EXPECT_EQ(game().MasterAttack + game().WifeAttack + game().BanditAttack, 1);
  ASSERT_TRUE(RunUntilEnd(4000));
  EXPECT_EQ(MiniGameResult, 0);

  // Left alone the puzzle runs out 120 s after the help was closed.
  Begin();
  const uint32_t start = zu_NowTime;
  ASSERT_TRUE(RunUntilEnd(130000));
  EXPECT_GT(zu_NowTime - start, 123000u);
  EXPECT_EQ(MiniGameResult, 0);
  EXPECT_TRUE(Has(TakeQueued(), TableLeave()));
}

} // namespace
} // namespace zu::test
