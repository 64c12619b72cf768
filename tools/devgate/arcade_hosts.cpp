// The arcade hall for accounts whose name begins with "arcadehost": once the
// client has answered the town's scene-ready message, the server places the
// own character in the hall between the masters' rows (8) and completes the
// scene (49). What the
// games then send (start, end, results, the catching count) is answered by
// the mini-games' side of the gateway.
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/messages.h"
#include "mkdata/arcade_hosts.h"

namespace devgate {

namespace {

// Tile (14, 12) of the hall's 48-pixel tiles, at the tile's middle: between
// two masters of the row below, so a walk to either passes no other.
constexpr uint16_t kHostsArrivalX = 14 * 48 + 24, kHostsArrivalY = 12 * 48 + 24;

struct ArcadeHostsState {
  bool placed = false;
};

void ToTheArcadeMasters(Session &s) {
  ArcadeHostsState &state = s.State<ArcadeHostsState>();
  if (s.account.rfind("arcadehost", 0) != 0 || state.placed)
    return;
  state.placed = true;
  const std::string change = SceneChange(zu::mkdata::kArcadeHallScene, kHostsArrivalX, kHostsArrivalY);
  s.Log("to the arcade masters");
  s.SendAfter(100, 8, change);
  s.SendAfter(400, 49, "");
}

} // namespace

DEVGATE_FEATURE(ArcadeHosts) { OnSceneReadyAnswered(ToTheArcadeMasters); }

} // namespace devgate
