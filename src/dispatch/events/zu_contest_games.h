// The activity message's contest games (169, sub-code 177).
#pragma once

#include <string>

namespace zu {

// The payload after the sub-code: three 16-bit values, low byte first. The
// control bar keeps them for the game's report, and (second + third) mod 4
// starts contest game 61, 62, 63 or 64. A shorter payload raises
// ERangeError before anything changes.
void OnActivityMessage(const std::string &payload);

} // namespace zu
