// The falling-fruit and bee-netting games played through the host: the
// walker held to its path, a bad fruit that takes the score to 0, the end
// at the sixtieth good fruit with the host's report; the net that takes the
// lower-numbered bee, the flower's 30-pixel reach and the sixty ticks.
#include "games/arcade/cbee.h"
#include "games/arcade/cfruit.h"

#include "games/arcade/arcade_kit.h"
#include "games/arcade/clocked_arcade_fixture.h"
#include "platform/cursor.h"

namespace zu::test {
namespace {

// The pace both games step their moves by: it passes once more than its
// milliseconds have gone since the mark, and then counts from that moment.
TEST(ArcadePace, PassesOnlyPastItsMillisecondsAndThenCountsFromNow) {
  SetManualTickCount(5000);
  uint32_t mark = 4900;
  EXPECT_FALSE(Paced(mark, 100));
  EXPECT_EQ(mark, 4900u);
  AdvanceManualTickCount(1);
  EXPECT_TRUE(Paced(mark, 100));
  EXPECT_EQ(mark, 5001u);
  EXPECT_FALSE(Paced(mark, 0));
  AdvanceManualTickCount(1);
  EXPECT_TRUE(Paced(mark, 0));
  UseSystemTickCount();
}

class FruitTest : public ClockedArcadeTest {
protected:
  CFruit &game() { return *ga_Fruit; }
};

TEST_F(FruitTest, TheWalkerStaysOnThePathAndStandsNearItsTarget) {
  Start(12);
  Press(50, 300);
  EXPECT_EQ(game().Walker.TargetX, 140);
  ASSERT_TRUE(RunUntil([this] { return game().Walker.X <= 150; }, 5000));
  ASSERT_TRUE(RunUntil([this] { return game().Walker.Mode == 1; }, 2000)) << "the walker never stood";
  EXPECT_GE(game().Walker.X, 140);
  EXPECT_LT(std::abs(game().Walker.X - 140), 10);
}

TEST_F(FruitTest, ABadFruitTakesTheScoreToZero) {
  Start(12);
  game().Score = 3;
  auto &w = game().Walker;
  game().Slots[0] = {1, CFruit::kBadKind, w.X, w.Y};
  ASSERT_TRUE(RunUntil([this] { return game().Slots[0].State == -1; }, 2000));
  EXPECT_EQ(game().Score, 0);
  EXPECT_EQ(game().Walker.Mood, 1);
}

TEST_F(FruitTest, TheSixtiethGoodFruitEndsWithTheScoreReported) {
  Start(12);
  int32_t released = 0, score = 0;
  ASSERT_TRUE(RunUntilEnd(200000, [&] {
    if (!ga_Fruit)
      return;
    // The walker follows the lowest fruit.
    int32_t lowest = -1;
    for (const auto &f : game().Slots)
      if (f.State == 1 && (lowest < 0 || f.Y > game().Slots[static_cast<size_t>(lowest)].Y))
        lowest = static_cast<int32_t>(&f - game().Slots.data());
    if (lowest >= 0 && game().Slots[static_cast<size_t>(lowest)].Kind != CFruit::kBadKind)
      Press(game().Slots[static_cast<size_t>(lowest)].X, 400);
    released = game().Released;
    score = game().Score;
  }));
  EXPECT_EQ(released, 59);
  EXPECT_GT(score, 0);
  EXPECT_EQ(MiniGameResult, score);
  EXPECT_TRUE(HasResult(TakeQueued(), 11, score));
}

class BeeTest : public ClockedArcadeTest {
protected:
  CBee &game() { return *ga_Bee; }
  void Bee(size_t slot, int32_t x, int32_t y) { game().Bees[slot] = {1, x, y, 1, 1, 0, x, y}; }
};

TEST_F(BeeTest, TheNetTakesOneBeeAndTheFlowerTakesItWithinThirtyPixels) {
  Start(13);
  EXPECT_EQ(CurrentCursorShape(), CBee::kNetOpen);
  const struct {
    int32_t dx;
    int32_t delivered;
  } cases[] = {{29, 1}, {30, 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.dx);
    game().Delivered = 0;
    Bee(1, 300, 300);
    Bee(2, 305, 305);
    Press(302, 302);
    EXPECT_EQ(game().Bees[1].State, -1);
    EXPECT_EQ(game().Bees[2].State, 1);
    EXPECT_EQ(CurrentCursorShape(), CBee::kNetFull);
    Press(305, 305); // a second press before the release nets nothing
    EXPECT_EQ(game().Bees[2].State, 1);
    Release(CBee::kFlowerX[game().Blooming] + c.dx, CBee::kFlowerY);
    EXPECT_EQ(game().Delivered, c.delivered);
    EXPECT_EQ(CurrentCursorShape(), CBee::kNetOpen);
  }
  Press(700, 100); // no bee there: an empty swing
  EXPECT_EQ(CurrentCursorShape(), CBee::kNetSwing);
  Release(700, 100);
  EXPECT_EQ(CurrentCursorShape(), CBee::kNetOpen);
}

TEST_F(BeeTest, SixtyTicksEndTheGameWithTheBeesDelivered) {
  Start(13);
  game().Delivered = 4;
  const uint32_t start = zu_NowTime;
  ASSERT_TRUE(RunUntilEnd(70000, [this] {
    if (!ga_Bee)
      return;
    for (const auto &b : game().Bees) {
      EXPECT_TRUE(b.State == -1 || (b.X >= 70 && b.X <= 680 + 8 && b.Y <= 440 + 5));
    }
  }));
  EXPECT_GE(zu_NowTime - start, 60000u);
  EXPECT_LE(zu_NowTime - start, 61100u);
  EXPECT_EQ(MiniGameResult, 4);
  const auto sent = TakeQueued();
  EXPECT_TRUE(HasResult(sent, 9, 4));
  EXPECT_EQ(CurrentCursorShape(), 0);
}

} // namespace
} // namespace zu::test
