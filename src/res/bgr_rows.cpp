#include "res/bgr_rows.h"

#include "platform/system.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace zu {

namespace {

#if defined(__x86_64__)
// Eight pixels (24 bytes) at a time: two 16-byte loads, the second from
// byte 8, spread each channel into 16-bit lanes with byte shuffles, and the
// three channels cut and packed in those lanes. No byte past the eight
// pixels is read.
__attribute__((target("avx2"))) void Bgr24RowTo565Shuffled(const uint8_t *bgr, uint16_t *out, int32_t n) {
  // Channel c of pixel i sits at byte 3 i + c: pixels 0-4 are taken from
  // the first load, 5-7 from the second (bytes 8-23); -1 clears a byte.
  const __m128i b0 = _mm_setr_epi8(0, -1, 3, -1, 6, -1, 9, -1, 12, -1, -1, -1, -1, -1, -1, -1);
  const __m128i g0 = _mm_setr_epi8(1, -1, 4, -1, 7, -1, 10, -1, 13, -1, -1, -1, -1, -1, -1, -1);
  const __m128i r0 = _mm_setr_epi8(2, -1, 5, -1, 8, -1, 11, -1, 14, -1, -1, -1, -1, -1, -1, -1);
  const __m128i b1 = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 7, -1, 10, -1, 13, -1);
  const __m128i g1 = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 8, -1, 11, -1, 14, -1);
  const __m128i r1 = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 9, -1, 12, -1, 15, -1);
  const __m128i topFive = _mm_set1_epi16(0xF8), topSix = _mm_set1_epi16(0xFC);
  int32_t i = 0;
  for (; i + 8 <= n; i += 8, bgr += 24, out += 8) {
    const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bgr));
    const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bgr + 8));
    const __m128i b = _mm_or_si128(_mm_shuffle_epi8(lo, b0), _mm_shuffle_epi8(hi, b1));
    const __m128i g = _mm_or_si128(_mm_shuffle_epi8(lo, g0), _mm_shuffle_epi8(hi, g1));
    const __m128i r = _mm_or_si128(_mm_shuffle_epi8(lo, r0), _mm_shuffle_epi8(hi, r1));
    const __m128i packed = _mm_or_si128(
        _mm_or_si128(_mm_slli_epi16(_mm_and_si128(r, topFive), 8), _mm_slli_epi16(_mm_and_si128(g, topSix), 3)),
        _mm_srli_epi16(b, 3));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out), packed);
  }
  for (; i < n; ++i, bgr += 3)
    *out++ = Bgr24PixelTo565(bgr);
}
#endif

} // namespace

void Bgr24RowTo565(const uint8_t *bgr, uint16_t *out, int32_t n) {
#if defined(__x86_64__)
  if (n >= 8 && HasAvx2Instructions()) {
    Bgr24RowTo565Shuffled(bgr, out, n);
    return;
  }
#endif
  for (int32_t i = 0; i < n; ++i, bgr += 3)
    out[i] = Bgr24PixelTo565(bgr);
}

} // namespace zu
