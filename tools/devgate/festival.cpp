// Fireworks over the sample town. Accounts whose name starts with
// "festival": a moment after the world entry the server fires a single
// firework at a map point (177 sub-code 1), starts a show (sub-code 4), then
// sends a text firework above the square (sub-code 2), whose rockets burst
// into rings of sparks. Accounts starting with "newyear" get only the text
// fireworks: one above the square and one over their own character
// (sub-code 3).
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/messages.h"
#include "devgate/world.h"

namespace devgate {

namespace {

void FireworkShow(Session &s) {
  if (s.account.rfind("newyear", 0) == 0) {
    s.Log("fireworks: text fireworks");
    s.SendAfter(800, 177, TextFirework(kSampleTownX, kSampleTownY + 100, 3, "新春快乐"));
    s.SendAfter(1500, 177, std::string("\3") + "万事如意");
    return;
  }
  if (s.account.rfind("festival", 0) != 0)
    return;
  std::string single(1, '\1');
  zu::PutI32LE(single, kSampleTownX + 150);
  zu::PutI32LE(single, kSampleTownY - 120);
  single += '\4'; // kind
  single += '\2'; // spread
  s.SendAfter(800, 177, single);
  s.SendAfter(1000, 177, std::string(1, '\4'));
  s.SendAfter(1200, 177, TextFirework(kSampleTownX, kSampleTownY + 100, 3, "新春快乐"));
}

} // namespace

DEVGATE_FEATURE(Festival) { OnWorldEntered(FireworkShow); }

} // namespace devgate
