// The world map's reported marks: request 122 is answered with six places
// (message 149): the town, the field, the ferry village and the three
// region halls 9353, 9354 and 9355, which the map marks at their fixed
// points whatever their position (no sample map leads into them). Accounts whose
// name begins with "fielder" also get a flashing overlay on their own
// character when they arrive on the field (message 50, sub-code 121), and
// the client reports its end (request 159, sub-code 58).
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/world.h"
#include "mkdata/field_scene.h"
#include "world/map/tflashpicmanager.h"

namespace devgate {

namespace {

bool MarksRequested(Session &s, Request &) {
  std::string marks;
  const uint16_t places[][3] = {{kSampleTownScene, 3200, 3200},
                                {static_cast<uint16_t>(zu::mkdata::kFieldScene), 600, 600},
                                {9021, 100, 100},
                                {9353, 300, 300},
                                {9354, 300, 300},
                                {9355, 300, 300}};
  for (const auto &p : places)
    for (uint16_t v : p)
      zu::PutU16LE(marks, v);
  s.Log("map marks");
  s.SendAfter(50, 149, marks);
  return true;
}

void OverlayOnArrival(Session &s) {
  if (s.account.rfind("fielder", 0) != 0)
    return;
  std::string start;
  start += static_cast<char>(zu::kOverlaySubCode);
  start += '\1';
  zu::PutI32LE(start, s.roleId);
  zu::PutU16LE(start, 1);
  zu::PutI32LE(start, 3);
  s.SendAfter(7000, 50, start);
}

bool OverlayEnded(Session &s, Request &r) {
  if (r.bytes.size() < 5 || static_cast<uint8_t>(r.bytes[1]) != 58)
    return false;
  s.Log("overlay " + std::to_string(static_cast<uint8_t>(r.bytes[3]) | static_cast<uint8_t>(r.bytes[4]) << 8) +
        " ended");
  return true;
}

} // namespace

DEVGATE_FEATURE(WorldMapMarks) {
  OnRequest(122, MarksRequested);
  OnRequest(159, OverlayEnded);
  OnWorldEntered(OverlayOnArrival);
}

} // namespace devgate
