// The services feature's life-skill state, as the items and the HUD reach it.
#include "data/session/life_skill_state.h"
#include "features/hud_items/hud_item_links.h"
#include "features/services/tmox_highlevelskill.h"

namespace zu {

void RegisterLifeSkillState() {
  LifeSkillStateSource() = []() -> TLifeSkillState * { return mox_HighLevelSkill.get(); };
}

} // namespace zu
