// The advanced life-skill state: the raised-skill notice, the running
// action, proficiency doubling and the authorisation list.
// TODO(Tmox_HighLevelSkill): only the fields the HUD reads so far; the
// advanced-skill windows and their server messages fill them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace zu {

class Tmox_HighLevelSkill {
public:
  uint8_t raisedSkill = 0;       // 1-based life skill just raised, 0 none
  uint32_t raisedTime = 0;       // when it was raised (millisecond clock)
  int32_t actionCounter = 0;     // non-zero while an action runs
  uint8_t actionMode = 0;        // 0 work, 1 further level, 2 practice
  uint8_t workSkill = 0;         // 1-based life skill of the work
  uint16_t practiceItem = 0;     // book item of the practice, 0 none
  uint8_t baseSkill = 0;         // base skill record number of the practice
  uint8_t doublingState = 0;     // 1..4 while proficiency doubling is on
  uint8_t waterExemption = 0;    // chat costs no water while set
  uint8_t authorisationMode = 0; // 1 while granting
  std::array<std::string, 5> authorisedNames;
  uint8_t owlErrand = 0; // the owl's errand 1..3, 4 once called back
  // 100 for each of the goods 58396, 58397, 58398 and 37147 while one is
  // carried: the first copy to arrive adds it, the last to go takes it away.
  std::array<int32_t, 4> carriedGoodsBonus{};
  // 1: the own character's recovery tick leaves satiety (hydration) alone.
  uint8_t hungerHold = 0;
  uint8_t thirstHold = 0;
  // The hired porter; a door into a scene without porters dismisses it.
  uint8_t porterHired = 0;
  int32_t porterValue = 0;
  // Nonzero while an advanced life skill is active: one encounter in a
  // hundred then comes at once.
  int32_t activeSkill = 0;

  // The panel's equipment totals after the worn pieces changed.
  // TODO(Tmox_HighLevelSkill.RecalcEquipAttackDefence,
  // Tmox_HighLevelSkill.RecalcEquipExtraBonuses): the totals themselves; so
  // far the request is only noted.
  void RecalcEquipAttackDefence(int32_t mode) {
    lastAttackDefenceMode = mode;
    ++recalcs;
  }
  void RecalcEquipExtraBonuses(int32_t mode) {
    lastExtraBonusesMode = mode;
    ++recalcs;
  }
  // Whether one of the own role's life-skill records has the kind and grade
  // that a tool (45201..45358) asks for; false for any other id.
  bool CanUseTool(uint16_t itemId) const;
  // Whether the level of the second life-skill set that a work item
  // (45401..45440) asks for is not 0.
  // TODO(Tzu_Role second life-skill set): the role does not keep that set
  // yet, so no work item passes.
  bool HasCraftSkillForItem(uint16_t itemId) const {
    (void)itemId;
    return false;
  }
  int32_t recalcs = 0;
  int32_t lastAttackDefenceMode = -1;
  int32_t lastExtraBonusesMode = -1;
};

extern std::unique_ptr<Tmox_HighLevelSkill> mox_HighLevelSkill;

} // namespace zu
