// The choice lists that items open, for the accounts whose name starts with
// "choicer": once the town stands "choicer1" gets a training
// dummy, any other "choicer" account the pet merchant's call scroll with
// three calls left; both get their two guardian gods (activity message 169,
// sub-code 183).
#include <cstring>
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/messages.h"

namespace devgate {

namespace {

bool Choicer(const Session &s) { return s.account.rfind("choicer", 0) == 0; }

// A god record: kind, level, six effect points, experience, devotion, free
// points, flowers, the enshrining time and the possession.
std::string God(uint8_t kind, uint8_t flowers, double enshrined) {
  std::string r(24, '\0');
  r[0] = static_cast<char>(kind);
  r[1] = 3;
  r[11] = static_cast<char>(flowers);
  std::memcpy(r.data() + 12, &enshrined, 8);
  return r;
}

void Start(Session &s) {
  if (!Choicer(s))
    return;
  // The client pads the number of the account name with zeros.
  const bool dummy = !s.account.empty() && s.account.back() == '1';
  s.Send(36, std::string(9, '\0') + (dummy ? Item(58521, 1, 0) : Item(63036, 1, 3)));
  s.Send(169, std::string(1, static_cast<char>(183)) + God(1, 4, 0) + God(4, 0, 46000.5));
}

} // namespace

DEVGATE_FEATURE(ChoiceLists) { OnFirstSceneReady(Start); }

} // namespace devgate
