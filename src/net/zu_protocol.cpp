#include "net/zu_protocol.h"

#include <array>

#include "base/errors.h"

namespace zu::protocol {

namespace {

// id - 1 -> (97 * (id - 1) + 31) mod 255, + 1: a permutation of 1..255
// because 97 and 255 have no common factor.
constexpr std::array<uint8_t, 256> MakePermutation() {
  std::array<uint8_t, 256> t{};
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

constexpr PrefixTable MakePrefixTable(bool b) {
  PrefixTable t{};
  for (int r = 0; r < kPrefixRows; ++r)
    for (int c = 0; c < kPrefixColumns; ++c) {
      t.length[r][c] = static_cast<uint8_t>(2 + (r * 7 + c * 3 + (r * c) % 5) % 5);
      for (int k = 0; k < 6; ++k) {
        int a = (r * 53 + c * 29 + k * 71 + 13) % 198;
        int v = 48 + (b ? (a + 99) % 198 : a);
        t.bytes[r][c][k] = static_cast<char>(v);
      }
    }
  return t;
}
constexpr PrefixTable kPrefixA = MakePrefixTable(false);
constexpr PrefixTable kPrefixB = MakePrefixTable(true);

void CheckCell(int32_t row, int32_t column) {
  if (row < 0 || row >= kPrefixRows || column < 0 || column >= kPrefixColumns)
    throw ERangeError("prefix cell outside the tables");
}

} // namespace

static_assert(kPermutation[0] == 0);

uint8_t PermuteRequestId(uint8_t id) { return kPermutation[id]; }
uint8_t UnpermuteRequestId(uint8_t wireId) { return kInverse[wireId]; }

std::string_view PrefixA(int32_t row, int32_t column) {
  CheckCell(row, column);
  return {kPrefixA.bytes[row][column], kPrefixA.length[row][column]};
}

std::string_view PrefixB(int32_t row, int32_t column) {
  CheckCell(row, column);
  return {kPrefixB.bytes[row][column], kPrefixB.length[row][column]};
}

int32_t PrefixRow = 0;
int32_t PrefixColumn = 0;

void ChoosePrefixCell(uint32_t value) {
  PrefixRow = static_cast<int32_t>(value % kPrefixRows);
  PrefixColumn = static_cast<int32_t>((value / kPrefixRows) % kPrefixColumns);
}

} // namespace zu::protocol
