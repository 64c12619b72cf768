// The battlefield steward's town for accounts whose name begins with
// "steward": once the town stands the server places the own
// character in scene 2000 (8), near the steward (NPC 46004), and completes
// the scene (49). The steward's talk panel is the client's own: choosing a
// row sends nothing, so the gateway has nothing more to answer.
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/messages.h"
#include "mkdata/steward_town.h"

namespace devgate {

namespace {

void ToTheStewardsTown(Session &s) {
  if (s.account.rfind("steward", 0) != 0)
    return;
  const std::string change =
      SceneChange(zu::mkdata::kStewardScene, zu::mkdata::kStewardArrivalX, zu::mkdata::kStewardArrivalY);
  s.Log("to the steward's town");
  s.Send(8, change);
  s.Send(49, "");
}

} // namespace

// The scene change waits for the town's people and clock, so that none of
// them lands in the steward's town.
DEVGATE_FEATURE(BattleSteward) {
  OnFirstSceneReady([](Session &s) { s.AfterSent(2, [](Session &t) { t.AfterSent(51, ToTheStewardsTown); }); });
}

} // namespace devgate
