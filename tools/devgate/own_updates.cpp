// Own role updates of the sample world: the five-second tick counter starts
// (137/1) and is asked back a moment later (137/2; the client answers with
// request 26).
#include <string>

#include "base/le.h"
#include "devgate/feature.h"

namespace devgate {

namespace {

constexpr int32_t kStartTicks = 4321;

void TickCounter(Session &s) {
  if (s.account.rfind("battle", 0) == 0)
    return; // the battle accounts fight instead
  std::string start = "\x01";
  zu::PutI32LE(start, kStartTicks);
  s.SendAfter(2500, 137, start);
  s.SendAfter(3500, 137, "\x02");
}

} // namespace

DEVGATE_FEATURE(OwnUpdates) { OnWorldEntered(TickCounter); }

} // namespace devgate
