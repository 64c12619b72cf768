// The sample town's mercenary merchant: a click on him asks whether the
// player hires a mercenary or takes one of his own back, each answer an NPC
// command of the client.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/event_builders.h"

namespace zu::mkdata {

// The town tile the merchant stands on, north of the lake and below the
// escort agency's row.
constexpr int32_t kMercenaryMerchantX = 23, kMercenaryMerchantY = 8;

// Adds the merchant's events, effects and object to the town.
void AddMercenaryMerchant(test::ScriptBuilder &script, std::vector<test::ObjectSpec> &objects);
// The merchant's texts, appended to the town's.
void AddMercenaryMerchantTexts(std::vector<std::pair<uint32_t, std::string>> &texts);

} // namespace zu::mkdata
