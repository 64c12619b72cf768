// The NPC commands of the scene effects (kind 19 with its command id in
// Value2, kind 27 with its argument in Value1): they refuse with a system
// line, send a request, ask a question or open a feature's window. They fill
// the scene's NPC command table at start-up.
#pragma once

#include <string>

namespace zu {

// Fills the scene's NPC command table with the two command sets.
void RegisterNpcCommands();
// Command 223's rule for the control bar's kept request: an activity
// request (id 0x31) with its sub-code, at most 64 bytes.
bool IsAllowedKeptRequest(const std::string &request);

} // namespace zu
