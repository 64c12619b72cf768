// The sea headquarters for the "seahq" accounts: once in the world the
// stored facility list of the sea zone holds a fort on the shore and a big
// mine in the water. The layout request (166/2, as the headquarters NPC
// sends it) answers with the stock of facility items (194/2) and opens the
// editor (194/3 with 1); the finished layout (166/1) is noted with its
// count and answered with success, an unchanged one (166/3) is noted; both
// take the character back to the town. The depot query (166/6) answers
// with the stock.
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/world.h"

namespace devgate {

namespace {

bool SeaHqAccount(const Session &s) { return s.account.rfind("seahq", 0) == 0; }

std::string FacilityList() {
  std::string p(1, '\x01');
  zu::PutU16LE(p, 2);
  // A fort on the shore east of x 7,200, a big mine in the water.
  p += static_cast<char>(30);
  zu::PutU16LE(p, 7600);
  zu::PutU16LE(p, 4100);
  zu::PutI32LE(p, 5000);
  p += static_cast<char>(50);
  zu::PutU16LE(p, 7000);
  zu::PutU16LE(p, 3900);
  zu::PutI32LE(p, 100);
  return p;
}

// Two forts, a battery, no gate, three big and four small mines.
std::string Stock() {
  std::string p(1, '\x02');
  const int counts[5] = {2, 1, 0, 3, 4};
  for (int row = 0; row < 5; ++row) {
    zu::PutU16LE(p, static_cast<uint16_t>(49053 + row));
    zu::PutU16LE(p, 0);
    p += static_cast<char>(200);
    zu::PutU16LE(p, static_cast<uint16_t>(counts[row]));
  }
  return p;
}

void BackToTown(Session &s) {
  std::string p;
  zu::PutU16LE(p, kSampleTownScene);
  zu::PutU16LE(p, kSampleTownX);
  zu::PutU16LE(p, kSampleTownY);
  p += '\x04';
  s.Send(8, p);
  s.Send(49, "");
}

bool Layout(Session &s, const Request &r) {
  switch (r.sub) {
  case 1: {
    const int count = r.bytes.size() >= 4 ? zu::GetU16LE(r.bytes.data() + 2) : -1;
    s.Log("sea headquarters: layout of " + std::to_string(count) + " facilities");
    s.Send(194, std::string("\x03\x04", 2));
    BackToTown(s);
    return true;
  }
  case 2:
    s.Send(194, Stock());
    s.Send(194, std::string("\x03\x01", 2));
    s.Log("sea headquarters: the layout editor opened");
    return true;
  case 3:
    s.Log("sea headquarters: layout unchanged");
    BackToTown(s);
    return true;
  case 6:
    s.Send(194, Stock());
    return true;
  default:
    return false;
  }
}

} // namespace

DEVGATE_FEATURE(SeaHeadquarters) {
  OnWorldEntered([](Session &s) {
    if (SeaHqAccount(s))
      s.Send(194, FacilityList());
  });
  OnRequest(166, [](Session &s, Request &r) { return SeaHqAccount(s) && Layout(s, r); });
}

} // namespace devgate
