// Key material of the client's scrambled record files (the one-byte mask of
// the small text files is kTextFileMask, beside their reader). The client restores
// these files after loading; tools/mkdata scrambles the sample data with the
// same values, so they live in one place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace zu {

// One exclusive-or mask on a field of 1, 2 or 4 bytes at an offset.
struct FieldMask {
  uint16_t offset;
  uint8_t width;
  uint32_t mask;
};

// An exchange of `length` bytes at `a` with `length` bytes at `b`.
struct ByteSwap {
  uint16_t a, b, length;
};

// Item records (566 bytes): two exchanges and fourteen field masks.
std::span<const ByteSwap> ItemRecordSwaps();
std::span<const FieldMask> ItemRecordMasks();

// NPC records (237 bytes): one exchange, twenty field masks and forty
// 16-bit masks in three groups of 15, 15 and 10 values.
std::span<const ByteSwap> NpcRecordSwaps();
std::span<const FieldMask> NpcRecordMasks();

// Restores (or, being its own inverse, scrambles) a record in place. The
// exchanged ranges and masked fields never overlap, so one routine does both.
void ApplyRecordScramble(uint8_t *record, std::size_t size, std::span<const ByteSwap> swaps,
                         std::span<const FieldMask> masks);

} // namespace zu
