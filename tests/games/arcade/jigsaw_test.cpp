// The jigsaw: drags from the tray and on the board, the solved test, the
// three pictures of number 24 and the time-out.
#include "games/arcade/trav_jigsaw.h"

#include <algorithm>
#include <vector>

#include "games/arcade/arcade_fixture.h"
#include "games/arcade/arcade_kit.h"

namespace zu::test {
namespace {

class JigsawTest : public ArcadeTest {
protected:
  TRav_Jigsaw &game() { return *Rav_Jigsaw; }
  int32_t W() { return game().PieceWidth; }
  int32_t H() { return game().PieceHeight; }
  int32_t Cols() { return game().Columns; }
  // The centre of tray position k and of board cell s, on the screen.
  void TrayPoint(int32_t k, int32_t &x, int32_t &y) {
    x = 354 + (k % Cols()) * W() + W() / 2;
    y = 4 + (k / Cols()) * H() + H() / 2;
  }
  void BoardPoint(int32_t s, int32_t &x, int32_t &y) {
    x = 34 + (s % Cols()) * W() + W() / 2;
    y = 4 + (s / Cols()) * H() + H() / 2;
  }
  void TrayToBoard(int32_t k, int32_t s) {
    int32_t x, y;
    TrayPoint(k, x, y);
    Press(x, y);
    BoardPoint(s, x, y);
    Release(x, y);
    Frame();
  }
  void BoardToBoard(int32_t from, int32_t to) {
    int32_t x, y;
    BoardPoint(from, x, y);
    Press(x, y);
    BoardPoint(to, x, y);
    Release(x, y);
    Frame();
  }
  // Puts every tray piece into its own cell; `swapLast` swaps the last two.
  void Solve(bool swapLast = false) {
    const std::vector<int32_t> order = game().TrayOrder;
    const int32_t n = static_cast<int32_t>(order.size());
    for (int32_t k = 0; k < n; ++k) {
      int32_t target = order[static_cast<size_t>(k)];
      if (swapLast && target >= n - 2)
        target = target == n - 1 ? n - 2 : n - 1;
      TrayToBoard(k, target);
    }
  }
};

// The grid is drawn on the back surface after the scene picture, only in
// the mini-game scene: the scene picture never holds it.
TEST_F(JigsawTest, TheGridGoesOnTheBackSurfaceOnlyInTheGameScene) {
  Start(33);
  Frame();
  const int32_t rowLine = 4 + H(); // the second row line
  EXPECT_EQ(ScenePicture->Row(rowLine)[40], 0);
  Tzu_PlainPic *const picture = ScenePicture.get();
  std::vector<uint16_t> back(800 * 600, 0);
  scene().DrawMiniGameOverlay(back.data(), 800 * 2);
  EXPECT_EQ(ScenePicture.get(), picture);
  EXPECT_EQ(back[static_cast<size_t>(rowLine * 800 + 40)], Rgb565(0, 128, 0));
  EXPECT_EQ(back[static_cast<size_t>(rowLine * 800 + 400)], Rgb565(255, 0, 0));
  EXPECT_EQ(ScenePicture->Row(rowLine)[40], 0);
  // Another scene kind (a game that keeps the map) draws no overlay.
  std::fill(back.begin(), back.end(), uint16_t{0});
  const uint8_t kind = scene().Kind;
  scene().Kind = skMap16;
  scene().DrawMiniGameOverlay(back.data(), 800 * 2);
  scene().Kind = kind;
  EXPECT_EQ(back[static_cast<size_t>(rowLine * 800 + 40)], 0);
}

TEST_F(JigsawTest, DropsOnAnOccupiedCellFailAndBoardDragsExchange) {
  Start(33);
  EXPECT_EQ(game().PieceCount, 32);
  EXPECT_EQ(game().Seconds, 180);
  TrayToBoard(0, 5);
  EXPECT_TRUE(game().Slots[5].Present);
  EXPECT_FALSE(game().Pieces[static_cast<size_t>(game().TrayOrder[0])].Present);
  TrayToBoard(1, 5); // occupied: stays in the tray
  EXPECT_TRUE(game().Pieces[static_cast<size_t>(game().TrayOrder[1])].Present);
  BoardToBoard(5, 9); // onto an empty cell: moves
  EXPECT_FALSE(game().Slots[5].Present);
  EXPECT_TRUE(game().Slots[9].Present);
  EXPECT_EQ(game().Slots[9].Index, game().TrayOrder[0]);
}

TEST_F(JigsawTest, AMisplacedPieceIsNotSolvedAndSwappingItWins) {
  const struct {
    int32_t number, pieces, seconds;
  } cases[] = {{33, 32, 180}, {34, 48, 240}, {35, 64, 600}, {50, 32, 180}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.number);
    zu_NowTime += 20000;
    if (Rav_Jigsaw)
      MiniGameHooks(TMiniGameClass::Jigsaw).Free();
    Start(c.number);
    EXPECT_EQ(game().PieceCount, c.pieces);
    EXPECT_EQ(game().Seconds, c.seconds);
    Solve(true);
    EXPECT_FALSE(game().Won);
    BoardToBoard(c.pieces - 1, c.pieces - 2);
    EXPECT_TRUE(game().Won);
    ASSERT_TRUE(RunUntilEnd(6000));
    EXPECT_EQ(MiniGameResult, 1);
  }
}

TEST_F(JigsawTest, NumberTwentyFourPlaysThreePicturesEachWithAFreshClock) {
  Start(24);
  const auto names = game().Names;
  EXPECT_NE(names[0], names[1]);
  EXPECT_NE(names[1], names[2]);
  const int32_t pieces[3] = {50, 75, 100};
  for (int32_t picture = 1; picture <= 3; ++picture) {
    SCOPED_TRACE(picture);
    ASSERT_EQ(game().CurrentPicture, picture);
    EXPECT_EQ(game().PieceCount, pieces[picture - 1]);
    Frames(150); // three seconds off the clock
    EXPECT_LT(game().Seconds, 300);
    Solve();
    if (picture < 3) {
      EXPECT_GE(game().Seconds, 299);
    }
  }
  EXPECT_TRUE(game().Won);
  ASSERT_TRUE(RunUntilEnd(6000));
  EXPECT_EQ(MiniGameResult, 1);
}

TEST_F(JigsawTest, RunningOutOfTimeLoses) {
  Start(33);
  TrayToBoard(0, 0);
  ASSERT_TRUE(RunUntilEnd(200000));
  EXPECT_EQ(MiniGameResult, 0);
  EXPECT_TRUE(Has(TakeQueued(), std::string("\x8A\x13", 2)));
}

} // namespace
} // namespace zu::test
