// The poison catching game: catches, drops of the wanted kind into the
// cauldron and beside it, the wanted kind that never repeats, and the score
// left as the result.
#include "games/arcade/tpoison.h"

#include "games/arcade/arcade_fixture.h"
#include "support/step_until.h"

namespace zu::test {
namespace {

class PoisonTest : public ArcadeTest {
protected:
  TPoison &game() { return *Poison; }
  // A jar in flight of the wanted kind (or of another one), -1 for none.
  int32_t JarInFlight(bool wanted) {
    for (char c : game().ActiveSet) {
      const int32_t n = c - '0';
      const TJarRec &j = game().Jars[static_cast<size_t>(n)];
      if (j.Finished || j.Delivered || j.Caught || j.X < 20 || j.Y < 20 || j.X > 540 || j.Y > 400)
        continue;
      if ((n == game().WantedKind) == wanted)
        return n;
    }
    return -1;
  }
  // Catches jar n and lets it go at (x, y) of the play area.
  bool CatchAndDrop(int32_t n, int32_t x, int32_t y) {
    const TJarRec &j = game().Jars[static_cast<size_t>(n)];
    const int32_t top = n == 0 ? j.HopY : j.Y;
    // The middle of the jar's catch box.
    static const int32_t kBox[5][4] = {
        {55, 35, 6, 6}, {54, 31, 17, 16}, {34, 29, 24, 19}, {57, 24, 17, 21}, {58, 19, 13, 24}};
    Press(j.X + kBox[n][2] + kBox[n][0] / 2 + 74, top + kBox[n][3] + kBox[n][1] / 2 + 4);
    Frame();
    if (!game().Jars[static_cast<size_t>(n)].Caught)
      return false;
    Release(x + 74, y + 4);
    Frame();
    return true;
  }
};

TEST_F(PoisonTest, DeliveriesOfTheWantedKindScoreAndTheScoreIsTheResult) {
  Start(7);
  int deliveries = 0;
  ASSERT_TRUE(RunUntilEnd(70000, [&] {
    if (!Poison || game().SecondsLeft < 1)
      return;
    const int32_t n = JarInFlight(true);
    if (n < 0)
      return;
    const uint16_t before = game().Score;
    const int8_t wanted = game().WantedKind;
    if (CatchAndDrop(n, 280, 410) && Poison) {
      EXPECT_EQ(game().Score, before + n + 1);
      EXPECT_NE(game().WantedKind, wanted);
      EXPECT_EQ(game().ScoreParts(), game().Score);
      ++deliveries;
    }
  }));
  EXPECT_GT(deliveries, 3);
  EXPECT_GT(MiniGameResult, 3);
  EXPECT_TRUE(Has(TakeQueued(), std::string("\x8A\x13", 2)));
}

TEST_F(PoisonTest, AWrongDropIsTossedUpAndLandsAsAFinishedThrow) {
  Start(49);
  bool done = false;
  for (int i = 0; i < 2000 && !done && Running(); ++i) {
    const int32_t n = JarInFlight(false);
    if (n >= 0 && CatchAndDrop(n, 280, 410)) {
      EXPECT_EQ(game().Score, 0);
      const TJarRec &j = game().Jars[static_cast<size_t>(n)];
      EXPECT_FALSE(j.Caught);
      EXPECT_GE(j.TargetY, 410 - 119 - 1);
      EXPECT_LE(j.TargetY, 410 - 20);
      EXPECT_TRUE(
          StepUntil([&] { Frame(); }, [&] { return !Running() || j.Finished; }, 200, "the dropped jar finished"));
      EXPECT_TRUE(j.Finished || j.Rising);
      done = true;
    } else {
      Frame();
    }
  }
  EXPECT_TRUE(done);
  ASSERT_TRUE(RunUntilEnd(70000));
  EXPECT_EQ(MiniGameResult, 0);
}

TEST_F(PoisonTest, TheWantedKindNeverRepeats) {
  Start(7);
  for (int i = 0; i < 200; ++i) {
    const int8_t before = game().WantedKind;
    game().NewWantedKind();
    EXPECT_NE(game().WantedKind, before);
    EXPECT_GE(game().WantedKind, 0);
    EXPECT_LE(game().WantedKind, 4);
  }
}

} // namespace
} // namespace zu::test
