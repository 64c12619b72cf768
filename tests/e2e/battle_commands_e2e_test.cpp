// The battle commands as a player meets them: once the own action gauge has
// filled, the command bar opens; the pointer over the move button chooses
// the move command, a click runs it and marks the cells in reach, and a
// click on one of them walks there, which the client announces with request
// 211. The frames of the open bar and of the marked cells are dumped and read
// back.
#include <gtest/gtest.h>

#include <vector>

#include "e2e/battle_fixture.h"

namespace {

struct BattleCommandBar : zu::test::BattleFixture {
  // The steps' times are stretched by two for a loaded machine.
  BattleCommandBar() : BattleFixture("battle_commands_", 2) {}
};

using zu::test::RequestBytes;

// The default command buttons stand down the right edge: the move button
// (command 1) at (716, 64), 80 x 19; the own fighter's feet are the centre
// of the view at (448, 316), and the cell one column on lies 48 right and 16
// down.
constexpr int kMoveButtonX = 740, kMoveButtonY = 72;
constexpr int kNextCellX = 448 + 48, kNextCellY = 316 + 16;

} // namespace

TEST_F(BattleCommandBar, TheMoveCommandMarksItsCellsAndAClickedCellIsRequested) {
  const std::string bar = world.File("bar.png"), marks = world.File("marks.png");
  const auto at = [](int ms, const std::string &what, int x, int y) {
    return std::to_string(ms) + " " + what + " " + std::to_string(x) + " " + std::to_string(y) + "\n";
  };
  const std::string steps = at(12000, "move", 730, 70) + at(12100, "move", kMoveButtonX, kMoveButtonY) + "12300 dump " +
                            bar + "\n" + at(12400, "click", kMoveButtonX, kMoveButtonY) +
                            at(12700, "move", kNextCellX, kNextCellY) + "12900 dump " + marks + "\n" +
                            at(13000, "click", kNextCellX, kNextCellY) + "13600 quit\n";
  ASSERT_EQ(Run("battlestay", steps), 0);
  const std::string t = world.Transcript();
  const std::vector<int> placed = RequestBytes(t, 227);
  ASSERT_EQ(placed.size(), 8u) << t;
  const int row = placed[4], col = placed[5];
  // Request 211: the destination (row, column), an integrity byte and the
  // tick; no leap byte for a walk.
  const std::vector<int> move = RequestBytes(t, 211, t.find("REQ 227 "));
  ASSERT_EQ(move.size(), 7u) << t;
  EXPECT_EQ(move[0], row);
  EXPECT_EQ(move[1], col + 1);

  // The open bar: the hovered move button is lit, the one below it dark
  // (both read left of their labels).
  zu::test::RgbPicture opened, marked;
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(bar), opened));
  ASSERT_EQ(opened.width, 800);
  const auto lit = opened.At(716 + 2, 64 + 10), dark = opened.At(716 + 2, 64 + 21 + 10);
  EXPECT_GT(lit.r, dark.r + 40) << int(lit.r) << " against " << int(dark.r);
  // Once the move runs, the cells in reach are outlined: around the cell
  // that is clicked next the ground changed, and the bar has closed.
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(marks), marked));
  int changed = 0;
  for (int x = kNextCellX - 40; x <= kNextCellX + 40; ++x)
    for (int y = kNextCellY - 12; y <= kNextCellY + 12; ++y) {
      const auto p = opened.At(x, y), q = marked.At(x, y);
      changed += p.r != q.r || p.g != q.g || p.b != q.b;
    }
  EXPECT_GT(changed, 20);
  const auto closed = marked.At(716 + 2, 64 + 10);
  EXPECT_NE(closed.r, lit.r);
}
