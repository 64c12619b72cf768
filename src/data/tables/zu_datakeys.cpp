/*
 * Holds the swap and mask tables of two record kinds and the routine that applies them to one
 * record. The tables are constants handed out as spans, so callers share them without copying. A
 * caller pairs the swaps and masks of the same kind with a record of that kind, and a second pass
 * undoes the first.
 */
#include "data/tables/zu_datakeys.h"

#include <array>
#include <cstring>

#include "base/errors.h"
#include "base/le.h"

namespace zu {

namespace {

// The second exchange joins two neighbouring ranges, 194 to 320 and 321 to 447, which touch
// without overlapping.
constexpr std::array<ByteSwap, 2> kItemSwaps{{
    {100, 540, 10},  // inside the name area
    {194, 321, 127}, // inside the description area
}};

constexpr std::array<FieldMask, 14> kItemMasks{{
    {130, 2, 0x5A3Cu},
    {133, 1, 0x6Bu},
    {134, 4, 0x1F2E3D4Cu},
    {142, 4, 0x0A1B2C3Du},
    {158, 2, 0x7E21u},
    {162, 1, 0x39u},
    {166, 4, 0x55AA33CCu},
    {170, 2, 0x1357u},
    {173, 1, 0xC4u},
    {174, 2, 0x2468u},
    {177, 2, 0x9ABCu},
    {179, 4, 0x0F1E2D3Cu},
    {183, 1, 0x27u},
    {184, 2, 0x4D5Eu},
}};

constexpr std::array<ByteSwap, 1> kNpcSwaps{{{8, 200, 10}}};

// Built at compile time: 20 + 15 + 15 + 10 entries fill the 60 places exactly, so a change to a
// group's count must change the array size too.
constexpr std::array<FieldMask, 60> kNpcMasks = [] {
  std::array<FieldMask, 60> m{};
  // Twenty fields of 1, 2 and 4 bytes.
  constexpr std::array<FieldMask, 20> fields{{
      {0, 2, 0x3C5Au},  {23, 1, 0x17u},       {24, 2, 0x2B4Du},     {26, 4, 0x01234567u}, {30, 4, 0x76543210u},
      {34, 1, 0x5Eu},   {35, 2, 0x6F70u},     {37, 4, 0x1A2B3C4Du}, {41, 4, 0x0F0E0D0Cu}, {45, 2, 0x3344u},
      {47, 1, 0x81u},   {48, 4, 0x11223344u}, {52, 2, 0x5566u},     {54, 4, 0x778899AAu}, {58, 1, 0xBBu},
      {59, 2, 0xCCDDu}, {61, 4, 0x0BADF00Du}, {65, 4, 0x00C0FFEEu}, {69, 2, 0x7777u},     {73, 4, 0x12345678u},
  }};
  std::size_t n = 0;
  for (auto f : fields)
    m[n++] = f;
  // Forty 16-bit values in three groups of 15, 15 and 10.
  auto group = [&](uint16_t start, int count, uint16_t seed) {
    // In the group starting at 93, i = 1 gives offset 95 and mask 0x6D5E; at i = 6 the sum 0x1098F
    // is cut to 0x098F.
    for (int i = 0; i < count; ++i)
      m[n++] = {static_cast<uint16_t>(start + 2 * i), 2, static_cast<uint32_t>((seed + 0x1F3D * i) & 0xFFFF)};
  };
  group(93, 15, 0x4E21);
  group(131, 15, 0x1B7A);
  group(161, 10, 0x6C05);
  return m;
}();

} // namespace

std::span<const ByteSwap> ItemRecordSwaps() { return kItemSwaps; }
std::span<const FieldMask> ItemRecordMasks() { return kItemMasks; }
std::span<const ByteSwap> NpcRecordSwaps() { return kNpcSwaps; }
std::span<const FieldMask> NpcRecordMasks() { return kNpcMasks; }

void ApplyRecordScramble(uint8_t *record, std::size_t size, std::span<const ByteSwap> swaps,
                         std::span<const FieldMask> masks) {
  for (const ByteSwap &s : swaps) {
    // Each range is checked just before its use, so a throw can leave earlier exchanges already
    // done.
    if (s.a + s.length > size || s.b + s.length > size)
      throw ERangeError("scramble range outside the record");
    // This buffer limits an exchange to 256 bytes; the longest in the tables above is 127.
    uint8_t tmp[256];
    std::memcpy(tmp, record + s.a, s.length);
    std::memmove(record + s.a, record + s.b, s.length);
    std::memcpy(record + s.b, tmp, s.length);
  }
  for (const FieldMask &f : masks) {
    if (f.offset + f.width > size)
      throw ERangeError("scramble field outside the record");
    uint8_t *p = record + f.offset;
    switch (f.width) {
    case 1:
      *p ^= static_cast<uint8_t>(f.mask);
      break;
    case 2:
      SetU16LE(p, static_cast<uint16_t>(GetU16LE(p) ^ f.mask));
      break;
    default:
      SetU32LE(p, GetU32LE(p) ^ f.mask);
      break;
    }
  }
}

} // namespace zu
