// The battle commands as a player meets them: once the own action gauge has
// filled, the command bar opens; the pointer over the move button chooses
// the move command, a click runs it and marks the cells in reach, and a
// click on one of them walks there, which the client announces with request
// 211. The frames of the open bar and of the marked cells are dumped and read
// back.
#include <gtest/gtest.h>

#include <vector>

#include "e2e/battle_fixture.h"
#include "support/png_read.h"

namespace {

struct BattleCommandBar : zu::test::BattleFixture {
  BattleCommandBar() : BattleFixture("battle_commands_") {}
};

using zu::test::RequestBytes;

using zu::test::kInnerPowerButton;
using zu::test::kMoveButton;

// The own fighter's feet are the centre of the view at (448, 316), and the
// cell one column on lies 48 right and 16 down.
constexpr int kNextCellX = 448 + 48, kNextCellY = 316 + 16;

} // namespace

TEST_F(BattleCommandBar, TheMoveCommandMarksItsCellsAndAClickedCellIsRequested) {
  const std::string bar = world.File("bar.png"), marks = world.File("marks.png");
  const auto at = [](int ms, const std::string &what, int x, int y) {
    return std::to_string(ms) + " " + what + " " + std::to_string(x) + " " + std::to_string(y) + "\n";
  };
  // The pointer comes onto the move button from the field on its left.
  const std::string steps = "11900 wait bar\n" + at(12000, "move", kMoveButton.x - 60, kMoveButton.y) +
                            at(12100, "move", kMoveButton.x, kMoveButton.y) + "12300 dump " + bar + "\n" +
                            at(12400, "click", kMoveButton.x, kMoveButton.y) +
                            at(12700, "move", kNextCellX, kNextCellY) + "12800 wait not bar\n12900 dump " + marks +
                            "\n" + at(13000, "click", kNextCellX, kNextCellY) + "13100 wait req 211\n13200 quit\n";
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

  // The open bar: the hovered move button's plate is lit, the plate of the
  // button below it (the healing art, command 6) dark; both are read under
  // their labels.
  zu::test::RgbPicture opened, marked;
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(bar), opened));
  ASSERT_EQ(opened.width, 800);
  const zu::test::ScreenPoint plate{kMoveButton.x, kMoveButton.y + 14};
  const zu::test::ScreenPoint below = zu::test::CommandButtonCentre(6);
  const auto lit = opened.At(plate.x, plate.y), dark = opened.At(below.x, below.y + 14);
  EXPECT_GT(lit.r, dark.r + 40) << int(lit.r) << " against " << int(dark.r);
  // Once the move runs, the cells in reach are outlined: around the cell
  // that is clicked next the ground changed, and the bar has closed.
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(marks), marked));
  EXPECT_GT(zu::test::CountChanged(opened, marked, kNextCellX - 40, kNextCellY - 12, kNextCellX + 41, kNextCellY + 13),
            20);
  const auto closed = marked.At(plate.x, plate.y);
  EXPECT_NE(closed.r, lit.r);
}

TEST_F(BattleCommandBar, TheInnerPowerOptionsOpenBesideTheirButtonAndTheLastOneCancels) {
  // The account's equipped inner art gives the inner power seven options;
  // their list opens left of the button, its first row level with the
  // button's top, rows of 20 pixels. The pointer rests on the first row for
  // the frame; a click on the last row cancels, and the bar opens again.
  const std::string list = world.File("arts.png"), again = world.File("again.png");
  const zu::CommandButtonPlace button = zu::StockCommandButton(17);
  const zu::test::ScreenPoint first{button.X - 70, button.Y + 10}, last{button.X - 70, button.Y + 6 * 20 + 10};
  const std::string steps = "12000 wait bar\n12100 move " + std::to_string(kInnerPowerButton.x - 60) + " " +
                            std::to_string(kInnerPowerButton.y) + "\n12200 move " + kInnerPowerButton.Text() +
                            "\n12400 click " + kInnerPowerButton.Text() + "\n12600 move " + first.Text() +
                            "\n12700 wait not bar\n12800 dump " + list + "\n13000 move " + last.Text() +
                            "\n13200 click " + last.Text() + "\n13300 wait bar\n13600 dump " + again + "\n13800 quit\n";
  ASSERT_EQ(Run("battlearts", steps), 0);
  zu::test::RgbPicture opened, closed;
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(list), opened));
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(again), closed));
  // Left of the labels: the hovered first row lit amber, the second row on
  // the list's dark plate; once cancelled, the field shows there again.
  const int edge = button.X - 134;
  const auto lit = opened.At(edge, first.y), plate = opened.At(edge, first.y + 20);
  EXPECT_TRUE(lit.r > 120 && lit.g > 80 && lit.b < 80) << int(lit.r) << "," << int(lit.g) << "," << int(lit.b);
  EXPECT_TRUE(plate.r < 70 && plate.g < 50 && plate.b < 40)
      << int(plate.r) << "," << int(plate.g) << "," << int(plate.b);
  // The rows' labels ("1.易筋心法一式" and its kin) end inside the
  // list: right of its edge, below the button's disc, no label glyph shows.
  int spilled = 0;
  for (int y = button.Y + 60; y < button.Y + 6 * 20 + 15; ++y)
    for (int x = button.X + 2; x < button.X + 24; ++x) {
      const auto p = opened.At(x, y);
      spilled += p.r > 220 && p.g > 200 && p.b > 140 && p.b < 220;
    }
  EXPECT_EQ(spilled, 0) << "the labels run out of the list";
  const auto field = closed.At(edge, first.y + 20);
  EXPECT_FALSE(field.r == plate.r && field.g == plate.g && field.b == plate.b);
  // The bar stands open again: the move button's plate is back in its
  // unlit brown.
  const auto move = closed.At(kMoveButton.x, kMoveButton.y + 14);
  EXPECT_TRUE(move.r < 100 && move.r > move.b) << int(move.r) << "," << int(move.g) << "," << int(move.b);
}

TEST_F(BattleCommandBar, AnInnerPowerOptionAimsTheInnerArtAndAClickedCellUsesIt) {
  // The first option of the equipped inner art closes the list and marks
  // the art's reach around the own fighter; a click on the cell beside him
  // uses the art there, which the client announces with request 215. An
  // art that allows no option would leave the list standing at the click.
  const zu::CommandButtonPlace button = zu::StockCommandButton(17);
  const zu::test::ScreenPoint first{button.X - 70, button.Y + 10}, next{kNextCellX, kNextCellY};
  const std::string steps = "12000 wait bar\n12100 move " + std::to_string(kInnerPowerButton.x - 60) + " " +
                            std::to_string(kInnerPowerButton.y) + "\n12200 move " + kInnerPowerButton.Text() +
                            "\n12400 click " + kInnerPowerButton.Text() + "\n12600 move " + first.Text() +
                            "\n12700 wait not bar\n12900 click " + first.Text() + "\n13200 move " + next.Text() +
                            "\n13400 click " + next.Text() + "\n13500 wait req 215\n13600 quit\n";
  ASSERT_EQ(Run("battlearts", steps), 0);
  const std::vector<int> used = RequestBytes(world.Transcript(), 215);
  EXPECT_FALSE(used.empty()) << world.Transcript();
}
