// The paper cutting game: the band by difficulty (clamped to the ten the
// game has), the marker's turns, cuts and misses through the host, and what
// numbers 26, 51 and 63 send at the end.
#include "games/arcade/trav_paper.h"

#include "games/arcade/arcade_fixture.h"
#include "support/step_until.h"

namespace zu::test {
namespace {

// Plays the paper game by holding and releasing the mouse button while frames run, and judges each
// release by where the marker stands against the band. The marker and band live in the global
// PaperGauge, which the helpers read directly, while sheets, score and difficulty come from the
// game object. Tests that cut wait for the start first, then press, step frames until the marker
// is where they want it, and release. The band test builds the game object directly, without the
// host.
class PaperTest : public ArcadeTest {
protected:
  TRav_Paper &game() { return *Rav_Paper; }
  void WaitStart() {
    // A failed ASSERT leaves only this helper, so the calling test carries on with its next line.
    ASSERT_TRUE(StepUntil([&] { Frame(); }, [&] { return game().Started; }, 200, "the cutting started"));
  }
  // Holds the button until the marker's middle is well inside the band.
  void CutOnce() {
    Press(400, 300);
    Frame();
    ASSERT_TRUE(StepUntil([&] { Frame(); },
                          [&] {
                            // MarkerY plus 7 is the marker's middle. The two-pixel margin on both
                            // sides keeps the release off the band's edges.
                            const int32_t mid = PaperGauge.MarkerY + 7;
                            return mid >= PaperGauge.BandTop + 2 && mid <= PaperGauge.BandBottom - 2;
                          },
                          199, "the marker's middle well inside the band"));
    Release(400, 300);
    Frame();
  }
  void MissOnce() {
    Press(400, 300);
    Frame();
    ASSERT_TRUE(StepUntil([&] { Frame(); },
                          [&] {
                            const int32_t mid = PaperGauge.MarkerY + 7;
                            // A middle exactly on an edge still counts as inside here, so the wait
                            // goes on until it has passed the edge.
                            return mid < PaperGauge.BandTop || mid > PaperGauge.BandBottom;
                          },
                          199, "the marker's middle outside the band"));
    Release(400, 300);
    Frame();
  }
};

TEST_F(PaperTest, TheBandFollowsTheDifficultyHeldToTenAndShrinksFromTheTop) {
  // Requests outside 1 to 10 are clamped: 40 gives the same band as 10, and 0 the same as 1.
  const struct {
    int32_t asked, difficulty, height, shrink;
  } cases[] = {{1, 1, 180, 16}, {10, 10, 90, 7}, {40, 10, 90, 7}, {0, 1, 180, 16}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.asked);
    TRav_Paper paper(c.asked, 6);
    EXPECT_EQ(paper.Difficulty, c.difficulty);
    EXPECT_EQ(PaperGauge.BandBottom - PaperGauge.BandTop, c.height);
    EXPECT_EQ(paper.Shrink, c.shrink);
    EXPECT_EQ(PaperGauge.Band.Bottom - PaperGauge.Band.Top, c.height);
  }
}

TEST_F(PaperTest, TheMarkerTurnsAtTheGaugeEnds) {
  Start(26);
  WaitStart();
  Press(400, 300);
  int32_t lowest = 0, highest = 1000;
  bool turnedUp = false;
  for (int i = 0; i < 100; ++i) {
    Frame();
    lowest = std::max(lowest, PaperGauge.MarkerY);
    if (PaperGauge.MovingUp)
      turnedUp = true;
    // The top is recorded only once the marker has moved up, so its starting position cannot pass
    // for the upper turn.
    if (turnedUp)
      highest = std::min(highest, PaperGauge.MarkerY);
  }
  EXPECT_EQ(lowest, 339);
  EXPECT_EQ(highest, 118);
}

TEST_F(PaperTest, CutsAndMissesGiveTheSheetsCutAndTheEndRequests) {
  const struct {
    int32_t number;
    int32_t goodCuts; // then a miss, unless 10
    int32_t result;
    std::string request;
  } cases[] = {
      {26, 0, 0, std::string("\x8A\x13", 2)},
      {26, 4, 4, std::string("\x8A\x13", 2)},
      {26, 10, 10, std::string("\x8A\x13", 2)},
      {51, 10, 10, std::string("\x9B\x37\x01", 3)},
      {51, 2, 2, std::string("\x9B\x37\x02", 3)},
      {63, 10, 10, std::string("\x31\x7C\x02\x00\x03\x00\x04\x00\x00", 9)},
      {63, 3, 3, std::string("\x31\x7C\x02\x00\x03\x00\x04\x00\x01", 9)},
  };
  zu_ControlForm = std::make_unique<Tzu_ControlForm>();
  zu_ControlForm->HuntKind = 3;
  // Number 63's request carries these as low-byte-first words, 02 00 03 00 04 00; its last byte is
  // 0 after ten cuts and 1 after three.
  zu_ControlForm->ContestValues = {2, 3, 4};
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.number) + " with " + std::to_string(c.goodCuts));
    zu_NowTime += 20000;
    if (Rav_Paper) // number 51's game outlives its end
      MiniGameHooks(TMiniGameClass::Paper).Free();
    Start(c.number);
    WaitStart();
    // A release before any press cuts nothing.
    Release(400, 300);
    Frames(2);
    EXPECT_EQ(game().SheetsLeft, 10);
    for (int32_t k = 0; k < c.goodCuts; ++k)
      CutOnce();
    // Ten good cuts use up all ten sheets, leaving none to miss.
    if (c.goodCuts < 10)
      MissOnce();
    // The result already stands before the game closes, and is checked again afterwards.
    EXPECT_EQ(MiniGameResult, c.result);
    EXPECT_EQ(game().ScoreParts(), c.result);
    ASSERT_TRUE(RunUntilEnd(5000));
    EXPECT_EQ(MiniGameResult, c.result);
    EXPECT_TRUE(Has(TakeQueued(), c.request));
  }
  zu_ControlForm.reset();
}

TEST_F(PaperTest, RunningOutOfTimeKeepsTheSheetsCut) {
  Start(26);
  WaitStart();
  CutOnce();
  CutOnce();
  ASSERT_TRUE(RunUntilEnd(70000));
  EXPECT_EQ(MiniGameResult, 2);
}

} // namespace
} // namespace zu::test
