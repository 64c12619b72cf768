// Small text and number helpers of the shell that the item texts use.
#pragma once

#include <cstdint>
#include <string>

namespace zu {

// (byte shr 1) x 65536 + word, computed without overflow; a negative
// result becomes 0.
int32_t CombinePlayerId(uint16_t word, uint8_t byte);
// Whole days + "天", hours + "小时", minutes + "分", each only when not 0;
// empty for less than a minute.
std::string FormatDuration(int64_t seconds);

} // namespace zu
