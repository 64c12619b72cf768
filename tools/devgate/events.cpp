// Map events that need the server's word: when the client asks whether a
// conditioned event of the sample town may run (request 107), the gateway
// agrees (message 125) and names the effects to carry out: the event's own
// effect as the sample town's script numbers it (event 1, the village
// elder's talk, is effect 1).
#include <string>

#include "base/le.h"
#include "devgate/feature.h"

namespace devgate {

namespace {

// Request 107: the id, a four-byte sum of the body, then the body: the map
// number (2), the sequence number (4) and the event index (2), and more.
constexpr std::size_t kEventIndexAt = 1 + 4 + 2 + 4;

bool EventAsked(Session &s, Request &r) {
  if (r.bytes.size() < kEventIndexAt + 2)
    return false;
  const uint16_t event = zu::GetU16LE(reinterpret_cast<const uint8_t *>(r.bytes.data()) + kEventIndexAt);
  s.Log("event " + std::to_string(event) + " confirmed");
  std::string answer;
  zu::PutU32LE(answer, event);
  zu::PutU16LE(answer, event); // the effect of the same number
  s.Send(125, answer);
  return true;
}

} // namespace

DEVGATE_FEATURE(Events) { OnRequest(107, EventAsked); }

} // namespace devgate
