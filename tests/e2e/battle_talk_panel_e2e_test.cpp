// The battlefield steward's talk panel: devgate sets the own character down
// in scene 2000, the client clicks the steward (NPC 46004), and his panel
// opens with his name and likeness beside the four battle choices, the one
// under the pointer lit. While it is open a click on the ground reaches
// nothing; a click on a row closes it a moment later without a word to the
// server, and the ground takes clicks again. The frames are dumped and read
// back.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "e2e/battle_fixture.h"

namespace {

struct StewardTalkPanel : zu::test::BattleFixture {
  StewardTalkPanel() : BattleFixture("battle_talk_panel_") {}
};

std::string Step(int ms, const std::string &what, int x, int y) {
  return std::to_string(ms) + " " + what + " " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

using Rgb = zu::test::RgbPicture::Rgb;
using zu::test::Greenish;

// Pixels of a kind within a box of the frame.
int Count(const zu::test::RgbPicture &p, int x0, int y0, int x1, int y1, bool (*kind)(const Rgb &)) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      n += kind(p.At(x, y));
  return n;
}

bool White(const Rgb &c) { return c.r > 220 && c.g > 220 && c.b > 220; }
bool Red(const Rgb &c) { return c.r > 220 && c.g < 60 && c.b < 60; }
// The panel's dark brown face.
bool PanelFace(const Rgb &c) { return c.r < 60 && c.g < 50 && c.b < 40 && c.r >= c.b; }

// The destinations (x, y) of the walk requests (6: from x, from y, to x,
// to y, 16 bits each) of a transcript.
std::vector<std::pair<int, int>> WalkDestinations(const std::string &transcript) {
  std::vector<std::pair<int, int>> out;
  std::istringstream lines(transcript);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("REQ 6 ", 0) != 0)
      continue;
    const std::vector<int> b = zu::test::RequestBytes(line, 6);
    if (b.size() >= 8)
      out.emplace_back(b[4] | b[5] << 8, b[6] | b[7] << 8);
  }
  return out;
}

// The panel stands at (100, 100); its list at (305, 335), rows of 18 px,
// 343 wide; the steward's name is centred on x 207 at y 311, his figure
// clipped to (148, 156) - (272, 280). The view stands at the map's corner,
// so screen pixels are map pixels; the steward's feet are at (528, 336).
constexpr int kListLeft = 305, kListTop = 335, kRow = 18, kListRight = 648;
constexpr int kBlockedX = 420, kWalkX = 720, kGroundY = 60;

} // namespace

TEST_F(StewardTalkPanel, TheStewardOffersFourChoicesAndARowClosesThePanel) {
  const std::string town = world.File("town.png"), panel = world.File("panel.png"), closed = world.File("closed.png");
  // The town is taken once the server has moved the character to the
  // steward's (its second scene-ready message) and the map stands. The
  // pointer rests on the second row for the panel's frame; the third row is
  // clicked (each row's band lies 5 px above its slot).
  // The ground click comes once the panel stands open, the walk's once it
  // has closed.
  const std::string steps = "5000 wait 2 msg 49\n5010 wait map\n5040 dump " + town + "\n" +
                            Step(5240, "move", 528, 310) + Step(5540, "click", 528, 310) + "5560 wait battlepanel\n" +
                            Step(5660, "click", kBlockedX, kGroundY) + Step(5960, "move", 400, kListTop + kRow + 5) +
                            "6260 dump " + panel + "\n" + Step(6460, "click", 400, kListTop + 2 * kRow + 3) +
                            "6480 wait not battlepanel\n6540 dump " + closed + "\n" +
                            Step(6840, "click", kWalkX, kGroundY) + "6890 wait req 6\n7040 quit\n";
  ASSERT_EQ(Run("steward1", steps), 0);
  const std::string t = world.Transcript();
  const std::size_t arrived = t.find("to the steward's town");
  ASSERT_NE(arrived, std::string::npos) << t;
  EXPECT_NE(t.find("REQ 114", arrived), std::string::npos) << t;

  zu::test::RgbPicture before, opened, after;
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(town), before));
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(panel), opened));
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(closed), after));
  ASSERT_EQ(opened.width, 800);
  // The steward stands on the square: his figure covers the stone above
  // his feet.
  EXPECT_GT(Count(before, 528 - 12, 336 - 60, 528 + 12, 336 - 10, [](const Rgb &c) { return c.b > c.r + 20; }), 40);

  // The open panel covers the grass right of the caption with its face.
  EXPECT_TRUE(Greenish(before.At(660, 130)));
  EXPECT_TRUE(PanelFace(opened.At(660, 130)));
  // The four rows: white text on black, the one under the pointer in red.
  for (int r = 0; r < 4; ++r) {
    const int top = kListTop + r * kRow, bottom = top + kRow;
    const int white = Count(opened, kListLeft, top, kListRight, bottom, White);
    const int red = Count(opened, kListLeft, top, kListRight, bottom, Red);
    if (r == 1) {
      EXPECT_GT(red, 100) << "row " << r;
      EXPECT_EQ(white, 0) << "row " << r;
    } else {
      EXPECT_GT(white, 40) << "row " << r;
      EXPECT_EQ(red, 0) << "row " << r;
    }
  }
  // The caption, the steward's name and his figure inside its frame.
  EXPECT_GT(Count(opened, 307, 150, 627, 190, White), 200);
  EXPECT_GT(Count(opened, 170, 311, 245, 331, White), 40);
  EXPECT_GT(Count(opened, 148, 156, 272, 280, [](const Rgb &c) { return !PanelFace(c); }), 300);

  // A row's click closed the panel: the grass shows again.
  EXPECT_TRUE(Greenish(after.At(660, 130)));
  EXPECT_EQ(Count(after, kListLeft, kListTop + kRow, kListRight, kListTop + 2 * kRow, Red), 0);

  // The ground click while the panel was open sent no walk; the one after
  // it closed walks to the clicked pixel.
  const auto walks = WalkDestinations(t);
  ASSERT_FALSE(walks.empty()) << t;
  for (const auto &[x, y] : walks)
    EXPECT_GT(x, kBlockedX + 100) << x << "," << y;
  EXPECT_NEAR(walks.back().first, kWalkX, 16);
  EXPECT_NEAR(walks.back().second, kGroundY, 16);
}
