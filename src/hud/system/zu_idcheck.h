// The local check of an 18-character resident identity number before the
// real-name registration is sent, and a small bit-field writer.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/datetime.h"

namespace zu {

// 0 valid and of age; 1..7 malformed (length, century, month, day in a
// 31/30-day month, day in February, check character); 8 younger than 18.
// `today` defaults to the local date.
int CheckIdentityNumber(std::string_view text);
int CheckIdentityNumber(std::string_view text, TDateTime today);
// The GB 11643 check character for the first 17 digits: '0'..'9' or 'X';
// 0 when one of them is not a digit.
char IdentityCheckCharacter(std::string_view text);
// Writes `value` under `mask` into the 16-bit word at byte bitIndex / 8, at
// bit offset bitIndex % 8; other bits keep their values.
void SetBitField(uint8_t *buffer, std::size_t size, uint16_t mask, int bitIndex, uint8_t value);

} // namespace zu
