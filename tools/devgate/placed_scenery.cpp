// More placed objects for the "wish" accounts: once in the world the town's
// wish tree stands right of the character with its lights on, the own
// resource work area (a red-fruit tree) to the left, and a vendor's stall
// (look 3, two goods and an advertisement line) above it.
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/world.h"

namespace devgate {

namespace {

constexpr int32_t kVendor = 77010;
constexpr uint16_t kTownArea = 31;

bool WishAccount(const Session &s) { return s.account.rfind("wish", 0) == 0; }

void Place(Session &s) {
  if (!WishAccount(s))
    return;
  // The wish tree: map id, foot point, seconds 1 (lights on).
  std::string tree(1, static_cast<char>(162));
  zu::PutU16LE(tree, static_cast<uint16_t>(kSampleTownScene));
  zu::PutU16LE(tree, static_cast<uint16_t>(kSampleTownX + 260));
  zu::PutU16LE(tree, static_cast<uint16_t>(kSampleTownY + 160));
  zu::PutU16LE(tree, 1);
  s.Send(184, tree);
  // The own tree area: item, owner, area id, x, y, operation 1 (added).
  std::string area(1, '\x02');
  zu::PutU16LE(area, 59301);
  zu::PutI32LE(area, s.roleId);
  zu::PutU16LE(area, kTownArea);
  zu::PutU16LE(area, static_cast<uint16_t>(kSampleTownX - 230));
  zu::PutU16LE(area, static_cast<uint16_t>(kSampleTownY + 40));
  area += '\x01';
  s.Send(189, area);
  // A vendor's stall: owner, x, y, look, style, goods, lines, further text.
  std::string stall(1, static_cast<char>(46));
  zu::PutI32LE(stall, kVendor);
  zu::PutI32LE(stall, kSampleTownX - 140);
  zu::PutI32LE(stall, kSampleTownY - 150);
  stall += '\x03';
  stall += '\x00';
  stall += '\x02';
  for (const uint16_t item : {44051, 44052}) {
    stall += '\x01';
    zu::PutU16LE(stall, item);
  }
  stall += '\x01';
  const std::string line = "鲜鱼鸡肉 便宜卖";
  stall += static_cast<char>(line.size());
  stall += line;
  const std::string name = "小贩";
  stall += static_cast<char>(name.size());
  stall += name;
  s.Send(189, stall);
  s.Log("placed objects: a wish tree, a work area and a stall stand near the character");
}

} // namespace

DEVGATE_FEATURE(PlacedScenery) { OnFirstSceneReady(Place); }

} // namespace devgate
