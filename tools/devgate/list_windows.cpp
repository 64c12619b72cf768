// The server's lists in the shared list window, for the accounts whose name
// starts with "lister": once the town stands the bounty list
// arrives (message 115), later the school's warning list (191/43) with the
// people of people.cpp. The votes the player casts (161/35) are noted in the
// transcript.
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/wire.h"

namespace devgate {

namespace {

bool Lister(const Session &s) { return s.account.rfind("lister", 0) == 0; }

std::string Name(const std::string &text) { return std::string(1, static_cast<char>(text.size())) + text; }
void SendLists(Session &s) {
  if (!Lister(s))
    return;
  s.Send(115, Name("青衫客") + I32(1200000) + Name("镖头") + I32(350000) + Name("药师") + I32(8800) + Name("渔娘") +
                  I32(500));
  // The most seniors online today, two bytes not read, then one record per
  // member: id, name, warning letters, approving votes, may-vote flag.
  std::string warnings = U16(6) + std::string(2, '\0');
  warnings += I32(20002) + ShortField("青衫客", 16) + '\x02' + U16(3) + '\x01';
  warnings += I32(20004) + ShortField("镖头", 16) + '\x01' + U16(0) + '\x01';
  warnings += I32(20005) + ShortField("渔娘", 16) + '\x03' + U16(5) + '\x00';
  s.SendAfter(4500, 191, std::string(1, '\x2B') + warnings);
}

bool NoteVote(Session &s, Request &r) {
  if (!Lister(s) || r.sub != 35)
    return false;
  s.Log("lister: vote");
  return true;
}

} // namespace

DEVGATE_FEATURE(ListWindows) {
  OnFirstSceneReady(SendLists);
  OnRequest(161, NoteVote);
}

} // namespace devgate
