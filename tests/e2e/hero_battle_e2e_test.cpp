// A hero battle: devgate seats the player and a team mate with message 252
// and starts the battle of war kind 19 on the first hero-battle map; the
// hero panel stands in for the control bar with the own hero's values,
// bars, item and command buttons. The heroes stand in their heroes' figures.
#include <gtest/gtest.h>

#include <vector>

#include "e2e/battle_fixture.h"

namespace {

struct HeroBattle : zu::test::BattleFixture {
  HeroBattle() : BattleFixture("hero_battle_") {}
};

} // namespace

TEST_F(HeroBattle, ThePanelShowsTheOwnHero) {
  const std::string shot = world.File("hero.png");
  // The inputs wait for the seat, the field and the own hero's first
  // request; the frame is taken a moment after the last of them.
  ASSERT_EQ(Run("herobattle", "5000 wait hero\n5100 wait battle\n5200 wait req 209\n5300 key 66\n5500 key 65\n"
                              "5700 click 448 316\n5900 click 520 500\n6000 wait req 209\n6100 dump " +
                                  shot + "\n6200 quit\n"),
            0);
  const std::string t = world.Transcript();
  ASSERT_NE(t.find("MSG 252 04 01"), std::string::npos) << t;
  // The battle request of the own hero's first step, sent after the roster.
  EXPECT_NE(t.find("REQ 209 0c"), std::string::npos) << t;
  // The click on the panel's first item slot asks to use that item.
  EXPECT_NE(t.find("REQ 209 06"), std::string::npos) << t;

  zu::test::RgbPicture picture;
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(shot), picture));
  // The panel's wooden board below the field, and the life bar filled red
  // for 420 of 600 (129 of its 185 pixels).
  const auto board = picture.At(235, 590);
  EXPECT_TRUE(board.r > board.b && board.r >= 35 && board.r <= 70)
      << int(board.r) << "," << int(board.g) << "," << int(board.b);
  const auto life = picture.At(40, 548);
  EXPECT_GT(life.r, 2 * life.g);
  const auto empty = picture.At(190, 548);
  EXPECT_LT(empty.r, 120);
}

// The own hero's turn: its gauge fills and the server's go-ahead comes; 移
// (after its hot key W, whose letter is typed nowhere) marks the cells it
// may walk to around it (not around another point of the field), a click
// on one walks it there, and the next go-ahead brings the marks back around
// its new cell. After that walk the team mate brings the
// building down, the battle ends and the player stands in the town again,
// with the control bar in place of the hero panel: from the first frame
// after the own hero's leave on, not only once the scene has settled.
TEST_F(HeroBattle, MoveWalksTheHeroAndTheBattleEnds) {
  const std::string marks = world.File("marks.png"), moved = world.File("moved.png"), left = world.File("left.png"),
                    town = world.File("town.png");
  // The view stands centred on the own hero (cell 42, 40) at (448, 316);
  // the cell two columns to its right lies at (544, 348). 移 is the panel's
  // second command button.
  ASSERT_EQ(Run("herobattle", "5000 wait hero\n5100 wait battle\n5200 wait herogo\n5250 key 87\n5260 text w\n"
                              "5300 click 697 500\n"
                              "5400 wait movemarks\n5500 dump " +
                                  marks +
                                  "\n5600 click 544 348\n5700 wait gate hero stands on 42 42\n5800 wait herogo\n"
                                  "5900 wait movemarks\n6000 dump " +
                                  moved + "\n6050 wait msg 230\n6070 dump " + left + "\n6200 wait map\n6300 dump " +
                                  town + "\n6400 quit\n"),
            0);
  const std::string t = world.Transcript();
  // The move went out under the go-ahead: the own id, the cell and a facing.
  const std::vector<int> move = zu::test::RequestBytes(t, 209, t.find("REQ 209 09"));
  ASSERT_GE(move.size(), 9u) << t;
  EXPECT_EQ(move[5], 42);
  EXPECT_EQ(move[7], 42);
  EXPECT_NE(t.find("hero battle won"), std::string::npos) << t;

  // The marks (light blue outlines) stand around the hero: the cells
  // below its name are marked.
  const auto markPixels = [](const zu::test::RgbPicture &p) {
    return zu::test::CountWhere(p, 300, 355, 600, 440, [](auto c) { return c.b > 200 && c.g > 150 && c.r < 180; });
  };
  for (const std::string &shot : {marks, moved}) {
    zu::test::RgbPicture picture;
    ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(shot), picture)) << shot;
    EXPECT_GT(markPixels(picture), 200) << shot;
  }
  // Back in the town the hero panel's wooden board is gone from the bottom,
  // already in the frame after the leave.
  zu::test::RgbPicture picture;
  for (const std::string &shot : {left, town}) {
    ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(shot), picture)) << shot;
    const auto board = picture.At(235, 590);
    EXPECT_FALSE(board.r > board.b && board.r >= 35 && board.r <= 70)
        << shot << ": " << int(board.r) << "," << int(board.g) << "," << int(board.b);
  }
  // The control bar's chat line, right of its channel 轻声细语, holds no
  // letter typed in the battle.
  EXPECT_EQ(
      zu::test::CountWhere(picture, 255, 578, 400, 598, [](auto c) { return c.r > 200 && c.g > 200 && c.b > 200; }), 0);
}

// At the governor's fort (the first hero-battle map) the gateway seats both
// heroes, and the own hero steps onto the shop spot before the mansion:
// the shop opens, and a click on its first item buys it.
TEST_F(HeroBattle, AtTheFortBothHeroesFightAndTheShopSells) {
  const std::string field = world.File("fort_field.png"), shop = world.File("fort_shop.png");
  // The field first: the heroes stand, a key arms the attack and a click
  // on a cell of the field runs it; then the shop, and a click on its
  // first item.
  ASSERT_EQ(Run("herofort", "5000 wait heroes\n5100 wait battle\n5200 wait heroshop\n5400 dump " + shop +
                                "\n5600 click 363 134\n5700 wait req 209\n5800 click 604 62\n6000 key 65\n"
                                "6200 click 448 316\n6390 wait still\n6400 dump " +
                                field + "\n6500 quit\n"),
            0);
  const std::string t = world.Transcript();
  ASSERT_NE(t.find("to the fort"), std::string::npos) << t;
  ASSERT_NE(t.find("hero battle at the fort"), std::string::npos) << t;
  // The click on the shop's first item (20001) asks to buy it.
  EXPECT_NE(t.find("REQ 209 03 21 4e"), std::string::npos) << t;
  // The bought potion comes back in the second slot.
  EXPECT_NE(t.find("MSG 252 1a"), std::string::npos) << t;

  // The shop's first row of items stands on the same ground as the second,
  // the list's dark well: between the first two cells of each row (the buy
  // list's cells are 36 wide, 40 apart, from 4 inside the list at (341, 112)
  // on the screen).
  zu::test::RgbPicture shopPicture;
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(shop), shopPicture));
  const auto first = shopPicture.At(341 + 4 + 36 + 2, 112 + 4 + 18),
             second = shopPicture.At(341 + 4 + 36 + 2, 112 + 4 + 40 + 18);
  EXPECT_LT(second.r + second.g + second.b, 100);
  EXPECT_TRUE(first.r == second.r && first.g == second.g && first.b == second.b)
      << int(first.r) << "," << int(first.g) << "," << int(first.b);
  // Between the list's ground (to 268 in the window) and its scroll bar
  // (from 319) lies the shop's pane, as left of the list: no strip of
  // another window's well shows beside the items (the window stands at
  // (277, 24)).
  const auto beside = shopPicture.At(277 + 290, 24 + 200), left = shopPicture.At(277 + 30, 24 + 200);
  EXPECT_TRUE(beside.r == left.r && beside.g == left.g && beside.b == left.b)
      << int(beside.r) << "," << int(beside.g) << "," << int(beside.b);

  zu::test::RgbPicture picture;
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(field), picture));
  // The panel's wooden board stands below the field.
  const auto board = picture.At(235, 590);
  EXPECT_TRUE(board.r > board.b && board.r >= 35 && board.r <= 70)
      << int(board.r) << "," << int(board.g) << "," << int(board.b);
  // Both heroes stand in their figures (their heroes' looks) over their
  // cells, not only their rings, bars and names: the own beggar above the
  // cell at (448, 316), the nun above hers at (688, 330). The grass is
  // green; a figure is not.
  const auto figurePixels = [&picture](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const auto c = picture.At(x, y);
        n += !(c.g > c.r + 10 && c.g > c.b + 10);
      }
    return n;
  };
  EXPECT_GT(figurePixels(436, 236, 462, 270), 200) << "the own hero has no figure";
  EXPECT_GT(figurePixels(676, 256, 698, 296), 200) << "the team mate's hero has no figure";
  // The battle's own panel ends short of the hero battle's map at the top
  // right (from x 718): its life figure (pink, "420/600") stands whole on
  // its plate, none of it under the map.
  const auto figure = [&picture](int x0, int x1) { return zu::test::CountNear(picture, x0, 2, x1, 22, 255, 200, 200); };
  EXPECT_GT(figure(600, 712), 30);
  EXPECT_EQ(figure(712, 800), 0);
}
