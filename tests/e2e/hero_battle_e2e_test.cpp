// A hero battle: devgate seats the player and a team mate with message 252
// and starts the battle of war kind 19 on the first hero-battle map; the
// hero panel stands in for the control bar with the own hero's values,
// bars, item and command buttons.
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
  ASSERT_EQ(Run("herobattle", "5000 wait hero\n5100 wait battle\n5200 wait req 209\n6000 key 66\n6200 key 65\n"
                              "6400 click 448 316\n6600 click 520 500\n6700 wait req 209\n8000 dump " +
                                  shot + "\n8500 quit\n"),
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
