// The level tests of the martial-art list.
#include <gtest/gtest.h>

#include "world/role_fixture.h"

namespace zu::test {
namespace {

class RoleArts : public RoleFixture {
protected:
  void SetUp() override {
    RoleFixture::SetUp();
    Learn(0, 1007, 30);
    Learn(1, 5510, 201);
    // A record past the used count still counts.
    Role().Skills[20].ArtId = 12001;
    Role().Skills[20].Level = 150;
  }
  void Learn(int32_t i, uint16_t art, uint16_t level) {
    Role().Skills[i].ArtId = art;
    Role().Skills[i].Level = level;
    Role().SkillCount = static_cast<uint8_t>(i + 1);
  }
};

TEST_F(RoleArts, TestSkillLevelByMode) {
  struct Case {
    int32_t art, level, mode;
    bool expected;
  } cases[] = {
      {1007, 30, 1, false},  // at the level is not below it
      {1007, 31, 1, true},   // below
      {4321, 5, 1, true},    // not learned counts as below
      {1007, 30, 2, true},   // at least
      {1007, 31, 2, false},  //
      {4321, 0, 2, false},   // not learned is never at a level
      {5510, 200, 2, true},  //
      {5510, 200, 3, false}, // above 200
      {1007, 30, 3, true},   //
      {12001, 150, 2, true}, // past the used count
      {1007, 1, 0, false},   // unknown modes
      {1007, 1, 4, false},   //
      {0, 0, 2, false},      // an empty record holds no art
  };
  for (const Case &c : cases)
    EXPECT_EQ(Role().TestSkillLevel(c.art, c.level, c.mode), c.expected)
        << c.art << " level " << c.level << " mode " << c.mode;
}

TEST_F(RoleArts, HasSkillAndCountSkillsAtLeast) {
  EXPECT_TRUE(Role().HasSkill(1007));
  EXPECT_TRUE(Role().HasSkill(12001));
  EXPECT_FALSE(Role().HasSkill(4321));
  EXPECT_FALSE(Role().HasSkill(0));
  // Only arts above 9999 are counted.
  EXPECT_EQ(Role().CountSkillsAtLeast(150), 1);
  EXPECT_EQ(Role().CountSkillsAtLeast(151), 0);
}

} // namespace
} // namespace zu::test
