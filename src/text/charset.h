// GB2312 <-> Big5 conversion by the client's own tables. The tables convert
// the code set and the character form at once: a simplified GB2312 character
// lands on the Big5 code of its traditional form and back. The text renderer
// passes every text through GbToBig5Text, since both glyph sets are stored in
// Big5 order.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zu {

inline constexpr int kGbToBig5Size = 13001;        // 94 x 94 grid, then slot 13000
inline constexpr int kBig5ToGbSize = 14758;        // 94 rows of 157
inline constexpr uint16_t kNoCounterpart = 0x2020; // two blanks

extern std::array<uint16_t, kGbToBig5Size> GbToBig5Table;
extern std::array<uint16_t, kBig5ToGbSize> Big5ToGbTable;

// A GB2312 pair: first byte 0xA1..0xF7, second 0xA1..0xFE.
bool IsGbPair(std::string_view pair);
// A Big5 pair: first byte 0xA1 or above, second 0x40..0x7E or 0xA1..0xFE.
bool IsBig5Pair(std::string_view pair);
// -1 for fewer than two bytes; no range test (callers test the pair first).
int GbPairIndex(std::string_view pair);
int Big5PairIndex(std::string_view pair);
// The two bytes high, low.
std::string CodeToPair(uint16_t code);

// Converts every GB2312 pair through GbToBig5Table; other bytes are copied,
// a 0 byte starts a six-byte item link that is copied whole. With enable
// false the text comes back unchanged. A converted text keeps its length.
std::string GbToBig5Text(std::string_view text, bool enable);
// The same walk with the Big5 table.
std::string Big5ToGbText(std::string_view text);

// The Big5 code the renderer looks up for the two bytes (lead, trail): the
// table's code for a GB2312 pair, else the two bytes themselves. This is
// GbToBig5Text of those two bytes, without building strings.
inline uint16_t GbToBig5Code(uint8_t lead, uint8_t trail);

// Patch setters: false (table unchanged) for an index outside the table; the
// GB setter also refuses a value above 0xFFFF, the Big5 setter stores 0x2020
// for it. A negative value raises ERangeError.
bool SetGbToBig5Entry(int index, int value);
bool SetBig5ToGbEntry(int index, int value);

// Upper-case hexadecimal digits to a value; any other character (lower-case
// letters too) gives 0. A value beyond 32 bits raises EIntOverflow.
int32_t HexToInt(std::string_view text);

// Writes the built-in contents of both tables. Runs once before any other
// code of the client (and again when a test wants clean tables).
void FillCharsetTables();

inline uint16_t GbToBig5Code(uint8_t lead, uint8_t trail) {
  if (lead >= 0xA1 && lead <= 0xF7 && trail >= 0xA1 && trail <= 0xFE) {
    int k = (lead == 0xDE && trail == 0xB9) ? 13000 : (lead - 0xA1) * 94 + (trail - 0xA1);
    return GbToBig5Table[static_cast<std::size_t>(k)];
  }
  return static_cast<uint16_t>((lead << 8) | trail);
}

} // namespace zu
