// A day in the sample world, as far as the client's features reach: the
// whole client, headless, against the local gateway, played by a script.
// The player logs in, looks at the town and its people, walks to the
// village elder (whose talk the server confirms), says a line on the
// nearby channel, opens the bag, puts on the iron sword and uses an item.
// Each step dumps a frame beside the test's data
// (build/test-tmp/day_in_the_world/day_N_*.png) for a look; the test checks
// the requests that reached the gateway and that the people are drawn as
// figures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/png_read.h"
#include "support/process.h"

namespace fs = std::filesystem;

namespace {

// The pixels of a rectangle of a dumped frame that are near a colour.
int CountNear(const zu::test::RgbPicture &p, int left, int top, int right, int bottom, int r, int g, int b) {
  int n = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      const auto c = p.At(x, y);
      if (std::abs(c.r - r) + std::abs(c.g - g) + std::abs(c.b - b) < 60)
        ++n;
    }
  return n;
}

bool HasLineStartingWith(const std::string &transcript, const std::string &start) {
  std::istringstream lines(transcript);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(start, 0) == 0)
      return true;
  return false;
}

} // namespace

TEST(DayInTheWorld, LogInWalkToTheElderChatAndUseTheBag) {
  const fs::path root = zu::test::FreshTestFolder("day_in_the_world");
  const fs::path client = root / "Client";
  ASSERT_EQ(zu::test::MakeSampleData(client.string()), 0);
  zu::test::Gateway gate = zu::test::StartGateway(root.string(), 60000);
  ASSERT_NE(gate.port, 0);
  const auto shot = [&](const std::string &name) { return (root / ("day_" + name + ".png")).string(); };
  // The view stands at the map's corner, so screen pixels are map pixels:
  // the own character arrives at (400, 300); the village elder's trigger is
  // centred on (288, 432), the innkeeper's on (480, 384). The bag window
  // lies at (150, 30): bag cell 0 at (249, 211), the weapon slot at
  // (495, 236), the third tab at (350, 178).
  const std::string script = std::string(zu::test::kIntoTheWorld) + "10000 dump " + shot("1_town") +
                             "\n"
                             // Walk into the elder's place, at his feet (a click on
                             // the elder himself would select him instead); his talk
                             // asks the server first.
                             "11000 move 288 452\n11100 click 288 452\n11500 dump " +
                             shot("2_walk") + "\n14000 dump " + shot("3_elder") +
                             "\n"
                             // His talk stands in the dialogue window: its arrow
                             // closes it.
                             "14040 move 608 300\n14060 click 608 300\n"
                             // Away from the elder again; on the way a line on the
                             // nearby channel, typed into the chat's input.
                             "14100 click 400 150\n14300 click 400 588\n14500 text hello\n14900 key 13\n15800 dump " +
                             shot("4_chat") +
                             "\n"
                             // The bag: Ctrl+3, the iron sword onto the weapon slot,
                             // then an item of the third bag is used.
                             "16500 hold 17\n16600 key 51\n16700 release 17\n17000 move 249 211\n"
                             "17300 down 249 211\n17500 move 400 220\n17700 move 495 236\n18100 up 495 236\n"
                             "18600 dump " +
                             shot("5_bag") +
                             "\n19000 move 350 178\n19200 click 350 178\n19600 move 249 211\n"
                             "19800 rclick 249 211\n20400 move 600 400\n20800 dump " +
                             shot("6_use") + "\n21300 quit\n";
  const int rc = zu::test::PlayClient(client.string(), gate.port, "hero", script, (root / "input").string(), 120000);
  EXPECT_EQ(rc, 0);
  const std::string t = zu::test::ReadFileText(gate.transcript);

  // Logged in and in the world.
  EXPECT_TRUE(HasLineStartingWith(t, "REQ 25 ")) << t;
  EXPECT_TRUE(HasLineStartingWith(t, "MSG 30 ")) << t;
  // The walk leaves the arrival point.
  EXPECT_TRUE(HasLineStartingWith(t, "REQ 6 90 01 2c 01")) << t; // from (400, 300)
  // Standing in the elder's place asks the server about his talk, which
  // the gateway confirms.
  EXPECT_TRUE(HasLineStartingWith(t, "REQ 107 ")) << t;
  EXPECT_NE(t.find("event 1 confirmed"), std::string::npos) << t;
  // The line on the nearby channel ends with the typed text.
  std::istringstream lines(t);
  bool said = false;
  for (std::string line; std::getline(lines, line);)
    said = said || (line.rfind("REQ 4 ", 0) == 0 && line.find(" 68 65 6c 6c 6f") != std::string::npos);
  EXPECT_TRUE(said) << t;
  // The bag: the worn sword comes off, the iron sword goes on, an item of
  // the third bag is used.
  const std::size_t off = t.find("REQ 22 06"), on = t.find("REQ 21 06 11 27");
  EXPECT_NE(off, std::string::npos) << t;
  EXPECT_NE(on, std::string::npos) << t;
  EXPECT_LT(off, on);
  EXPECT_NE(t.find("REQ 11 31 75"), std::string::npos) << t;

  for (const char *name : {"1_town", "2_walk", "3_elder", "4_chat", "5_bag", "6_use"})
    EXPECT_TRUE(fs::exists(shot(name)) && fs::file_size(shot(name)) > 0) << name;
  // The people are figures in their clothes: the own character's blue-green
  // robe where it stands, the apothecary's undyed cloth at (300, 420).
  zu::test::RgbPicture town;
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(shot("1_town")), town));
  EXPECT_GT(CountNear(town, 380, 240, 420, 300, 58, 128, 140), 40);
  EXPECT_GT(CountNear(town, 280, 360, 320, 420, 178, 166, 140), 40);
}
