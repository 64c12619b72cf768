// Keyed rows through AVX-512 masks, for the blitters of this layer and the
// memory pictures above it. A block of 32 pixels is compared into a mask and
// stored through it: the key's pixels (and the lanes left out) are never
// written, the destination is never read, and a row's last pixels are one
// masked block, so a glyph's or a shadow's short row costs a single step.
// Callers choose these only where HasAvx512Instructions() says so.
#pragma once

#include <cstdint>

#if defined(__x86_64__)
#include <immintrin.h>

namespace zu {

// The lanes 0, 2, 4 ... of a block when `start` is 0; 1, 3, 5 ... when it is 1.
inline uint32_t StippleLanes(int32_t start) { return start == 0 ? 0x55555555u : 0xAAAAAAAAu; }

// d[i] = s[i] for i < n where s[i] != key and lane i % 32 is in `lanes` (a
// block starts at an even offset, so a stipple's lanes hold all along a row).
__attribute__((target("avx2,avx512f,avx512bw,avx512vl"))) inline void
KeyedRunAvx512(uint16_t *d, const uint16_t *s, int32_t n, __m512i key, __mmask32 lanes = ~0u) {
  int32_t i = 0;
  for (; i + 32 <= n; i += 32) {
    const __m512i v = _mm512_loadu_si512(s + i);
    _mm512_mask_storeu_epi16(d + i, _mm512_mask_cmpneq_epi16_mask(lanes, v, key), v);
  }
  if (i < n) {
    const __mmask32 rest = lanes & ((1u << (n - i)) - 1u);
    const __m512i v = _mm512_maskz_loadu_epi16(rest, s + i);
    _mm512_mask_storeu_epi16(d + i, _mm512_mask_cmpneq_epi16_mask(rest, v, key), v);
  }
}

} // namespace zu
#endif
