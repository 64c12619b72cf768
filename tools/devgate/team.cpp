// A team in the sample world: while the passer-by is in view he forms a
// party (42), leaves it again (45), and the party ends (43). He walks the
// own character's scene, within its reach, so the client asks its player
// about an invitation (46), modally: only an account starting with "team"
// is invited, the others read of his party only. A team account's party
// stands until the answer: a yes seats it in the party (47/1) until it is
// let go (45) and the passer-by leaves a few seconds later, and a no lets
// the party end at once.
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/world.h"

namespace devgate {

namespace {

constexpr uint16_t kParty = 9;
// How long the invited player's party stands before its leader leaves.
constexpr uint32_t kTeamStandsMs = 4000;

std::string Role(int32_t id) {
  std::string r;
  zu::PutI32LE(r, id);
  return r;
}

bool Invited(const Session &s) { return s.account.rfind("team", 0) == 0; }

void PartyEnds(Session &s, uint32_t after) {
  s.SendAfter(after, 45, Role(kPasserBy));
  s.SendAfter(after + 100, 43, Role(kPasserBy));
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
  if (Invited(s))
    s.SendAfter(5400, 46, Role(kPasserBy)); // the party stands until it answers
  else
    PartyEnds(s, 7600);
}

bool InvitationAnswered(Session &s, Request &r) {
  const int answer = r.bytes.size() > 1 ? static_cast<uint8_t>(r.bytes[1]) : -1;
  s.Log("team answer " + std::to_string(answer));
  if (!Invited(s))
    return true;
  if (answer == 1) {
    s.Send(47, std::string(1, '\1') + Role(s.roleId) + Role(kPasserBy));
    s.SendAfter(kTeamStandsMs - 100, 45, Role(s.roleId)); // "你已经离开队伍"
    PartyEnds(s, kTeamStandsMs);
  } else {
    PartyEnds(s, 0);
  }
  return true;
}

} // namespace

DEVGATE_FEATURE(Team) {
  OnWorldEntered(TeamOfThePasserBy);
  OnRequest(45, InvitationAnswered);
}

} // namespace devgate
