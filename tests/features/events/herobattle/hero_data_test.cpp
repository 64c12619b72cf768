/*
 * Checks the hero data read from files and the hero tables built into the program. The file tests
 * first write both files with WriteHeroFiles, then call LoadDotaData, which fills the tables the
 * Dota functions read. Those tables outlive a load that fails, so old values can be checked after
 * the exception. The HeroTables tests need no files. An index out of range raises ERangeError, and
 * a file that is too short raises EInOutError.
 */
#include <gtest/gtest.h>

#include "base/errors.h"
#include "hero_fixture.h"

using namespace zu;
using namespace zu::test;

using HeroData = HeroBattleTest;

TEST_F(HeroData, TheFilesLoadWholeAndTheirRecordsSitAtTheirOffsets) {
  WriteHeroFiles();
  LoadDotaData();
  EXPECT_EQ(DotaSkillOffset(2, 3, 4), 2411u);
  EXPECT_EQ(DotaSkill(2, 3, 4).skillId, 4078 + 4 + 3);
  EXPECT_EQ(DotaSkill(2, 3, 4).requiredLevel, 7);
  EXPECT_EQ(DotaSkill(2, 3, 4).areaSize, 4);
  EXPECT_EQ(DotaSkill(2, 3, 4).name, "技3");
  EXPECT_EQ(DotaHeroName(51), "英雄51");
  EXPECT_EQ(DotaAttackRange(7), 7);
  EXPECT_EQ(DotaHeroClass(3), 1);
  EXPECT_EQ(DotaNoteNumber(1, 1, 1), 1);
  // Notes are numbered through with five to a skill and four skills to a hero: (51 - 1) * 20 + (4
  // - 1) * 5 + 5 = 1020. In the same way hero 2, skill 1, note 3 is number 23.
  EXPECT_EQ(DotaNoteNumber(51, 4, 5), 1020);
  EXPECT_EQ(DotaNoteText(51, 4, 5), "说明1020");
  EXPECT_EQ(DotaNoteText(2, 1, 3), "说明23");
  EXPECT_THROW(DotaSkill(52, 1, 1), ERangeError);
  EXPECT_THROW(DotaSkill(0, 1, 1), ERangeError);
  EXPECT_THROW(DotaNoteText(1, 5, 1), ERangeError);
  EXPECT_THROW(DotaNoteText(1, 1, 6), ERangeError);
}

TEST_F(HeroData, AShortFileLeavesItsTableAsItWasAndAMissingOneIsSkipped) {
  WriteHeroFiles();
  LoadDotaData();
  // A short hero file: nothing of it is taken, and the text file is not read.
  ASSERT_TRUE(WriteFileBytes(root->Folder() + "dat/Dota.dat", std::string(kDotaDataSize - 1, '\x7F')));
  // The text file has its full size but only zeros, so if it were read after the failed hero file,
  // the old note text would be gone.
  ASSERT_TRUE(WriteFileBytes(root->Folder() + "dat/Dota_Note.DAT", std::string(kDotaNoteSize, '\0')));
  EXPECT_THROW(LoadDotaData(), EInOutError);
  EXPECT_EQ(DotaHeroName(1), "英雄1");
  EXPECT_EQ(DotaNoteText(1, 1, 1), "说明1");
  // A short text file after a whole hero file.
  ASSERT_TRUE(WriteFileBytes(root->Folder() + "dat/Dota.dat", HeroFile()));
  ASSERT_TRUE(WriteFileBytes(root->Folder() + "dat/Dota_Note.DAT", std::string(100, '\0')));
  // The hero file is whole this time, so the error comes from the text file.
  EXPECT_THROW(LoadDotaData(), EInOutError);
  EXPECT_EQ(DotaNoteText(1, 1, 1), "说明1");
  // Missing files change nothing.
  TestDataRoot empty;
  // The new root holds no hero files. The load must not throw, and the names and notes of the
  // first load stay.
  LoadDotaData();
  EXPECT_EQ(DotaHeroName(2), "英雄2");
  EXPECT_EQ(DotaNoteText(1, 1, 2), "说明2");
}

TEST(HeroTables, NamesAreSharedAsFixedAndEveryIndexIsChecked) {
  EXPECT_EQ(HeroName(0), "随机英雄");
  EXPECT_EQ(HeroName(13), HeroName(4));
  EXPECT_EQ(HeroName(15), HeroName(6));
  // Heroes 41 to 51 take their names from these entries in order, so hero 43 has the name of hero
  // 21.
  const int shared[11] = {16, 18, 21, 22, 23, 25, 36, 37, 38, 39, 40};
  for (int k = 0; k < 11; ++k)
    EXPECT_EQ(HeroName(41 + k), HeroName(shared[k])) << 41 + k;
  // Guards against the checks above passing just because all names are the same.
  EXPECT_NE(HeroName(1), HeroName(2));
  EXPECT_EQ(HeroLook(1), 10684);
  EXPECT_EQ(HeroLook(51), 10749);
  EXPECT_EQ(HeroNpcType(12), 20262);
  EXPECT_THROW(HeroName(52), ERangeError);
  // Index 0 has a name, the random hero, but no look, so here it is out of range.
  EXPECT_THROW(HeroLook(0), ERangeError);
  EXPECT_THROW(HeroNpcType(52), ERangeError);
}

// The two functions answer different questions: 17004 and 17005 are hero maps without a group,
// while 17173 and 17342 are neither. So a missing group must not be read as "not a hero map".
TEST(HeroTables, MapGroups) {
  const struct {
    int32_t scene;
    THeroMapGroup group;
    bool heroMap;
  } cases[] = {{17001, THeroMapGroup::A, true},    {17004, THeroMapGroup::None, true},
               {17005, THeroMapGroup::None, true}, {17011, THeroMapGroup::B, true},
               {17090, THeroMapGroup::B, true},    {17173, THeroMapGroup::None, false},
               {17164, THeroMapGroup::C, true},    {17333, THeroMapGroup::C, true},
               {17340, THeroMapGroup::D, true},    {17342, THeroMapGroup::None, false}};
  for (const auto &c : cases) {
    EXPECT_EQ(HeroMapGroup(c.scene), c.group) << c.scene;
    EXPECT_EQ(IsHeroBattleScene(c.scene), c.heroMap) << c.scene;
  }
}
