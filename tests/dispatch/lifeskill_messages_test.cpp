// The advanced life skills' answers (message 189) and the life-skill, owl
// and follower updates (message 188 sub-codes 54..62).
#include <string>

#include "data/session/stored_items.h"
#include "economy_fixture.h"
#include "features/services/tmox_highlevelskill.h"
#include "gui/manager/tzu_cursor.h"
#include "world/role/zu_role_workstate.h"

using namespace zu;
using namespace zu::test;

namespace {

// Drives the life-skill answers of message 189 and sub-codes 54 to 62 of message 188, then checks
// the bag, the role's skill tables, zu_RoleWork, the skill window and the system lines. Both
// messages start with a sub-code byte that picks the layout of the rest. SetUp makes a new window
// object and clears the work state and the character switches before each test, so the cases start
// alike. Rejected payloads make the dispatch return false, while a refusal reported by the server
// is a normal success with a line.
class LifeSkillMessages : public EconomyMessagesTest {
protected:
  void SetUp() override {
    EconomyMessagesTest::SetUp();
    mox_HighLevelSkill = std::make_unique<Tmox_HighLevelSkill>();
    // The work state is a global object that outlives a test, so an authorised area or owl flag
    // would otherwise carry over.
    zu_RoleWork = TRoleWork{};
    ClearCharacterSwitches();
  }
  void TearDown() override {
    mox_HighLevelSkill.reset();
    EconomyMessagesTest::TearDown();
  }
  bool M189(int sub, const Bytes &b) { return Dispatch(189, Bytes().u8(sub).raw(b)); }
  bool M188(int sub, const Bytes &b) { return Dispatch(188, Bytes().u8(sub).raw(b)); }
};

TEST_F(LifeSkillMessages, ExplorationAndAuthorisationLines) {
  // The result 9 has no text: it is accepted without a line. In the sub-code 3 rows, 555 is
  // somebody else's id, so the area they name must not be stored.
  const struct {
    int sub;
    Bytes payload;
    const char *line;
  } cases[] = {
      {1, Bytes().u8(2), "已经没有资源可探勘了"},
      {1, Bytes().u8(3), "你目前的资源区已经有3个了 不能在探勘了"},
      {1, Bytes().u8(9), ""},
      {3, Bytes().i32(555).u8(1).u16(7), "已被授权使用此资源区"},
      {3, Bytes().i32(555).u8(2).u16(7), "人数已满 授权失败"},
      {3, Bytes().i32(555).u8(4).u16(7), "对方在别的资源区已被授权 一个人只能被授权一个工作区"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.sub);
    note->systemLines.clear();
    ASSERT_TRUE(M189(c.sub, c.payload));
    EXPECT_EQ(LastSystem(), c.line);
  }
  EXPECT_EQ(zu_RoleWork.AuthorisedArea, 0);
  // The own id with result 1 is what stores the area: 7 replaces the 0 checked above.
  ASSERT_TRUE(M189(3, Bytes().i32(kOwnId).u8(1).u16(7)));
  EXPECT_EQ(LastSystem(), "你已被授权在此资源区工作");
  EXPECT_EQ(zu_RoleWork.AuthorisedArea, 7);
  EXPECT_FALSE(M189(3, Bytes().i32(-1).u8(1).u16(7)));
}

TEST_F(LifeSkillMessages, SkillRecordsFillFromTheFrontAndDeletionPacks) {
  // Nines mark every entry, so one the message did not touch can be told from one it cleared.
  for (int i = 0; i < 16; ++i)
    zu_Role->HighLifeSkills[i] = TRoleHighLifeSkill{9, 9, 9, 9};
  // Two records overwrite indexes 0 and 1. Index 2 keeps its nines, so a short list does not empty
  // the rest of the table.
  ASSERT_TRUE(M189(4, Bytes().u8(1).u8(2).u16(30).i32(100).u8(1).u8(3).u16(40).i32(200)));
  EXPECT_EQ(zu_Role->HighLifeSkills[1].Level, 40);
  EXPECT_EQ(zu_Role->HighLifeSkills[2].Group, 9);
  Bytes many;
  // Seventeen records are one more than the 16 entries. The message is refused before anything is
  // written, and index 0 still holds skill 2.
  for (int i = 0; i < 17; ++i)
    many.u8(1).u8(1).u16(1).i32(1);
  EXPECT_FALSE(M189(4, many));
  EXPECT_EQ(zu_Role->HighLifeSkills[0].Skill, 2);
  // Deleting (1, 2) packs the rest to the front.
  ASSERT_TRUE(M189(7, Bytes().u8(1).u8(2)));
  EXPECT_EQ(LastSystem(), "删除成功");
  EXPECT_EQ(zu_Role->HighLifeSkills[0].Skill, 3);
  // Deleting index 0 moves fifteen entries up by one: the nines of index 15 arrive at 14, and 15
  // is zeroed.
  EXPECT_EQ(zu_Role->HighLifeSkills[14].Skill, 9);
  EXPECT_EQ(zu_Role->HighLifeSkills[15].Skill, 0);
}

TEST_F(LifeSkillMessages, PracticeStopsBelowFortyEnergy) {
  zu_Role->HighLifeSkills[0] = TRoleHighLifeSkill{1, 2, 5, 0};
  // The limit lies between these two: 40 goes on, 39 stops. The new level and energy are stored in
  // both cases.
  for (const int energy : {40, 39}) {
    SCOPED_TRACE(energy);
    mox_HighLevelSkill->actionCounter = 3;
    note->systemLines.clear();
    ASSERT_TRUE(M189(8, Bytes().u8(1).u8(2).u8(6).i32(77).u16(energy)));
    EXPECT_EQ(zu_Role->HighLifeSkills[0].Level, 6);
    EXPECT_EQ(zu_Role->Jing, energy);
    // Stopping clears the counter, which otherwise keeps the 3 set above.
    EXPECT_EQ(mox_HighLevelSkill->actionCounter, energy == 40 ? 3 : 0);
    EXPECT_EQ(LastSystem(), energy == 40 ? "" : "精不足 无法修炼");
  }
}

TEST_F(LifeSkillMessages, RestoringAddsEveryRecord) {
  // Records follow the result byte, and how the three bytes after an id are read depends on the
  // item: a count for the herb, two separate values for the sword.
  ASSERT_TRUE(M189(10, Bytes().u8(1).u16(kHerb).u16(1).u8(0).u16(kSword).u16(70).u8(80)));
  EXPECT_EQ(LastSystem(), "还原成功");
  EXPECT_EQ(Count(kHerb), 1);
  EXPECT_EQ(Count(kSword), 1);
  ASSERT_TRUE(M189(10, Bytes().u8(2)));
  EXPECT_EQ(LastSystem(), "还原失败");
}

TEST_F(LifeSkillMessages, StoveStateAndSynthesis) {
  // The stove level fits a byte although it is sent as 16 bits: 255 is taken, 256 is refused.
  ASSERT_TRUE(M189(34, Bytes().u8(2).u16(255).i32(10)));
  EXPECT_EQ(zu_RoleWork.StoveLevel, 255);
  EXPECT_FALSE(M189(34, Bytes().u8(2).u16(256).i32(10)));
  EXPECT_FALSE(M189(34, Bytes().u8(2).u16(3).i32(-1)));

  // Without a servant: a run is used; count 0 adds nothing but reports.
  mox_HighLevelSkill->RemainingCount = 2;
  ASSERT_TRUE(M189(36, Bytes().u16(kHerb).u16(1).u8(0).u8(0)));
  EXPECT_EQ(Count(kHerb), 0);
  EXPECT_EQ(LastSystem(), "得到草药");
  EXPECT_EQ(mox_HighLevelSkill->RemainingCount, 1);
  // Item id 0 means that the synthesis failed.
  ASSERT_TRUE(M189(36, Bytes().u16(0).u16(0).u8(0).u8(0)));
  EXPECT_EQ(LastSystem(), "合成失败");

  // A servant at the pill stove on grade 2 needs 370.
  mox_HighLevelSkill->ServantHired = true;
  mox_HighLevelSkill->StoveLine = 2;
  mox_HighLevelSkill->RemainingCount = 5;
  // One short of 370. The two herbs are still added, so the shortage does not undo the finished
  // batch, but its line comes last.
  zu_Role->Money = 369;
  ASSERT_TRUE(M189(36, Bytes().u16(kHerb).u16(1).u8(0).u8(2)));
  EXPECT_EQ(Count(kHerb), 2);
  EXPECT_EQ(LastSystem(), "雇用仆人状态下 金钱不足");
  zu_Role->Money = 370;
  ASSERT_TRUE(M189(36, Bytes().u16(kHerb).u16(1).u8(0).u8(1)));
  EXPECT_EQ(LastSystem(), "得到草药");
  // Neither batch made with the servant used up a run: the count is still 5.
  EXPECT_EQ(mox_HighLevelSkill->RemainingCount, 5);
}

TEST_F(LifeSkillMessages, ElevenLifeSkillRecords) {
  Bytes b;
  // The last record, i = 10, carries level 11 and experience 100, the values checked at index 10.
  for (int i = 0; i < 11; ++i)
    b.u8(i + 1).i32(i * 10);
  ASSERT_TRUE(M189(37, b));
  EXPECT_EQ(zu_Role->LifeSkills[10].Level, 11);
  EXPECT_EQ(zu_Role->LifeSkills[10].Exp, 100);
  EXPECT_FALSE(M189(37, Bytes().u8(1)));
}

TEST_F(LifeSkillMessages, LifeSkillTrainingLimits) {
  ASSERT_TRUE(M188(54, Bytes().u8(3).u8(50).i32(5).u16(100)));
  EXPECT_EQ(zu_Role->LifeSkills[3].Level, 50);
  EXPECT_EQ(zu_Role->Jing, 100);
  EXPECT_EQ(LastSystem(), "");
  ASSERT_TRUE(M188(54, Bytes().u8(3).u8(50).i32(5).u16(39)));
  EXPECT_EQ(LastSystem(), "精不足 无法修炼");
  // Skill 3 at level 50 brought no such line above. With all eleven at 40, a further report of 40
  // does.
  for (int i = 0; i < 11; ++i)
    zu_Role->LifeSkills[i].Level = 40;
  note->systemLines.clear();
  ASSERT_TRUE(M188(54, Bytes().u8(0).u8(40).i32(5).u16(100)));
  EXPECT_EQ(LastSystem(), "已超过技能修练等级");
  // Indexes run from 0 to 10, so 11 is refused, as is negative experience in the next message.
  EXPECT_FALSE(M188(54, Bytes().u8(11).u8(1).i32(0).u16(1)));
  EXPECT_FALSE(M188(54, Bytes().u8(1).u8(1).i32(-1).u16(1)));
}

TEST_F(LifeSkillMessages, ABasePracticeStopsPastItsBooksBand) {
  // (band of the book, level reached, practice stopped)
  const struct {
    uint8_t band, level;
    bool stopped;
  } cases[] = {{0, 70, false}, {0, 71, true}, {1, 99, false}, {1, 100, true}};
  // Band 0 lasts up to level 70 and band 1 up to 99, so 71 and 100 are the first levels that stop.
  // A stop sets the timer to 0.
  for (const auto &c : cases) {
    SCOPED_TRACE(static_cast<int>(c.level));
    Tmox_HighLevelSkill &h = *mox_HighLevelSkill;
    h.practiceTimer = 5000;
    h.practiceMode = 2;
    h.baseBand = c.band;
    note->systemLines.clear();
    ASSERT_TRUE(M188(54, Bytes().u8(3).u8(c.level).i32(5).u16(100)));
    EXPECT_EQ(LastSystem(), c.stopped ? "修练技能等级不符" : "");
    EXPECT_EQ(h.practiceTimer, c.stopped ? 0u : 5000u);
  }
  // No practice runs: nothing to stop.
  mox_HighLevelSkill->practiceTimer = 0;
  note->systemLines.clear();
  ASSERT_TRUE(M188(54, Bytes().u8(3).u8(100).i32(5).u16(100)));
  EXPECT_EQ(LastSystem(), "");
}

TEST_F(LifeSkillMessages, TheRestoredEntryLeavesTheBag) {
  Tmox_HighLevelSkill &h = *mox_HighLevelSkill;
  h.restoreList.push_back({kSword, 70, 12, 80, 3, "剑"});
  // Points at the entry just added. A successful restore takes that item out of the bag.
  h.choiceIndex = 0;
  Give(kSword, 70, 80, 1, 20); // placed on the shortcut bar
  ASSERT_TRUE(M189(10, Bytes().u8(1).u16(kHerb).u16(1).u8(0)));
  // The sword is gone from place 20, so the removal reaches the shortcut bar as well.
  EXPECT_EQ(Count(kSword, 20), 0);
  EXPECT_EQ(Count(kHerb), 1);
}

TEST_F(LifeSkillMessages, ThePracticeResultReachesTheAdvancedSkills) {
  ASSERT_TRUE(M189(19, Bytes().u16(kHerb).u16(4).u8(1).u8(1).u8(2).u8(6).i32(77)));
  // One herb arrives, although the number after its id is 4.
  EXPECT_EQ(Count(kHerb), 1);
  EXPECT_NE(LastSystem().find("得到 "), std::string::npos);
}

TEST_F(LifeSkillMessages, ItemInUseOwlAndServant) {
  ASSERT_TRUE(M188(55, Bytes().u16(kHerb)));
  EXPECT_EQ(LastSystem(), "草药 使用中");
  EXPECT_EQ(mox_HighLevelSkill->inUseName, "草药");
  // Item id 0 clears the name again.
  ASSERT_TRUE(M188(55, Bytes().u16(0)));
  EXPECT_EQ(mox_HighLevelSkill->inUseName, "");
  // Only the count's low byte is read.
  ASSERT_TRUE(M188(56, Bytes().u16(kHerb).u16(0).u8(0).u16(0x0103)));
  EXPECT_EQ(LastSystem(), "你的枭找到了3个草药");
  mox_HighLevelSkill->ServantHired = true;
  ASSERT_TRUE(M188(57, Bytes()));
  EXPECT_EQ(LastSystem(), "钱不够 仆人已解雇, 需重设炼炉状态");
  EXPECT_FALSE(mox_HighLevelSkill->ServantHired);
}

TEST_F(LifeSkillMessages, OwlMarksAndExpertFollowers) {
  Other(600, 10, 10);
  // Six bytes: one id, the rest ignored.
  ASSERT_TRUE(M188(59, Bytes().i32(600).u8(1).u8(2)));
  EXPECT_EQ(SwitchesOf(600).OwlMark, 1);
  EXPECT_EQ(zu_RoleWork.OwlChanged, 1);
  ASSERT_TRUE(M188(58, Bytes().i32(600).u8(1).u8(2)));
  EXPECT_EQ(SwitchesOf(600).OwlMark, 0);
  // Cleared by hand, because 601 is not on the map and its message must leave the flag at 0.
  zu_RoleWork.OwlChanged = 0;
  ASSERT_TRUE(M188(59, Bytes().i32(601)));
  EXPECT_EQ(zu_RoleWork.OwlChanged, 0);
  // The own owl leaving needs no id, yet it raises the same change flag.
  ASSERT_TRUE(M188(60, Bytes()));
  EXPECT_EQ(LastSystem(), "你雇用的枭已经飞走了");
  EXPECT_EQ(zu_RoleWork.OwlChanged, 1);

  Tzu_Man *m = ManOf(600);
  // Pairs of character id and follower value. Both name character 600, and the two values set
  // different flags, so the second does not replace the first.
  ASSERT_TRUE(M188(62, Bytes().i32(600).i32(59500).i32(600).i32(60000)));
  EXPECT_TRUE(m->FigureFollower);
  EXPECT_TRUE(m->ExtraFollower);
  // Value 0 takes both followers from 600. For the own character it brings the farewell line.
  ASSERT_TRUE(M188(62, Bytes().i32(kOwnId).i32(0).i32(600).i32(0)));
  EXPECT_EQ(LastSystem(), "高手已离开, 从此要自食其力练功了");
  EXPECT_FALSE(m->FigureFollower);
  EXPECT_FALSE(m->ExtraFollower);
  // The follower value must fit in 16 bits: 65536 is the first one refused.
  EXPECT_FALSE(M188(62, Bytes().i32(600).i32(65536)));
  EXPECT_FALSE(M188(61, Bytes().u8(251).u8(1)));
}

} // namespace
