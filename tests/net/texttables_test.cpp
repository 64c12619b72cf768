/*
 * Checks the fixed text tables by first index, size and a few chosen entries, so that a lost or
 * shifted row shows up. Tables begin at 0 or 1 depending on the table, and an index outside the
 * range throws ERangeError. Entries that must be equal, distinct or of a set shape are compared
 * with each other instead of being listed in full.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "base/errors.h"
#include "net/net_settings.h"
#include "net/zu_texttables.h"

using namespace zu;

namespace {

TEST(TextTables, RangesAndFixedTexts) {
  EXPECT_EQ(PlaceNames.low, 1);
  EXPECT_EQ(PlaceNames.size(), 51u);
  EXPECT_FALSE(PlaceNames[1].empty());
  // With 51 entries starting at 1, the indexes 0 and 52 are the nearest ones outside.
  EXPECT_THROW((void)PlaceNames[0], ERangeError);
  EXPECT_THROW((void)PlaceNames[52], ERangeError);
  EXPECT_EQ(VillageNames.size(), 16u);
  EXPECT_THROW((void)VillageNames[16], ERangeError);
  EXPECT_EQ(SchoolNames.size(), 32u);
  EXPECT_EQ(SchoolNames[0], "少林派"); // school id 10
  EXPECT_EQ(SchoolNames[16], "丐帮");  // school id 26
  EXPECT_EQ(SchoolOfficeLabels[1], "位阶封号");
  EXPECT_EQ(SchoolOfficeLabels[4], "物品管理");
  EXPECT_EQ(ChatChannelNames[1], "千里传音");
  EXPECT_EQ(ChatChannelNames[8], "客服中心");
  EXPECT_EQ(StrengthComparisonTexts[9], "你为什么不干脆先帮自己挖好坟墓呢?");
  EXPECT_THROW((void)StrengthComparisonTexts[10], ERangeError);
  EXPECT_EQ(PublishingFailedText, "刊登失败");
  EXPECT_EQ(Letters[1], "A");
  EXPECT_EQ(Letters[26], "Z");
}

TEST(TextTables, HeroNamesShareAsTheModeShows) {
  EXPECT_EQ(HeroNames.size(), 52u);
  EXPECT_EQ(HeroNames[0], "随机英雄");
  EXPECT_EQ(HeroNames[13], HeroNames[4]);
  EXPECT_EQ(HeroNames[15], HeroNames[6]);
  EXPECT_EQ(HeroNames[41], HeroNames[16]);
  EXPECT_EQ(HeroNames[51], HeroNames[40]);
  // Entry 0 is checked by its text above, so this loop starts at 1.
  for (long i = 1; i <= 51; ++i)
    EXPECT_FALSE(HeroNames[i].empty()) << i;
}

TEST(TextTables, SelfMadeArtCodesAreSixDigitsAndALetter) {
  EXPECT_EQ(SelfMadeArtCodes.size(), 120u);
  EXPECT_EQ(SelfMadeArtCodes[1], "100602A");
  std::set<std::string> distinct;
  for (const std::string &code : SelfMadeArtCodes) {
    // Must stop the test on a wrong length, as the checks below index up to code[6].
    ASSERT_EQ(code.size(), 7u);
    // The cast is needed because isdigit and isupper are undefined for negative char values.
    for (int i = 0; i < 6; ++i)
      EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(code[i]))) << code;
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(code[6]))) << code;
    distinct.insert(code);
  }
  // A set drops repeats, so 120 here means that no code occurs twice.
  EXPECT_EQ(distinct.size(), 120u);
}

} // namespace
