/*
 * Validates an identity number field by field and, separately, writes values into bit fields of a
 * byte buffer. The one-argument check supplies the local date and hands over to the two-argument
 * one, which stops at the first failing field, so the order of its tests decides which code the
 * caller gets. The check character is recomputed from the first 17 characters and compared only
 * after the date fields hold. Age is judged last, on a number that is otherwise valid.
 */
#include "hud/system/zu_idcheck.h"

#include "base/errors.h"

namespace zu {

namespace {

bool AllDigits(std::string_view s) {
  for (char c : s)
    if (c < '0' || c > '9')
      return false;
  return true;
}

// Expects text that AllDigits has accepted; the callers pass at most four characters, so the int
// cannot overflow.
int Number(std::string_view s) {
  int v = 0;
  for (char c : s)
    v = v * 10 + (c - '0');
  return v;
}

} // namespace

char IdentityCheckCharacter(std::string_view text) {
  static const int weights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
  static const char map[] = "10X98765432";
  if (text.size() < 17 || !AllDigits(text.substr(0, 17)))
    return 0;
  int sum = 0;
  for (int i = 0; i < 17; ++i)
    sum += (text[static_cast<std::size_t>(i)] - '0') * weights[i];
  // The weighted sum modulo 11 indexes the map: seventeen zeros sum to 0 and give '1', and a
  // remainder of 2 gives 'X'.
  return map[sum % 11];
}

int CheckIdentityNumber(std::string_view text) { return CheckIdentityNumber(text, Date()); }

int CheckIdentityNumber(std::string_view text, TDateTime today) {
  if (text.size() != 18)
    return 1;
  // A non-digit in the date fields or among the first 17 characters is as
  // malformed as a wrong field: it answers the code of the first field it
  // spoils instead of failing the conversion.
  std::string_view century = text.substr(6, 2);
  if (!AllDigits(century))
    return 2;
  int c = Number(century);
  if (c != 18 && c != 19 && c != 20)
    return 2;
  std::string_view yearText = text.substr(6, 4), monthText = text.substr(10, 2), dayText = text.substr(12, 2);
  if (!AllDigits(yearText))
    return 2;
  if (!AllDigits(monthText))
    return 3;
  int year = Number(yearText), month = Number(monthText);
  if (month < 1 || month > 12)
    return 3;
  // A day that is not numeric becomes 0, which fails the range test of whichever month applies and
  // so yields 4, 5 or 6.
  bool digitsDay = AllDigits(dayText);
  int day = digitsDay ? Number(dayText) : 0;
  switch (month) {
  case 1:
  case 3:
  case 5:
  case 7:
  case 8:
  case 10:
  case 12:
    if (day < 1 || day > 31)
      return 4;
    break;
  case 4:
  case 6:
  case 9:
  case 11:
    if (day < 1 || day > 30)
      return 5;
    break;
  default:
    if (day < 1 || day > (IsLeapYear(year) ? 29 : 28))
      return 6;
    break;
  }
  char check = text[17] == 'x' ? 'X' : text[17];
  char expected = IdentityCheckCharacter(text);
  // The test for 0 catches non-digits in the positions the date tests do not cover.
  if (expected == 0 || check != expected)
    return 7;
  DateParts now = DecodeDate(today);
  int adult = year + 18;
  bool ofAge = adult < now.year || (adult == now.year && (month < now.month || (month == now.month && day < now.day)));
  return ofAge ? 0 : 8;
}

void SetBitField(uint8_t *buffer, std::size_t size, uint16_t mask, int bitIndex, uint8_t value) {
  if (bitIndex < 0)
    throw ERangeError("bit index below zero");
  std::size_t at = static_cast<std::size_t>(bitIndex) / 8;
  int shift = bitIndex % 8;
  // Two bytes are read and written even when the field fits in one, so an index in the buffer's
  // last byte is refused.
  if (at + 2 > size)
    throw ERangeError("bit field outside its buffer");
  uint32_t word = static_cast<uint32_t>(buffer[at] | (buffer[at + 1] << 8));
  // Bits shifted past bit 15 are dropped. Mask 0x0F at bitIndex 12 gives byte 1, shift 4 and m
  // 0xF0; value 0x35 then stores 0x50.
  uint32_t m = (static_cast<uint32_t>(mask) << shift) & 0xFFFF;
  uint32_t v = (static_cast<uint32_t>(value) << shift) & m;
  word = (word & ~m) | v;
  buffer[at] = static_cast<uint8_t>(word);
  buffer[at + 1] = static_cast<uint8_t>(word >> 8);
}

} // namespace zu
