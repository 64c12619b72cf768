// Attributes by code and selector, comparisons, skills and derived values.
#include <gtest/gtest.h>

#include "battle/engine/tro_fight.h"
#include "battle/tro.h"
#include "data/settings/zu_gameset.h"
#include "world/role_fixture.h"

namespace zu::test {
namespace {

using RoleAttr = RoleFixture;

// The value arrives wide and is checked against the field it is meant for: 65536 is one too many
// for a 16-bit field, and -1 does not fit an unsigned one. The check comes before the store, so
// JingMax still reads 600 after the throw.
TEST_F(RoleAttr, SetAttributeChecksTheRangeAndKeepsTheOldValue) {
  Tzu_Role &r = Role();
  r.SetAttribute(21, 600);
  EXPECT_EQ(r.JingMax, 600);
  EXPECT_THROW(r.SetAttribute(21, 65536), ERangeError);
  EXPECT_EQ(r.JingMax, 600);
  EXPECT_THROW(r.SetAttribute(60, -1), ERangeError);
  // This is beyond a signed 32-bit integer but fits the unsigned field, so it must be accepted.
  r.SetAttribute(60, 4000000000LL);
  EXPECT_EQ(r.Money, 4000000000u);
  r.SetAttribute(69, -300);
  EXPECT_EQ(r.GoodEvil, -300);
  r.SetAttribute(53, 9); // only the selector form reaches the carrying bonus
  EXPECT_EQ(r.MaxLoadBonus, 0);
  r.SetAttribute(199, 5); // not in the table
  r.SetAttribute(65, 15);
  EXPECT_EQ(r.GetFactionId(), 15);
  r.SetAttribute(56, 7);
  EXPECT_EQ(Own().KillValue, 7);
  r.SetAttribute(230, 3);
  EXPECT_EQ(Own().GetLook(), 3);
}

// Code 24 raises LifeReported when it is set by code, but the selector form of the same change
// leaves the flag alone. RO_Fight is global and is reset at the end so that later tests start
// without a battle.
TEST_F(RoleAttr, ChangesDuringABattleAreNoted) {
  RO_Fight = std::make_unique<TRO_Fight>();
  Role().SetAttribute(24, 10);
  EXPECT_EQ(RO_Fight->LifeReported, 1);
  RO_Fight->LifeReported = 0;
  Role().SetAttributeBySelector(24, 10);
  EXPECT_EQ(RO_Fight->LifeReported, 0);
  RO_Fight.reset();
}

TEST_F(RoleAttr, SelectorsMapOntoTheCodes) {
  // Selectors run in blocks that each have their own offset: 120 to 125 lose 10, 130 to 133 lose
  // 14, 144 and 145 lose 24, 155 to 162 lose 33. For example 162 - 33 = 129. Numbers outside the
  // blocks, such as 110 and 163, pass through unchanged.
  const std::pair<int32_t, int32_t> map[] = {{120, 110}, {125, 115}, {130, 116}, {133, 119}, {144, 120},
                                             {145, 121}, {155, 122}, {162, 129}, {110, 110}, {163, 163}};
  for (auto [sel, code] : map)
    EXPECT_EQ(Tzu_Role::SelectorToCode(sel), code) << sel;
  Tzu_Role &r = Role();
  // Selector 120 becomes code 110, so this call and the one with 110 write the same level.
  // Selector 111 then reaches the experience of that same skill, which may be negative.
  r.SetAttributeBySelector(120, 77);
  EXPECT_EQ(r.AdvSkills[5].Level, 77);
  r.SetAttributeBySelector(110, 78);
  EXPECT_EQ(r.AdvSkills[5].Level, 78);
  r.SetAttributeBySelector(111, -9);
  EXPECT_EQ(r.AdvSkills[5].Exp, -9);
  r.SetAttributeBySelector(53, 40);
  EXPECT_EQ(r.MaxLoadBonus, 40);
  r.SetAttributeBySelector(99, 1234);
  EXPECT_EQ(r.EquippedArts[14], 1234);
  r.SetAttributeBySelector(211, 500);
  EXPECT_EQ(r.LifeSkills[10].Exp, 500);
  EXPECT_THROW(r.SetAttributeBySelector(190, 256), ERangeError);
}

TEST_F(RoleAttr, CompareAttributeByCode) {
  Tzu_Role &r = Role();
  r.ArmStrength = 10;
  r.Constitution = 10;
  r.MaxLoadBonus = 20;
  // The bonus of 20 is part of the compared number: the two body attributes give 80 here, and 80 +
  // 20 = 100.
  EXPECT_TRUE(r.CompareAttribute(53, 2, 100)); // the full carrying capacity
  r.CombatExp = 3000000000u;
  EXPECT_TRUE(r.CompareAttribute(43, 0, 2999999999LL));
  r.Money = 3000000000u;
  // The comparison of money works in signed 32 bits, so 3000000000 throws, while the same amount
  // of combat experience two lines up compares normally.
  EXPECT_THROW(r.CompareAttribute(60, 0, 1), ERangeError);
  r.Money = 50;
  EXPECT_TRUE(r.CompareAttribute(60, 1, 51));
  EXPECT_TRUE(r.CompareAttribute(60, 3, 51));
  EXPECT_FALSE(r.CompareAttribute(60, 4, 51));
  EXPECT_FALSE(r.CompareAttribute(230, 2, 0)); // look is not compared
  EXPECT_FALSE(r.CompareAttribute(176, 2, 0)); // no such code
  r.SetOrgId(9);
  EXPECT_TRUE(r.CompareAttribute(70, 2, 9));
}

TEST_F(RoleAttr, SkillLevelsAndComparisons) {
  Tzu_Role &r = Role();
  r.Skills[0] = {0, 30, 0, 1001};
  r.Skills[1] = {0, 20, 0, 1002};
  // Reading by art stops at SkillCount, so art 1003 reports level 0 although its record says 99.
  r.Skills[2] = {0, 99, 0, 1003}; // beyond the count
  r.SkillCount = 2;
  EXPECT_EQ(r.GetSkillLevel(1002), 20);
  EXPECT_EQ(r.GetSkillLevel(1003), 0);
  EXPECT_TRUE(r.CompareSkillLevel(1001, 0, 30));
  EXPECT_TRUE(r.CompareSkillLevel(9, 1, 5)); // not learned: below is true
  EXPECT_FALSE(r.CompareSkillLevel(9, 0, 5));
  EXPECT_TRUE(r.CompareSkillLevel(9, 3, 5));
  // Writing is not bound by the count: the record in slot 2 is found by its art and changed.
  r.SetSkillLevelExp(1003, 5, 6);
  EXPECT_EQ(r.Skills[2].Level, 5);
  // Clearing slot 1 leaves a hole. Compacting moves 1003 down from slot 2, empties slot 2 and
  // counts again, which gives 2 for arts 1001 and 1003.
  r.Skills[1].ArtId = 0;
  r.CompactSkills();
  EXPECT_EQ(r.Skills[1].ArtId, 1003);
  EXPECT_EQ(r.Skills[2].ArtId, 0);
  EXPECT_EQ(r.SkillCount, 2);
  EXPECT_FALSE(r.HasHighArtId());
  // Slot 40 is far past the used count, so this search covers records that GetSkillLevel ignores.
  // The limit itself, 10000, already counts as high.
  r.Skills[40].ArtId = 10000;
  EXPECT_TRUE(r.HasHighArtId());
}

// The checks build on one another. The body gives 130, the items that count add 200 for 330, and
// the later bonuses are measured from there.
TEST_F(RoleAttr, CarryingCapacity) {
  MakeItemTable({{40331, 30}, {40515, 30}, {37387, 30}});
  Tzu_Role &r = Role();
  r.ArmStrength = 20;
  r.Constitution = 10;
  EXPECT_EQ(r.GetMaxLoad(), 130);
  r.AddItem(40331, 1, 0, 0);
  r.AddItem(40331, 1, 0, 0); // once per item
  r.AddItem(40515, 1, 0, 3); // a pending pick-up does not count
  r.AddItem(37387, 1, 0, 20);
  EXPECT_EQ(r.GetMaxLoad(), 330);
  r.SetFactionId(15);
  // With faction 15 a school skill of 25 adds 4, while 12 adds nothing, so small values give no
  // bonus.
  r.SchoolSkill = 25;
  EXPECT_EQ(r.GetMaxLoad(), 334);
  r.SchoolSkill = 12;
  EXPECT_EQ(r.GetMaxLoad(), 330);
  // The pet counts through the selected slot and its species: 330 + 20 = 350.
  r.SelectedPet = 2;
  r.Pets[2].Species = 52008;
  EXPECT_EQ(r.GetMaxLoad(), 350);
  // Added to the rest, this passes 65535, and the sum throws instead of wrapping round to a small
  // capacity.
  r.MaxLoadBonus = 65535;
  EXPECT_THROW(r.GetMaxLoad(), ERangeError);
}

TEST_F(RoleAttr, LifeSkillTitle) {
  Tzu_Role &r = Role();
  EXPECT_EQ(r.GetLifeSkillTitle(), 0);
  r.LifeSkills[0].Level = 100;
  r.LifeSkills[3].Level = 60;
  EXPECT_EQ(r.GetLifeSkillTitle(), 10);
}

TEST_F(RoleAttr, LifeSkillTitleTiesGoToTheEarlierSkill) {
  Tzu_Role &r = Role();
  r.LifeSkills[1].Level = 35;
  EXPECT_EQ(r.GetLifeSkillTitle(), 13);
  // An equal level in a later skill must not take the title over, so the result stays 13.
  r.LifeSkills[4].Level = 35;
  EXPECT_EQ(r.GetLifeSkillTitle(), 13);
  // Level 9 is too low for a title in either skill, yet both still count in the sum: 9 + 9 = 18.
  r.LifeSkills[1].Level = 9;
  r.LifeSkills[4].Level = 9;
  EXPECT_EQ(r.GetLifeSkillTitle(), 0);
  EXPECT_EQ(r.SumBaseSkillLevels(), 18);
}

// The sixth call at the same time is refused. Exactly 1000 later is still inside the window; 1001
// is the first moment at which a call passes again.
TEST_F(RoleAttr, ActionRateAllowsFiveCallsPerSecond) {
  Tzu_Role &r = Role();
  zu_NowTime = 50000;
  for (int i = 0; i < 5; ++i)
    EXPECT_TRUE(r.CheckActionRate()) << i;
  EXPECT_FALSE(r.CheckActionRate());
  zu_NowTime += 1000;
  EXPECT_FALSE(r.CheckActionRate());
  zu_NowTime += 1;
  EXPECT_TRUE(r.CheckActionRate());
}

TEST_F(RoleAttr, ItemRequirements) {
  ItemRecordFields f;
  f.id = 10001;
  f.kind = 1;
  ItemTableRecord rec = MakeItemRecord(f);
  rec.setU8(165, 2);     // women only
  rec.setU16(158, 1001); // the art
  rec.setU16(160, 30);   // at level 30
  rec.setI32(166, 31);   // advanced skill 3, its level
  rec.setU16(170, 5);    // at least 5
  MakeItemTable({{10001, 1}});
  // MakeItemTable has already placed item 10001 at index 1, so the detailed record replaces the
  // plain one there. The table holds a copy, which is why later edits of rec are stored again.
  zu_ItemTable->records[1] = rec;
  Tzu_Role &r = Role();
  r.Sex = 1;
  EXPECT_FALSE(r.MeetsItemRequirements(10001));
  r.Sex = 2;
  EXPECT_FALSE(r.MeetsItemRequirements(10001)); // advanced skill 3 below 5
  r.AdvSkills[3].Level = 5;
  EXPECT_TRUE(r.MeetsItemRequirements(10001)); // the art is not learned
  // A learned art is held to the required level, 29 against 30, although not knowing the art at
  // all was accepted just before.
  r.Skills[0] = {0, 29, 0, 1001};
  r.SkillCount = 1;
  EXPECT_FALSE(r.MeetsItemRequirements(10001));
  r.Skills[0].Level = 30;
  EXPECT_TRUE(r.MeetsItemRequirements(10001));
  rec.setI32(166, 151);
  zu_ItemTable->records[1] = rec;
  // A skill code outside the known range and an item without a record both throw; neither is
  // reported as an unmet requirement.
  EXPECT_THROW(r.MeetsItemRequirements(10001), ERangeError);
  EXPECT_THROW(r.MeetsItemRequirements(9), ERangeError);
}

// Only the lower end is clamped: 5 - 9 and 65530 - 70000 both give 0. At the upper end 65530 + 6 =
// 65536 throws.
TEST_F(RoleAttr, ClampedAdds) {
  int32_t i = 5;
  Tzu_Role::AddClampedInt(i, -9);
  EXPECT_EQ(i, 0);
  uint16_t w = 65530;
  EXPECT_THROW(Tzu_Role::AddClampedWord(w, 6), ERangeError);
  Tzu_Role::AddClampedWord(w, -70000);
  EXPECT_EQ(w, 0);
}

TEST_F(RoleAttr, ConditionLooks) {
  Tzu_Role &r = Role();
  // The low six bits are set beforehand to prove that the update leaves them alone and touches
  // only 0x40 and 0x80 of this byte. The effects start at 9 so that a cleared one shows.
  Own().ConditionFlags[1] = 0x3F;
  Own().ConditionEffects.fill(9);
  r.Conditions[5] = 1;
  r.Conditions[6] = 1;
  r.Conditions[12] = 1;
  r.Conditions[2] = 1;
  r.Conditions[22] = 1;
  r.GuardSmoke = 1;
  r.UpdateConditionLooks();
  EXPECT_EQ(Own().ConditionFlags[0], 0x01 | 0x02 | 0x40 | 0x80);
  EXPECT_EQ(Own().ConditionFlags[1], 0x3F | 0x40);
  EXPECT_EQ(Own().ConditionEffects[1], 9); // condition 22 still in force
  EXPECT_EQ(Own().ConditionEffects[0], 0);
  EXPECT_EQ(Own().ConditionEffects[7], 0);
  r.Conditions.fill(0);
  r.Conditions[17] = 1; // a drug effect is no poison
  r.GuardSmoke = 0;
  r.UpdateConditionLooks();
  EXPECT_EQ(Own().ConditionFlags[0], 0);
  RO_Fight = std::make_unique<TRO_Fight>();
  // A nonzero first path step stands for a command under way, so the cancelling can be seen.
  RO_Fight->CurrentCommand.CurrentPath[0] = 3;
  r.Conditions[10] = 1;
  r.UpdateConditionLooks();
  EXPECT_EQ(Own().ConditionFlags[1] & 0x80, 0x80);
  // The running command is cancelled and the command bar waits again.
  EXPECT_EQ(RO_Fight->CurrentCommand.CurrentPath[0], 0);
  EXPECT_EQ(RO_Fight->CommandBarReady, 1);
  RO_Fight.reset();
}

TEST_F(RoleAttr, FullSets) {
  Tzu_Role &r = Role();
  const uint16_t set[7] = {20056, 22065, 23042, 24039, 25054, 26069, 27133};
  // Worn slots count from 1 and the array from 0, hence s - 1. Six of the seven pieces are not
  // enough; slot 7 completes the set.
  for (long s = 1; s <= 6; ++s)
    r.Worn[s].ItemId = set[s - 1];
  EXPECT_FALSE(r.WearsFullSet(1));
  r.Worn[7].ItemId = set[6];
  EXPECT_TRUE(r.WearsFullSet(1));
  EXPECT_FALSE(r.WearsFullSet(2));
  EXPECT_FALSE(r.WearsFullSet(3));
}

} // namespace
} // namespace zu::test
