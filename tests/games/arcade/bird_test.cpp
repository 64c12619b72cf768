// The bird grabbing game: the birds of each number, grabbing and caging,
// a drop outside the open cage, the growth of the flock and the time-out.
#include "games/arcade/tbird.h"

#include "games/arcade/arcade_fixture.h"
#include "support/step_until.h"
#include "text/charset.h"

namespace zu::test {
namespace {

class BirdTest : public ArcadeTest {
protected:
  TBird &game() { return *Bird; }
  static constexpr int32_t kCageCorner[4][2] = {{35, 35}, {490, 35}, {35, 345}, {490, 345}};
  void WaitPlay() {
    ASSERT_TRUE(StepUntil([&] { Frame(); }, [&] { return game().Seconds <= 60; }, 200, "the play's minute begun"));
  }
  // The first free, active bird in sight, -1 for none.
  int32_t BirdInSight() {
    for (int32_t i = 0; i < game().Active; ++i) {
      const TBirdRec &b = BirdList[static_cast<size_t>(i)];
      if (!b.Caged && !b.Grabbed && b.X >= 10 && b.X <= 560 && b.Y >= 10 && b.Y <= 400)
        return i;
    }
    return -1;
  }
  // Grabs a bird in sight and lets it go in the open cage (or beside it).
  bool CageOne(bool intoCage = true) {
    const int32_t i = BirdInSight();
    if (i < 0)
      return false;
    const TBirdRec &b = BirdList[static_cast<size_t>(i)];
    Press(b.X + 28 + 74, b.Y + 30 + 4);
    Frame();
    if (!BirdList[static_cast<size_t>(i)].Grabbed)
      return false;
    const uint16_t cage = game().OpenCage;
    const int32_t x = kCageCorner[cage - 1][0] + 55 + 74, y = kCageCorner[cage - 1][1] + 58 + 4;
    Release(intoCage ? x : 320 + 74, intoCage ? y : 240 + 4);
    Frame();
    return true;
  }
};

TEST_F(BirdTest, CagingEveryBirdLeavesTheFlockSizeAndTheContestReportsIt) {
  const struct {
    int32_t number, birds;
    std::string request;
  } cases[] = {
      {5, 18, std::string("\x8A\x13", 2)},
      {25, 15, std::string("\x8A\x13", 2)},
      {64, 15, std::string("\x31\x7C\x01\x00\x02\x00\x03\x00\x00", 9)},
  };
  zu_ControlForm = std::make_unique<Tzu_ControlForm>();
  zu_ControlForm->HuntKind = 3;
  zu_ControlForm->ContestValues = {1, 2, 3};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.number);
    zu_NowTime += 20000;
    Start(c.number);
    EXPECT_EQ(static_cast<int32_t>(BirdList.size()), c.birds);
    WaitPlay();
    ASSERT_TRUE(RunUntilEnd(70000, [&] {
      if (Bird && game().Remaining > 0 && game().Seconds > 0)
        CageOne();
    }));
    EXPECT_EQ(MiniGameResult, c.birds);
    EXPECT_TRUE(Has(TakeQueued(), c.request));
    EXPECT_TRUE(BirdList.empty());
  }
  zu_ControlForm.reset();
}

TEST_F(BirdTest, ADropOutsideTheOpenCageLetsTheBirdFlyOnAndTimeRunsOut) {
  Start(25);
  WaitPlay();
  EXPECT_EQ(game().Active, 5);
  ASSERT_TRUE(StepUntil([&] { Frame(); }, [&] { return CageOne(false); }, 500, "a bird caged"));
  EXPECT_EQ(game().Remaining, 15);
  ASSERT_TRUE(RunUntilEnd(70000));
  EXPECT_EQ(MiniGameResult, 0);
}

TEST_F(BirdTest, TheFlockGrowsWhenOneActiveBirdIsLeftFree) {
  BirdList.assign(9, TBirdRec{});
  TBird bird(1, 5);
  EXPECT_EQ(bird.Active, 3);
  bird.Seconds = 50;
  BirdList[0].Caged = BirdList[1].Caged = true;
  bird.Remaining = 7;
  bird.Step(0, 0);
  EXPECT_EQ(bird.Active, 6);
  for (int i = 2; i < 5; ++i)
    BirdList[static_cast<size_t>(i)].Caged = true;
  bird.Remaining = 4;
  bird.Step(0, 0);
  EXPECT_EQ(bird.Active, 9);
  BirdList.clear();
}

// The line under the cages reads as written: the renderer draws a text
// through the GB-to-Big5 table, which holds the GB2312 pairs only, and the
// counting word's traditional form (隻) lies outside them.
TEST_F(BirdTest, TheBirdsLeftLineDrawsAsWritten) {
  TBird bird(1, 5);
  bird.Remaining = 3;
  const std::string t = bird.RemainingText();
  EXPECT_EQ(t, "剩 3 只");
  for (std::size_t at = 0; at < t.size(); at += static_cast<uint8_t>(t[at]) < 0x80 ? 1 : 2)
    if (static_cast<uint8_t>(t[at]) >= 0x80) {
      EXPECT_TRUE(IsGbPair(std::string_view(t).substr(at, 2))) << "at byte " << at;
    }
  BirdList.clear();
}

} // namespace
} // namespace zu::test
