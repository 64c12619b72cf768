// Data of the stage controller that crafting reads: the holy-beast level
// and the eight workshop records (first byte a level, 0 none; second byte a
// grade count).
#pragma once

#include <array>
#include <cstdint>

namespace zu {

// TODO(HandleEventReplyMessage): the server's messages that set them are not
// handled yet, so both keep their zero start values.
inline uint8_t StageHolyBeastLevel = 0;
inline std::array<std::array<uint8_t, 10>, 8> StageWorkshopRecords{};

} // namespace zu
