// Message 184 for the table games: the hall's start of a table (39), the
// note that a seated player left (38), the shared player-out notice (198),
// and the sub-codes of the mahjong (51-65), Chinese chess (70-78), Go
// (100-109), five-in-a-row (110-119), chess-tile (186-197) and card
// (199-206) tables.
#pragma once

#include <cstdint>
#include <string>

namespace zu {

// False for a sub-code that is none of these (the payload keeps its
// sub-code byte first).
bool HandleTableGameMessage184(uint8_t sub, const std::string &p);

void HandleGoMessage(uint8_t sub, const std::string &p);
void HandleFiveInRowMessage(uint8_t sub, const std::string &p);

} // namespace zu
