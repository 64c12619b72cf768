// The sample town's pet keeper: a click on him asks whether the player buys
// a Q-pet, whose answer runs the client's pet-shop command, or lets the
// following pet develop a life skill.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/event_builders.h"

namespace zu::mkdata {

// The town tile the keeper stands on: on the road west of the mercenary
// merchant, below the inn boy's corner.
constexpr int32_t kPetKeeperX = 20, kPetKeeperY = 8;

// Adds the keeper's events, effects and object to the town.
void AddPetKeeper(test::ScriptBuilder &script, std::vector<test::ObjectSpec> &objects);
// The keeper's texts, appended to the town's.
void AddPetKeeperTexts(std::vector<std::pair<uint32_t, std::string>> &texts);

} // namespace zu::mkdata
