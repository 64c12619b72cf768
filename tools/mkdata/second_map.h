// The second sample map: scene 9021, the ferry village the town's door leads
// to, a smaller map of 16-pixel cells (30 x 24 ground tiles of 48 pixels)
// with a sandy shore, a river, a road and a stone quay, and parts of the
// town's catalogue (houses, trees, lamps, flowers).
#pragma once

#include <string>

namespace zu::mkdata {

// A map of 16-pixel cells in the 9000 band, which the client's place names
// call the ferry village. Scene 2000 would not do: the client takes it for a
// city with the town's name and a city's place on the world map, and other
// numbers outside the 1000s and the 9000 band are 20-pixel scenes.
constexpr int32_t kSecondMapScene = 9021;

// The bytes of the village's map body (before LZSS), for tests.
std::string SecondMapBody();

// Writes pic\MapMrg6.mrg (entry "9021") below the client folder.
bool WriteSecondMap(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
