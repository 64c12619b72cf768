// The acupoint memory game through the host: the levels of each number, a
// wrong point, and the clicks that change nothing.
#include "games/arcade/thitlight.h"

#include "games/arcade/arcade_fixture.h"
#include "support/step_until.h"

namespace zu::test {
namespace {

class HitLightTest : public ArcadeTest {
protected:
  THitLight &game() { return *HitLight; }
  void ClickPoint(int32_t index) {
    const auto &p = game().Points.at(static_cast<size_t>(index));
    Press(p.X + 74 + 5, p.Y + 4 + 5);
    Frame();
  }
  // Waits for the input phase, then clicks `correct` points of the sequence
  // in order (all when -1) and, when fewer, a wrong one.
  void PlayLevel(int32_t correct) {
    ASSERT_TRUE(StepUntil([&] { Frame(); }, [&] { return !Running() || game().InputPhase; }, 1000,
                          "the lights shown and the input phase open"));
    ASSERT_TRUE(Running());
    const std::vector<int32_t> seq = game().Sequence;
    const size_t n = correct < 0 ? seq.size() : static_cast<size_t>(correct);
    for (size_t k = 0; k < n; ++k)
      ClickPoint(seq[k]);
    if (n < seq.size()) {
      for (int32_t p = 0; p < 20; ++p)
        if (std::find(seq.begin(), seq.end(), p) == seq.end()) {
          ClickPoint(p);
          break;
        }
    }
  }
  // Plays until the game ends or fails.
  void PlayAll() {
    while (Running() && !game().Failed && !game().Won) {
      const uint16_t level = game().Level;
      PlayLevel(-1);
      ASSERT_TRUE(StepUntil([&] { Frame(); }, [&] { return !Running() || game().Level != level || game().Won; }, 500,
                            "the level left"));
    }
  }
};

TEST_F(HitLightTest, EachNumberLeavesItsLevelOnAWinAndOnAFailure) {
  const struct {
    int32_t number;
    int32_t failAtLevel; // 0: plays through
    int32_t result;
  } cases[] = {
      {2, 0, 11}, {2, 3, 1}, {2, 7, 5}, {46, 0, 7}, {18, 0, 1}, {18, 3, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.number) + " failing at " + std::to_string(c.failAtLevel));
    zu_NowTime += 20000;
    Start(c.number);
    if (c.failAtLevel == 0) {
      PlayAll();
    } else {
      while (Running() && game().Level < c.failAtLevel) {
        PlayLevel(-1);
        const uint16_t level = game().Level;
        ASSERT_TRUE(StepUntil([&] { Frame(); }, [&] { return game().Level != level; }, 500, "the next level"));
      }
      PlayLevel(1);
      EXPECT_TRUE(game().Failed);
    }
    const int32_t result = MiniGameResult;
    EXPECT_EQ(result, c.result);
    ASSERT_TRUE(RunUntilEnd(5000));
    EXPECT_EQ(HitLight, nullptr);
  }
}

TEST_F(HitLightTest, AConfirmedPointOrEmptySpaceNeitherScoresNorFails) {
  Start(2);
  ASSERT_TRUE(StepUntil([&] { Frame(); }, [&] { return game().InputPhase; }, 1000, "the input phase open"));
  const int32_t first = game().Sequence[0];
  ClickPoint(first);
  ASSERT_EQ(game().Hits.size(), 1u);
  ClickPoint(first);    // again: ignored
  Press(74 + 5, 4 + 5); // on no point
  Frames(3);
  EXPECT_EQ(game().Hits.size(), 1u);
  EXPECT_FALSE(game().Failed);
  EXPECT_EQ(game().Next, 1);
}

} // namespace
} // namespace zu::test
