// The sea's sub-codes of messages 184 and 188 and message 194: snowball
// throws and landings, the sea war of the sea zone, and its facility list.
#pragma once

#include <cstdint>
#include <string>

namespace zu {

class TMessageTable;

// Message 184 sub-codes 160 and 161; false for any other sub-code.
bool HandleSeaMessage184(uint8_t sub, const std::string &p);
// Message 188 sub-codes 82 to 90; false for any other sub-code.
bool HandleSeaWarMessage188(uint8_t sub, const std::string &p);
void RegisterMessage194Handlers(TMessageTable &table);

} // namespace zu
