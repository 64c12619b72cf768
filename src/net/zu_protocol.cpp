/*
 * Computes the constant tables that both ends of the connection share and looks entries up in
 * them. The id permutation, its inverse and the two prefix tables are built at compile time from
 * fixed formulas, so changing a formula changes the wire format for both ends. PrefixCellOf
 * reverses the numbering that MakePrefixTable writes into the first two bytes of an entry. The
 * current cell is kept in two globals that ChoosePrefixCell sets.
 */
#include "net/zu_protocol.h"

#include <array>

#include "base/errors.h"

namespace zu::protocol {

namespace {

// id - 1 -> (97 * (id - 1) + 31) mod 255, + 1: a permutation of 1..255
// because 97 and 255 have no common factor.
constexpr std::array<uint8_t, 256> MakePermutation() {
  std::array<uint8_t, 256> t{};
  // Id 1 gives 31 % 255 + 1 = 32 and id 2 gives 128 % 255 + 1 = 129. Slot 0 is skipped and keeps
  // its zero.
  for (int id = 1; id <= 255; ++id)
    t[id] = static_cast<uint8_t>((97 * (id - 1) + 31) % 255 + 1);
  return t;
}
constexpr std::array<uint8_t, 256> kPermutation = MakePermutation();

constexpr std::array<uint8_t, 256> MakeInverse() {
  std::array<uint8_t, 256> t{};
  for (int id = 1; id <= 255; ++id)
    t[kPermutation[id]] = static_cast<uint8_t>(id);
  return t;
}
constexpr std::array<uint8_t, 256> kInverse = MakeInverse();

struct PrefixTable {
  uint8_t length[kPrefixRows][kPrefixColumns];
  char bytes[kPrefixRows][kPrefixColumns][6];
};

// The first two bytes of an entry name its table and cell (entry number
// 0..2199 in base 198), so that the receiving end can tell every prefix
// apart; the other bytes are a fixed scramble.
constexpr PrefixTable MakePrefixTable(bool b) {
  PrefixTable t{};
  for (int r = 0; r < kPrefixRows; ++r)
    for (int c = 0; c < kPrefixColumns; ++c) {
      // Table B continues the numbering after A's 1100 entries: B, row 1, column 5 is 1100 + 110 +
      // 5 = 1215, written as the bytes 48 + 6 and 48 + 27.
      const int entry = (b ? kPrefixRows * kPrefixColumns : 0) + r * kPrefixColumns + c;
      // The length does not depend on b, which keeps both tables equally long at each cell;
      // DecodeClientFrame relies on that.
      t.length[r][c] = static_cast<uint8_t>(2 + (r * 7 + c * 3 + (r * c) % 5) % 5);
      t.bytes[r][c][0] = static_cast<char>(48 + entry / 198);
      t.bytes[r][c][1] = static_cast<char>(48 + entry % 198);
      for (int k = 2; k < 6; ++k)
        t.bytes[r][c][k] = static_cast<char>(48 + (r * 53 + c * 29 + k * 71 + (b ? 112 : 13)) % 198);
    }
  return t;
}
constexpr PrefixTable kPrefixA = MakePrefixTable(false);
constexpr PrefixTable kPrefixB = MakePrefixTable(true);

bool CellInRange(int32_t row, int32_t column) {
  return row >= 0 && row < kPrefixRows && column >= 0 && column < kPrefixColumns;
}

void CheckCell(int32_t row, int32_t column) {
  if (!CellInRange(row, column))
    throw ERangeError("prefix cell outside the tables");
}

} // namespace

static_assert(kPermutation[0] == 0);

uint8_t PermuteRequestId(uint8_t id) { return kPermutation[id]; }
uint8_t UnpermuteRequestId(uint8_t wireId) { return kInverse[wireId]; }

std::string_view PrefixA(int32_t row, int32_t column) {
  CheckCell(row, column);
  // The entry has no terminating zero, so the view must carry its length.
  return {kPrefixA.bytes[row][column], kPrefixA.length[row][column]};
}

std::string_view PrefixB(int32_t row, int32_t column) {
  CheckCell(row, column);
  return {kPrefixB.bytes[row][column], kPrefixB.length[row][column]};
}

bool PrefixCellOf(std::string_view frame, bool &tableB, int32_t &row, int32_t &column) {
  if (frame.size() < 2)
    return false;
  const int hi = static_cast<uint8_t>(frame[0]) - 48, lo = static_cast<uint8_t>(frame[1]) - 48;
  // A second digit of 198 or more would give an entry a second spelling, so it is refused.
  if (hi < 0 || lo < 0 || lo >= 198)
    return false;
  const int entry = hi * 198 + lo;
  if (entry >= 2 * kPrefixRows * kPrefixColumns)
    return false;
  tableB = entry >= kPrefixRows * kPrefixColumns;
  // Entry 1215 is in table B; cell 115 then splits into row 1, column 5.
  const int cell = entry % (kPrefixRows * kPrefixColumns);
  row = cell / kPrefixColumns;
  column = cell % kPrefixColumns;
  std::string_view prefix = tableB ? PrefixB(row, column) : PrefixA(row, column);
  // The first two bytes only name a candidate; the rest of the prefix must match too. The outputs
  // are already set even when this returns false.
  return frame.substr(0, prefix.size()) == prefix;
}

int32_t PrefixRow = 0;
int32_t PrefixColumn = 0;

// A value of 1234 selects row 4 and column 123 % 110 = 13. Both results are in range for any
// value, so the lookups' cell check passes.
void ChoosePrefixCell(uint32_t value) {
  PrefixRow = static_cast<int32_t>(value % kPrefixRows);
  PrefixColumn = static_cast<int32_t>((value / kPrefixRows) % kPrefixColumns);
}

} // namespace zu::protocol
