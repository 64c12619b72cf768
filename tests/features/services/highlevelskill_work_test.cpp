// Resource work of the advanced life skills: which gathering tool does which
// work and reaches how far, the levels the crafting lists ask for, the
// results of a work cycle, exploring and inviting a player for a repair.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "features/sea/trav_itemnpc.h"
#include "features/sea/trav_itemnpcmanager.h"
#include "features/services/tmox_highlevelskill.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/commands/zu_commandform.h"
#include "hud/lists/trav_form.h"
#include "support/payload.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_group.h"
#include "world/role_fixture.h"

namespace zu::test {
namespace {

class AdvancedWork : public RoleFixture {
protected:
  void SetUp() override {
    RoleFixture::SetUp();
    StartSender();
  }
  Tmox_HighLevelSkill skills;
};

TEST_F(AdvancedWork, GatheringToolsMatchTheirWorkKindOnly) {
  struct Case {
    uint16_t tool;
    uint8_t kind;
    bool match;
  };
  const Case cases[] = {{45204, 3, true}, {45259, 3, true},  {45311, 3, true},  {45204, 1, false},
                        {45251, 1, true}, {45354, 1, true},  {45302, 2, false}, {45211, 2, true},
                        {45318, 2, true}, {45266, 4, false}, {45201, 3, false}, {45010, 1, false}};
  for (const Case &c : cases)
    EXPECT_EQ(Tmox_HighLevelSkill::ToolMatchesWorkKind(c.tool, c.kind), c.match) << c.tool << " " << int(c.kind);
}

TEST_F(AdvancedWork, WorkRangeByTheHeldTool) {
  zu_MapCtrl = std::make_unique<Tzu_MapCtrl>();
  zu_MapCtrl->ViewX = 1000;
  zu_MapCtrl->ViewY = 2000;
  Own().PlaceAt(1400, 2300, 4); // at (400, 300) on the screen
  struct Case {
    uint32_t tool;
    int32_t mouseX, mouseY;
    bool inRange;
  };
  const Case cases[] = {{0, 0, 0, true},          // no tool: always
                        {45204, 480, 380, true},  // 80² + 80² = 12800
                        {45251, 481, 380, false}, // just beyond
                        {45211, 580, 300, true},  // 180² = 32400 for the rods
                        {45211, 581, 300, false}, //
                        {45228, 400, 481, true},  // any other item: 32800
                        {45228, 400 + 182, 300, false}};
  for (const Case &c : cases) {
    Role().WorkItemId = c.tool;
    EXPECT_EQ(Tmox_HighLevelSkill::InWorkRange(c.mouseX, c.mouseY), c.inRange) << c.tool << " " << c.mouseX;
  }
  zu_MapCtrl.reset();
}

TEST_F(AdvancedWork, LifeSkillLevelByGradeCode) {
  Role().HighLifeSkills[0] = {2, 3, 40, 0}; // weaving, moon, level 40
  struct Case {
    uint8_t grade, kind;
    uint16_t level;
    bool has;
  };
  const Case cases[] = {{22, 3, 40, true}, {22, 3, 41, false}, {21, 3, 1, false}, {20, 3, 40, true},
                        {24, 3, 30, true}, {24, 4, 1, false},  {2, 3, 40, true},  {23, 3, 0, false}};
  for (const Case &c : cases)
    EXPECT_EQ(skills.HasLifeSkillLevel(c.grade, c.kind, c.level), c.has) << int(c.grade) << " " << c.level;
}

TEST_F(AdvancedWork, ACycleResultUpdatesItsRecordAndShowsTheGoods) {
  MakeItemTable({{59301, 5}});
  Role().HighLifeSkills[2] = {1, 1, 10, 100};
  Role().HighLifeSkills[5] = {1, 1, 30, 100}; // a later record of the same kind and grade
  skills.workKind = 1;
  zu_NowTime = 123456;
  skills.HandleWorkResult(BytesOf({0xA5, 0xE7, 2, 1, 1, 11, 0x2C, 0x01, 0, 0}));
  EXPECT_EQ(LastLine(), "得到 item");
  EXPECT_EQ(Role().CountItem(59301), 2);
  EXPECT_EQ(Role().HighLifeSkills[2].Level, 11);
  EXPECT_EQ(Role().HighLifeSkills[2].Exp, 300);
  EXPECT_EQ(Role().HighLifeSkills[5].Level, 30);
  EXPECT_EQ(skills.updatedRecord, 3);
  EXPECT_EQ(skills.updateTime, 123456u);
  // Nothing gained: a line by the work kind, none for kind 4, and the
  // record still takes the new values.
  const struct {
    uint8_t kind;
    const char *line;
  } failed[] = {{1, "好硬的木头,手都长水泡了..."}, {2, "鱼都不吃饵,等到快睡着..."}, {3, "好难挖,手都长水泡了..."}};
  for (const auto &f : failed) {
    skills.workKind = f.kind;
    skills.HandleWorkResult(BytesOf({0, 0, 0, 1, 1, 12, 0, 0, 0, 0}));
    EXPECT_EQ(LastLine(), f.line);
  }
  note.systemLines.clear();
  skills.workKind = 4;
  skills.HandleWorkResult(BytesOf({0, 0, 0, 1, 1, 13, 0, 0, 0, 0}));
  EXPECT_TRUE(note.systemLines.empty());
  EXPECT_EQ(Role().HighLifeSkills[2].Level, 13);
}

TEST_F(AdvancedWork, AResultForAMissingRecordOrTooShortChangesNoRecord) {
  Role().HighLifeSkills[0] = {1, 6, 10, 0};
  skills.updatedRecord = 0;
  skills.HandleWorkResult(std::string("\0\0\0\2\6\x50\0\0\0\0", 10)); // moon mining: none
  EXPECT_EQ(Role().HighLifeSkills[0].Level, 10);
  EXPECT_EQ(skills.updatedRecord, 0);
  EXPECT_THROW(skills.HandleWorkResult(std::string("\0\0\0\1\6\x50\0\0\0", 9)), ERangeError);
  EXPECT_EQ(Role().HighLifeSkills[0].Level, 10);
}

TEST_F(AdvancedWork, ExploringListsAsManyResourcesAsTheTier) {
  TRav_Form form;
  Rav_Form = &form;
  MakeItemTable({{59001, 5}, {59030, 5}});
  struct Case {
    uint16_t level;
    int32_t lines;
  };
  const Case cases[] = {{100, 30}, {99, 29}, {29, 6}, {1, 1}};
  for (const Case &c : cases) {
    form.SetVisible(false);
    form.Shown = false;
    Role().HighLifeSkills[4] = {1, 6, c.level, 0};
    skills.ShowResourceList(6, 1);
    EXPECT_EQ(form.Title, "请选择欲探勘的资源");
    EXPECT_EQ(static_cast<int32_t>(form.Lines.size()), c.lines) << c.level;
  }
  EXPECT_EQ(form.Lines[0], "item");
  // No record of the kind and grade, or level 0: refused, no list.
  note.systemLines.clear();
  Role().HighLifeSkills[4] = {1, 6, 0, 0};
  skills.ShowResourceList(6, 1);
  EXPECT_EQ(LastLine(), "此进阶技能等级不足 无法探勘");
  skills.ShowResourceList(6, 2);
  EXPECT_EQ(note.systemLines.size(), 2u);
  Rav_Form = nullptr;
}

TEST_F(AdvancedWork, InvitingAPlayerForARepair) {
  zu_MenuHandler = std::make_unique<Tzu_MenuHandler>();
  Tzu_MenuHandler &handler = *zu_MenuHandler;
  zu_CommandForm = std::make_unique<Tzu_CommandForm>();
  zu_CommandForm->UsedItemId = 45233;
  zu_CommandForm->UsedItemValue = 7;
  zu_CommandForm->UsedItemQuality = 40;
  Tzu_Man other;
  other.RoleId = 5555;
  handler.Hover = &other;
  skills.InviteClickedPlayer();
  EXPECT_EQ(skills.invitationSent, 1);
  EXPECT_EQ(skills.invitedSelf, 0);
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::string("\xA0\x0B\xB3\x15\0\0\xB1\xB0\x07\0\x28", 11));
  // Another player in a team is refused; the own character is invited
  // whatever his team.
  Tzu_Group team(1, "team");
  other.Team = &team;
  skills.invitationSent = 0;
  skills.InviteClickedPlayer();
  EXPECT_EQ(LastLine(), "对方在组队状态下,无法邀请");
  EXPECT_EQ(skills.invitationSent, 0);
  EXPECT_TRUE(Sent().empty());
  Own().Team = &team;
  handler.Hover = &Own();
  skills.InviteClickedPlayer();
  EXPECT_EQ(skills.invitedSelf, 1);
  EXPECT_EQ(skills.invitationSent, 1);
  EXPECT_EQ(Sent().size(), 1u);
  Own().Team = nullptr;
  other.Team = nullptr;
  handler.Hover = nullptr;
  zu_CommandForm.reset();
  zu_MenuHandler.reset();
}

TEST_F(AdvancedWork, AuthorisingAWorkerForTheClickedArea) {
  zu_MenuHandler = std::make_unique<Tzu_MenuHandler>();
  zu_CommandForm = std::make_unique<Tzu_CommandForm>();
  Rav_ItemNpcManager = std::make_unique<TRav_ItemNpcManager>();
  // The area the area click stored, owned by the own character, with one
  // worker authorised already.
  const int32_t slot = Rav_ItemNpcManager->AddObject(0x1234, mokWorkArea, 800, 800, 1, 1);
  ASSERT_GE(slot, 0);
  TRav_ItemNpc &area = *Rav_ItemNpcManager->ObjectAt(slot);
  area.Workers = {4242, 0, 4444, 0, 0};
  zu_CommandForm->PendingObjectId = 0x1234;
  Tzu_Man other;
  other.RoleId = 0x05060708;
  zu_MenuHandler->Hover = &other;
  skills.AuthoriseClickedPlayer();
  std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::string("\xA0\x03\x34\x12\x08\x07\x06\x05", 8));
  // A player already in a slot, a full area, the own character, nothing
  // clicked and an area that is not there send nothing.
  other.RoleId = 4444;
  skills.AuthoriseClickedPlayer();
  EXPECT_EQ(LastLine(), "此人已被授权在此资源区工作");
  area.Workers = {4242, 11, 4444, 13, 14};
  skills.AuthoriseClickedPlayer();
  EXPECT_EQ(LastLine(), "此人已被授权在此资源区工作");
  other.RoleId = 99;
  skills.AuthoriseClickedPlayer();
  EXPECT_EQ(LastLine(), "授权人数已满");
  area.Workers = {4242, 0, 0, 0, 0};
  zu_MenuHandler->Hover = &Own();
  skills.AuthoriseClickedPlayer();
  zu_MenuHandler->Hover = nullptr;
  skills.AuthoriseClickedPlayer();
  zu_MenuHandler->Hover = &other;
  zu_CommandForm->PendingObjectId = 0x4321;
  skills.AuthoriseClickedPlayer();
  EXPECT_TRUE(Sent().empty());
  Rav_ItemNpcManager.reset();
  zu_CommandForm.reset();
  zu_MenuHandler.reset();
}

} // namespace
} // namespace zu::test
