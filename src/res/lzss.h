// LZSS blocks: an optional 8-byte head (magic, unpacked size) and a stream of
// groups: a flag byte, then eight items taken from its lowest bit up; a set
// bit is a literal byte, a clear bit a 2-byte reference into a 4096-byte
// window that starts filled with spaces, written from position 4078.
#pragma once

#include <cstdint>
#include <vector>

namespace zu {

constexpr uint32_t LZSS_MAGIC = 0x200F8D56;

// The unpacked size of the head, 0 when the block has no head.
int32_t LzssUnpackedSize(const uint8_t *block, int32_t length);

// Decodes a block (head included) into output and returns the bytes written;
// decoding stops at the end of the input or when capacity bytes are written.
int32_t LzssDecode(int32_t inputLength, const uint8_t *input, uint8_t *output, int32_t capacity);

// Unpacks a block that gives its unpacked size in the head, into no more
// than maxBytes. `whole` is false when the head is missing, names more than
// maxBytes, or the stream ends early; what was decoded is returned anyway.
std::vector<uint8_t> LzssUnpack(const std::vector<uint8_t> &block, int32_t maxBytes, bool &whole);

} // namespace zu
