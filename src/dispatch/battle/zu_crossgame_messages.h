// Message 50's cross-server battle sub-codes: the game table, the lobby and
// the seat window.
#pragma once

#include <cstdint>
#include <string>

namespace zu {

// Payload from the sub-code byte; false for another sub-code.
bool HandleCrossGameReply50(uint8_t sub, const std::string &p);

} // namespace zu
