// The keyed copy of a whole rectangle of rows, for the blitters of this layer
// and the memory pictures above it: d[i] = s[i] unless s[i] == key, row by
// row, pitches in bytes. Source and destination rows must not overlap.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zu {

void CopyKeyedRect(uint16_t *d, std::ptrdiff_t dPitch, const uint16_t *s, std::ptrdiff_t sPitch, int32_t w, int32_t h,
                   uint16_t key);

} // namespace zu
