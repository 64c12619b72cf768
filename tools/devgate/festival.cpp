// A firework show over the sample town, for the accounts whose name starts
// with "festival": a moment after the world entry the server fires a single
// firework at a map point (177 sub-code 1), then starts a show (sub-code 4).
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/world.h"

namespace devgate {

namespace {

void FireworkShow(Session &s) {
  if (s.account.rfind("festival", 0) != 0)
    return;
  std::string single(1, '\1');
  zu::PutI32LE(single, kSampleTownX + 150);
  zu::PutI32LE(single, kSampleTownY - 120);
  single += '\4'; // kind
  single += '\2'; // spread
  s.SendAfter(800, 177, single);
  s.SendAfter(1000, 177, std::string(1, '\4'));
}

} // namespace

DEVGATE_FEATURE(Festival) { OnWorldEntered(FireworkShow); }

} // namespace devgate
