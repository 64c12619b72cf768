// Message 188's school merging (67, 68, 70 to 73) and the treasure box's
// results (80, 81); the payload comes without its sub-code.
#pragma once

#include <cstdint>
#include <string>

namespace zu {

// False for another sub-code.
bool HandleSchoolMessage188(uint8_t sub, const std::string &payload);

} // namespace zu
