// The advanced life skills' tool test (which record a tool asks for), the
// work energy, the tool found in the bag and the start of the work.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/pstring.h"
#include "battle/engine/tro_fight.h"
#include "battle/tro.h"
#include "features/services/tmox_highlevelskill.h"
#include "gui/gui_fixture.h"
#include "hud/chat/tzu_noteform.h"
#include "world/role/zu_role.h"

namespace zu::test {
namespace {

struct ToolCase {
  uint16_t tool;
  uint8_t grade; // of the role's only record
  uint8_t kind;
  bool usable;
};

class HighLevelSkillTools : public ::testing::TestWithParam<ToolCase> {
protected:
  void SetUp() override { zu_Role = std::make_unique<Tzu_Role>(); }
  void TearDown() override { zu_Role.reset(); }
};

TEST_P(HighLevelSkillTools, AToolAsksForItsKindAndGrade) {
  const ToolCase c = GetParam();
  zu_Role->HighLifeSkills[3] = {c.grade, c.kind, 40, 0};
  Tmox_HighLevelSkill skills;
  EXPECT_EQ(skills.CanUseTool(c.tool), c.usable) << c.tool;
}

INSTANTIATE_TEST_SUITE_P(Table, HighLevelSkillTools,
                         ::testing::Values(
                             // a run of three grades: each id its own grade
                             ToolCase{45201, 1, 6, true}, ToolCase{45202, 1, 6, false}, ToolCase{45203, 3, 6, true},
                             // a run split across the series: 45205 grade 1, 45252 grade 2, 45253 grade 3
                             ToolCase{45205, 1, 6, true}, ToolCase{45252, 2, 6, true}, ToolCase{45253, 2, 6, false},
                             // any grade is 1 to 3, never 0
                             ToolCase{45204, 3, 6, true}, ToolCase{45204, 0, 6, false}, ToolCase{45204, 2, 1, false},
                             // fishing, hunting and cooking keep grade 0
                             ToolCase{45211, 0, 10, true}, ToolCase{45211, 1, 10, false}, ToolCase{45350, 0, 11, true},
                             // restore tools: smithing or weaving; repair tools: tailoring, sword casting or craftsman
                             ToolCase{45228, 2, 3, true}, ToolCase{45228, 2, 4, false}, ToolCase{45341, 1, 8, true},
                             ToolCase{45341, 1, 2, true}, ToolCase{45341, 1, 7, false},
                             // ids outside the table never pass
                             ToolCase{45307, 1, 6, false}, ToolCase{45200, 1, 6, false}, ToolCase{45359, 3, 1, false}));

TEST(HighLevelSkill, CraftItemsAskForTheirRecordOfTheSecondSet) {
  struct Case {
    uint16_t item;
    int32_t record; // of the second set set to level 1; -1 none
    bool usable;
  };
  const Case cases[] = {
      {45401, 5, true}, {45401, 0, false}, {45404, 0, true},   {45405, 9, true},  {45408, 8, true},
      {45411, 4, true}, {45411, 9, false}, {45415, 3, true},   {45416, 1, true},  {45416, 7, true},
      {45416, 3, true}, {45416, 2, false}, {45418, 10, true},  {45420, 1, true},  {45421, 5, true},
      {45436, 7, true}, {45440, 1, true},  {45416, -1, false}, {45400, 5, false}, {45441, 1, false},
  };
  for (const Case &c : cases) {
    zu_Role = std::make_unique<Tzu_Role>();
    if (c.record >= 0)
      zu_Role->SecondLifeSkills[c.record].Level = 1;
    zu_Role->LifeSkills[c.record < 0 ? 0 : c.record].Level = 90; // the first set does not count
    Tmox_HighLevelSkill skills;
    EXPECT_EQ(skills.HasCraftSkillForItem(c.item), c.usable) << c.item << " " << c.record;
  }
  zu_Role.reset();
}

TEST(HighLevelSkill, SkillTiersFollowTheLevelBands) {
  struct Case {
    int32_t level, tier;
  };
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{4, 1}, Case{5, 2}, Case{29, 6}, Case{30, 7}, Case{95, 28},
                       Case{96, 29}, Case{99, 29}, Case{100, 30}, Case{101, 29}})
    EXPECT_EQ(Tmox_HighLevelSkill::SkillTierOf(c.level), c.tier) << c.level;
  zu_Role = std::make_unique<Tzu_Role>();
  Tmox_HighLevelSkill skills;
  EXPECT_FALSE(skills.HasSkillTier(1, 9, 1)); // no record
  zu_Role->HighLifeSkills[2] = {1, 9, 0, 0};
  zu_Role->HighLifeSkills[5] = {1, 9, 100, 0}; // only the first record of the kind and grade counts
  EXPECT_FALSE(skills.HasSkillTier(0, 9, 1));
  zu_Role->HighLifeSkills[2].Level = 99;
  EXPECT_TRUE(skills.HasSkillTier(29, 9, 1));
  EXPECT_FALSE(skills.HasSkillTier(30, 9, 1));
  EXPECT_FALSE(skills.HasSkillTier(1, 9, 2));
  zu_Role.reset();
}

TEST(HighLevelSkill, NoRoleUsesNoTool) {
  Tmox_HighLevelSkill skills;
  EXPECT_FALSE(skills.CanUseTool(45204));
}

TEST(HighLevelSkill, WorkEnergyBoundFallsWithTheTwoAttributes) {
  struct Case {
    uint8_t insight, fortune;
    uint16_t jing;
    bool enough;
  };
  const Case cases[] = {{0, 0, 30, true},
                        {0, 0, 29, false},
                        {8, 8, 28, true},
                        {8, 8, 27, false},
                        // a negative bound always passes
                        {200, 200, 0, true}};
  zu_Role = std::make_unique<Tzu_Role>();
  for (const Case &c : cases) {
    zu_Role->Insight = c.insight;
    zu_Role->Fortune = c.fortune;
    zu_Role->Jing = c.jing;
    EXPECT_EQ(Tmox_HighLevelSkill::HasWorkEnergy(), c.enough) << int(c.insight) << " " << c.jing;
  }
  zu_Role.reset();
  EXPECT_FALSE(Tmox_HighLevelSkill::HasWorkEnergy());
}

TEST(HighLevelSkill, TheToolInTheBagGivesItsValuesToTheHeldTool) {
  zu_Role = std::make_unique<Tzu_Role>();
  zu_Role->UsedCount[3] = 3;
  zu_Role->Bags[3][1].ItemId = 45251;
  zu_Role->Bags[3][1].Value = 6;
  zu_Role->Bags[3][1].Extra = 41;
  zu_Role->Bags[3][2].ItemId = 45251; // a later copy is not looked at
  zu_Role->Bags[3][2].Value = 8;
  uint16_t value = 0;
  uint8_t quality = 0;
  ASSERT_TRUE(Tmox_HighLevelSkill::FindToolInBag(45251, value, quality));
  EXPECT_EQ(value, 6);
  EXPECT_EQ(quality, 41);
  EXPECT_EQ(zu_Role->WorkItemValue, 6);
  EXPECT_EQ(zu_Role->WorkItemExtra, 41);
  EXPECT_FALSE(Tmox_HighLevelSkill::FindToolInBag(45204, value, quality));
  zu_Role.reset();
}

TEST(HighLevelSkill, StartingWorkSetsTheWorkingStateExceptForKindFour) {
  zu_Role = std::make_unique<Tzu_Role>();
  Tzu_NoteForm note;
  zu_NoteForm = &note;
  Tmox_HighLevelSkill skills;
  EXPECT_EQ(skills.actionMode, 1) << "idle after creation";
  skills.SendWorkRequest(4, 7, 45204, 1, 2);
  EXPECT_EQ(zu_Role->WorkState, 0);
  EXPECT_TRUE(note.SystemQueue.empty());
  skills.SendWorkRequest(3, 7, 45204, 1, 2);
  EXPECT_EQ(zu_Role->WorkState, 2);
  ASSERT_EQ(note.SystemQueue.size(), 1u);
  EXPECT_EQ(note.SystemQueue[0].text, "工作中... 自动做进阶技能启动");
  skills.actionMode = 0;
  skills.updatedRecord = 4;
  skills.StopWork(3, 7, 45204, 1, 2);
  EXPECT_EQ(zu_Role->WorkState, 0);
  EXPECT_EQ(skills.actionMode, 1);
  EXPECT_EQ(skills.updatedRecord, 0);
  EXPECT_EQ(note.SystemQueue.back().text, "工作结束");
  zu_NoteForm = nullptr;
  zu_Role.reset();
}

} // namespace
} // namespace zu::test

namespace zu::test {
namespace {

// The panel's totals as a battle's formation effect raises them: the art's
// bonus (up to 300, which a byte cannot hold) and the formation's members.
TEST(HighLevelSkillPanel, AFormationEffectRaisesTheShownTotals) {
  RecordingCanvas canvas;
  SetGuiCanvas(&canvas);
  zu_Role = std::make_unique<Tzu_Role>();
  zu_Role->WeaponStrength = 100;
  zu_Role->ArmourStrength = 50;
  zu_Role->Skills[0].ArtId = 4127;
  zu_Role->Skills[0].Level = 200;
  zu_Role->Skills[1].ArtId = 4130;
  zu_Role->Skills[1].Level = 150;
  zu_Role->Skills[2].ArtId = 4128;
  zu_Role->Skills[2].Level = 90;
  zu_Role->SkillCount = 3;
  Tmox_HighLevelSkill panel;
  panel.elementTotals = {1, 2, 3, 10, 20, 30, 0, 0};
  const auto shown = [&](int32_t code) {
    canvas.Clear();
    RO_Fight = std::make_unique<TRO_Fight>();
    RO_Fight->Players[0].ItemEffectArt = code;
    RO_Fight->Players[0].FormationCount = 4;
    panel.DrawStatsText(0, 0, false, false);
    RO_Fight.reset();
    std::vector<std::string> out;
    for (const auto &t : canvas.texts)
      out.push_back(t.text);
    return out;
  };
  struct Case {
    int32_t code;
    std::size_t line;
    std::string text;
  };
  const Case cases[] = {
      {0, 6, "攻  100"},                            // no effect: the own totals
      {412701, 7, "防  362"},                       // 50 + 300 + 3 x 4
      {413001, 6, "攻  352"},                       // 100 + 240 + 3 x 4
      {412801, 3, Format("%-4s", "日防") + "  64"}, // 10 + 50 + 4
      {412801, 0, Format("%-4s", "日攻") + "   1"}, // attacks stay
  };
  for (const Case &c : cases) {
    const std::vector<std::string> lines = shown(c.code);
    ASSERT_GT(lines.size(), c.line) << c.code;
    EXPECT_EQ(lines[c.line], c.text) << c.code;
  }
  SetGuiCanvas(nullptr);
  zu_Role.reset();
}

} // namespace
} // namespace zu::test
