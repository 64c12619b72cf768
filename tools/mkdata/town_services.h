// The sample town's service people on the grass north of the road east of
// the square: the logistics agent (物流商人), whose menus run the six
// services of the logistics centre, and the building-material dealer
// (建材商人), whose menu opens the material store, and the weapon smith
// (兵器铺老板), whose menu runs the weapon making; on the road below them the
// tournament host (比武大会主持), whose menu signs up for the martial-arts
// tournament and looks up its schedules and past editions, and east of him
// the guard of a headquarters (总坛看守员), whose menu asks about its siege,
// and on the road further east, past the fisherwoman, the tool exchanger
// (工具兑换商), whose menu lists the advanced tool groups a tool voucher is
// exchanged for.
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
// The exchanger stands where his name, 82 pixels over his feet, crosses no
// one's figure and his feet stay clear of the bottom bar once he is in
// view: a tile right of the guard and one down his name ran across the
// guard's legs and sword, and the apothecary and the clan-battle envoy
// stand in the next gaps along the road.
constexpr int32_t kToolExchangerX = 31, kToolExchangerY = 9;

// The building blocks of a town person's services, shared with the other
// service people of the town: the texts of a one-service menu, its
// question, the service and leaving;
struct ServiceMenu {
  uint32_t asks, serve, leave;
};
// a person whose menu's first answer runs `command` and whose second
// leaves, standing on the town tile (x, y) in figure `look`.
void AddServicePerson(test::ScriptBuilder &script, std::vector<test::ObjectSpec> &objects, const ServiceMenu &menu,
                      const std::string &command, int32_t x, int32_t y, uint16_t look, const char *name);

// Adds their events, effects and objects to the town.
void AddTownServices(test::ScriptBuilder &script, std::vector<test::ObjectSpec> &objects);
// Their texts, appended to the town's.
void AddTownServiceTexts(std::vector<std::pair<uint32_t, std::string>> &texts);

} // namespace zu::mkdata
