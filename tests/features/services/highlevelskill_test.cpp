// The advanced life skills' tool test: which record a tool asks for.
#include <gtest/gtest.h>

#include <memory>

#include "features/services/tmox_highlevelskill.h"
#include "world/zu_role.h"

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

TEST(HighLevelSkill, NoRoleUsesNoTool) {
  Tmox_HighLevelSkill skills;
  EXPECT_FALSE(skills.CanUseTool(45204));
}

} // namespace
} // namespace zu::test
