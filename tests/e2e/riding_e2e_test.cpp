// The own horse end to end: the horse record arrives, the horse trots after
// its walking rider, a right click on it opens its menu, a click calls it
// and, once it has reached the rider, asks the server (once) to seat him;
// the server's answer puts him on the horse. The seated horse's label
// stands over its rider's name plate, not on it. Frames are written beside
// the test's data (build/test-tmp/riding/*.png) for a look. (The stable
// window is played in stable_e2e_test.cpp.)
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/png_read.h"
#include "support/process.h"

namespace fs = std::filesystem;

namespace {

std::size_t Count(const std::string &text, const std::string &what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++n;
  return n;
}

} // namespace

TEST(Riding, TheHorseFollowsComesWhenCalledAndTheServerSeatsTheRider) {
  auto [root, client, gate, steppedClock] = zu::test::MakeSampleWorld("riding");
  ASSERT_NE(gate.port, 0);
  // The own character stands at (400, 300) with the horse under him; he
  // walks right to (480, 300), the view follows him, and the horse trots to
  // its place behind him, which is then at (350, 262) on the screen.
  std::string script = std::string(zu::test::kIntoTheWorld);
  script += "5000 wait map\n5100 wait msg 172\n5200 move 480 300\n5300 click 480 300\n";
  // The horse trots after him and is taken once both stand.
  script += "5400 wait arrived\n5410 wait horse\n5450 dump " + (root / "following.png").string() + "\n";
  script += "5500 move 350 262\n5700 rclick 350 262\n";
  script += "5800 wait window Tzu_HorseNameForm\n5840 dump " + (root / "menu.png").string() + "\n";
  script += "5900 move 449 355\n6100 click 449 355\n"; // the menu's cancel
  script += "6200 wait gone Tzu_HorseNameForm\n6300 move 350 262\n6500 click 350 262\n";
  // The server seats the rider (172).
  script += "6600 wait req 159\n6700 wait msg 172\n6740 dump " + (root / "riding.png").string() + "\n6900 quit\n";
  const int rc = zu::test::PlayClient(client.string(), gate.port, "rider1", script, (root / "input.txt").string(),
                                      90000, zu::test::SteppedClockEnv(gate.clockPort));
  EXPECT_EQ(rc, 0);
  const std::string transcript = zu::test::ReadFileText(gate.transcript);
  EXPECT_EQ(Count(transcript, "REQ 159 02 01"), 1u) << transcript;
  EXPECT_NE(transcript.find("horse mounted"), std::string::npos) << transcript;
  // Seated, the rider shows on the horse: his blue-green robe over its
  // black coat (a body without riding poses left the horse alone).
  zu::test::RgbPicture shot;
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText((root / "riding.png").string()), shot));
  EXPECT_GT(zu::test::CountNear(shot, 380, 220, 440, 300, 58, 128, 140), 10);
  EXPECT_GT(zu::test::CountNear(shot, 380, 240, 440, 300, 52, 48, 50), 40);
  // The horse's yellow name keeps off the rider's title line (工匠见习生,
  // orange, 118 pixels over his feet): its label stands above his plate.
  EXPECT_EQ(zu::test::CountNear(shot, 360, 186, 440, 202, 255, 255, 0), 0) << "the horse's name on the title";
  EXPECT_GT(zu::test::CountNear(shot, 376, 109, 412, 125, 255, 255, 0), 20) << "the horse's name over the plate";
}
