// How many messages of each id the client has taken from the connection and
// how many requests of each id it has queued, since the process started:
// input scripts wait on them ("wait msg 235", "wait req 212").
#pragma once

#include <cstdint>

namespace zu {

uint64_t TakenMessageCount(uint8_t id);
uint64_t QueuedRequestCount(uint8_t id);

} // namespace zu
