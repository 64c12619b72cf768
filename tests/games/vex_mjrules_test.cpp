/*
 * Checks mahjong rules on two levels. The free functions judge bare tile lists: whether a hand
 * wins, which fan codes it earns and which tiles form a chow or a kong. The TVEX_MjHand tests fill
 * in seat 1, the drawn or claimed tile and the pool, then read back the options, fans and points
 * that ClaimOptions and WinCheck leave in the object. Tiles are numbers: 1-9 characters, 11-19
 * bamboo, 21-29 dots, 31-34 winds, 35-37 dragons, 41-48 flowers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "games/table/vex_mjrules.h"

namespace zu::test {
namespace {

bool Has(const std::vector<uint8_t> &fans, int32_t code) {
  return std::find(fans.begin(), fans.end(), code) != fans.end();
}

// A claimed meld takes three tiles out of the hand, so the all-pongs row lists 11 tiles beside one
// meld. The two fan lists are partial: a fan named in neither does not fail the row.
struct HandCase {
  const char *what;
  std::vector<uint8_t> tiles;
  int32_t flags;
  std::vector<TMjMeld> melds;
  bool wins;
  std::vector<int32_t> with;    // fans that must be found
  std::vector<int32_t> without; // fans that must not be found
};

// Several rows keep neighbouring fans apart. The extra 5 in nine gates allows only 111, 234, 55,
// 678, 999, so there is no 123-456-789 straight and fan 11 must be missing. Dots 22 to 28 in pairs
// split into 22-22, twice 23-24-25 and twice 26-27-28, yet still earn 13. With four 22s and no 24
// there is no such split, and 33 takes the place of 13.
TEST(MjRulesTest, WinningHandsAndTheirFans) {
  const HandCase cases[] = {
      {"nine gates in characters", {1, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9, 5}, 0, {}, true, {31, 23}, {11}},
      {"a bamboo straight in a mixed hand",
       {11, 12, 13, 14, 15, 16, 17, 18, 19, 2, 3, 4, 25, 25},
       0,
       {},
       true,
       {11},
       {31}},
      {"four concealed pongs self-drawn by the banker",
       {2, 2, 2, 5, 5, 5, 13, 13, 13, 27, 27, 27, 31, 31},
       3,
       {},
       true,
       {27, 0, 1},
       {12}},
      {"three concealed pongs", {2, 2, 2, 5, 5, 5, 13, 13, 13, 21, 22, 23, 31, 31}, 0, {}, true, {12}, {27}},
      {"pairs of dots 22 to 28 decompose into chows",
       {22, 22, 23, 23, 24, 24, 25, 25, 26, 26, 27, 27, 28, 28},
       0,
       {},
       true,
       {13, 15},
       {33}},
      {"four 22s and pairs of dots to 28: the big wheel",
       {22, 22, 22, 22, 23, 23, 25, 25, 26, 26, 27, 27, 28, 28},
       0,
       {},
       true,
       {33},
       {13}},
      {"seven pairs that do not decompose", {1, 1, 5, 5, 9, 9, 12, 12, 16, 16, 31, 31, 35, 35}, 0, {}, true, {13}, {}},
      {"thirteen orphans, the doubled tile first",
       {1, 1, 9, 11, 19, 21, 29, 31, 32, 33, 34, 35, 36, 37},
       0,
       {},
       true,
       {29},
       {}},
      {"thirteen orphans, the doubled tile last",
       {1, 9, 11, 19, 21, 29, 31, 32, 33, 34, 35, 36, 37, 37},
       0,
       {},
       true,
       {29},
       {}},
      {"two doubled orphans are no hand", {1, 1, 9, 9, 11, 19, 21, 29, 31, 32, 33, 34, 35, 36}, 0, {}, false, {}, {}},
      {"big three dragons", {35, 35, 35, 36, 36, 36, 37, 37, 37, 2, 3, 4, 9, 9}, 0, {}, true, {24}, {4, 19}},
      {"little three dragons", {35, 35, 35, 36, 36, 36, 37, 37, 2, 3, 4, 7, 8, 9}, 0, {}, true, {19}, {24}},
      {"one dragon pong", {35, 35, 35, 2, 3, 4, 12, 13, 14, 22, 23, 24, 9, 9}, 0, {}, true, {4, 9}, {7}},
      {"all simples, four concealed chows",
       {2, 3, 4, 3, 4, 5, 12, 13, 14, 24, 25, 26, 8, 8},
       0,
       {},
       true,
       {7, 10},
       {18}},
      {"all green", {12, 12, 12, 13, 13, 13, 14, 14, 14, 16, 16, 16, 36, 36}, 0, {}, true, {30}, {}},
      {"four wind pongs", {31, 31, 31, 32, 32, 32, 33, 33, 33, 34, 34, 34, 1, 1}, 0, {}, true, {36}, {25}},
      {"all pongs with a claimed pong", {2, 2, 2, 5, 5, 5, 13, 13, 13, 31, 31}, 0, {{mkPong, 27}}, true, {18}, {27}},
      {"an incomplete hand", {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 31, 32}, 0, {}, false, {}, {}},
  };
  for (const HandCase &c : cases) {
    std::vector<uint8_t> fans;
    int32_t points = 0;
    const bool wins = MjWinningHand(c.tiles, c.flags, c.melds, fans, points);
    EXPECT_EQ(wins, c.wins) << c.what;
    for (int32_t f : c.with)
      EXPECT_TRUE(Has(fans, f)) << c.what << ": fan " << f;
    for (int32_t f : c.without)
      EXPECT_FALSE(Has(fans, f)) << c.what << ": fan " << f;
    // The points must equal the sum over the returned codes, so a fan added without its points
    // fails even if neither list names it. Losing rows are held to this as well.
    int32_t sum = 0;
    for (uint8_t f : fans)
      sum += MjFanPoints(f);
    EXPECT_EQ(points, sum) << c.what;
  }
}

TEST(MjRulesTest, FanTable) {
  EXPECT_STREQ(MjFanText(0), "庄  家    1台");
  EXPECT_STREQ(MjFanText(29), "国士无双 13台");
  EXPECT_EQ(MjFanPoints(23), 8);
  EXPECT_EQ(MjFanPoints(37), 0);
  EXPECT_STREQ(MjFanText(39), "");
}

TEST(MjRulesTest, ChowTestAndKongCandidates) {
  EXPECT_TRUE(MjChowValid(3, 5, 4));
  EXPECT_TRUE(MjChowValid(14, 13, 12));
  EXPECT_FALSE(MjChowValid(8, 9, 11));   // no run across suits
  EXPECT_FALSE(MjChowValid(31, 32, 33)); // winds make no chow
  EXPECT_FALSE(MjChowValid(3, 3, 4));
  // The second argument is a tile held outside the list, 0 for none. A drawn 7 turns three 7s into
  // four, while the three 2s stay three and are left out.
  EXPECT_EQ(MjConcealedKongCandidates({2, 2, 2, 2, 5, 7, 7, 7, 7}, 0), (std::vector<uint8_t>{2, 7}));
  EXPECT_EQ(MjConcealedKongCandidates({2, 2, 2, 5, 7, 7, 7}, 7), (std::vector<uint8_t>{7}));
}

// A table hand: the own hand, the drawn or claimed tile and the pool.
class MjHandTest : public ::testing::Test {
protected:
  TVEX_MjHand h;
  void SetUp() override { h.Clear(); }
};

TEST_F(MjHandTest, ClaimOptionsAfterADiscard) {
  h.Seats[1].Hand = {2, 3, 5, 5, 5, 12, 14, 21, 22, 23, 31, 31, 36};
  const struct {
    uint8_t discard;
    bool ownOnTurn;
    bool chow, pong, kong;
  } cases[] = {
      {4, true, true, false, false},   // 2-3 and 5: a chow
      {4, false, false, false, false}, // not the next player: no chow
      {5, true, false, true, true},    // three 5s: pong and kong
      {31, true, false, true, false},  // a pair of east winds
      {13, true, true, false, false},  // 12 and 14 are neighbours in the sorted hand
  };
  for (const auto &c : cases) {
    // Options is not cleared between the rows, so ClaimOptions must also switch off what the
    // previous discard allowed: chow goes from on to off when the 4 is repeated out of turn.
    h.Discards.clear();
    h.AddDiscard(c.discard);
    h.ClaimOptions(2, c.ownOnTurn);
    EXPECT_EQ(h.Options[moChow] != 0, c.chow) << int(c.discard);
    EXPECT_EQ(h.Options[moPong] != 0, c.pong) << int(c.discard);
    EXPECT_EQ(h.Options[moKongOnDiscard] != 0, c.kong) << int(c.discard);
    EXPECT_EQ(h.Options[moLeave], 1);
  }
}

TEST_F(MjHandTest, KongAndAddedKongAfterTheOwnDraw) {
  // Ten tiles and a shown pong make 13, and the drawn tile is the fourteenth. A drawn 7 joins
  // three 7s in the hand and sets moKong. A drawn 33 extends the shown pong instead, which is
  // reported in the moKongOnDiscard slot with the tile in AddKongTile.
  h.Seats[1].Hand = {2, 3, 4, 7, 7, 7, 12, 13, 14, 21};
  h.Seats[1].Shown = {33, 33, 33};
  h.DrawnTile = 7;
  h.ClaimOptions(3, true);
  EXPECT_EQ(h.Options[moKong], 1);
  EXPECT_EQ(h.Options[moKongOnDiscard], 0);
  h.DrawnTile = 33;
  h.ClaimOptions(3, true);
  EXPECT_EQ(h.Options[moKongOnDiscard], 1);
  EXPECT_EQ(h.AddKongTile, 33);
}

TEST_F(MjHandTest, WinCheckCountsTheTableFans) {
  // Self-drawn by the banker with nothing shown: banker, self-drawn, a
  // concealed hand, and the hand's own fans.
  h.Seats[1].Hand = {2, 3, 4, 3, 4, 5, 12, 13, 14, 24, 25, 26, 8};
  h.DrawnTile = 8;
  h.DrawCount = 3;
  h.AddDiscard(9);
  EXPECT_EQ(h.WinCheck(true, true, true), "");
  EXPECT_EQ(h.Options[moWin], 1);
  EXPECT_TRUE(Has(h.Fans, 0));
  EXPECT_TRUE(Has(h.Fans, 1));
  EXPECT_TRUE(Has(h.Fans, 38));
  // 00, 01, all simples 07, four concealed chows 10, concealed 38.
  EXPECT_EQ(h.TotalPoints, 1 + 1 + 1 + 2 + 1);
}

TEST_F(MjHandTest, WinCheckSpecialHands) {
  // Eight flowers win whatever the tiles.
  h.Seats[1].Shown = {41, 42, 43, 44, 45, 46, 47, 48};
  // Single tiles and a drawn 2 form no sets, so only the eight flowers can carry this win.
  h.Seats[1].Hand = {1, 5, 9, 11, 15, 19, 21, 25, 29, 31, 33, 35, 37};
  h.DrawnTile = 2;
  h.DrawCount = 4;
  h.AddDiscard(9);
  EXPECT_EQ(h.WinCheck(true, false, true), "");
  EXPECT_TRUE(Has(h.Fans, 26));

  // One tile waiting on the same tile.
  h.Clear();
  h.Seats[1].Hand = {7};
  h.Seats[1].Shown = {2, 2, 2, 12, 12, 12, 22, 22, 22, 31, 31, 31};
  h.Melds = {{mkPong, 2}, {mkPong, 12}, {mkPong, 22}, {mkPong, 31}};
  h.DrawCount = 9;
  h.AddDiscard(3);
  h.AddDiscard(7);
  h.ClaimTile = 7;
  EXPECT_EQ(h.WinCheck(false, false, false), "");
  EXPECT_TRUE(Has(h.Fans, 16));

  // A complete hand without a fan.
  h.Clear();
  // With the claimed 19 the shape is complete: 2-3-4, 6-7-8, 11-11-11, 19-19 and the shown
  // 21-22-23. A win also needs a fan, though. The 11s, 19s and 21 rule out all simples and the
  // chows rule out all pongs, so the win is refused with a text and moWin stays 0.
  h.Seats[1].Hand = {2, 3, 4, 6, 7, 8, 11, 11, 11, 19};
  h.Seats[1].Shown = {21, 22, 23};
  h.Melds = {{mkChow, 21}};
  h.DrawCount = 9;
  h.PongCount = 1;
  for (uint8_t d : {1, 2, 3, 4, 5, 6, 7, 8, 9})
    h.AddDiscard(d);
  h.ClaimTile = 19;
  EXPECT_EQ(h.WinCheck(false, false, false), "无台数");
  EXPECT_EQ(h.Options[moWin], 0);
}

TEST_F(MjHandTest, PoolAndMeldListsAreBounded) {
  for (int32_t i = 0; i < 80; ++i)
    h.AddDiscard(static_cast<uint8_t>(1 + i % 9));
  EXPECT_EQ(h.Discards.size(), kMjMaxDiscards);
  for (int32_t i = 0; i < 10; ++i)
    h.AddMeld(mkPong, 5);
  EXPECT_EQ(h.Melds.size(), kMjMaxMelds);
  h.Discards.clear();
  h.AddDiscard(5);
  h.AddDiscard(6);
  h.AddDiscard(5);
  // Of 5, 6, 5 the later 5 goes: removing the first would leave 5 as the newest discard, not 6.
  h.RemoveDiscard(5);
  ASSERT_EQ(h.Discards.size(), 2u);
  EXPECT_EQ(h.NewestDiscard(), 6);
}

} // namespace
} // namespace zu::test
