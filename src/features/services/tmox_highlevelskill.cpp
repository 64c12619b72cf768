/*
 * Checks the role's life-skill records against what tools, work items and tiers ask for, and sends
 * resource work to the server in phases. The permission checks change nothing and answer false
 * without a role. FindToolInBag leaves the tool's value and quality on the role, where
 * StopWorkWithHeldTool later picks them up. SendWorkRequest, SendWorkStep and StopWork share one
 * sender and differ in phase; starting and stopping also change state on this side, while a step
 * does not.
 */
#include "features/services/tmox_highlevelskill.h"

#include <array>
#include <initializer_list>

#include "base/clock.h"
#include "features/services/tdul_compos.h"
#include "features/services/tdul_work.h"
#include "gui/manager/tzu_cursor.h"
#include "hud/chat/tzu_noteform.h"
#include "net/requests/zu_msgsender.h"
#include "scene/zu_scene.h"
#include "world/role/zu_role.h"

namespace zu {

std::unique_ptr<Tmox_HighLevelSkill> mox_HighLevelSkill;

namespace {

// Life-skill kinds of the records.
enum : uint8_t {
  // The numbers must equal the Skill field of the role's HighLifeSkills records, and they double
  // as bit positions in Kind.
  kLumbering = 1,
  kCraftsman = 2,
  kWeaving = 3,
  kTailoring = 4,
  kHunting = 5,
  kMining = 6,
  kSmithing = 7,
  kSwordCasting = 8,
  kFarming = 9,
  kFishing = 10,
  kCooking = 11,
};

// One bit per kind, so a need can name several: mining, 6, gives 64. The 16-bit result limits k to
// 15.
constexpr uint16_t Kind(uint8_t k) { return static_cast<uint16_t>(1u << k); }

// What a run of tool ids needs: a record of one of the kinds with a grade.
// kAnyGrade accepts grades 1 to 3; a stepped run needs grade `grade` for its
// first id, one more for the next and so on.
constexpr int8_t kAnyGrade = -1;
// Both ends of the id run are inclusive, and kinds is a mask built with Kind, of which one match
// is enough.
struct ToolNeed {
  uint16_t first, last;
  uint16_t kinds;
  int8_t grade;
  bool stepped;
};

// The runs do not overlap, and CanUseTool stops at the first that holds the id. A new run must
// keep this, or the later of two overlapping runs would be ignored for the shared ids. Ids in
// gaps, such as 45250, are refused.
constexpr ToolNeed kToolNeeds[] = {
    // mining
    {45201, 45203, Kind(kMining), 1, true},
    {45256, 45258, Kind(kMining), 1, true},
    {45308, 45310, Kind(kMining), 1, true},
    {45204, 45204, Kind(kMining), kAnyGrade, false},
    {45259, 45259, Kind(kMining), kAnyGrade, false},
    {45311, 45311, Kind(kMining), kAnyGrade, false},
    {45205, 45205, Kind(kMining), 1, false},
    {45252, 45253, Kind(kMining), 2, true},
    {45260, 45260, Kind(kMining), 1, false},
    {45303, 45304, Kind(kMining), 2, true},
    {45312, 45312, Kind(kMining), 1, false},
    {45355, 45356, Kind(kMining), 2, true},
    // lumbering
    {45206, 45208, Kind(kLumbering), 1, true},
    {45261, 45263, Kind(kLumbering), 1, true},
    {45313, 45315, Kind(kLumbering), 1, true},
    {45209, 45209, Kind(kLumbering), 1, false},
    {45254, 45255, Kind(kLumbering), 2, true},
    {45264, 45264, Kind(kLumbering), 1, false},
    {45305, 45306, Kind(kLumbering), 2, true},
    {45316, 45316, Kind(kLumbering), 1, false},
    {45357, 45358, Kind(kLumbering), 2, true},
    {45251, 45251, Kind(kLumbering), kAnyGrade, false},
    {45302, 45302, Kind(kLumbering), kAnyGrade, false},
    {45354, 45354, Kind(kLumbering), kAnyGrade, false},
    // fishing, hunting and cooking keep grade 0
    {45210, 45213, Kind(kFishing), 0, false},
    {45265, 45268, Kind(kFishing), 0, false},
    {45317, 45320, Kind(kFishing), 0, false},
    {45215, 45217, Kind(kHunting), 0, false},
    {45270, 45272, Kind(kHunting), 0, false},
    {45322, 45324, Kind(kHunting), 0, false},
    {45242, 45243, Kind(kCooking), 0, false},
    {45297, 45298, Kind(kCooking), 0, false},
    {45349, 45350, Kind(kCooking), 0, false},
    // farming
    {45214, 45214, Kind(kFarming), kAnyGrade, false},
    {45269, 45269, Kind(kFarming), kAnyGrade, false},
    {45321, 45321, Kind(kFarming), kAnyGrade, false},
    {45221, 45223, Kind(kFarming), 1, true},
    {45276, 45278, Kind(kFarming), 1, true},
    {45328, 45330, Kind(kFarming), 1, true},
    // weaving
    {45218, 45220, Kind(kWeaving), 1, true},
    {45239, 45241, Kind(kWeaving), 1, true},
    {45273, 45275, Kind(kWeaving), 1, true},
    {45294, 45296, Kind(kWeaving), 1, true},
    {45325, 45327, Kind(kWeaving), 1, true},
    {45346, 45348, Kind(kWeaving), 1, true},
    // smithing
    {45224, 45226, Kind(kSmithing), 1, true},
    {45279, 45281, Kind(kSmithing), 1, true},
    {45331, 45333, Kind(kSmithing), 1, true},
    // restore tools: smithing or weaving
    {45227, 45229, Kind(kSmithing) | Kind(kWeaving), kAnyGrade, false},
    {45282, 45284, Kind(kSmithing) | Kind(kWeaving), kAnyGrade, false},
    {45334, 45336, Kind(kSmithing) | Kind(kWeaving), kAnyGrade, false},
    // tailoring
    {45230, 45232, Kind(kTailoring), 1, true},
    {45285, 45287, Kind(kTailoring), 1, true},
    {45337, 45339, Kind(kTailoring), 1, true},
    // repair tools: tailoring, sword casting or craftsman
    {45233, 45235, Kind(kTailoring) | Kind(kSwordCasting) | Kind(kCraftsman), kAnyGrade, false},
    {45288, 45290, Kind(kTailoring) | Kind(kSwordCasting) | Kind(kCraftsman), kAnyGrade, false},
    {45340, 45342, Kind(kTailoring) | Kind(kSwordCasting) | Kind(kCraftsman), kAnyGrade, false},
    // sword casting
    {45236, 45238, Kind(kSwordCasting), 1, true},
    {45291, 45293, Kind(kSwordCasting), 1, true},
    {45343, 45345, Kind(kSwordCasting), 1, true},
    // craftsman
    {45244, 45244, Kind(kCraftsman), kAnyGrade, false},
    {45245, 45247, Kind(kCraftsman), 1, true},
    {45299, 45301, Kind(kCraftsman), 1, true},
    {45351, 45353, Kind(kCraftsman), 1, true},
};

} // namespace

Tmox_HighLevelSkill::Tmox_HighLevelSkill() {
  // The practice, restore and repair features read recipes through it.
  EnsureComPosTable();
}

bool Tmox_HighLevelSkill::CanUseTool(uint16_t itemId) const {
  if (!zu_Role)
    return false;
  for (const ToolNeed &n : kToolNeeds) {
    if (itemId < n.first || itemId > n.last)
      continue;
    // Tool 45253 lies in the run 45252..45253, which starts at grade 2, so it needs 2 + 1 = 3.
    const int32_t grade = n.stepped ? n.grade + (itemId - n.first) : n.grade;
    for (const TRoleHighLifeSkill &r : zu_Role->HighLifeSkills) {
      // Skill 0 marks no usable record, and a value above 15 would shift past the 16-bit mask.
      if (r.Skill == 0 || r.Skill > 15 || (n.kinds & Kind(r.Skill)) == 0)
        continue;
      // A fixed grade must match exactly: a grade 3 mining record does not allow a grade 1 pick of
      // the table. Another record may still match, so the loop goes on.
      if (grade == kAnyGrade ? (r.Group >= 1 && r.Group <= 3) : r.Group == grade)
        return true;
    }
    // The id's run was found and no record met it; no other run can hold the same id.
    return false;
  }
  return false;
}

// The range test also keeps the subtraction below from going negative before it becomes an array
// index.
bool Tmox_HighLevelSkill::HasCraftSkillForItem(uint16_t itemId) const {
  if (!zu_Role || itemId < 45401 || itemId > 45440)
    return false;
  // Indices of the second set, in the life skills' order: 0 logging,
  // 1 craftsman, 2 weaving, 3 tailoring, 4 hunting, 5 mining, 6 smithing,
  // 7 sword-casting, 8 farming, 9 fishing, 10 cooking. The ids repeat with
  // a period of 20.
  // Any one of a row's skills will do; -1 ends a row.
  static constexpr std::array<std::array<int8_t, 3>, 20> kNeeds = {{
      {5, -1, -1}, {5, -1, -1}, {0, -1, -1}, {0, -1, -1},  {9, -1, -1}, {9, -1, -1}, {9, -1, -1},
      {8, -1, -1}, {4, -1, -1}, {4, -1, -1}, {4, -1, -1},  {2, -1, -1}, {2, -1, -1}, {6, -1, -1},
      {3, -1, -1}, {3, 7, 1},   {7, -1, -1}, {10, -1, -1}, {1, -1, -1}, {1, -1, -1},
  }};
  // 45401 and 45421 both give row 0 and need mining. 45416 gives row 15, where tailoring,
  // sword-casting or craftsman will do. These indices are one below the kind numbers used for
  // HighLifeSkills.
  for (const int8_t k : kNeeds.at(static_cast<std::size_t>((itemId - 45401) % 20)))
    if (k >= 0 && zu_Role->SecondLifeSkills[k].Level != 0)
      return true;
  return false;
}

// Tiers widen at first and narrow later: five levels each up to 29, then three each up to 95, with
// the top levels handled apart.
int32_t Tmox_HighLevelSkill::SkillTierOf(int32_t level) {
  if (level <= 0)
    return 0;
  // Levels 1 to 4 give tier 1, 5 gives 2 and 29 gives 6.
  if (level <= 29)
    return level / 5 + 1;
  // Continues without a gap: 30 gives tier 7, 33 gives 8 and 95 gives 65 / 3 + 7 = 28.
  if (level <= 95)
    return (level - 30) / 3 + 7;
  // 96 to 99 share tier 29, and exactly 100 reaches 30.
  return level == 100 ? 30 : 29;
}

bool Tmox_HighLevelSkill::HasSkillTier(uint16_t needed, uint8_t kind, uint8_t grade) const {
  if (!zu_Role)
    return false;
  for (const TRoleHighLifeSkill &r : zu_Role->HighLifeSkills) {
    if (r.Skill != kind || r.Group != grade)
      continue;
    // The first record of this kind and grade decides, even if a later one is higher. The level
    // test matters when needed is 0, since level 0 has tier 0 and would pass the comparison.
    return r.Level != 0 && SkillTierOf(r.Level) >= needed;
  }
  return false;
}

bool Tmox_HighLevelSkill::HasWorkEnergy() { return TDul_Work::HasEnergy(); }

// On false, value and quality and the role's stored tool data stay as they were, so callers must
// test the result before using them.
bool Tmox_HighLevelSkill::FindToolInBag(uint16_t toolId, uint16_t &value, uint8_t &quality) {
  if (!zu_Role || toolId == 0)
    return false;
  for (int32_t i = 0; i < zu_Role->UsedCount[3]; ++i) {
    const TRoleItemEntry &e = zu_Role->Bags[3][i];
    if (e.ItemId != toolId)
      continue;
    value = e.Value;
    quality = e.Extra;
    // Only value and quality are stored here; the role's WorkItemId is not touched.
    zu_Role->WorkItemValue = value;
    zu_Role->WorkItemExtra = quality;
    return true;
  }
  return false;
}

namespace {

// The trailing 4 is the same for each phase; only the phase number tells start, cycle and stop
// apart. Without a sender the call does nothing.
void SendLifeSkillPhase(uint8_t phase, uint8_t kind, uint16_t area, uint16_t tool, uint16_t toolValue,
                        uint8_t toolQuality) {
  if (zu_MsgSender)
    zu_MsgSender->SendLifeSkillWork(phase, kind, area, tool, toolValue, toolQuality, 4);
}

} // namespace

void Tmox_HighLevelSkill::SendWorkRequest(uint8_t kind, uint16_t area, uint16_t tool, uint16_t toolValue,
                                          uint8_t toolQuality) {
  // The working state is set before the request goes out, without waiting for an answer.
  if (kind != 4) {
    if (zu_Role)
      zu_Role->WorkState = 2;
    SystemNote("工作中... 自动做进阶技能启动");
  }
  SendLifeSkillPhase(1, kind, area, tool, toolValue, toolQuality);
}

// Leaves the working state alone, so it relies on SendWorkRequest having set it.
void Tmox_HighLevelSkill::SendWorkStep(uint8_t kind, uint16_t area, uint16_t tool, uint16_t toolValue,
                                       uint8_t toolQuality) {
  SendLifeSkillPhase(2, kind, area, tool, toolValue, toolQuality);
}

void Tmox_HighLevelSkill::StopWork(uint8_t kind, uint16_t area, uint16_t tool, uint16_t toolValue,
                                   uint8_t toolQuality) {
  // Unlike the start, this makes no exception for kind 4. The local reset runs whether or not a
  // request could be sent.
  if (zu_Role)
    zu_Role->WorkState = 0;
  SendLifeSkillPhase(3, kind, area, tool, toolValue, toolQuality);
  actionMode = 1;
  updatedRecord = 0;
  practiceRecord = 0;
  if (zu_Cursor) {
    // Shape and command mode are reset together, so that no work cursor is left to catch the next
    // click.
    zu_Cursor->SetShape(0);
    zu_Cursor->SetCommandMode(false);
  }
  if (zu_SceneCtrl)
    zu_SceneCtrl->WorkInProgress = 0;
  SystemNote("工作结束");
}

// Without a role there is no tool to name, so zeros are sent, yet StopWork still resets the cursor
// and the scene flag.
void Tmox_HighLevelSkill::StopWorkWithHeldTool() {
  if (!zu_Role) {
    StopWork(workKind, areaId, 0, 0, 0);
    return;
  }
  // The id is cut to the 16 bits the request carries; value and extra are the fields FindToolInBag
  // fills.
  StopWork(workKind, areaId, static_cast<uint16_t>(zu_Role->WorkItemId), zu_Role->WorkItemValue,
           zu_Role->WorkItemExtra);
}

} // namespace zu
