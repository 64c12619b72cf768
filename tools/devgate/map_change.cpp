// A change of map in the sample world for accounts whose name begins with
// "wanderer": some seconds after world entry the server places the own
// character anew (8) in the town at another spot, as after a door, and
// completes the scene (49); the client answers the scene ready with request
// 114 (logged by the scene feature). Before that a placement (7) sets the own
// character down where it stands.
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/messages.h"
#include "devgate/world.h"

namespace devgate {

namespace {

constexpr uint32_t kChangeAtMs = 9000;
constexpr uint16_t kArrivalX = kSampleTownX + 96;
constexpr uint16_t kArrivalY = kSampleTownY + 64;

void ChangeMap(Session &s) {
  // Only the wanderers travel: a change of map would end a battle or move
  // the character another script walks.
  if (s.account.rfind("wanderer", 0) != 0)
    return;
  std::string place;
  zu::PutI32LE(place, s.roleId);
  zu::PutU16LE(place, kSampleTownX);
  zu::PutU16LE(place, kSampleTownY);
  place += '\4';
  s.SendAfter(kChangeAtMs - 1000, 7, place);
  const std::string change = SceneChange(kSampleTownScene, kArrivalX, kArrivalY);
  s.SendAfter(kChangeAtMs, 8, change);
  s.SendAfter(kChangeAtMs + 300, 49, "");
}

} // namespace

DEVGATE_FEATURE(MapChange) { OnWorldEntered(ChangeMap); }

} // namespace devgate
