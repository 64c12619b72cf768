// The sample town's escort agency and post office: the agency's boss and
// the post clerk with their service menus, the job items, and the pictures
// of the consignment, goods and receive windows.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "data/tables/zu_itemtable.h"
#include "support/event_builders.h"

namespace zu::mkdata {

// The town's tiles of the boss and of the clerk.
constexpr int32_t kEscortBossX = 25, kEscortBossY = 6;
constexpr int32_t kPostClerkX = 27, kPostClerkY = 6;

// Adds the boss's and the clerk's events, effects and objects to the town.
void AddEscortAgencyEvents(test::ScriptBuilder &script, std::vector<test::ObjectSpec> &objects);
// The town's text entry: the given texts and the boss's and the clerk's.
std::string TextEntryWithEscorts(std::vector<std::pair<uint32_t, std::string>> texts);
// The post office's job item (the agency's parcel is a sample item).
std::span<const ItemRecordFields> EscortItemFields();
bool WriteEscortAgencyPictures(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
