// What the gateway tells of the town's people (registries.cpp), for the
// features that speak of them later: a known-player record sent again must
// carry the same school, organisation and party, or the client forgets them.
#pragma once

#include <cstdint>
#include <string>

#include "devgate/feature.h"

namespace devgate {

// The known-player record (one entry of message 64) that the registry gives
// the town's person `id`, as the session's account knows him; empty for
// anyone who is not one of them.
std::string TownPersonRecord(const Session &s, int32_t id);

} // namespace devgate
