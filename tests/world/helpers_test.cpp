// The helpers of the character unit.
#include <gtest/gtest.h>

#include "world/world_fixture.h"

namespace zu::test {
namespace {

// Facings run from 0, up, through 2, left, and 4, down, to 6, right, with y growing downwards. The
// border between right and down-right lies at 22.5 degrees, a slope of about 0.414: 40/100 still
// gives 6 and 42/100 gives 5. A step of zero length gives 4.
TEST(Helpers, DirectionOfAStep) {
  struct Case {
    int32_t x, y;
    uint8_t facing;
  } cases[] = {{100, 0, 6},    {0, 100, 4},   {100, -100, 7}, {0, 0, 4},    {0, -100, 0},   {-100, 0, 2},
               {-100, 100, 3}, {100, 100, 5}, {100, 40, 6},   {100, 42, 5}, {-100, -100, 1}};
  for (const Case &c : cases)
    EXPECT_EQ(DirectionOfStep(0, 0, c.x, c.y), c.facing) << c.x << "," << c.y;
}

class FreeSpot : public WorldTest {};

TEST_F(FreeSpot, BehindAViewerFacingCharacterTheUpperDiagonalsComeFirst) {
  int32_t x = 0, y = 0;
  ASSERT_TRUE(FindFreeSpotNear(1000, 1000, 90, 4, x, y));
  EXPECT_EQ(x, 1000 + 64); // facing 7: up-right, s = round(sqrt(4050)) = 64
  EXPECT_EQ(y, 1000 - 64);
  // Blocks the first spot: 1064 / 16 is column 66 and 936 / 16 is row 58, so the search must go on
  // to the next direction.
  BlockedCellTest = [](int32_t, int32_t col, int32_t row) { return col == 66 && row == 58; };
  ASSERT_TRUE(FindFreeSpotNear(1000, 1000, 90, 4, x, y));
  EXPECT_EQ(x, 1000 - 64); // then 1: up-left
  BlockedCellTest = [](int32_t, int32_t, int32_t) { return true; };
  x = y = 7;
  EXPECT_FALSE(FindFreeSpotNear(1000, 1000, 90, 4, x, y));
  // A failed search leaves the output arguments untouched.
  EXPECT_EQ(x, 7);
}

TEST_F(FreeSpot, CityOfTheScene) {
  // Mostly the scene number divided by 100, as 1305 gives 13, with exceptions: 2000 gives 2, 9804
  // gives 7 and 9805 gives -1, while 9852 follows the rule.
  struct Case {
    int32_t scene, city;
  } cases[] = {{1305, 13}, {2000, 2}, {9852, 98}, {9804, 7}, {9805, -1}, {10700, 107}};
  for (const Case &c : cases) {
    zu_SceneCtrl->SceneNo = c.scene;
    EXPECT_EQ(CurrentCityNumber(), c.city) << c.scene;
  }
}

TEST(Helpers, ItemKindsPickTheirBag) {
  EXPECT_TRUE(ItemKindInBag4(34));
  EXPECT_TRUE(ItemKindInBag5(42));
  EXPECT_TRUE(ItemKindIs42(42));
  // Kind 48 belongs to none of the five bags.
  for (auto in : {ItemKindInBag1, ItemKindInBag2, ItemKindInBag3, ItemKindInBag4, ItemKindInBag5})
    EXPECT_FALSE(in(48));
  EXPECT_TRUE(ItemKindInBag3(47));
  EXPECT_FALSE(ItemKindInBag3(34));
}

TEST(Helpers, BytesAndMoods) {
  EXPECT_EQ(WordToBytes(0x1234), std::string("\x34\x12"));
  EXPECT_EQ(DwordToBytes(0x01020304), std::string("\x04\x03\x02\x01"));
  // Positions count from 1, so 2 skips the x. Four bytes must follow from there, which "abc" does
  // not have.
  EXPECT_EQ(BytesToDword(std::string("x\x04\x03\x02\x01"), 2), 0x01020304u);
  EXPECT_THROW(BytesToDword("abc", 1), ERangeError);
  EXPECT_EQ(MoodOfValue(24), 3);
  EXPECT_EQ(MoodOfValue(25), 4);
  EXPECT_EQ(MoodOfValue(75), 0);
  EXPECT_EQ(MoodOfValue(76), 2);
  EXPECT_EQ(MoodOfValue(101), 0);
  EXPECT_TRUE(IsBlankCode(1, ' ', 0));
  EXPECT_TRUE(IsBlankCode(2, 0xFC, 0x61));   // the 60th code
  EXPECT_FALSE(IsBlankCodeOf56(0xFC, 0x61)); // not among the first 56
  EXPECT_FALSE(IsBlankCode(3, 0, 0));
}

TEST(Helpers, ItemLinksWithoutCheckBecomeNamesAndUnrecordedOnesDisappear) {
  // The links contain zero bytes, so the length is given; a plain literal would end at the first
  // one.
  const std::string link1("\0\x01\x00\x00\x00\x00", 6), link2("\0\x02\x00\x00\x00\x00", 6);
  const std::string text = "a" + link1 + "b" + link2 + "c";
  EXPECT_EQ(FormatItemLinks("plain", true), "plain");
  EXPECT_EQ(FormatItemLinks(text, true), "abc");
  const std::string named = FormatItemLinks(text, false);
  EXPECT_EQ(named.find('\0'), std::string::npos);
  EXPECT_NE(named.find("【"), std::string::npos);
}

} // namespace
} // namespace zu::test
