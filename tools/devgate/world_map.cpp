// The world map's reported marks: request 122 is answered with six places
// (message 149): the town, the field, the ferry village and the three
// region halls 9353, 9354 and 9355, which the map marks at their fixed
// points whatever their position (no sample map leads into them).
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/world.h"
#include "mkdata/field_scene.h"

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

} // namespace

DEVGATE_FEATURE(WorldMapMarks) { OnRequest(122, MarksRequested); }

} // namespace devgate
