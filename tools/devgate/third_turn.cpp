// The third rebirth and the special skills, for the accounts whose name
// starts with "thirdturn": once the scene stands the role has completed the
// third rebirth (188 sub-code 96 with its own id), knows a unique art, a
// unique internal art and a parry art at levels the automatic practice
// lists (170), has 20,000 learning points (123) and its five special-skill
// points with 40 points left (50 sub-codes 43 and 44). The automatic
// practice's choice (49/91) is set as the server does (169 sub-code 113);
// each special point asked for (49/30, skill 1 to 5) costs 16,300 learning
// points and one of the points left, and the new values come back (123, 50
// sub-codes 43 and 44); a skill at 80 points or an empty purse changes
// nothing, and the unchanged values come back. The role also carries an
// appearance pill (36), whose change of looks growth_windows.cpp applies.
#include <array>
#include <string>
#include <utility>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/wire.h"

namespace devgate {

namespace {

constexpr int32_t kPointCost = 16300;

struct ThirdTurnState {
  int32_t learning = 20000;
  uint16_t left = 40;
  std::array<uint8_t, 5> points{10, 20, 0, 5, 80};
};

bool ThirdTurner(const Session &s) { return Starts(s, "thirdturn"); }

// The learning points as an attribute record: code 40, the sign byte (0:
// signed) and the value.
std::string Learning(int32_t value) { return U8(40) + U8(0) + I32(value); }

void SendSpecialPoints(Session &s) {
  const ThirdTurnState &t = s.State<ThirdTurnState>();
  std::string points = U8(43);
  for (uint8_t p : t.points)
    points += U8(p);
  s.Send(50, points);
  s.Send(50, U8(44) + U16(t.left));
}

void StartThirdTurner(Session &s) {
  if (!ThirdTurner(s))
    return;
  // After the sample role's own arts table, which the world entry sends:
  // this one takes its place.
  s.AfterSent(170, [](Session &t) {
    std::string table;
    for (const auto &[art, level] : {std::pair<uint16_t, uint16_t>{5507, 360}, {4023, 150}, {3827, 280}, {1203, 40}}) {
      table += U16(art) + U16(level);
      zu::PutI32LE(table, 100);
    }
    t.Send(170, table);
    t.Send(188, U8(96) + I32(t.roleId));
    // The appearance pill (40759) in the bag: the change of looks.
    t.Send(36, std::string(9, '\0') + U16(40759) + U16(0) + U8(0));
    t.Send(123, Learning(t.State<ThirdTurnState>().learning));
    SendSpecialPoints(t);
    t.Log("third turn: role ready");
  });
}

bool ThirdTurnRequest(Session &s, Request &r) {
  if (!ThirdTurner(s) || (r.sub != 30 && r.sub != 91))
    return false;
  ThirdTurnState &t = s.State<ThirdTurnState>();
  if (r.sub == 91) {
    const std::string arts = r.bytes.substr(2, 6);
    s.Log("third turn: automatic practice " + UpperHex(arts));
    if (arts.size() == 6)
      s.Send(169, U8(113) + arts);
    return true;
  }
  const uint8_t skill = Byte(r, 2);
  if (skill < 1 || skill > 5)
    return true;
  uint8_t &points = t.points[static_cast<std::size_t>(skill - 1)];
  if (points >= 80 || t.left == 0 || t.learning < kPointCost) {
    s.Log("third turn: special skill " + std::to_string(skill) + " refused");
    SendSpecialPoints(s);
    return true;
  }
  ++points;
  --t.left;
  t.learning -= kPointCost;
  s.Log("third turn: special skill " + std::to_string(skill) + " at " + std::to_string(points));
  s.Send(123, Learning(t.learning));
  SendSpecialPoints(s);
  return true;
}

} // namespace

DEVGATE_FEATURE(ThirdTurn) {
  OnSceneReadyAnswered(StartThirdTurner);
  OnRequest(49, ThirdTurnRequest);
}

} // namespace devgate
