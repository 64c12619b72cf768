// The defeat seen by the player: a plain attack aimed beside the wild one
// misses, and the command plates come back for the next turn; two blows
// fell it, then the others strike the own fighter down, the countdown to
// the battle's end runs over the field, and the map comes back. A frame
// of each step is left beside the test's data.
#include <gtest/gtest.h>

#include <string>

#include "e2e/battle_fixture.h"

namespace {

// The wild one comes to the cell above the own fighter, whose feet the view
// centres at (448, 316): 48 right and 16 up. The cell to the own fighter's
// right stays empty.
constexpr char kWildOnesCell[] = "496 300";
constexpr char kBesideTheWildOne[] = "544 316";

} // namespace

class BattleDefeat : public zu::test::BattleFixture {
protected:
  BattleDefeat() : BattleFixture("battle_defeat_") {}
};

TEST_F(BattleDefeat, AMissLeavesTheFoeStandingAndTheFallShowsTheCountdown) {
  const std::string missed = world.File("defeat_1_missed.png"), again = world.File("defeat_2_bar_again.png"),
                    down = world.File("defeat_3_down.png"), back = world.File("defeat_4_back.png");
  const std::string attack = zu::test::kAttackButton.Text();
  std::string steps = "5000 wait battle\n5100 wait bar\n5200 move " + attack + "\n5400 click " + attack +
                      "\n5600 move " + kBesideTheWildOne + "\n5800 click " + kBesideTheWildOne +
                      "\n5900 wait msg 215\n6300 dump " + missed + "\n6500 wait bar\n6600 dump " + again;
  for (int blow = 0; blow < 2; ++blow)
    steps += "\n6700 wait bar\n6800 move " + attack + "\n7000 click " + attack + "\n7200 move " + kWildOnesCell +
             "\n7400 click " + kWildOnesCell + "\n7600 move 400 250";
  steps += "\n7700 wait countdown\n7800 dump " + down + "\n7900 wait map\n8300 dump " + back + "\n8400 quit\n";
  ASSERT_EQ(Run("battlekill2", steps), 0) << world.Transcript();
  const std::string t = world.Transcript();
  // Three blows went out; the one beside the wild one did not hurt it, so
  // it fell only to the third.
  std::size_t at = 0;
  int blows = 0;
  for (at = t.find("REQ 215 "); at != std::string::npos; at = t.find("REQ 215 ", at + 1))
    ++blows;
  EXPECT_EQ(blows, 3) << t;
  const std::size_t fell = t.find("MSG 216 00 65 e1 f5 05 00 00 00 00");
  ASSERT_NE(fell, std::string::npos) << t;
  // The own fighter falls, the countdown follows and the outcome is
  // reported once it has run out.
  const std::size_t countdown = t.find("MSG 244 ", fell);
  ASSERT_NE(countdown, std::string::npos) << t.substr(fell);
  const std::size_t report = t.find("REQ 229 ", countdown);
  ASSERT_NE(report, std::string::npos) << t.substr(countdown);
  // The server tells the defeat as a system notice before it takes the own
  // fighter out.
  const std::size_t told = t.find("MSG 20 03", report);
  ASSERT_NE(told, std::string::npos) << t.substr(report);
  EXPECT_LT(told, t.find("MSG 230 ", report));

  zu::test::RgbPicture shot;
  // After the miss the plates stand open again for the next turn.
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(again), shot));
  EXPECT_GT(zu::test::CountNear(shot, zu::kStockButtonLeft, zu::kStockButtonTop, 800, 414, 200, 160, 90), 200);
  // Struck down: the countdown stands in white on its plate at the field's
  // top, clear of the wolf and its name (red, from y 100) below it.
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(down), shot));
  EXPECT_GT(zu::test::CountNear(shot, 300, 4, 500, 20, 255, 255, 255), 30);
  EXPECT_LT(zu::test::CountNear(shot, 300, 78, 500, 98, 255, 255, 255), 30) << "the countdown over the wolf";
  // Back on the map, the chat's newest line is the defeat's notice on its
  // red band, below the notices that came before the battle.
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(back), shot));
  EXPECT_GT(zu::test::CountNear(shot, 20, 360, 250, 405, 255, 0, 0), 400) << "no word of the defeat in " << back;
}
