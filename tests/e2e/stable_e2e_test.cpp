// The own horse and the stable, played as a player plays it: the rider
// mounts, rides through the town's red gate to the ferry village, where the
// horse goes to the stable ("马匹寄放至马厩") and is gone from the map; the
// village's groom (马夫) shows the stable, whose window takes the horse out
// for its fee; 取消 closes the window; with the horse let go the stable is
// empty ("没有马匹可领"). Frames beside the test's data
// (build/test-tmp/stable/*.png) for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/png_read.h"
#include "support/process.h"

namespace {

// The groom's name over his place east of the village's house, and the
// rows of his question: take a horse back, put the following one in.
constexpr char kGroom[] = " 495 103\n";
constexpr char kTakeBack[] = " 345 335\n";
constexpr char kPutIn[] = " 345 353\n";

} // namespace

TEST(Stable, TheGateStablesTheHorseAndTheGroomGivesItBackForItsFee) {
  auto [root, client, gate, steppedClock] = zu::test::MakeSampleWorld("stable");
  ASSERT_NE(gate.port, 0);
  const auto dump = [&root](const char *name) { return (root / name).string(); };
  // Mounted, then through the red gate.
  std::string script = std::string(zu::test::kIntoTheWorld) + zu::test::kMountTheOwnHorse;
  script += "6600 mapclick 700 215\n6700 wait req 6\n=7000 wait msg 8\n=7100 wait map\n"
            "=7200 wait line 马匹寄放至马厩\n7250 dump " +
            dump("village.png") + "\n";
  // The groom: take the horse back; the stable window; its OK pays.
  const auto ask = [&script](int at, const char *row) {
    script += std::to_string(at) + " move" + kGroom + std::to_string(at + 100) + " click" + kGroom + "=" +
              std::to_string(at + 200) + " wait question\n" + std::to_string(at + 300) + " move" + row +
              std::to_string(at + 400) + " click" + row;
  };
  ask(7400, kTakeBack);
  script += "=7900 wait window Tzu_HorseForm\n8300 dump " + dump("stable.png") +
            "\n8400 move 313 415\n8500 click 313 415\n=8600 wait gone Tzu_HorseForm\n=8700 wait horse\n";
  // Put in by the groom, shown again, and closed by 取消.
  ask(9000, kPutIn);
  script += "=9500 wait msg 172\n";
  ask(9700, kTakeBack);
  script += "=10200 wait window Tzu_HorseForm\n10500 move 520 422\n10600 click 520 422\n"
            "=10700 wait gone Tzu_HorseForm\n10800 dump " +
            dump("cancelled.png") + "\n";
  // Taken out again; then let go (its menu, 丢弃马匹, OK, 确定), and the
  // stable is empty.
  ask(11000, kTakeBack);
  script += "=11500 wait window Tzu_HorseForm\n11800 move 313 415\n11900 click 313 415\n"
            "=12000 wait gone Tzu_HorseForm\n=12100 wait horse\n12400 mapclick 500 504\n12500 wait req 6\n"
            "12600 wait arrived\n12700 wait horse\n13400 move 425 262\n13500 rclick 425 262\n"
            "=13600 wait window Tzu_HorseNameForm\n13700 move 350 253\n13800 click 350 253\n"
            "13900 move 364 355\n14000 click 364 355\n=14600 wait yesno\n14700 move 362 306\n14800 click 362 306\n"
            "=14900 wait msg 172\n15600 move 597 103\n15700 click 597 103\n=15800 wait question\n"
            "15900 move" +
            std::string(kTakeBack) + "16000 click" + kTakeBack + "=16100 wait line 没有马匹可领\n16200 dump " +
            dump("empty.png") + "\n16300 quit\n";
  const int rc = zu::test::PlayClient(client.string(), gate.port, "rider1", script, (root / "input.txt").string(),
                                      120000, zu::test::SteppedClockEnv(gate.clockPort));
  EXPECT_EQ(rc, 0);
  const std::string transcript = zu::test::ReadFileText(gate.transcript);
  const std::size_t in = transcript.find("stable: horse in slot 1");
  ASSERT_NE(in, std::string::npos) << transcript;
  EXPECT_NE(transcript.find("scene change to 9021", in), std::string::npos) << transcript;
  const std::size_t out = transcript.find("stable: slot 1 taken out, money 11345", in);
  ASSERT_NE(out, std::string::npos) << transcript;
  const std::size_t again = transcript.find("stable: horse in slot 2", out);
  ASSERT_NE(again, std::string::npos) << transcript;
  const std::size_t second = transcript.find("stable: slot 2 taken out, money 10345", again);
  ASSERT_NE(second, std::string::npos) << transcript;
  EXPECT_NE(transcript.find("stable: list of 0", second), std::string::npos) << transcript;

  // The stable window at (120, 50): its title band, between the title's
  // characters (领 取 马 匹, 100 pixels apart from x 256), is the panel's
  // dark face, not the map behind the window.
  zu::test::RgbPicture shot;
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(dump("stable.png")), shot));
  for (const int left : {384, 484})
    EXPECT_EQ(zu::test::CountNear(shot, left, 88, left + 68, 116, 44, 36, 28), 68 * 28) << "the title band at " << left;
  // The horse is gone from the rider in the village: its yellow name no
  // longer stands over his plate.
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(dump("village.png")), shot));
  EXPECT_EQ(zu::test::CountNear(shot, 360, 95, 440, 125, 255, 255, 0), 0) << "the horse is still on the map";
}
