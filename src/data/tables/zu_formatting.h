// Small number helpers of the shell that the item texts use.
#pragma once

#include <cstdint>
#include <string>

namespace zu {

// (byte shr 1) x 65536 + word, computed without overflow; a negative
// result becomes 0.
int32_t CombinePlayerId(uint16_t word, uint8_t byte);

} // namespace zu
