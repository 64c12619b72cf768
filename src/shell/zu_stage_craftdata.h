// Data of the stage controller that crafting reads: the holy-beast level
// and the eight workshop records (first byte a level, 0 none; second byte a
// grade count).
#pragma once

#include <array>
#include <cstdint>

namespace zu {

// TODO(HandleEventReplyMessage): the server's messages that set the
// workshop records are not handled yet, so they keep their zero start values.
// (The holy beast's level is the sea headquarters' HqBeastLevel.)
inline std::array<std::array<uint8_t, 10>, 8> StageWorkshopRecords{};

} // namespace zu
