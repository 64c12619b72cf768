/*
 * Unpacks LZSS streams by replaying literals and back references through a ring window that
 * receives each byte written to the output. LzssUnpack sizes its buffer from the head, bounded by
 * the caller's limit, and compares the decoded count with the promised size.
 */
#include "res/lzss.h"

#include <algorithm>
#include <cstring>

#include "base/le.h"

namespace zu {

int32_t LzssUnpackedSize(const uint8_t *block, int32_t length) {
  if (length < 8 || GetU32LE(block) != LZSS_MAGIC)
    return 0;
  return static_cast<int32_t>(GetU32LE(block + 4));
}

int32_t LzssDecode(int32_t inputLength, const uint8_t *input, uint8_t *output, int32_t capacity) {
  uint8_t window[4096];
  std::memset(window, 0x20, sizeof window);
  uint32_t w = 4078;
  int32_t out = 0;
  int32_t in = LzssUnpackedSize(input, inputLength) != 0 ? 8 : 0;
  uint32_t flags = 0; // high byte counts the bits still to use
  while (out < capacity) {
    if ((flags & 0xFF00) == 0) {
      if (in >= inputLength)
        break;
      // The eight high ones shift down with the flags; after eight items the high byte is zero and
      // a new flag byte is due.
      flags = input[in++] | 0xFF00u;
    }
    const bool literal = flags & 1;
    flags >>= 1;
    if (literal) {
      if (in >= inputLength)
        break;
      const uint8_t c = input[in++];
      output[out++] = c;
      window[w] = c;
      w = (w + 1) & 4095;
    } else {
      if (in + 1 >= inputLength)
        break;
      const uint32_t b1 = input[in], b2 = input[in + 1];
      in += 2;
      // Bytes 0x34 0x12 give position 0x134 and length 2 + 3 = 5.
      const uint32_t pos = b1 | ((b2 & 0xF0) << 4);
      const uint32_t len = (b2 & 0x0F) + 3;
      for (uint32_t k = 0; k < len && out < capacity; ++k) {
        // Copying byte by byte matters: a reference may reach bytes it has just written, so one
        // starting at w - 1 repeats the last byte.
        const uint8_t c = window[(pos + k) & 4095];
        output[out++] = c;
        window[w] = c;
        w = (w + 1) & 4095;
      }
    }
  }
  return out;
}

std::vector<uint8_t> LzssUnpack(const std::vector<uint8_t> &block, int32_t maxBytes, bool &whole) {
  const int32_t length = static_cast<int32_t>(block.size());
  const int32_t size = LzssUnpackedSize(block.data(), length);
  std::vector<uint8_t> body(static_cast<size_t>(std::clamp(size, 0, std::max(maxBytes, 0))), 0);
  const int32_t unpacked =
      body.empty() ? 0 : LzssDecode(length, block.data(), body.data(), static_cast<int32_t>(body.size()));
  whole = size > 0 && unpacked == size;
  if (!whole)
    body.resize(static_cast<size_t>(unpacked));
  return body;
}

} // namespace zu
