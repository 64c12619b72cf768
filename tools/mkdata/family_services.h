// The sample town's family services on the grass south of the square, west
// of the house there: the midwife
// (产婆), whose menu opens her own services (delivery, the nursery's visits,
// the pregnancy's end and due date, giving a child away), and the
// matchmaker (月老), whose menu opens the confession board.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/event_builders.h"

namespace zu::mkdata {

// The town tiles they stand on: a short walk south of the arrival point,
// east of the strip the chat window covers, clear of the house's cloud and
// below every view the day's walks on the square show.
constexpr int32_t kMidwifeX = 6, kMidwifeY = 20;
constexpr int32_t kMatchmakerX = 9, kMatchmakerY = 21;

// Adds their events, effects and objects to the town.
void AddFamilyServices(test::ScriptBuilder &script, std::vector<test::ObjectSpec> &objects);
// Their texts, appended to the town's.
void AddFamilyServiceTexts(std::vector<std::pair<uint32_t, std::string>> &texts);

} // namespace zu::mkdata
