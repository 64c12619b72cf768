// The battlefield steward's town for accounts whose name begins with
// "steward": some seconds after world entry the server places the own
// character in scene 2000 (8), near the steward (NPC 46004), and completes
// the scene (49). The steward's talk panel is the client's own: choosing a
// row sends nothing, so the gateway has nothing more to answer.
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "mkdata/steward_town.h"

namespace devgate {

namespace {

constexpr uint32_t kToTownMs = 1500;

void ToTheStewardsTown(Session &s) {
  if (s.account.rfind("steward", 0) != 0)
    return;
  std::string change;
  zu::PutU16LE(change, static_cast<uint16_t>(zu::mkdata::kStewardScene));
  zu::PutU16LE(change, static_cast<uint16_t>(zu::mkdata::kStewardArrivalX));
  zu::PutU16LE(change, static_cast<uint16_t>(zu::mkdata::kStewardArrivalY));
  change += '\4';
  s.After(kToTownMs, [](Session &session) { session.Log("to the steward's town"); });
  s.SendAfter(kToTownMs, 8, change);
  s.SendAfter(kToTownMs + 300, 49, "");
}

} // namespace

DEVGATE_FEATURE(BattleSteward) { OnWorldEntered(ToTheStewardsTown); }

} // namespace devgate
