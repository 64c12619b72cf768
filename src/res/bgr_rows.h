// Turning packed 24-bit rows (blue, green, red: the JPEG decoder's output)
// into RGB565, the bits kept from the top of each channel.
#pragma once

#include <cstdint>

namespace zu {

// n pixels of bgr (3 n bytes) into out (n words).
void Bgr24RowTo565(const uint8_t *bgr, uint16_t *out, int32_t n);

// The same one pixel at a time: what the row must equal.
inline uint16_t Bgr24PixelTo565(const uint8_t *p) {
  return static_cast<uint16_t>(((p[2] >> 3) << 11) | ((p[1] >> 2) << 5) | (p[0] >> 3));
}

} // namespace zu
