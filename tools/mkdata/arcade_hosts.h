// The arcade game masters of the ferry village: one NPC for each game of
// the second arcade set, whose event is an NPC's game command.
#pragma once

#include <cstdint>
#include <vector>

#include "support/event_builders.h"

namespace zu::mkdata {

// Appends the masters' events, effects and objects to a map's script; the
// script already holds `events` events and `effects` effects, the objects
// list its own slots.
void AddArcadeHosts(test::ScriptBuilder &script, int32_t events, int32_t effects,
                    std::vector<test::ObjectSpec> &objects);

} // namespace zu::mkdata
