// A passer-by of the sample world: some seconds after world entry a
// traveller comes into view (message 97), becomes a known player (64) of a
// school (150), gets an escort cart (134), a timed mark (135), a display
// byte (167) and a state (130), walks past the own character (6), loses the
// cart again and leaves the view (98).
#include <cstring>
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/wire.h"
#include "devgate/world.h"

namespace devgate {

namespace {

// The 48-byte short appearance record.
std::string ShortRecord(uint16_t x, uint16_t y, uint16_t cart) {
  std::string r(48, '\0');
  zu::SetU16LE(&r[0], x);
  zu::SetU16LE(&r[2], y);
  r[4] = 2;                   // facing
  zu::SetU16LE(&r[11], 2000); // goodness 0
  zu::SetU16LE(&r[18], cart);
  r[47] = 20; // speed level
  return r;
}

std::string RoleAnd(int32_t id, const std::string &rest) {
  std::string p;
  zu::PutI32LE(p, id);
  return p + rest;
}

void PassBy(Session &s) {
  uint32_t at = kPasserByArrivalMs;
  auto next = [&](uint32_t gap, uint8_t id, const std::string &payload) {
    at += gap;
    s.SendAfter(at, id, payload);
  };
  std::string known = "\x04游侠";
  known += std::string("\0\1\1", 3) + U16(0) + U16(0) + U16(0);
  next(0, 64, RoleAnd(kPasserBy, known));
  // He comes into view in the town's own scene, east of the chat window,
  // whose lines would hide his name, and walks east along the road past the
  // own character. He stops short of the village elder and the apothecary,
  // whose names his plate would run over and whose figures his and his
  // cart's would pile onto, and leaves from there before a player who sets
  // off at once reaches the medicine shop, where the chat window's lines
  // would cover him.
  next(100, 97, RoleAnd(kPasserBy, U16(kSampleTownScene) + ShortRecord(328, 400, 0)));
  next(100, 150, RoleAnd(kPasserBy, U16(3)));
  next(100, 134, RoleAnd(kPasserBy, U16(43001)));
  next(100, 135, RoleAnd(kPasserBy, std::string(1, '\1')));
  next(100, 167, RoleAnd(kPasserBy, std::string("\1\2", 2)));
  next(100, 130, RoleAnd(kPasserBy, std::string("\0\0", 2)));
  std::string walk = RoleAnd(kPasserBy, U16(328) + U16(400) + U16(520) + U16(400));
  next(200, 6, walk);
  next(2400, 134, RoleAnd(kPasserBy, U16(0)));
  next(100, 98, RoleAnd(kPasserBy, ""));
}

} // namespace

DEVGATE_FEATURE(PasserBy) { OnWorldEntered(PassBy); }

} // namespace devgate
