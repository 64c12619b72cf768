// The pace of the walk requests: the client sends request 6 at most once per
// 600 ms, however fast the stretches of a route follow each other. The
// transcript notes the gap since the session's previous walk request, so a
// test can check the spacing the server sees. The walk's goal is where the
// server takes the own character to stand (OwnPlace).
#include <cstdint>
#include <string>

#include "devgate/feature.h"
#include "devgate/gateway.h"
#include "devgate/world.h"

namespace devgate {

namespace {

struct WalkPace {
  bool seen = false;
  uint64_t lastMs = 0;
};

} // namespace

DEVGATE_FEATURE(AddWalkPace) {
  OnRequest(6, [](Session &s, Request &r) {
    if (r.bytes.size() >= 9)
      s.State<OwnPlace>() = {Word(r, 5), Word(r, 7)};
    WalkPace &pace = s.State<WalkPace>();
    const uint64_t now = s.gateway ? s.gateway->NowMs() : 0;
    if (pace.seen)
      s.Log("WALK GAP " + std::to_string(now - pace.lastMs));
    pace.seen = true;
    pace.lastMs = now;
    return false; // the walk itself is answered elsewhere
  });
}

} // namespace devgate
