// The martial-arts window and the arts teacher for the accounts whose name
// starts with "wugon": once the scene stands the role learns a few arts
// (170) and gets learning points, energy, comprehension and combat
// experience (123). Every
// account's choice of an art (request 97) is answered with the slot it
// takes (110), and every learning step at a teacher (request 94) with the
// new level, proficiency, learning points and energy (104): one point costs
// max(2, 20 - comprehension div 2) energy and the level rises by one point.
// A "wugonfade" account is told a moment in that its art levels drop to four
// fifths (190/3).
#include <algorithm>
#include <map>
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/wire.h"

namespace devgate {

namespace {

constexpr int32_t kComprehension = 30;

struct Arts {
  uint16_t points = 500, energy = 300;
  std::map<uint16_t, uint16_t> levels{{1001, 12}, {2203, 30}, {5507, 40}};
};

// One attribute record of message 123: the code and the value in the
// client's five-byte integer form (a sign flag and four bytes), which is how
// the client reads every attribute record.
std::string Attribute(uint8_t code, int32_t value) {
  return std::string(1, static_cast<char>(code)) + zu::Int5ToStr(value);
}

void Start(Session &s) {
  if (s.account.rfind("wugon", 0) != 0)
    return;
  Arts &a = s.State<Arts>();
  std::string table;
  for (const auto &[art, level] : a.levels) {
    table += U16(art) + U16(level);
    zu::PutI32LE(table, 100);
  }
  s.Send(170, table);
  s.Send(123, Attribute(40, a.points) + Attribute(22, a.energy) + Attribute(21, 300) + Attribute(32, kComprehension) +
                  Attribute(43, 99999));
  s.Log("arts: table sent");
  // A "wugonfade" account loses a fifth of every art level a moment later
  // (message 190 sub-code 3), as the server's penalty does.
  if (Starts(s, "wugonfade")) {
    s.SendAfter(2000, 190, std::string(1, '\x03'));
    s.Log("arts: levels scaled to four fifths");
  }
}

bool ChooseArt(Session &s, Request &r) {
  if (r.bytes.size() < 4)
    return false;
  const uint8_t slot = static_cast<uint8_t>(r.bytes[1]);
  const uint16_t art = zu::GetU16LE(r.bytes.data() + 2);
  s.Log("arts: slot " + std::to_string(slot) + " takes " + std::to_string(art));
  s.Send(110, std::string(1, static_cast<char>(slot)) + U16(art));
  return true;
}

bool Learn(Session &s, Request &r) {
  if (r.bytes.size() < 7)
    return false;
  const uint16_t art = zu::GetU16LE(r.bytes.data() + 3);
  const uint16_t asked = zu::GetU16LE(r.bytes.data() + 5);
  Arts &a = s.State<Arts>();
  const int32_t cost = std::max(2, 20 - kComprehension / 2);
  const uint16_t points = static_cast<uint16_t>(std::min<int32_t>({asked, a.points, a.energy / cost}));
  a.points = static_cast<uint16_t>(a.points - points);
  a.energy = static_cast<uint16_t>(a.energy - points * cost);
  uint16_t &level = a.levels[art];
  level = static_cast<uint16_t>(level + points);
  s.Log("arts: learnt " + std::to_string(art) + " +" + std::to_string(points) + " to " + std::to_string(level));
  std::string p = U16(art) + U16(level);
  zu::PutI32LE(p, 10 * level);
  s.Send(104, p + U16(a.points) + U16(a.energy));
  return true;
}

} // namespace

DEVGATE_FEATURE(MartialArts) {
  OnSceneReadyAnswered(Start);
  OnRequest(97, ChooseArt);
  OnRequest(94, Learn);
}

} // namespace devgate
