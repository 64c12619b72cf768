// The battle receiver: every battle message of the server goes here with its
// id unchanged.
#pragma once

#include <cstdint>
#include <string>

namespace zu {

void HandleBattleMessage(uint8_t id, const std::string &payload);

} // namespace zu
