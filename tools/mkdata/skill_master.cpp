/*
 * Appends a talking NPC to a script and object list as two chained events, a menu and the command
 * behind its first answer; the menu's texts are added separately under shared ids.
 */
#include "mkdata/skill_master.h"

#include <algorithm>

#include "base/le.h"

namespace zu::mkdata {

namespace {

enum SkillMasterTextId : uint32_t { kSkillMasterAsks = 2000, kSkillMasterRaise, kSkillMasterLeave };

} // namespace

void AddSkillMaster(test::ScriptBuilder &script, std::vector<test::ObjectSpec> &objects) {
  // Read before anything is appended, as the counts become the new indices: after 5 events and 9
  // effects, event 5 runs effect 9 and leads to event 6.
  const int32_t event = script.EventCount(), effect = script.EffectCount();
  script.Event({}, {effect});
  script.Effect(test::ScriptBuilder::Menu(kSkillMasterAsks, {{kSkillMasterRaise, event + 1}, {kSkillMasterLeave, -1}}));
  // The special-skill point window: the NPC command 130.
  script.Event({}, {effect + 1});
  script.Effect(test::ScriptBuilder::FirstSetCommand(130));
  objects.push_back(
      test::Object(test::NextSlot(objects), kSkillMasterX, kSkillMasterY, 5, 2, 48, 64, {event}, "武学宗师"));
}

void AddSkillMasterTexts(std::vector<std::pair<uint32_t, std::string>> &texts) {
  // Ids 2000 to 2002 must stay unique among the texts.
  texts.insert(texts.end(), {{kSkillMasterAsks, "绝技须以学点换取，少侠要增加哪一门绝技？"},
                             {kSkillMasterRaise, "增加绝技点数"},
                             {kSkillMasterLeave, "改日再来"}});
}

} // namespace zu::mkdata
