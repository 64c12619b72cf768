// A headquarters battle: devgate lays out a stone arrow tower and an arrow
// pit, then starts a battle of war kind 12 on its first headquarters map, whose structures the client takes
// from the building layer and draws on the field.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "e2e/battle_fixture.h"

namespace {

struct SiegeBattle : zu::test::BattleFixture {
  SiegeBattle() : BattleFixture("siege_battle_") {}
};

// The centre of a cell on the screen when the view is centred on the own
// fighter's cell (row0, col0), whose feet stand at (448, 316).
void CellCentre(int row, int col, int row0, int col0, int &x, int &y) {
  x = 448 + 48 * ((col - row) - (col0 - row0));
  y = 316 + 16 * ((col + row) - (col0 + row0));
}

} // namespace

TEST_F(SiegeBattle, TheStructuresOfTheLayoutStandOnTheField) {
  const std::string shot = world.File("siege.png");
  // The frame is taken once the layout's structures have come (240).
  ASSERT_EQ(Run("siegehq", "5000 wait battle\n5050 wait msg 240\n5400 dump " + shot + "\n5500 quit\n"), 0);
  const std::string t = world.Transcript();
  const std::size_t layout = t.find("MSG 180 08");
  ASSERT_NE(layout, std::string::npos) << t;
  EXPECT_NE(t.find("MSG 240 02", layout), std::string::npos) << t;
  const std::vector<int> b = zu::test::RequestBytes(t, 227);
  ASSERT_EQ(b.size(), 8u) << t;
  const int row0 = b[4], col0 = b[5];
  zu::test::RgbPicture picture;
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(shot), picture));
  ASSERT_EQ(picture.width, 800);
  // The own cell is drawn by lot, so a structure may lie partly under the
  // chat lines, and the bandit chief may walk in front of the tower: each is
  // checked by the share of its pixels that show it.
  const auto share = [&picture](int x0, int y0, int halfW, int halfH, auto shows) {
    int seen = 0, all = 0;
    for (int y = y0 - halfH; y <= y0 + halfH; y += 2)
      for (int x = x0 - halfW; x <= x0 + halfW; x += 2)
        if (x >= 0 && x < 800 && y >= 0 && y < 600) {
          ++all;
          seen += shows(picture.At(x, y)) ? 1 : 0;
        }
    return all == 0 ? 0.0 : double(seen) / all;
  };
  // The tower (row 39, column 38) rises in grey stone over its cell.
  int x = 0, y = 0;
  CellCentre(39, 38, row0, col0, x, y);
  EXPECT_GT(share(x, y - 45, 20, 30, [](const auto &c) { return c.r > 120 && std::abs(c.r - c.g) <= 12; }), 0.15)
      << x << "," << y;
  // The pit (row 43, column 37) lies red on the ground.
  CellCentre(43, 37, row0, col0, x, y);
  EXPECT_GT(share(x, y, 24, 6, [](const auto &c) { return c.r > 2 * c.g; }), 0.3) << x << "," << y;
}
