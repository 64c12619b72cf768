// Items flying onto the ground and the own pick-up: for the treasure
// accounts a burst of items (169, sub-code 211) flies from a point of the
// town a moment after world entry; a pick-up request (15) of any account is
// granted (16) with the item it asked for. The "boxer" accounts are named
// their eighteen treasure-box prizes (50, sub-code 115) once the town stands.
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/world.h"

namespace devgate {

namespace {

constexpr uint8_t kBurst = 211;

void BurstOverTheTown(Session &s) {
  if (s.account.rfind("treasure", 0) != 0)
    return;
  const uint16_t x = kSampleTownX + 150, y = kSampleTownY + 40;
  std::string m(1, static_cast<char>(kBurst));
  m += '\0'; // no treasure NPC: the items come out of the ground
  zu::PutU16LE(m, x);
  zu::PutU16LE(m, y);
  // They land on the open stone of the square, clear of the names and
  // figures around the own character (the apothecary's to the east, the
  // money-house clerk's beyond them).
  m += GroundItemRecord(20001, 1, 0, x - 50, y - 20);
  m += GroundItemRecord(20002, 1, 0, x + 10, y + 40);
  m += GroundItemRecord(30002, 3, 0, x - 130, y + 30);
  m += GroundItemRecord(44151, 1, 0, x + 2, y + 1); // lands at once
  s.SendAfter(2500, 169, m);
}

// Eighteen prizes of four bytes: flag, item id, count; the ids 37501..37518
// with counts 1..18 tell the cells apart.
void NameTheBoxPrizes(Session &s) {
  if (s.account.rfind("boxer", 0) != 0)
    return;
  std::string m(1, static_cast<char>(115));
  for (int i = 1; i <= 18; ++i) {
    m += static_cast<char>(1);
    zu::PutU16LE(m, static_cast<uint16_t>(37500 + i));
    m += static_cast<char>(i);
  }
  s.Send(50, m);
}

// Request 15: item id, value, quality, x, y; the gateway lets the own
// character have it.
bool PickUp(Session &s, Request &r) {
  if (r.bytes.size() < 10)
    return false;
  const std::string item = r.bytes.substr(1, 9);
  s.Log("picked up " + std::to_string(zu::GetU16LE(reinterpret_cast<const uint8_t *>(item.data()))));
  s.Send(16, item);
  return true;
}

} // namespace

DEVGATE_FEATURE(Treasure) {
  OnWorldEntered(BurstOverTheTown);
  OnFirstSceneReady(NameTheBoxPrizes);
  OnRequest(15, PickUp);
}

} // namespace devgate
