// Data of the stage controller that crafting reads: the holy-beast level
// and the eight workshop records (first byte a level, 0 none; second byte a
// grade count).
#pragma once

#include <array>
#include <cstdint>

namespace zu {

// No message reply laid out for the client sets the workshop records, so
// they keep their zero start values.
// (The holy beast's level is the sea headquarters' HqBeastLevel.)
inline std::array<std::array<uint8_t, 10>, 8> StageWorkshopRecords{};

} // namespace zu
