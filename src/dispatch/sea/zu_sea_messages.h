// The sea's sub-codes of messages 184 and 188 and message 194: snowball
// throws and landings, the sea war of the sea zone, and its facility list.
#pragma once

#include <cstdint>
#include <string>

namespace zu {

class TMessageTable;
class TPayloadReader;

// Message 184 sub-codes 160 and 161; false for any other sub-code.
bool HandleSeaMessage184(uint8_t sub, const std::string &p);
// Message 188 sub-codes 82 to 90; false for any other sub-code.
bool HandleSeaWarMessage188(uint8_t sub, const std::string &p);
// Message 194 (payload after the id): the sea headquarters' facility list,
// depot and edit stock, layout mode, holy beast, feeding and decoration
// bonuses. A payload cut inside a field is a range error.
void HandleMessage194(const std::string &payload);
// Sub-code 3: the mode byte and what follows it.
void HandleSeaHqLayoutMode(TPayloadReader &r);
void RegisterMessage194Handlers(TMessageTable &table);

} // namespace zu
