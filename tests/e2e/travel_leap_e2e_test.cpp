// The travel leap in the sample town: a "leaper" account is sent into a leap
// by the gateway; the own character rises in a glow under its way's name,
// lands in a burst and reports the landing once; the server's move then sets
// it down elsewhere on the square, where it shows and walks at once. Frames
// are written beside the test's data (build/test-tmp/travel_leap/*.png) for
// a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/dumped_frame.h"
#include "support/png_read.h"
#include "support/process.h"

namespace fs = std::filesystem;

namespace {

// Pixels of the middle of the view that changed clearly between two frames.
int32_t ChangedAroundTheCentre(const zu::test::RgbPicture &a, const zu::test::RgbPicture &b) {
  int32_t n = 0;
  for (int32_t y = 150; y < 450; ++y)
    for (int32_t x = 250; x < 550; ++x) {
      const auto p = a.At(x, y), q = b.At(x, y);
      n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60;
    }
  return n;
}

// Pixels of the name's yellow (0xFFE0, dimmed as the rise draws it) in the
// middle of the view that were not yellow before (the names of those who
// stand around are yellow too, and the way's name lands on the own plate's
// title line).
int32_t NewYellowAroundTheCentre(const zu::test::RgbPicture &before, const zu::test::RgbPicture &a) {
  const auto yellow = [](zu::test::RgbPicture::Rgb p) {
    return p.r > 170 && p.g > 170 && p.b < 40 && std::abs(p.r - p.g) < 20;
  };
  int32_t n = 0;
  for (int32_t y = 100; y < 450; ++y)
    for (int32_t x = 250; x < 550; ++x)
      n += yellow(a.At(x, y)) && !yellow(before.At(x, y));
  return n;
}

// Pixels of the own character's blue-green robe (41, 97, 99) in the middle
// of the view.
int32_t RobeAroundTheCentre(const zu::test::RgbPicture &a) {
  int32_t n = 0;
  for (int32_t y = 200; y < 330; ++y)
    for (int32_t x = 350; x < 450; ++x) {
      const auto p = a.At(x, y);
      n += std::abs(p.r - 41) <= 6 && std::abs(p.g - 97) <= 6 && std::abs(p.b - 99) <= 6;
    }
  return n;
}

} // namespace

TEST(TravelLeap, TheOwnCharacterRisesLandsInABurstAndReportsOnce) {
  auto [root, client, gate, steppedClock] = zu::test::MakeSampleWorld("travel_leap");
  ASSERT_NE(gate.port, 0);
  const auto dump = [&](int at, const char *file) {
    return std::to_string(at) + " dump " + (root / file).string() + "\n";
  };
  // The leap (185) comes a moment after the world entry; its rise and its
  // burst are phases of the leap's own clock, taken at their times into it
  // (on the test's clock these are exact, whatever the machine). The
  // landing was reported (153) by the burst; the run goes on for three
  // seconds in which a second report would show: the span is what is
  // checked.
  // The server's move answers the report: the character stands on its new
  // place at once, long before the leap's own ten seconds are up, a click
  // on the ground walks it and Ctrl+3 opens the bag: the leap holds no
  // input any more.
  const std::string script = std::string(zu::test::kIntoTheWorld) + dump(5200, "before.png") + "5210 wait msg 185\n" +
                             dump(6810, "rise.png") + dump(8410, "burst.png") + "8420 wait msg 8\n" +
                             dump(8900, "landed.png") + "9000 move 480 340\n9200 click 480 340\n9300 wait req 6\n" +
                             dump(9600, "walking.png") +
                             "9700 hold 17\n9800 key 51\n9900 release 17\n10000 wait window Tzu_ItemForm\n12400 quit\n";
  ASSERT_EQ(zu::test::PlayClient(client.string(), gate.port, "leaper1", script, (root / "input").string(), 90000,
                                 zu::test::SteppedClockEnv(gate.clockPort)),
            0);
  const std::string t = zu::test::ReadFileText(gate.transcript);
  ASSERT_NE(t.find("travel leap: rising"), std::string::npos) << t;
  // The landing is reported once, with the closing request of way B.
  const std::size_t first = t.find("REQ 153 21");
  ASSERT_NE(first, std::string::npos) << t;
  EXPECT_EQ(t.find("REQ 153 21", first + 1), std::string::npos) << t;

  const zu::test::RgbPicture before = zu::test::LoadDumpedFrame(root / "before.png");
  const zu::test::RgbPicture rise = zu::test::LoadDumpedFrame(root / "rise.png");
  EXPECT_GT(ChangedAroundTheCentre(before, rise), 800);
  // The way's name stands over the rising character.
  EXPECT_GT(NewYellowAroundTheCentre(before, rise), 30);
  EXPECT_GT(ChangedAroundTheCentre(before, zu::test::LoadDumpedFrame(root / "burst.png")), 800);

  // The server's move followed the report; on its new place the character
  // shows (its blue-green robe in the middle of the view, where the view
  // follows it) and a click walks it.
  const std::size_t moved = t.find("MSG 8 ", first);
  ASSERT_NE(moved, std::string::npos) << t.substr(first);
  EXPECT_NE(t.find("REQ 6 ", moved), std::string::npos) << t.substr(moved);
  EXPECT_GT(RobeAroundTheCentre(zu::test::LoadDumpedFrame(root / "landed.png")), 200);
  EXPECT_GT(RobeAroundTheCentre(before), 200);
}

// The travel scroll's prompt as a player meets it: a "chooser" carries
// 归元诀 in the third tab of its bag; a right click asks 请选择欲到达之地点;
// a place the travel table does not know (蓬莱岛) is refused with
// 您无法传送到此处 and sends nothing; the ferry village typed in Chinese
// (落霞渡) leaps there under the travel device's name, and the server's
// move after the landing report sets the character down in the village,
// where a click walks it.
TEST(TravelLeap, APlaceTypedIntoTheScrollsPromptIsLeaptTo) {
  const zu::test::SampleWorld world = zu::test::MakeSampleWorld("travel_place");
  ASSERT_NE(world.gate.port, 0);
  const fs::path &root = world.root;
  const auto dump = [&](int at, const char *file) { return std::to_string(at) + " dump " + world.File(file) + "\n"; };
  // The bag (Ctrl+3) opens at (150, 30), its third tab at (350, 178); the
  // scroll lies in the tab's fourth cell (369, 211), after the wood, the
  // charm and 乾坤诀. The promotion's choice window that comes with the
  // items is closed first (its close button at (478, 28)). The bag closes
  // when the prompt opens, and is opened again for the second place.
  const std::string open = "5500 hold 17\n5600 key 51\n5700 release 17\n5800 wait window Tzu_ItemForm\n"
                           "5900 move 350 178\n6000 click 350 178\n6200 move 369 211\n6400 rclick 369 211\n"
                           "6600 move 600 560\n6700 wait window TRav_TextInputForm\n";
  const std::string openAgain = "8600 hold 17\n8700 key 51\n8800 release 17\n8900 wait window Tzu_ItemForm\n"
                                "9000 move 350 178\n9100 click 350 178\n9300 move 369 211\n9500 rclick 369 211\n"
                                "9700 move 600 560\n9800 wait window TRav_TextInputForm\n";
  const std::string script =
      std::string(zu::test::kIntoTheWorld) +
      "5000 wait map\n5100 wait msg 184\n5200 wait msg 20\n5300 move 478 28\n5400 click 478 28\n" + open +
      "6800 wait still\n" + dump(6900, "prompt.png") + "7000 text 蓬莱岛\n7100 key 13\n" +
      "7200 wait line 您无法传送到此处\n" + dump(8400, "refused.png") + openAgain +
      "10000 text 落霞渡\n10100 wait still\n" + dump(10200, "typed.png") + "10300 key 13\n" + "10400 wait msg 185\n" +
      dump(11900, "rise.png") + dump(12900, "burst.png") + "13000 wait msg 8\n13100 wait map\n" +
      dump(13600, "landed.png") + "13700 move 480 340\n13800 click 480 340\n13900 wait req 6\n14500 quit\n";
  ASSERT_EQ(zu::test::PlayInWorld(world, "chooser1", script), 0);
  const std::string t = world.Transcript();
  // The refused place sent nothing: the one travel request is the village's,
  // with the scroll's value, and its landing names place 22.
  const std::size_t travel = t.find("REQ 153 22 01");
  ASSERT_NE(travel, std::string::npos) << t;
  EXPECT_EQ(t.find("REQ 153 22", travel + 1), std::string::npos) << t;
  const std::size_t landing = t.find("REQ 153 1e 16", travel);
  ASSERT_NE(landing, std::string::npos) << t.substr(travel);
  EXPECT_EQ(t.find("REQ 153 1e", landing + 1), std::string::npos) << t.substr(landing);
  // Set down on the square with the usual facing (4).
  const std::size_t moved = t.find("MSG 8 3d 23 58 02 f8 01 04\n", landing);
  ASSERT_NE(moved, std::string::npos) << t.substr(landing);
  EXPECT_NE(t.find("REQ 6 ", moved), std::string::npos) << t.substr(moved);

  const zu::test::RgbPicture typed = zu::test::LoadDumpedFrame(root / "typed.png");
  const zu::test::RgbPicture rise = zu::test::LoadDumpedFrame(root / "rise.png");
  EXPECT_GT(ChangedAroundTheCentre(typed, rise), 800);
  EXPECT_GT(NewYellowAroundTheCentre(typed, rise), 30) << "the travel device's name over the rising character";
  EXPECT_GT(ChangedAroundTheCentre(rise, zu::test::LoadDumpedFrame(root / "burst.png")), 800);
  EXPECT_GT(RobeAroundTheCentre(zu::test::LoadDumpedFrame(root / "landed.png")), 200);
  for (const char *frame : {"prompt.png", "refused.png"})
    EXPECT_EQ(zu::test::LoadDumpedFrame(root / frame).width, 800) << frame;
}
