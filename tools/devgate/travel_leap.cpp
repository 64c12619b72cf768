// The travel leap. Accounts whose name starts with "leaper" rise into a leap
// by movement skill B a moment after the world entry (185 sub-code 33: the
// role id and the animation kind); the client reports the landing (153
// sub-code 33) and ends the leap by itself.
#include <string>

#include "base/le.h"
#include "devgate/feature.h"

namespace devgate {

namespace {

std::string Leap(int32_t roleId, uint8_t kind) {
  std::string p(1, static_cast<char>(33));
  zu::PutI32LE(p, roleId);
  p += static_cast<char>(kind);
  return p;
}

void StartLeap(Session &s) {
  if (s.account.rfind("leaper", 0) != 0)
    return;
  s.Log("travel leap: rising by movement skill B");
  s.SendAfter(1500, 185, Leap(s.roleId, 2));
}

} // namespace

DEVGATE_FEATURE(TravelLeap) { OnWorldEntered(StartLeap); }

} // namespace devgate
