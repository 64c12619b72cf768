// The spot battle: devgate starts a battle of war kind 28 on an event map
// whose teleport spots the battle screen marks with "传送" and whose flee
// spots with "逃跑". The frames are read back: the words stand on their
// cells, drawn in the spot's colour, and nowhere else; the own fighter steps
// onto a flee spot and flees, and the town comes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "e2e/battle_fixture.h"
#include "support/png_read.h"

namespace {

struct SpotBattle : zu::test::BattleFixture {
  SpotBattle() : BattleFixture("spot_battle_") {}
};

using Cells = std::vector<std::pair<int, int>>;
using zu::test::RgbPicture;

// The colours of the marks, as the dump shows RGB565 pixels.
bool IsColour(const RgbPicture::Rgb &p, int r, int g, int b) {
  return (p.r >> 3) == (r >> 3) && (p.g >> 2) == (g >> 2) && (p.b >> 3) == (b >> 3);
}
bool IsTeleportMark(const RgbPicture::Rgb &p) { return IsColour(p, 190, 150, 255); }
bool IsFleeMark(const RgbPicture::Rgb &p) { return IsColour(p, 255, 240, 150); }

// The own fighter's feet: the middle of the ring of camp 1's colour under
// them (45 pixels wide, its lowest row 7 below the feet). False when no
// such ring shows.
bool OwnFeet(const RgbPicture &p, int &x, int &y) {
  int left = 800, right = -1, bottom = -1;
  for (int py = 0; py < 420; ++py)
    for (int px = 0; px < 800; ++px)
      if (IsColour(p.At(px, py), 60, 140, 255)) {
        left = std::min(left, px);
        right = std::max(right, px);
        bottom = std::max(bottom, py);
      }
  x = (left + right) / 2;
  y = bottom - 7;
  return right - left == 44;
}

// The screen box of cell (r, c) when the own fighter on (r0, c0) has its
// feet at (fx, fy): a cell one column on lies 48 right and 16 down.
struct Box {
  int left, top;
  bool Holds(int x, int y) const { return x >= left && x < left + 96 && y >= top && y < top + 32; }
};
Box CellBox(int r, int c, int r0, int c0, int fx, int fy) {
  return {fx - 48 + 48 * ((c - r) - (c0 - r0)), fy - 16 + 16 * ((c + r) - (c0 + r0))};
}

// Checks the frame: on each of `marked` the word's glyphs show in the mark's
// colour on both sides of the cell's middle, inside the diamond; no pixel of
// the mark's colour lies off those cells on the field above the control
// bar, and none of the other mark's colour lies anywhere there.
void ExpectMarks(const RgbPicture &p, const Cells &marked, bool flee, int r0, int c0) {
  int fx = 0, fy = 0;
  ASSERT_TRUE(OwnFeet(p, fx, fy)) << "the own fighter's ring does not show";
  const auto mark = flee ? IsFleeMark : IsTeleportMark;
  const auto other = flee ? IsTeleportMark : IsFleeMark;
  for (const auto &[r, c] : marked) {
    const Box b = CellBox(r, c, r0, c0, fx, fy);
    const int cx = b.left + 48, cy = b.top + 16;
    EXPECT_GT(zu::test::CountWhere(p, cx - 20, cy - 8, cx, cy + 8, mark), 10) << r << "," << c;
    EXPECT_GT(zu::test::CountWhere(p, cx, cy - 8, cx + 20, cy + 8, mark), 10) << r << "," << c;
  }
  int stray = 0, others = 0;
  for (int y = 0; y < 420; ++y)
    for (int x = 0; x < 800; ++x) {
      const RgbPicture::Rgb px = p.At(x, y);
      others += other(px) ? 1 : 0;
      if (!mark(px))
        continue;
      bool on = false;
      for (const auto &[r, c] : marked)
        on = on || CellBox(r, c, r0, c0, fx, fy).Holds(x, y);
      stray += on ? 0 : 1;
    }
  EXPECT_EQ(stray, 0);
  EXPECT_EQ(others, 0);
}

} // namespace

TEST_F(SpotBattle, TheFleeSpotsAreMarkedAndOneLetsTheFighterFlee) {
  const std::string opened = world.File("opened.png"), moving = world.File("moving.png");
  // The own fighter stands on (34, 44), below the flee spots' diagonal.
  // Once the move command runs the view centres its feet at (448, 316): the
  // lowest flee spot, (33, 44), lies 48 right and 16 up. There it flees
  // (逃跑), and the town comes back.
  const zu::test::ScreenPoint spot{448 + 48, 316 - 16}, flee = zu::test::CommandButtonCentre(10);
  const std::string steps = "5000 wait battle\n5100 wait bar\n5200 dump " + opened + "\n5300 move " +
                            std::to_string(zu::test::kMoveButton.x - 60) + " " +
                            std::to_string(zu::test::kMoveButton.y) + "\n5400 move " + zu::test::kMoveButton.Text() +
                            "\n5500 click " + zu::test::kMoveButton.Text() + "\n5600 move " + spot.Text() +
                            "\n5700 wait not bar\n5800 dump " + moving + "\n5900 click " + spot.Text() +
                            "\n6000 wait req 211\n6100 wait bar\n6200 move " + std::to_string(flee.x - 60) + " " +
                            std::to_string(flee.y) + "\n6300 move " + flee.Text() + "\n6400 click " + flee.Text() +
                            "\n6500 wait msg 249\n6600 wait msg 230\n6700 wait map\n6800 quit\n";
  ASSERT_EQ(Run("spots", steps), 0);
  const Cells flees{{30, 41}, {31, 42}, {32, 43}, {33, 44}};
  for (const std::string &shot : {opened, moving}) {
    SCOPED_TRACE(shot);
    RgbPicture picture;
    ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(shot), picture));
    ASSERT_EQ(picture.width, 800);
    ExpectMarks(picture, flees, true, 34, 44);
  }
  // The walk onto the spot, then the flight from it, which the server
  // grants.
  const std::string t = world.Transcript();
  const std::vector<int> walk = zu::test::RequestBytes(t, 211);
  ASSERT_GE(walk.size(), 2u) << t;
  EXPECT_EQ(walk[0], 33);
  EXPECT_EQ(walk[1], 44);
  const std::size_t walked = t.find("REQ 211 ");
  EXPECT_NE(t.find("REQ 249", walked), std::string::npos) << t;
  EXPECT_NE(t.find("MSG 249 01", walked), std::string::npos) << t;
}

TEST_F(SpotBattle, TheTeleportSquareIsMarkedWhenTheBattleOpens) {
  const std::string opened = world.File("opened.png");
  ASSERT_EQ(Run("spotsup", "5000 wait battle\n5100 wait bar\n5200 dump " + opened + "\n5300 quit\n"), 0);
  RgbPicture picture;
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(opened), picture));
  ASSERT_EQ(picture.width, 800);
  // The own fighter stands on (23, 18), below and right of the square.
  ExpectMarks(picture, {{21, 14}, {21, 15}, {22, 14}, {22, 15}}, false, 23, 18);
}
