// People on the map: after world entry the own character sees several other
// players around it (message 2), and one of them walks to and fro across the
// view (message 6) every few seconds for as long as the session lasts.
#include <algorithm>
#include <cstring>
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/messages.h"
#include "devgate/world.h"

namespace devgate {

namespace {

struct Person {
  int32_t id;
  const char *name;
  uint16_t x, y;
  uint8_t facing, shape;
  // What they are seen wearing: clothes, hat, weapon (sample item ids).
  uint16_t clothes, hat, weapon;
};

// Around the own character's arrival point (400, 300) in the sample town,
// each clear of the town's own people, so their name plates do not pile
// up. 青衫客 stands below the walker's way, so that neither he nor his plate
// comes over hers. The escort head stands at the square's south side,
// right of the storyteller and left of where the escort rider comes into
// view: in the north-east corner, by the door, his plate stood where a
// player who walks there has his own title. The square
// holds no more plates: the apothecary (药师) stands east of it, north of
// the lake and east of the mercenary merchant, out of the arriving
// player's view and clear of the chat window where the lake shore's view
// shows him; the fisherwoman stands on the lake's north shore, east of
// him (by the house west of the square she stood under the chat window's
// top edge).
constexpr Person kPeople[] = {
    {20001, "行者", 506, 170, 2, 1, 0, 13001, 10001},    {20002, "青衫客", 560, 320, 2, 128, 0, 0, 10002},
    {20003, "药师", 1250, 420, 4, 1, 11001, 0, 0},       {20004, "镖头", 468, 460, 1, 1, 11002, 0, 10003},
    {20005, "渔娘", 1392, 470, 5, 128, 11001, 13001, 0},
};

// The walker goes between these two points (an even x + y each), along the
// square's north edge, east of the fencing master's name and above the
// names of the square; where he stands at either end neither he nor his
// plate covers a name (the own character's title to the south-west, the
// constable's name to the east).
constexpr uint16_t kWalkA = 506, kWalkB = 574, kWalkY = 170;
// A walk of 68 pixels takes about half a second at the standard speed; the
// next one follows with room to spare on a slow machine.
constexpr uint32_t kWalkEveryMs = 2000;

std::string AppearEntry(const Person &p) {
  std::string e;
  zu::PutI32LE(e, p.id);
  zu::PutU16LE(e, static_cast<uint16_t>(kSampleTownScene));
  std::string r(90, '\0');
  zu::SetU16LE(&r[0], p.x);
  zu::SetU16LE(&r[2], p.y);
  r[4] = static_cast<char>(p.facing);
  const std::size_t n = std::min<std::size_t>(std::strlen(p.name), 16);
  r[5] = static_cast<char>(n);
  std::memcpy(&r[6], p.name, n);
  r[45] = 1; // look
  r[46] = static_cast<char>(p.shape);
  zu::SetU16LE(&r[47], p.clothes);
  zu::SetU16LE(&r[49], p.hat);
  zu::SetU16LE(&r[51], p.weapon);
  zu::SetU16LE(&r[53], 2000); // goodness 0
  r[89] = 20;                 // speed level: 260
  return e + r;
}

struct WalkerState {
  bool towardB = true;
};

void WalkStep(Session &s) {
  if (s.closed)
    return;
  WalkerState &w = s.State<WalkerState>();
  const uint16_t from = w.towardB ? kWalkA : kWalkB, to = w.towardB ? kWalkB : kWalkA;
  s.Send(6, Walk(kPeople[0].id, from, kWalkY, to, kWalkY));
  s.Log("WALK " + std::to_string(kPeople[0].id) + " " + std::to_string(from) + " -> " + std::to_string(to));
  w.towardB = !w.towardB;
  s.After(kWalkEveryMs, WalkStep);
}

void ShowPeople(Session &s) {
  std::string payload;
  for (const Person &p : kPeople)
    payload += AppearEntry(p);
  s.SendAfter(200, 2, payload);
  s.After(1000, WalkStep);
}

} // namespace

DEVGATE_FEATURE(People) { OnWorldEntered(ShowPeople); }

} // namespace devgate
