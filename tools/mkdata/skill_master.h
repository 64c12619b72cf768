// The sample town's master of the special skills (武学宗师): a click on him
// asks whether the player raises a special skill, whose answer opens the
// special-skill point window.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/event_builders.h"

namespace zu::mkdata {

// The town tile the master stands on: on the grass north of the road east
// of the square, between the timetable and the escort head, above the
// mercenary merchant. A tile further west his figure stood in front of
// 青衫客 (the gateway's player, then at map 1040, 250) and took the mouse from
// him: a player picking 青衫客 on the map, as the flower and the sky
// lantern ask, picked the master instead.
constexpr int32_t kSkillMasterX = 23, kSkillMasterY = 6;

// Adds the master's events, effects and object to the town.
void AddSkillMaster(test::ScriptBuilder &script, std::vector<test::ObjectSpec> &objects);
// The master's texts, appended to the town's.
void AddSkillMasterTexts(std::vector<std::pair<uint32_t, std::string>> &texts);

} // namespace zu::mkdata
