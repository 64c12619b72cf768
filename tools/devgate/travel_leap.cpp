// The travel leap. Accounts whose name starts with "leaper" rise into a leap
// by movement skill B a moment after the world entry (185 sub-code 33: the
// role id and the animation kind); the client reports the landing (153
// sub-code 33), and the server then moves the character to where the leap
// took it: a placement in the town (8) and the scene's completion (49), as
// after a door. Until that move the client keeps the leaper hidden.
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/messages.h"
#include "devgate/world.h"

namespace devgate {

namespace {

// Where the leap sets the character down: on the square, south-east of
// where it rose.
constexpr uint16_t kLandingX = kSampleTownX + 96;
constexpr uint16_t kLandingY = kSampleTownY + 64;

std::string Leap(int32_t roleId, uint8_t kind) {
  std::string p(1, static_cast<char>(33));
  zu::PutI32LE(p, roleId);
  p += static_cast<char>(kind);
  return p;
}

void StartLeap(Session &s) {
  if (!Starts(s, "leaper"))
    return;
  s.Log("travel leap: rising by movement skill B");
  s.SendAfter(1500, 185, Leap(s.roleId, 2));
}

// 153/33: the sub-code and one byte (0, or a pending memory slot).
bool Land(Session &s, Request &r) {
  if (r.sub != 33 || r.bytes.size() != 3 || !Starts(s, "leaper"))
    return false;
  s.Log("travel leap: landed, set down on the square");
  const std::string change = SceneChange(s.scene, kLandingX, kLandingY);
  s.Send(8, change);
  s.SendAfter(300, 49, "");
  return true;
}

} // namespace

DEVGATE_FEATURE(TravelLeap) {
  OnWorldEntered(StartLeap);
  OnRequest(153, Land);
}

} // namespace devgate
