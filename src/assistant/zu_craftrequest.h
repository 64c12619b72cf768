// The crafting request that the assistant sends for a recipe after its own
// checks.
#pragma once

#include <cstdint>

namespace zu {

// Sends the crafting request for recipe record `record` (1..17000) with no
// chosen item; nothing for a record outside that range or without a sender.
void SendCraftRequest(int32_t record);

} // namespace zu
