// The sample town's service people on the grass north of the road east of
// the square: the logistics agent (物流商人), whose menus run the six
// services of the logistics centre, and the building-material dealer
// (建材商人), whose menu opens the material store, and the weapon smith
// (兵器铺老板), whose menu runs the weapon making; on the road below them the
// tournament host (比武大会主持), whose menu signs up for the martial-arts
// tournament and looks up its schedules and past editions, and east of him
// the guard of a headquarters (总坛看守员), whose menu asks about its siege.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/event_builders.h"

namespace zu::mkdata {

// The town tiles they stand on, one row above the flower beds, clear of
// the pet keeper's and the mercenary merchant's names below them.
constexpr int32_t kLogisticsAgentX = 21, kLogisticsAgentY = 3;
constexpr int32_t kMaterialDealerX = 24, kMaterialDealerY = 3;
constexpr int32_t kWeaponSmithX = 27, kWeaponSmithY = 3;
constexpr int32_t kTournamentHostX = 21, kTournamentHostY = 9;
constexpr int32_t kHeadquartersGuardX = 24, kHeadquartersGuardY = 9;

// Adds their events, effects and objects to the town.
void AddTownServices(test::ScriptBuilder &script, std::vector<test::ObjectSpec> &objects);
// Their texts, appended to the town's.
void AddTownServiceTexts(std::vector<std::pair<uint32_t, std::string>> &texts);

} // namespace zu::mkdata
