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

#include "support/png_read.h"
#include "support/process.h"

namespace fs = std::filesystem;

namespace {

zu::test::RgbPicture Load(const fs::path &path) {
  zu::test::RgbPicture p;
  EXPECT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(path.string()), p)) << path;
  return p;
}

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
  const fs::path root = zu::test::FreshTestFolder("travel_leap");
  const fs::path client = root / "Client";
  ASSERT_EQ(zu::test::MakeSampleData(client.string()), 0);
  zu::test::Gateway gate = zu::test::StartGateway(root.string(), 60000);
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

  const zu::test::RgbPicture before = Load(root / "before.png");
  const zu::test::RgbPicture rise = Load(root / "rise.png");
  EXPECT_GT(ChangedAroundTheCentre(before, rise), 800);
  // The way's name stands over the rising character.
  EXPECT_GT(NewYellowAroundTheCentre(before, rise), 30);
  EXPECT_GT(ChangedAroundTheCentre(before, Load(root / "burst.png")), 800);

  // The server's move followed the report; on its new place the character
  // shows (its blue-green robe in the middle of the view, where the view
  // follows it) and a click walks it.
  const std::size_t moved = t.find("MSG 8 ", first);
  ASSERT_NE(moved, std::string::npos) << t.substr(first);
  EXPECT_NE(t.find("REQ 6 ", moved), std::string::npos) << t.substr(moved);
  EXPECT_GT(RobeAroundTheCentre(Load(root / "landed.png")), 200);
  EXPECT_GT(RobeAroundTheCentre(before), 200);
}
