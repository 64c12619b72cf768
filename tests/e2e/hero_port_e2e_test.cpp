// The hero field's teleport cells: devgate sets the player down on a lot of
// the hero field (scene 17164) and starts the hero battle there with the own
// hero beside a column of the lot's teleport cells, which the battle screen
// marks with "传送". The hero walks onto one; the server takes it off this
// lot and returns it to the battle on the neighbouring lot (17165), whose
// own teleport cells are marked and whose lot the overview marks; a walk
// there ends the battle and the town comes back.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "e2e/battle_fixture.h"
#include "support/png_read.h"

namespace {

struct HeroPort : zu::test::BattleFixture {
  HeroPort() : BattleFixture("hero_port_") {}
};

using Cells = std::vector<std::pair<int, int>>;
using zu::test::RgbPicture;

// The teleport mark's colour, as the dump shows RGB565 pixels.
bool IsTeleportMark(const RgbPicture::Rgb &p) {
  return (p.r >> 3) == (190 >> 3) && (p.g >> 2) == (150 >> 2) && (p.b >> 3) == (255 >> 3);
}

// The view stands centred on the own hero: the middle of its cell lies at
// (448, 316), and a cell one column on lies 48 right and 16 down.
struct Box {
  int left, top;
  bool Holds(int x, int y) const { return x >= left && x < left + 96 && y >= top && y < top + 32; }
};
Box CellBox(int r, int c, int r0, int c0) {
  return {448 - 48 + 48 * ((c - r) - (c0 - r0)), 316 - 16 + 16 * ((c + r) - (c0 + r0))};
}

// The word's glyphs stand in the mark's colour on both sides of the middle
// of each cell of `marked`; no pixel of that colour lies off them on the
// field above the hero panel (the overview at the top right left out).
void ExpectTeleportMarks(const RgbPicture &p, const Cells &marked, int r0, int c0) {
  for (const auto &[r, c] : marked) {
    const Box b = CellBox(r, c, r0, c0);
    const int cx = b.left + 48, cy = b.top + 16;
    EXPECT_GT(zu::test::CountWhere(p, cx - 20, cy - 8, cx, cy + 8, IsTeleportMark), 10) << r << "," << c;
    EXPECT_GT(zu::test::CountWhere(p, cx, cy - 8, cx + 20, cy + 8, IsTeleportMark), 10) << r << "," << c;
  }
  int stray = 0;
  for (int y = 0; y < 460; ++y)
    for (int x = 0; x < 800; ++x) {
      if ((x >= 530 && y < 125) || !IsTeleportMark(p.At(x, y)))
        continue;
      bool on = false;
      for (const auto &[r, c] : marked)
        on = on || CellBox(r, c, r0, c0).Holds(x, y);
      stray += on ? 0 : 1;
    }
  EXPECT_EQ(stray, 0);
}

// The overview's marker of the lot the own hero stands on (a red square):
// the first lot's at (630, 9), the second's at (669, 9).
bool MarkerOn(const RgbPicture &p, int left) {
  const auto c = p.At(left + 4, 4 + 9);
  return c.r > 150 && c.g < 80 && c.b < 80;
}

} // namespace

TEST_F(HeroPort, TheHeroTeleportsToTheNextLotAndTheBattleEnds) {
  const std::string first = world.File("first_lot.png"), second = world.File("second_lot.png"),
                    town = world.File("town.png");
  // The own hero stands on (40, 41); the lowest teleport cell of the column
  // (37-39, 43) lies one row up and two columns on, at (592, 332). 移 (its
  // hot key W) marks the cells it may walk to. On the second lot it stands
  // on (38, 45), and the cell two columns back, (38, 43), lies at
  // (352, 284).
  ASSERT_EQ(Run("heroport", "5000 wait hero\n5100 wait battle\n5200 wait herogo\n5300 key 87\n5400 wait movemarks\n"
                            "5500 dump " +
                                first +
                                "\n5600 click 592 332\n5700 wait gate hero teleports to 17165\n5800 wait msg 230\n"
                                "5900 wait battle\n6000 wait herogo\n6100 key 87\n6200 wait movemarks\n6300 dump " +
                                second +
                                "\n6400 click 352 284\n6500 wait gate hero battle won\n6600 wait msg 230\n"
                                "6700 wait map\n6800 dump " +
                                town + "\n6900 quit\n"),
            0);
  const std::string t = world.Transcript();
  // The walk onto the teleport cell went out under the go-ahead, the
  // arrival report named that cell, and the server moved the hero: out of
  // the battle on this lot, onto scene 17165 (0x430d), back into the battle
  // on its cell (38, 45).
  const std::vector<int> move = zu::test::RequestBytes(t, 209, t.find("REQ 209 09"));
  ASSERT_GE(move.size(), 9u) << t;
  EXPECT_EQ(move[5], 39);
  EXPECT_EQ(move[7], 43);
  const std::size_t arrived = t.find("REQ 209 0c 27 00 2b 00");
  ASSERT_NE(arrived, std::string::npos) << t;
  const std::size_t left = t.find("MSG 230", arrived), moved = t.find("MSG 8 0d 43", arrived),
                    returned = t.find("MSG 252 2a 26 00 2d 00", arrived);
  ASSERT_NE(returned, std::string::npos) << t;
  EXPECT_LT(left, moved);
  EXPECT_LT(moved, returned);
  // The walk on the second lot went to (38, 43), no teleport cell, and won.
  const std::vector<int> second_move = zu::test::RequestBytes(t, 209, t.find("REQ 209 09", returned));
  ASSERT_GE(second_move.size(), 9u) << t;
  EXPECT_EQ(second_move[5], 38);
  EXPECT_EQ(second_move[7], 43);

  RgbPicture picture;
  {
    SCOPED_TRACE(first);
    ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(first), picture));
    ExpectTeleportMarks(picture, {{37, 43}, {38, 43}, {39, 43}}, 40, 41);
    EXPECT_TRUE(MarkerOn(picture, 630));
    EXPECT_FALSE(MarkerOn(picture, 669));
  }
  {
    SCOPED_TRACE(second);
    ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(second), picture));
    ExpectTeleportMarks(picture, {{35, 46}, {35, 47}, {36, 46}, {36, 47}, {37, 46}, {37, 47}}, 38, 45);
    EXPECT_FALSE(MarkerOn(picture, 630));
    EXPECT_TRUE(MarkerOn(picture, 669));
  }
  // Back in the town the hero panel's wooden board is gone from the bottom.
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(town), picture));
  const auto board = picture.At(235, 590);
  EXPECT_FALSE(board.r > board.b && board.r >= 35 && board.r <= 70)
      << int(board.r) << "," << int(board.g) << "," << int(board.b);
}

// A teleport cell of the second lot leads back: the hero returns to the
// battle on the first lot, on its cell beside the column of teleport cells,
// and the overview marks the first lot again.
TEST_F(HeroPort, ATeleportCellOfTheNextLotLeadsBack) {
  const std::string back = world.File("back.png");
  // On the second lot the hero stands on (38, 45); the teleport cell
  // (37, 46) lies two columns of the screen on, at (544, 316).
  ASSERT_EQ(Run("heroport", "5000 wait hero\n5100 wait battle\n5200 wait herogo\n5300 key 87\n5400 wait movemarks\n"
                            "5500 click 592 332\n5600 wait gate hero returns on 17165\n5700 wait battle\n"
                            "5800 wait herogo\n5900 key 87\n6000 wait movemarks\n6100 click 544 316\n"
                            "6200 wait gate hero returns on 17164\n6300 wait battle\n6400 wait herogo\n"
                            "6500 key 87\n6600 wait movemarks\n6700 dump " +
                                back + "\n6800 quit\n"),
            0);
  const std::string t = world.Transcript();
  const std::size_t second = t.find("MSG 252 2a 26 00 2d 00");
  ASSERT_NE(second, std::string::npos) << t;
  EXPECT_NE(t.find("REQ 209 0c 25 00 2e 00", second), std::string::npos) << t;
  EXPECT_NE(t.find("MSG 8 0c 43", second), std::string::npos) << t;
  EXPECT_NE(t.find("MSG 252 2a 28 00 29 00", second), std::string::npos) << t;
  EXPECT_EQ(t.find("hero battle won"), std::string::npos) << t;

  RgbPicture picture;
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(back), picture));
  ExpectTeleportMarks(picture, {{37, 43}, {38, 43}, {39, 43}}, 40, 41);
  EXPECT_TRUE(MarkerOn(picture, 630));
  EXPECT_FALSE(MarkerOn(picture, 669));
}
