// The storage bag and the repair box. A storage-bag choice (152/175) is
// answered with the bag's contents (184/177): two stored items. A repair
// (155/29) is noted with the number of items it names.
#include <string>

#include "base/le.h"
#include "devgate/feature.h"

namespace devgate {

namespace {

std::string Record(uint16_t id, uint16_t value, uint8_t extra) {
  std::string p;
  zu::PutU16LE(p, id);
  zu::PutU16LE(p, value);
  p += static_cast<char>(extra);
  return p;
}

bool BagContents(Session &s, Request &r) {
  if (r.sub != 175)
    return false;
  s.Log("storage bag: two stored items");
  s.Send(184, std::string(1, '\xB1') + Record(10001, 1, 80) + Record(20001, 3, 0));
  return true;
}

bool Repair(Session &s, Request &r) {
  if (r.sub != 29)
    return false;
  // Box id, 0, uses left, then five bytes a repaired item.
  const std::size_t items = r.bytes.size() >= 7 ? (r.bytes.size() - 7) / 5 : 0;
  s.Log("repair of " + std::to_string(items) + " items");
  return true;
}

} // namespace

DEVGATE_FEATURE(StorageBag) {
  OnRequest(152, BagContents);
  OnRequest(155, Repair);
}

} // namespace devgate
