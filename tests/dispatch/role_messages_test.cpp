// The own role's messages reach the record through the dispatcher.
#include <gtest/gtest.h>

#include "base/le.h"
#include "data/tables/zu_itemtable.h"
#include "net/netcommon.h"
#include "shell/stage/zu_stage.h"
#include "support/role_builders.h"
#include "support/stage_harness.h"
#include "world/map/zu_gditem.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

// Messages go in with Serve() and reach the handlers while Frames() runs, so each check has to
// come after a Frames() call. The own role is 77, both as the stage's id and as the character in
// slot 0.
class RoleMessages : public ::testing::Test {
protected:
  void SetUp() override {
    zu_StageCtrl->ownRoleId = 77;
    zu_PlayerManager = std::make_unique<Tzu_PlayerManager>();
    zu_ManManager = std::make_unique<Tzu_ManManager>();
    zu_ManManager->slots[0] = std::make_unique<Tzu_Man>();
    // The slot is filled by hand, so the count has to be set by hand as well.
    zu_ManManager->usedCount = 1;
    zu_ManManager->slots[0]->SetRoleId(77);
    zu_Role = std::make_unique<Tzu_Role>();
    zu_ItemTable = std::make_unique<ItemTable>();
    ItemRecordFields f;
    f.id = 30001;
    f.kind = 20;
    zu_ItemTable->records[1] = MakeItemRecord(f);
    zu_ItemTable->idIndex[30001] = 1;
  }
  void TearDown() override {
    zu_ItemTable.reset();
    zu_PlayerManager.reset();
  }
  std::string Record7(uint8_t kind, uint8_t index, int64_t value) {
    // The braces build the string from the two bytes listed. With parentheses the same two values
    // would mean a repeat count and a character.
    return std::string{static_cast<char>(kind), static_cast<char>(index)} + Int5ToStr(value);
  }
  std::string Record8(uint8_t group, uint8_t index, uint8_t field, int64_t value) {
    return std::string{static_cast<char>(group), static_cast<char>(index), static_cast<char>(field)} + Int5ToStr(value);
  }
  // As a member it exists before SetUp() runs and outlives TearDown().
  StageHarness h;
};

TEST_F(RoleMessages, ConditionsAndArtsApplyWholeMessagesOnly) {
  // The first byte picks the table, 62 for Conditions and 85 for EquippedArts; the second is the
  // index in it.
  h.Serve(114, Record7(62, 9, 40) + Record7(85, 2, 1001));
  h.Frames();
  EXPECT_EQ(zu_Role->Conditions[9], 40);
  EXPECT_EQ(zu_Role->EquippedArts[2], 1001);
  // One bad index refuses the whole message.
  h.Serve(114, Record7(62, 9, 0) + Record7(62, 28, 1));
  h.Frames();
  // The first record alone would have set this to 0. Index 28 behind it is out of range, so the 40
  // from before has to remain.
  EXPECT_EQ(zu_Role->Conditions[9], 40);
}

TEST_F(RoleMessages, SkillValuesByGroupAndField) {
  // The group picks the table: 181 Skills, 190 LifeSkills, 100 AdvSkills. The field picks the
  // member: 4 the art id, 2 the experience, 1 the level.
  h.Serve(118, Record8(181, 49, 4, 2001) + Record8(190, 3, 2, -7) + Record8(100, 14, 1, 9));
  h.Frames();
  EXPECT_EQ(zu_Role->Skills[49].ArtId, 2001);
  EXPECT_EQ(zu_Role->LifeSkills[3].Exp, -7);
  EXPECT_EQ(zu_Role->AdvSkills[14].Level, 9);
  h.Serve(118, Record8(190, 2, 1, 5) + Record8(181, 50, 4, 1));
  h.Frames();
  // Entry 49 was accepted above, but 50 is refused, and the valid record ahead of it is dropped
  // too.
  EXPECT_EQ(zu_Role->LifeSkills[2].Level, 0);
}

TEST_F(RoleMessages, DeathOfTheOwnCharacterReloadsItsRole) {
  // A worn item that the message does not contain shows that the old record is replaced, not
  // merged.
  zu_Role->Worn[6].ItemId = 10001;
  std::string p;
  PutI32LE(p, 77);
  PutU16LE(p, 0);
  p += std::string(6, '\0');
  p += RoleItemList({{30001, 3, 0}}) + std::string(50, '\0') + SampleRoleBlock();
  h.Serve(29, p);
  h.Frames();
  EXPECT_EQ(zu_Role->TotalItems, 1);
  EXPECT_EQ(zu_Role->Worn[6].ItemId, 0);
  EXPECT_EQ(zu_Role->JingMax, 320);
  // Another role's death leaves the own record alone; its character goes
  // and a corpse kind other than 0 leaves its corpse.
  zu_BodyManager = std::make_unique<Tzu_BodyManager>();
  zu_ManManager->AddMan(78);
  // The same message is patched in place: the role id at offset 0, then 16-bit fields for the
  // corpse kind at 4, its value at 6 and its position at 8 and 10. The role data behind them stays
  // and must be ignored for role 78.
  SetU32LE(&p[0], 78);
  SetU16LE(&p[4], 5);
  SetU16LE(&p[6], 9);
  SetU16LE(&p[8], 300);
  SetU16LE(&p[10], 400);
  zu_Role->Money = 1;
  h.Serve(29, p);
  h.Frames();
  EXPECT_EQ(zu_Role->Money, 1u);
  EXPECT_EQ(zu_ManManager->FindMan(78), nullptr);
  ASSERT_EQ(zu_BodyManager->Count, 1);
  const Tzu_Body *body = zu_BodyManager->Get(0);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->Owner, 78);
  EXPECT_EQ(body->ItemId, 5);
  EXPECT_EQ(body->ItemValue, 9);
  EXPECT_EQ(body->X, 300);
  EXPECT_EQ(body->Y, 400);
  zu_BodyManager.reset();
}

TEST_F(RoleMessages, RefreshTakesTheCharacterRecordAndTheBlock) {
  std::string record(50, '\0');
  // The name is stored with its length first: byte 4 holds 2 and the letters begin at byte 5.
  record[4] = 2;
  record[5] = 'L';
  record[6] = 'i';
  h.Serve(159, record + SampleRoleBlock());
  h.Frames();
  EXPECT_EQ(zu_Role->QiMax, 1500);
  EXPECT_EQ(zu_ManManager->GetMan(0)->GetName(), "Li");
}

} // namespace
