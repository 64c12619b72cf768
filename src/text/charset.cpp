/*
 * Converts text between GB2312 and Big5 through two writable lookup tables. Both converters hand
 * Walk a function that tests a byte pair, turns it into a table index and appends the code found
 * there; Walk itself decides how far to move on. A static object fills the tables from the
 * built-in constants at start-up. The setters patch single slots afterwards, so calling
 * FillCharsetTables again discards their changes.
 */
#include "text/charset.h"

#include <algorithm>

#include "base/errors.h"

namespace zu {

extern const uint16_t kBuiltinGbToBig5[kGbToBig5Size];
extern const uint16_t kBuiltinBig5ToGb[kBig5ToGbSize];

std::array<uint16_t, kGbToBig5Size> GbToBig5Table;
std::array<uint16_t, kBig5ToGbSize> Big5ToGbTable;

namespace {

// Pairs whose regular grid slot holds another character's code.
struct ExceptionPair {
  uint8_t lead;
  uint8_t trail;
  int index;
};
// GbToBig5Code in the header spells out this same pair and slot, so both places have to change
// together.
constexpr ExceptionPair kExceptions[] = {{0xDE, 0xB9, 13000}};

uint8_t Byte(std::string_view s, std::size_t i) { return static_cast<uint8_t>(s[i]); }

// The walk shared by both converters. `convert` looks at the pair at i and
// returns true when it appended a converted pair.
template <typename Convert> std::string Walk(std::string_view text, Convert convert) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '\0') {
      // An item link: the 0 byte and five data bytes go through untouched.
      std::size_t n = std::min<std::size_t>(6, text.size() - i);
      out.append(text.substr(i, n));
      i += 6;
      continue;
    }
    // A last byte without a partner is paired with a blank. Neither pair test accepts a blank as
    // second byte, so the lone byte is copied as it is and the length stays the same.
    char pair[2] = {text[i], i + 1 < text.size() ? text[i + 1] : ' '};
    if (convert(std::string_view(pair, 2), out)) {
      i += 2;
    } else {
      out.push_back(text[i]);
      // Only one byte is passed over, so the next one is tried as a first byte in its turn.
      i += 1;
    }
  }
  return out;
}

// Fills the tables before any other unit's initialisation can convert.
struct FillAtStart {
  FillAtStart() { FillCharsetTables(); }
} fillAtStart;

} // namespace

bool IsGbPair(std::string_view pair) {
  if (pair.size() < 2)
    return false;
  return Byte(pair, 0) >= 0xA1 && Byte(pair, 0) <= 0xF7 && Byte(pair, 1) >= 0xA1 && Byte(pair, 1) <= 0xFE;
}

bool IsBig5Pair(std::string_view pair) {
  if (pair.size() < 2 || Byte(pair, 0) < 0xA1)
    return false;
  uint8_t t = Byte(pair, 1);
  return (t >= 0x40 && t <= 0x7E) || (t >= 0xA1 && t <= 0xFE);
}

int GbPairIndex(std::string_view pair) {
  if (pair.size() < 2)
    return -1;
  // 0xB0 0xA1 gives 15 * 94 + 0 = 1410. The exception pair would get 61 * 94 + 24 = 5758 here,
  // which the loop replaces by 13000.
  int index = (Byte(pair, 0) - 0xA1) * 94 + (Byte(pair, 1) - 0xA1);
  for (const ExceptionPair &e : kExceptions)
    if (Byte(pair, 0) == e.lead && Byte(pair, 1) == e.trail)
      index = e.index;
  return index;
}

int Big5PairIndex(std::string_view pair) {
  if (pair.size() < 2)
    return -1;
  int row = (Byte(pair, 0) - 0xA1) * 157;
  uint8_t t = Byte(pair, 1);
  if (t >= 0x40 && t <= 0x7E)
    return row + (t - 0x40);
  // The lower run 0x40..0x7E fills 63 slots and this one 94, together the 157 of a row: 0xA4 0xA1
  // gives 3 * 157 + 63 + 0 = 534.
  if (t >= 0xA1 && t <= 0xFE)
    return row + 63 + (t - 0xA1);
  return -1;
}

std::string CodeToPair(uint16_t code) {
  return std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

std::string GbToBig5Text(std::string_view text, bool enable) {
  if (text.empty() || !enable)
    return std::string(text);
  return Walk(text, [](std::string_view pair, std::string &out) {
    if (!IsGbPair(pair))
      return false;
    // No range test is needed: an accepted pair gives at most 86 * 94 + 93 = 8177, or the
    // exception's 13000, the table's last slot.
    out += CodeToPair(GbToBig5Table[static_cast<std::size_t>(GbPairIndex(pair))]);
    return true;
  });
}

std::string Big5ToGbText(std::string_view text) {
  return Walk(text, [](std::string_view pair, std::string &out) {
    if (!IsBig5Pair(pair))
      return false;
    int k = Big5PairIndex(pair);
    if (k < 0 || k >= kBig5ToGbSize)
      return false; // a first byte of 0xFF lies past the table
    out += CodeToPair(Big5ToGbTable[static_cast<std::size_t>(k)]);
    return true;
  });
}

bool SetGbToBig5Entry(int index, int value) {
  // The index is tested first, so a negative value raises the error only for a slot that exists.
  if (index < 0 || index >= kGbToBig5Size || value > 0xFFFF)
    return false;
  if (value < 0)
    throw ERangeError("GB to Big5 entry value " + std::to_string(value));
  GbToBig5Table[static_cast<std::size_t>(index)] = static_cast<uint16_t>(value);
  return true;
}

bool SetBig5ToGbEntry(int index, int value) {
  if (index < 0 || index >= kBig5ToGbSize)
    return false;
  if (value < 0)
    throw ERangeError("Big5 to GB entry value " + std::to_string(value));
  Big5ToGbTable[static_cast<std::size_t>(index)] = value > 0xFFFF ? kNoCounterpart : static_cast<uint16_t>(value);
  return true;
}

int32_t HexToInt(std::string_view text) {
  int64_t result = 0;
  for (char ch : text) {
    int digit;
    if (ch >= '0' && ch <= '9')
      digit = ch - '0';
    else if (ch >= 'A' && ch <= 'F')
      digit = ch - 'A' + 10;
    else
      return 0;
    result = result * 16 + digit;
    // Tested after each digit, so the 64-bit sum can't overflow however long the text is.
    // "7FFFFFFF" is the largest value accepted; "80000000" throws.
    if (result > INT32_MAX)
      throw EIntOverflow("hexadecimal value too large: " + std::string(text));
  }
  return static_cast<int32_t>(result);
}

void FillCharsetTables() {
  std::copy(std::begin(kBuiltinGbToBig5), std::end(kBuiltinGbToBig5), GbToBig5Table.begin());
  std::copy(std::begin(kBuiltinBig5ToGb), std::end(kBuiltinBig5ToGb), Big5ToGbTable.begin());
}

} // namespace zu
