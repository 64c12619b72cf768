// The race course: scene 6457, the map of the horse race, 16-pixel cells on
// 264 x 192 ground tiles of 48 pixels, large enough for every checkpoint of
// the four routes. A sand course runs from checkpoint to checkpoint of each
// route through a grassland of trees, and a stone start line stands behind
// the riders' places.
#pragma once

#include <cstdint>
#include <string>

namespace zu::mkdata {

constexpr int32_t kRaceCourseScene = 6457;
// The player's own place on the start line: the fourth of seven.
constexpr int32_t kRaceStartX = 7104;
constexpr int32_t kRaceStartY = 2352;

// The bytes of the course's map body (before LZSS), for tests.
std::string RaceCourseBody();

// Writes pic\MapMrg7.mrg (entry "6457") below the client folder.
bool WriteRaceCourse(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
