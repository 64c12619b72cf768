// The travel leap's sample data: the rising glow ("179" in pic\KongFu3.mrg,
// written with the children's glow), the two landing bursts ("242" in
// pic\KongFu4.mrg, "002" in pic\KongFu.mrg) and the travel table
// data\travel.ini with the names of the ways of travel and the 75
// destinations.
#pragma once

#include <cstdint>
#include <string>

#include "mkdata/field_scene.h"
#include "mkdata/second_map.h"

namespace zu::mkdata {

// The destinations of the sample world that have a map, by their index in
// the travel table, with where a travel there sets the character down: the
// town's square, the ferry village's arrival point by the town's door and
// the field's. The table's other places have no map in the sample.
struct SampleDestination {
  int32_t index;
  const char *name;
  int32_t scene, x, y;
};
inline constexpr SampleDestination kSampleDestinations[] = {
    {1, "临江城", 1000, 400, 300},
    {22, "落霞渡", kSecondMapScene, 600, 504},
    {61, "落霞野原", kFieldScene, kFieldArrivalX, kFieldArrivalY},
};

// 150 x 150, 15 frames: a ring of light widening under the character.
std::string LeapRiseGlow();
bool WriteTravelData(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
