// Message 50's replies that the workshops read: the furnace's auto-craft
// flag (82), the registered ancient weapons (105 the whole list, 106 one
// record) and the pending role deletion notice (123).
#pragma once

#include <cstdint>
#include <string>

namespace zu {

// True when the sub-code is one of these (the payload starts with it).
bool HandleWorkshopReply50(uint8_t sub, const std::string &payload);

} // namespace zu
