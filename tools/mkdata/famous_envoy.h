// The sample town's clan-battle envoy (名门使者), on the road east of the
// square right of the headquarters guard: his menu lists the clan battle's
// matches, opens its war-gold shop and its fighter hire, reports the war
// gold, and signs up for the role-play fights (either group of the rival
// groups' fight, or the bride's contest).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/event_builders.h"

namespace zu::mkdata {

constexpr int32_t kFamousEnvoyX = 27, kFamousEnvoyY = 9;

void AddFamousEnvoy(test::ScriptBuilder &script, std::vector<test::ObjectSpec> &objects);
void AddFamousEnvoyTexts(std::vector<std::pair<uint32_t, std::string>> &texts);

} // namespace zu::mkdata
