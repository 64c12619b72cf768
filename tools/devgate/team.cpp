// A team in the sample world: while the passer-by is in view he forms a
// party (42), invites the own character (46; the client asks its player),
// leaves it again (45), and the party ends (43).
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/world.h"

namespace devgate {

namespace {

constexpr uint16_t kParty = 9;

std::string Role(int32_t id) {
  std::string r;
  zu::PutI32LE(r, id);
  return r;
}

void TeamOfThePasserBy(Session &s) {
  if (s.account.rfind("battle", 0) == 0)
    return; // the battle accounts fight instead
  if (s.account.rfind("rankerlead", 0) == 0)
    return; // it leads a group of its own
  std::string formed = Role(kPasserBy);
  zu::PutU16LE(formed, kParty);
  formed += "游侠队";
  s.SendAfter(5200, 42, formed);
  s.SendAfter(5400, 46, Role(kPasserBy));
  s.SendAfter(7600, 45, Role(kPasserBy));
  s.SendAfter(7700, 43, Role(kPasserBy));
}

bool InvitationAnswered(Session &s, Request &r) {
  s.Log("team answer " + std::to_string(r.bytes.size() > 1 ? static_cast<uint8_t>(r.bytes[1]) : -1));
  return true;
}

} // namespace

DEVGATE_FEATURE(Team) {
  OnWorldEntered(TeamOfThePasserBy);
  OnRequest(45, InvitationAnswered);
}

} // namespace devgate
