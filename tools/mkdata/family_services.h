// The sample town's family services on the grass south of the square, west
// of the house there: the midwife
// (产婆), whose menu opens her own services (delivery, the nursery's visits,
// the pregnancy's end and due date, giving a child away), and the
// matchmaker (月老), whose menu opens the confession board. Posting a
// confession there takes the confession letter (告白信), an item of the
// sample tables.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "data/tables/zu_itemtable.h"
#include "support/event_builders.h"

namespace zu::mkdata {

// The town tiles they stand on: a short walk south of the arrival point,
// east of the strip the chat window covers, clear of the house's cloud and
// below every view the day's walks on the square show.
constexpr int32_t kMidwifeX = 6, kMidwifeY = 20;
constexpr int32_t kMatchmakerX = 9, kMatchmakerY = 21;
// The confession letter a player posts a confession with.
constexpr uint16_t kConfessionLetter = 37280;

// Adds their events, effects and objects to the town.
void AddFamilyServices(test::ScriptBuilder &script, std::vector<test::ObjectSpec> &objects);
// Their texts, appended to the town's.
void AddFamilyServiceTexts(std::vector<std::pair<uint32_t, std::string>> &texts);
// The confession letter's record.
std::span<const ItemRecordFields> FamilyServiceItemFields();

} // namespace zu::mkdata
