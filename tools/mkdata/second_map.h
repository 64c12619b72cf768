// The second sample map: scene 2000, the ferry village the town's door leads
// to, a smaller map of 16-pixel cells (30 x 24 ground tiles of 48 pixels)
// with a sandy shore, a river, a road and a stone quay, and parts of the
// town's catalogue (houses, trees, lamps, flowers).
#pragma once

#include <string>

namespace zu::mkdata {

constexpr int32_t kSecondMapScene = 2000;

// The bytes of the village's map body (before LZSS), for tests.
std::string SecondMapBody();

// Writes pic\MapMrg6.mrg (entry "2000") below the client folder.
bool WriteSecondMap(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
