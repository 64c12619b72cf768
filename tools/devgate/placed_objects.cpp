// Placed map objects for the "fire" accounts: once in the world a campfire
// with an empty grill burns a little to the right of the character and an
// organisation member's sand castle stands to the left; the bags get two
// roastables, the learning-point conversion item and a memory book. A click
// on the campfire (152/0x12) opens the roasting window (184/26); a roast
// (152/0x14) puts what it roasts into on the grill (184/27: a roasted fish
// or chicken, and the grill shows a fish); taking it off (152/0x15) gives
// it back (184/28) into the bag (36), as the raw piece left it (11); closing (152/0x13)
// is noted. The conversion request (165/1) is noted too.
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/wire.h"
#include "devgate/world.h"

namespace devgate {

namespace {

// The campfire's owner and the castle's builder (other players).
constexpr int32_t kCampfireOwner = 77001, kCastleBuilder = 77002;
// The roasted fish and chicken (the raw fish 44051, the rest chicken).
constexpr uint16_t kRoastedFish = 44310, kRoastedChicken = 44311;

// Not "fireshow", the festival account of the text fireworks.
bool FireAccount(const Session &s) { return s.account.rfind("fire", 0) == 0 && s.account.rfind("fireshow", 0) != 0; }

void PlaceObjects(Session &s) {
  if (!FireAccount(s))
    return;
  // A campfire (big fire, empty grill) to the lower right, near enough to
  // be used from where the character stands (100 pixels), in the square's
  // middle, which holds no names.
  std::string fire(1, '\x14');
  zu::PutI32LE(fire, kCampfireOwner);
  zu::PutU16LE(fire, static_cast<uint16_t>(kSampleTownX + 85));
  zu::PutU16LE(fire, static_cast<uint16_t>(kSampleTownY + 12));
  fire += '\x01';
  fire += '\x00';
  s.Send(184, fire);
  // A sand castle of look 2 at 70 per cent, to the lower left: east of the
  // chat window, in the square's south-west, which holds no names.
  std::string castle(1, '\x5a');
  zu::PutI32LE(castle, kCastleBuilder);
  zu::PutU16LE(castle, static_cast<uint16_t>(kSampleTownX - 72));
  zu::PutU16LE(castle, static_cast<uint16_t>(kSampleTownY + 85));
  castle += '\x02';
  castle += static_cast<char>(70);
  s.Send(184, castle);
  // Two fish and a chicken to roast, the conversion item and a memory book.
  std::string items(9, '\0');
  for (uint16_t id : {44051, 44051, 44052, 48035, 58182}) {
    zu::PutU16LE(items, id);
    zu::PutU16LE(items, 1);
    items += static_cast<char>(200);
  }
  s.Send(36, items);
  s.Log("placed objects: a campfire and a sand castle stand near the character");
}

std::string GrillMessage(uint8_t sub, uint16_t id) {
  std::string p(1, static_cast<char>(sub));
  zu::PutU16LE(p, id);
  return p;
}

// How many pieces roast on the grill.
struct GrillCount {
  int pieces = 0;
};

bool Campfire(Session &s, const Request &r) {
  switch (r.sub) {
  case 0x12:
    s.Send(184, std::string(1, '\x1a'));
    s.Log("placed objects: the campfire's grill opened");
    return true;
  case 0x13:
    s.Log("placed objects: the roasting window closed");
    return true;
  case 0x14: {
    const uint16_t id = Word(r, 6);
    // The raw piece leaves the bag (before the grill's answer rescans it),
    // and the grill holds what it roasts into, which is taken off.
    std::string used;
    zu::PutU16LE(used, id);
    zu::PutU16LE(used, Word(r, 8));
    used += static_cast<char>(r.bytes.size() > 10 ? r.bytes[10] : 0);
    used += '\x01';
    s.Send(11, used);
    s.Send(184, GrillMessage(27, id == 44051 ? kRoastedFish : kRoastedChicken));
    ++s.State<GrillCount>().pieces;
    // The grill shows what roasts on it.
    std::string food(1, '\x18');
    zu::PutI32LE(food, kCampfireOwner);
    food += id == 44051 ? '\x03' : '\x04';
    s.Send(184, food);
    s.Log("placed objects: roasting item " + std::to_string(id));
    return true;
  }
  case 0x15: {
    const uint16_t id = Word(r, 6);
    s.Send(184, GrillMessage(28, id));
    // The last piece off, the grill stands empty again.
    if (--s.State<GrillCount>().pieces <= 0) {
      s.State<GrillCount>().pieces = 0;
      std::string empty(1, '\x18');
      zu::PutI32LE(empty, kCampfireOwner);
      empty += '\x01';
      s.Send(184, empty);
    }
    // Into the bag.
    std::string taken(9, '\0');
    zu::PutU16LE(taken, id);
    zu::PutU16LE(taken, 1);
    taken += '\0';
    s.Send(36, taken);
    s.Log("placed objects: item " + std::to_string(id) + " taken off the grill");
    return true;
  }
  default:
    return false;
  }
}

} // namespace

DEVGATE_FEATURE(PlacedObjects) {
  OnFirstSceneReady(PlaceObjects);
  OnRequest(152, [](Session &s, Request &r) { return FireAccount(s) && Campfire(s, r); });
  OnRequest(165, [](Session &s, Request &r) {
    if (r.sub != 1)
      return false;
    s.Log("placed objects: learning points converted");
    return true;
  });
}

} // namespace devgate
