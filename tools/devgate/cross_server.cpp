// The road to the cross server for accounts starting with "crosser": a
// moment after the town stands, the server moves the character there (50/67:
// the transfer key and the address of the server to log in at, here the
// gateway's own). The client closes its connection, logs in again with the
// role id as its account, and the gateway, knowing that login (gateway.cpp),
// plays the cross server on the new connection: the character enters the
// world in the arena hall (scene 15044, world.cpp), where a click on the
// envoy opens the lobby that cross_album.cpp answers.
#include <string>

#include "devgate/feature.h"
#include "devgate/gateway.h"
#include "devgate/wire.h"

namespace devgate {

namespace {

constexpr uint32_t kMoveAfterMs = 1500;
// Any key but the client's start value (502183) and 0 announces a move.
constexpr int32_t kTransferKey = 730044;

void MoveToCrossServer(Session &s) {
  if (!Starts(s, "crosser") || s.crossServer)
    return;
  s.After(kMoveAfterMs, [](Session &later) {
    const std::string &address = later.gateway->options().host;
    later.Log("to the cross server");
    NoteCrossServerMove(later);
    later.Send(50, U8(67) + I32(kTransferKey) + U8(static_cast<uint8_t>(address.size())) + address);
  });
}

} // namespace

DEVGATE_FEATURE(CrossServer) { OnFirstSceneReady(MoveToCrossServer); }

} // namespace devgate
