// The sample town's slot-machine keeper (拉霸掌柜), on the road's far east
// beyond the lotto merchant: his menu runs the NPC command that opens the
// "欢喜拉霸" machine for a player who holds its ticket (拉霸卷, 58216). The
// ticket and the machine's prizes are items of the sample tables; the
// ticket's record also names its prizes for the machine's ticket mode, which
// using the ticket from the bag opens.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "data/tables/zu_itemtable.h"
#include "support/event_builders.h"

namespace zu::mkdata {

constexpr int32_t kSlotKeeperX = 32, kSlotKeeperY = 7;
constexpr uint16_t kSlotTicket = 58216;

void AddSlotTicketKeeper(test::ScriptBuilder &script, std::vector<test::ObjectSpec> &objects);
void AddSlotTicketKeeperTexts(std::vector<std::pair<uint32_t, std::string>> &texts);
// The ticket and the prizes that no other table holds.
std::span<const ItemRecordFields> SlotTicketItemFields();
// Marks the ticket's record as opening the slot machine and writes its nine
// prizes and its no-line prize; other records are left alone.
void ApplySlotTicketRecord(uint16_t id, ItemTableRecord &record);

} // namespace zu::mkdata
