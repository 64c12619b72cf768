// Self-made arts end to end: the "zichuang" accounts enter seasoned enough
// for a first art, and the gateway offers a creation once the scene stands.
// The player picks the category and the blade and fights the self-challenge;
// its request is checked byte for byte in the gateway's transcript and the
// settings window that follows is written beside the test's data.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/process.h"

namespace fs = std::filesystem;

namespace {

// Picks row `row` of the creation window's list (mode 1 and 2 window).
std::string PickRow(int at, int row) {
  const std::string y = std::to_string(262 + 20 * row);
  return std::to_string(at) + " move 501 226\n" + std::to_string(at + 100) + " click 501 226\n" +
         std::to_string(at + 300) + " move 344 " + y + "\n" + std::to_string(at + 400) + " click 344 " + y + "\n" +
         std::to_string(at + 600) + " move 371 275\n" + std::to_string(at + 700) + " click 371 275\n";
}

} // namespace

TEST(SelfMadeArt, TheSelfChallengeLeadsToTheSettingsOfAGeneralArt) {
  const zu::test::SampleWorld w = zu::test::MakeSampleWorld("self_made_art");
  ASSERT_NE(w.gate.port, 0) << "the gateway did not start";
  const auto shot = [&](const std::string &name) { return w.File(name + ".png"); };
  const std::string script = std::string(zu::test::kIntoTheWorld) + "5000 wait wugon\n" + PickRow(5100, 0) +
                             "6000 wait wugon\n" + PickRow(6100, 1) +
                             "7000 wait yesno\n7100 move 354 298\n7200 click 354 298\n"
                             "7300 wait wugon\n"
                             "7400 move 511 247\n7500 click 511 247\n7700 move 355 285\n7800 click 355 285\n"
                             "8100 dump " +
                             shot("0_settings") + "\n8500 quit\n";
  EXPECT_EQ(zu::test::PlayInWorld(w, "zichuang", script), 0);
  const std::string t = w.Transcript();
  // The self-challenge: 150/13 with the blade (0), then the bout of war
  // kind 9 against nobody, won at once.
  const size_t challenge = t.find("REQ 150 0d 00");
  ASSERT_NE(challenge, std::string::npos) << t;
  EXPECT_NE(t.find("REQ 48 00 00 00 00 01 01 00 09 01 03 fa 2a 00 00", challenge), std::string::npos) << t;
  EXPECT_EQ(t.find("REQ 150 0a"), std::string::npos) << "nothing was cancelled";
  EXPECT_TRUE(fs::exists(shot("0_settings")));
}
