// A follower in the sample town, for the accounts whose name starts with
// "escort": an escort rider comes into view with his bodyguard (a mercenary
// follower of kind 43001) and walks across the square, the bodyguard
// keeping its place behind him.
#include <cstring>
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/messages.h"
#include "devgate/world.h"

namespace devgate {

namespace {

constexpr int32_t kRider = 20008;

// The rider facing right (6), in the sample clothes and weapon.
std::string RiderAppears(uint16_t x, uint16_t y) {
  std::string e = Appearance(kRider, static_cast<uint16_t>(kSampleTownScene), x, y, 6, "镖客", 1, 11002, 0, 10003);
  // The mercenary kind and its name (the state part from byte 47 on leaves
  // out the state record's first five bytes); the record starts after the
  // id and the scene.
  char *r = &e[6];
  zu::SetU16LE(&r[63], 43001);
  const char *guard = "阿福";
  r[65] = static_cast<char>(std::strlen(guard));
  std::memcpy(&r[66], guard, std::strlen(guard));
  return e;
}

std::string Walk(uint16_t x, uint16_t y, uint16_t tx, uint16_t ty) {
  std::string r;
  zu::PutI32LE(r, kRider);
  zu::PutU16LE(r, x);
  zu::PutU16LE(r, y);
  zu::PutU16LE(r, tx);
  zu::PutU16LE(r, ty);
  return r;
}

// The bodyguard keeps his place one step (34 pixels) behind the rider, on
// the side the rider comes from, but walks a little faster than he does
// and heads straight for his place behind the rider's goal: on a long walk
// he would catch the rider up and walk through him. The rider therefore
// crosses the square east along its road in short legs, after each of
// which the bodyguard is back in his place; the first leg, a step of two
// pixels, sends him there from the rider's side, where he comes into view.
// The square holds no free
// place where both could stand with the rider's name plate, so they come
// into view at the square's south-east corner and stop on the road east of
// the square, out of the arriving player's view. They keep to the road's south side, below the feet of the elder
// and the apothecary, who stand where it leaves the square: along its
// middle the rider would walk through them, his name a line over theirs.
// His plate still passes over their bodies and the money-house clerk's:
// in the arrival's view the right-hand panel covers the ground from 428
// pixels down, so a rider seen there east of its left edge has his plate
// between 310 and 376, the rows of their bodies (320 to 384, and 272 to
// 336 for the clerk).
constexpr uint16_t kRoadY = 440, kFromX = 568, kFirstLegX = 570, kLeg = 78, kToX = 900;
constexpr uint32_t kLegEveryMs = 800;

void RiderWithBodyguard(Session &s) {
  if (s.account.rfind("escort", 0) != 0)
    return;
  s.Send(2, RiderAppears(kFromX, kRoadY));
  s.SendAfter(200, 6, Walk(kFromX, kRoadY, kFirstLegX, kRoadY));
  uint32_t at = 400;
  for (uint16_t x = kFirstLegX; x < kToX; x += kLeg, at += kLegEveryMs)
    s.SendAfter(at, 6, Walk(x, kRoadY, static_cast<uint16_t>(x + kLeg), kRoadY));
}

} // namespace

DEVGATE_FEATURE(Followers) { OnFirstSceneReady(RiderWithBodyguard); }

} // namespace devgate
