// The scene: once the character is in the world, the scene's data is
// complete (scene ready, 49) and the game clock follows (51) with the game
// time and the role's playing time: the sample town's evening, or its noon
// for an account starting with "noon". A scene-ready request (114) is
// logged and runs what waits on a standing scene.
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/world.h"

namespace devgate {

namespace {

void SceneReady(Session &s) {
  s.Send(49, "");
  std::string clock;
  zu::PutI32LE(clock, s.account.rfind("noon", 0) == 0 ? kSampleNoonClock : kSampleGameClock);
  zu::PutI32LE(clock, kSamplePlayingTime);
  s.SendAfter(200, 51, clock);
}

bool ReadyAnswered(Session &s, Request &) {
  s.Log("scene ready answered");
  ++s.scenesReady;
  for (const WorldHook &hook : SceneReadyHooks())
    hook(s);
  return true;
}

} // namespace

DEVGATE_FEATURE(Scene) {
  OnWorldEntered(SceneReady);
  OnRequest(114, ReadyAnswered);
}

} // namespace devgate
