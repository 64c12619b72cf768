// The daily-login rewards for the accounts whose name starts with "daylogin":
// once the town stands the server tells that the series stands at its
// second day, not yet claimed today (93/4/1), which opens the reward window.
// A claim (193/4/2) is granted (93/4/2 with result 0) and the day is then
// marked claimed (93/4/1 again).
#include <cmath>
#include <ctime>
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/gateway.h"

namespace devgate {

namespace {

bool DlAccount(const Session &s) { return s.account.rfind("daylogin", 0) == 0; }

// Today as the client counts it: days since 30 December 1899 of the local
// date; a client on a test's clock starts on 2 March 2026.
uint16_t DlToday(const Session &s) {
  if (s.gateway && s.gateway->Stepped())
    return 46083;
  const std::time_t now = std::time(nullptr);
  std::tm lt{};
  localtime_r(&now, &lt);
  // Days from 1970-01-01 of the local date, plus the 25569 days before it.
  const int64_t days = static_cast<int64_t>(std::floor(static_cast<double>(timegm(&lt)) / 86400.0));
  return static_cast<uint16_t>(days + 25569);
}

std::string DlState(const Session &s, bool claimed) {
  std::string p("\x04\x01", 2);
  zu::PutU16LE(p, static_cast<uint16_t>((claimed ? 0x0100 : 0) | 2));
  zu::PutU16LE(p, DlToday(s));
  return p;
}

void DlEnter(Session &s) {
  if (DlAccount(s))
    s.Send(93, DlState(s, false));
}

bool DlClaim(Session &s, Request &r) {
  if (!DlAccount(s) || r.sub != 4 || Byte(r, 2) != 2)
    return false;
  s.Log("daily login: the second day's reward claimed");
  s.Send(93, std::string("\x04\x02\x00", 3));
  s.Send(93, DlState(s, true));
  return true;
}

} // namespace

DEVGATE_FEATURE(DayLogin) {
  OnFirstSceneReady(DlEnter);
  OnRequest(193, DlClaim);
}

} // namespace devgate
