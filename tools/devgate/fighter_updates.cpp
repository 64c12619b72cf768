// The server's small fighter updates during a field battle, for accounts
// starting with "battleshow" (a battle whose NPC side the server keeps):
// cell markers, action states, shown and status values, a joint attack,
// facings, the tiger tally, the go-ahead and a full gauge, a fighter put on
// another cell, a refusal and one wild fighter leaving; then state codes
// (misses and art texts floating beside the fighters) every 300 ms for a
// while, so that a frame dumped at any time shows some.
#include <string>

#include "base/le.h"
#include "base/pstring.h"
#include "devgate/feature.h"

namespace devgate {

namespace {

int32_t WildId(int32_t slot, int32_t type) { return 100000000 + slot * 100000 + type; }

std::string Record5(int32_t id, uint8_t byte) {
  std::string r;
  zu::PutI32LE(r, id);
  zu::PutU8(r, byte);
  return r;
}

void SendUpdates(Session &s) {
  // Markers: a 4 x 4 block of table 2 between the camps and one of table 1.
  s.Send(210, std::string("\x02\x26\x26", 3));
  s.Send(210, std::string("\x01\x28\x29", 3));
  // Table 1 also marks camp 1's start area and the cells around it.
  std::string around(1, '\x03');
  for (int row = 40; row <= 45; ++row)
    for (int col = 38; col <= 43; ++col)
      around += std::string{static_cast<char>(row), static_cast<char>(col), '\x01'};
  s.Send(210, around);
  s.Send(222, Record5(s.roleId, 0));
  std::string values;
  zu::PutI32LE(values, s.roleId);
  zu::PutI32LE(values, 12);
  s.Send(224, values);
  s.Send(217, std::string(1, '\0') + values);
  // The first wild one's status 3 becomes 5 (the word carries + 30,000).
  std::string status = Record5(WildId(0, 101), 3);
  zu::PutU16LE(status, 30005);
  s.Send(225, status);
  std::string joint;
  zu::PutI32LE(joint, s.roleId);
  zu::PutU16LE(joint, 512);
  zu::PutU8(joint, 1);
  zu::PutU8(joint, 2);
  s.Send(229, joint);
  s.Send(231, Record5(WildId(1, 102), 2));
  std::string tally;
  zu::PutI32LE(tally, s.roleId);
  s.Send(245, tally);
  s.Send(198, "");
  s.Send(223, "");
  // The second wild one steps onto another cell.
  std::string place;
  zu::PutI32LE(place, WildId(1, 102));
  place += std::string("\x25\x29\x03", 3);
  s.Send(227, place);
  s.Send(246, std::string(1, '\x05'));
}

struct StateCodeLoop {
  int sent = 0;
};

void SendStateCodes(Session &s) {
  StateCodeLoop &loop = s.State<StateCodeLoop>();
  if (s.closed || ++loop.sent > 150)
    return;
  // The own fighter: an inner art's effect and a weapon art; the wild ones
  // miss.
  s.Send(239, Record5(s.roleId, 70) + Record5(s.roleId, 48) + Record5(WildId(0, 101), 19) + Record5(WildId(1, 102), 5));
  s.After(300, SendStateCodes);
}

void ThirdWildOneLeaves(Session &s) {
  std::string leave;
  zu::PutI32LE(leave, WildId(2, 100));
  s.Send(230, leave);
}

} // namespace

DEVGATE_FEATURE(FighterUpdates) {
  OnWorldEntered([](Session &s) {
    if (zu::Pos("battleshow", s.account) != 1)
      return;
    s.After(4500, SendUpdates);
    s.After(4600, SendStateCodes);
    s.After(5000, ThirdWildOneLeaves);
  });
}

} // namespace devgate
