// What the gateway tells of the town's people (registries.cpp), for the
// features that speak of them later: a known-player record sent again must
// carry the same school, organisation and party, or the client forgets them.
#pragma once

#include <cstdint>
#include <string>

#include "devgate/feature.h"
#include "devgate/messages.h"

namespace devgate {

// The known-player record (one entry of message 64) that the registry gives
// the town's person `id`, as the session's account knows him; empty for
// anyone who is not one of them.
std::string TownPersonRecord(const Session &s, int32_t id);

// What the appearance record of the town's person `id` carries of him, as
// the session's account knows him by now: the school, organisation and
// party of his record and the nickname he has taken (none for anyone who is
// not one of them), so that showing him again keeps his plate's lines.
AppearanceTies TownPersonTies(Session &s, int32_t id);

// The town's person `id` has taken the nickname `nickname` (message 21).
void TakeTownNickname(Session &s, int32_t id, const std::string &nickname);

} // namespace devgate
