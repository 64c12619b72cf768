// The day's fight against the wolf, without the walk to the field: the
// gateway starts it right after the login. The wolf takes two plain
// attacks; the first shows its damage figure, the second fells it and
// brings a bounty, the rest of the pack runs off, the command plates
// close on the empty field and the countdown to the battle's end runs until
// the victory takes the character back to the map. A frame of each step is
// left beside the test's data.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "e2e/battle_fixture.h"

namespace {

// The wolf comes to the cell above the own fighter, whose feet the view
// centres at (448, 316): 48 right and 16 up.
constexpr char kWolf[] = "496 300";

using zu::test::CountNear;

class DayFight : public zu::test::BattleFixture {
protected:
  DayFight() : BattleFixture("day_fight_") {}
};

} // namespace

TEST_F(DayFight, TheWolfShowsItsWoundsThePackRunsAndTheVictoryIsNamed) {
  const std::string aim = world.File("fight_1_aim.png"), strike = world.File("fight_2_strike.png"),
                    bar = world.File("fight_3_bar_again.png"), won = world.File("fight_4_won.png"),
                    back = world.File("fight_5_back.png"), line = world.File("fight_6_bounty.png"),
                    kill = world.File("fight_7_kill.png");
  const std::string attack = zu::test::kAttackButton.Text();
  const std::string steps = "5000 wait battle\n5100 wait bar\n5200 move " + attack + "\n5400 click " + attack +
                            "\n5600 move " + kWolf + "\n5700 wait not bar\n5800 dump " + aim + "\n5900 click " + kWolf +
                            "\n6000 wait figure\n6050 dump " + strike + "\n6100 wait bar\n6150 dump " + bar +
                            "\n6200 move " + attack + "\n6400 click " + attack + "\n6600 move " + kWolf +
                            "\n6800 click " + kWolf + "\n6810 wait figure\n6820 dump " + kill +
                            "\n6850 wait line 得到金钱30两\n6870 dump " + line + "\n6900 wait countdown\n7000 dump " +
                            won + "\n7100 wait map\n7500 dump " + back + "\n7600 quit\n";
  ASSERT_EQ(Run("dayfight1", steps), 0) << world.Transcript();
  const std::string t = world.Transcript();
  // Both blows are played back; the first leaves the wolf at 140, the
  // bounty comes before the fatal report; the pack is taken back, runs off
  // and leaves; the countdown follows and the victory is reported.
  const std::size_t first = t.find("MSG 215 " + zu::test::TranscriptBytes(zu::test::LoginRoleId(t)) + " 02 02");
  ASSERT_NE(first, std::string::npos) << t;
  const std::size_t wounded = t.find("MSG 216 00 06 68 f7 05 8c 00 00 00", first);
  ASSERT_NE(wounded, std::string::npos) << t.substr(first);
  const std::size_t bounty = t.find("MSG 123 3c", wounded);
  ASSERT_NE(bounty, std::string::npos) << t.substr(wounded);
  const std::size_t fallen = t.find("MSG 216 00 06 68 f7 05 00 00 00 00", bounty);
  ASSERT_NE(fallen, std::string::npos) << t.substr(bounty);
  const std::size_t taken = t.find("MSG 235 00", fallen);
  ASSERT_NE(taken, std::string::npos) << t.substr(fallen);
  const std::size_t run = t.find("MSG 212 ", taken), gone = t.find("MSG 230 ", taken);
  ASSERT_NE(run, std::string::npos);
  ASSERT_NE(gone, std::string::npos);
  EXPECT_LT(run, gone);
  const std::size_t countdown = t.find("MSG 244 00", gone);
  ASSERT_NE(countdown, std::string::npos) << t.substr(gone);
  const std::size_t outcome = t.find("REQ 229 ", countdown);
  EXPECT_NE(outcome, std::string::npos) << t.substr(countdown);
  // The gateway tells the victory in a system line once the outcome is
  // reported.
  EXPECT_NE(t.find("MSG 20 03", outcome), std::string::npos) << t.substr(countdown);

  zu::test::RgbPicture shot;
  // The wild ones stand where the gateway put them, the wild dog (its tan
  // coat) in the open above the bandit chief, who came up in front of it
  // and hid it while the client ran the wild side: it shows whole while
  // the player aims and when the plates come back. Their row follows the
  // client's run of the wild side, so each is looked for over two rows.
  for (const std::string &frame : {aim, bar}) {
    ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(frame), shot));
    EXPECT_GT(CountNear(shot, 370, 124, 430, 211, 173, 130, 82), 150) << "the wild dog is hidden in " << frame;
    // The bandit stands in view with his life bar (red) under the field's
    // top edge, not above it.
    EXPECT_GT(CountNear(shot, 280, 30, 330, 92, 220, 40, 40), 40) << "the bandit's bar is off the screen in " << frame;
    // The bandit chief stands apart, left of the own fighter: beside the
    // bandit's name (which ends at x 322) and above the dog's name lies
    // open grass.
    int32_t notGrass = 0;
    for (int32_t y = 124; y < 164; ++y)
      for (int32_t x = 330; x < 372; ++x) {
        const auto c = shot.At(x, y);
        notGrass += !(c.g > c.r + 10 && c.g > c.b + 10);
      }
    EXPECT_LT(notGrass, 20) << frame;
  }
  // The first blow's figure rises in red beside the wolf, and so does the
  // killing blow's, while the fallen wolf sinks into the ground.
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(strike), shot));
  EXPECT_GT(CountNear(shot, 440, 120, 620, 230, 255, 90, 90), 10);
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(kill), shot));
  EXPECT_GT(CountNear(shot, 440, 120, 620, 230, 255, 90, 90), 10);
  // The plates stand open for the second blow, and are closed once nobody
  // is left to fight, when the countdown stands in white over the field.
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(bar), shot));
  EXPECT_GT(CountNear(shot, zu::kStockButtonLeft, zu::kStockButtonTop, 800, 414, 200, 160, 90), 200);
  // The bounty scrolls through the chat window's system line while the
  // battle winds down.
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(line), shot));
  EXPECT_GT(CountNear(shot, 20, 70, 200, 90, 255, 255, 255), 30);
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(won), shot));
  EXPECT_LT(CountNear(shot, zu::kStockButtonLeft, zu::kStockButtonTop, 800, 414, 200, 160, 90), 20);
  EXPECT_GT(CountNear(shot, 300, 4, 500, 20, 255, 255, 255), 30);
}
