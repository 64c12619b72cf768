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
  // He comes into view east of the chat window, whose lines would hide his
  // name, and walks east along the road past the own character. For a
  // "team" account his record names the town's scene, so that he is within
  // reach on foot and the client asks its player about his invitation (a
  // character of another scene is refused at once); the other accounts keep
  // the scene 1 that the town's reference frames were taken with.
  const uint16_t scene = s.account.rfind("team", 0) == 0 ? static_cast<uint16_t>(kSampleTownScene) : 1;
  next(100, 97, RoleAnd(kPasserBy, U16(scene) + ShortRecord(328, 380, 0)));
  next(100, 150, RoleAnd(kPasserBy, U16(3)));
  next(100, 134, RoleAnd(kPasserBy, U16(43001)));
  next(100, 135, RoleAnd(kPasserBy, std::string(1, '\1')));
  next(100, 167, RoleAnd(kPasserBy, std::string("\1\2", 2)));
  next(100, 130, RoleAnd(kPasserBy, std::string("\0\0", 2)));
  std::string walk = RoleAnd(kPasserBy, U16(328) + U16(380) + U16(700) + U16(380));
  next(200, 6, walk);
  next(3000, 134, RoleAnd(kPasserBy, U16(0)));
  next(200, 98, RoleAnd(kPasserBy, ""));
}

} // namespace

DEVGATE_FEATURE(PasserBy) { OnWorldEntered(PassBy); }

} // namespace devgate
