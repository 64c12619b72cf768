// A headquarters battle: devgate lays out a stone arrow tower and an arrow
// pit, then starts a battle of war kind 12 on its first headquarters map, whose structures the client takes
// from the building layer and draws on the field.
#include <gtest/gtest.h>

#include <sstream>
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
  ASSERT_EQ(Run("siegehq", "5000 wait battle\n10000 dump " + shot + "\n10500 quit\n"), 0);
  const std::string t = world.Transcript();
  const std::size_t layout = t.find("MSG 180 08");
  ASSERT_NE(layout, std::string::npos) << t;
  EXPECT_NE(t.find("MSG 240 02", layout), std::string::npos) << t;
  const std::size_t at = t.find("REQ 227 ");
  ASSERT_NE(at, std::string::npos) << t;
  std::istringstream bytes(t.substr(at + 8, 3 * 8));
  std::vector<int> b;
  for (std::string hex; bytes >> hex;)
    b.push_back(std::stoi(hex, nullptr, 16));
  ASSERT_EQ(b.size(), 8u);
  const int row0 = b[4], col0 = b[5];
  zu::test::RgbPicture picture;
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(shot), picture));
  ASSERT_EQ(picture.width, 800);
  // The tower (row 39, column 38) rises in grey stone over its cell.
  int x = 0, y = 0;
  CellCentre(39, 38, row0, col0, x, y);
  const auto stone = picture.At(x, y - 30);
  EXPECT_GT(stone.r, 120) << x << "," << y;
  EXPECT_NEAR(stone.r, stone.g, 12) << int(stone.r) << "," << int(stone.g) << "," << int(stone.b);
  // The pit (row 43, column 37) lies red on the ground.
  CellCentre(43, 37, row0, col0, x, y);
  const auto pit = picture.At(x, y);
  EXPECT_GT(pit.r, 2 * pit.g) << int(pit.r) << "," << int(pit.g) << "," << int(pit.b);
}
