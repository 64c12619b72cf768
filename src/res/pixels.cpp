#include "res/pixels.h"

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("O3")
#endif

#include <algorithm>
#include <cstring>
#include <type_traits>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/keyed_rect.h"
#include "platform/masked_rows.h"
#include "platform/surface.h"
#include "platform/system.h"

namespace zu {

namespace {

// The pixel at (x, y) of rows `pitch` bytes apart.
template <typename Pixel> Pixel *PixelAt(Pixel *base, int32_t pitch, int32_t x, int32_t y) {
  using Byte = std::conditional_t<std::is_const_v<Pixel>, const uint8_t, uint8_t>;
  return reinterpret_cast<Pixel *>(reinterpret_cast<Byte *>(base) + static_cast<intptr_t>(pitch) * y +
                                   2 * static_cast<intptr_t>(x));
}

// Walks the rectangle row by row and hands each source/destination row, its
// width and its index to the row rule; the rule is inlined, so every routine
// is one tight loop.
template <typename RowRule>
inline void ForEachRow(const uint16_t *source, uint16_t *destination, const TRect &rect, int32_t dx, int32_t dy,
                       int32_t sourcePitch, int32_t destinationPitch, RowRule rowRule) {
  const int32_t w = rect.Right - rect.Left;
  const int32_t h = rect.Bottom - rect.Top;
  if (w <= 0 || h <= 0)
    return;
  auto *s = reinterpret_cast<const uint8_t *>(PixelAt(source, sourcePitch, rect.Left, rect.Top));
  auto *d = reinterpret_cast<uint8_t *>(PixelAt(destination, destinationPitch, dx, dy));
  for (int32_t y = 0; y < h; ++y) {
    rowRule(reinterpret_cast<const uint16_t *>(s), reinterpret_cast<uint16_t *>(d), w, y);
    s += sourcePitch;
    d += destinationPitch;
  }
}

// Hands each source/destination pixel pair to the rule.
template <typename Rule>
inline void ForEachPixelPlain(const uint16_t *source, uint16_t *destination, const TRect &rect, int32_t dx, int32_t dy,
                              int32_t sourcePitch, int32_t destinationPitch, Rule rule) {
  ForEachRow(source, destination, rect, dx, dy, sourcePitch, destinationPitch,
             [rule](const uint16_t *sr, uint16_t *dr, int32_t w, int32_t) {
               for (int32_t x = 0; x < w; ++x)
                 dr[x] = rule(sr[x], dr[x]);
             });
}

// The same loop compiled for processors with AVX2 (sixteen pixels a step
// instead of eight), chosen at run time as the keyed copy chooses: the
// blends of large effect strips (additive fire and water at sea, alpha
// and tint) spend their time here. The rules are integer arithmetic, so
// both give the same pixels.
#if defined(__x86_64__)
template <typename Rule>
__attribute__((target("avx2"))) void ForEachPixelAvx2(const uint16_t *source, uint16_t *destination, const TRect &rect,
                                                      int32_t dx, int32_t dy, int32_t sourcePitch,
                                                      int32_t destinationPitch, Rule rule) {
  const int32_t w = rect.Right - rect.Left;
  const int32_t h = rect.Bottom - rect.Top;
  if (w <= 0 || h <= 0)
    return;
  auto *s = reinterpret_cast<const uint8_t *>(PixelAt(source, sourcePitch, rect.Left, rect.Top));
  auto *d = reinterpret_cast<uint8_t *>(PixelAt(destination, destinationPitch, dx, dy));
  for (int32_t y = 0; y < h; ++y, s += sourcePitch, d += destinationPitch) {
    const auto *sr = reinterpret_cast<const uint16_t *>(s);
    auto *dr = reinterpret_cast<uint16_t *>(d);
    for (int32_t x = 0; x < w; ++x)
      dr[x] = rule(sr[x], dr[x]);
  }
}
#endif

template <typename Rule>
inline void ForEachPixel(const uint16_t *source, uint16_t *destination, const TRect &rect, int32_t dx, int32_t dy,
                         int32_t sourcePitch, int32_t destinationPitch, Rule rule) {
#if defined(__x86_64__)
  if (HasAvx2Instructions()) {
    ForEachPixelAvx2(source, destination, rect, dx, dy, sourcePitch, destinationPitch, rule);
    return;
  }
#endif
  ForEachPixelPlain(source, destination, rect, dx, dy, sourcePitch, destinationPitch, rule);
}

// The same on every other pixel, the pattern moving by one each row.
template <typename Rule>
inline void ForEachStipplePixel(const uint16_t *source, uint16_t *destination, const TRect &rect, int32_t dx,
                                int32_t dy, int32_t sourcePitch, int32_t destinationPitch, int32_t phase, Rule rule) {
  ForEachRow(source, destination, rect, dx, dy, sourcePitch, destinationPitch,
             [rule, phase](const uint16_t *sr, uint16_t *dr, int32_t w, int32_t y) {
               for (int32_t x = (y + phase) & 1; x < w; x += 2)
                 dr[x] = rule(sr[x], dr[x]);
             });
}

// Walks rows of the 800-pixel scene and light map and writes the rule's
// value of each scene pixel and its light into the destination rows.
template <typename Rule>
inline void ForEachLitPixel(const uint16_t *scene, uint16_t *destination, const uint16_t *light, int32_t rows,
                            int32_t destinationPitch, Rule rule) {
  auto *d = reinterpret_cast<uint8_t *>(destination);
  for (int32_t y = 0; y < rows; ++y) {
    auto *dr = reinterpret_cast<uint16_t *>(d);
    const uint16_t *sr = scene + 800 * static_cast<size_t>(y);
    const uint16_t *lr = light + 800 * static_cast<size_t>(y);
    for (int x = 0; x < 800; ++x)
      dr[x] = rule(sr[x], lr[x]);
    d += destinationPitch;
  }
}

// Channel arithmetic in 16-bit lanes, so that the loops vectorise; every
// intermediate value fits 16 bits for the ranges the routines allow.
using u16 = uint16_t;
inline u16 R(u16 c) { return static_cast<u16>(c >> 11); }
inline u16 G(u16 c) { return static_cast<u16>((c >> 5) & 63); }
inline u16 B(u16 c) { return static_cast<u16>(c & 31); }
inline u16 Pack(u16 r, u16 g, u16 b) { return static_cast<u16>((r << 11) | (g << 5) | b); }
inline u16 Min(u16 a, u16 b) { return a < b ? a : b; }

inline uint16_t AddSaturated(uint16_t a, uint16_t b) {
  return Pack(Min(31, static_cast<u16>(R(a) + R(b))), Min(63, static_cast<u16>(G(a) + G(b))),
              Min(31, static_cast<u16>(B(a) + B(b))));
}

// (s - d + 64) lies in 1..127 and a in 0..256, so the product fits 16 bits.
inline u16 AlphaChannel(u16 s, u16 d, u16 a) {
  return static_cast<u16>(d + (static_cast<u16>(static_cast<u16>(s - d + 64) * a) >> 8) - (a >> 2));
}

// s is at most 63 and f at most 256.
inline u16 ScaleChannel(u16 s, u16 f, u16 max) { return Min(max, static_cast<u16>(static_cast<u16>(s * f) >> 6)); }

constexpr uint16_t kNeutralLight = 64;

// One row of 800 scene pixels through its light: each channel times the
// light over 64, plus the ambient's channel, at most the channel's top.
// 16-bit lanes: exact for light values up to 260 (63 x 260 fits), which is
// all the light map holds; larger values wrap harmlessly.
inline void LitRow(uint16_t *d, const uint16_t *s, const uint16_t *l, u16 ar, u16 ag, u16 ab) {
  for (int x = 0; x < 800; ++x) {
    const auto r = static_cast<u16>(static_cast<u16>(R(s[x]) * l[x]) >> 6);
    const auto g = static_cast<u16>(static_cast<u16>(G(s[x]) * l[x]) >> 6);
    const auto b = static_cast<u16>(static_cast<u16>(B(s[x]) * l[x]) >> 6);
    d[x] =
        Pack(Min(31, static_cast<u16>(r + ar)), Min(63, static_cast<u16>(g + ag)), Min(31, static_cast<u16>(b + ab)));
  }
}

// The same loop compiled twice: for every x86-64 and, chosen at run time as
// the keyed copy chooses, for processors with AVX2.
using LitRowFunction = void (*)(uint16_t *, const uint16_t *, const uint16_t *, u16, u16, u16);
void LitRowPlain(uint16_t *d, const uint16_t *s, const uint16_t *l, u16 ar, u16 ag, u16 ab) {
  LitRow(d, s, l, ar, ag, ab);
}
#if defined(__x86_64__)
__attribute__((target("avx2"))) void LitRowAvx2(uint16_t *d, const uint16_t *s, const uint16_t *l, u16 ar, u16 ag,
                                                u16 ab) {
  LitRow(d, s, l, ar, ag, ab);
}
#else
constexpr LitRowFunction LitRowAvx2 = LitRowPlain;
#endif

// The same rule in place under one light value for the whole row: a flat
// map needs neither its row read per pixel nor a copy of the scene row.
// `count` pixels of a row (the whole row, or a part of the frame composed
// again).
inline void LitPixelsFlat(uint16_t *row, int32_t count, u16 l, u16 ar, u16 ag, u16 ab) {
  for (int32_t x = 0; x < count; ++x) {
    const uint16_t s = row[x];
    const auto r = static_cast<u16>(static_cast<u16>(R(s) * l) >> 6);
    const auto g = static_cast<u16>(static_cast<u16>(G(s) * l) >> 6);
    const auto b = static_cast<u16>(static_cast<u16>(B(s) * l) >> 6);
    row[x] =
        Pack(Min(31, static_cast<u16>(r + ar)), Min(63, static_cast<u16>(g + ag)), Min(31, static_cast<u16>(b + ab)));
  }
}
inline void LitRowFlat(uint16_t *row, u16 l, u16 ar, u16 ag, u16 ab) { LitPixelsFlat(row, 800, l, ar, ag, ab); }
using LitPixelsFlatFunction = void (*)(uint16_t *, int32_t, u16, u16, u16, u16);
void LitPixelsFlatPlain(uint16_t *row, int32_t count, u16 l, u16 ar, u16 ag, u16 ab) {
  LitPixelsFlat(row, count, l, ar, ag, ab);
}
#if defined(__x86_64__)
__attribute__((target("avx2"))) void LitPixelsFlatAvx2(uint16_t *row, int32_t count, u16 l, u16 ar, u16 ag, u16 ab) {
  LitPixelsFlat(row, count, l, ar, ag, ab);
}
#else
constexpr LitPixelsFlatFunction LitPixelsFlatAvx2 = LitPixelsFlatPlain;
#endif
using LitRowFlatFunction = void (*)(uint16_t *, u16, u16, u16, u16);
void LitRowFlatPlain(uint16_t *row, u16 l, u16 ar, u16 ag, u16 ab) { LitRowFlat(row, l, ar, ag, ab); }
#if defined(__x86_64__)
__attribute__((target("avx2"))) void LitRowFlatAvx2(uint16_t *row, u16 l, u16 ar, u16 ag, u16 ab) {
  LitRowFlat(row, l, ar, ag, ab);
}
#else
constexpr LitRowFlatFunction LitRowFlatAvx2 = LitRowFlatPlain;
#endif

// Whether all 800 words of a row hold v (no early exit: the loop vectorises).
inline bool RowHolds(const uint16_t *row, uint16_t v) {
  uint16_t differ = 0;
  for (int x = 0; x < 800; ++x)
    differ |= static_cast<uint16_t>(row[x] ^ v);
  return differ == 0;
}

// A scene row copied under a light row that may be flat: one pass reads
// the light and the scene and writes the destination, and tells whether
// every light word was v. Where it was not, the caller lights the row over.
#if defined(__x86_64__)
__attribute__((target("avx2"))) bool CopyRowUnderFlatLightAvx2(uint16_t *d, const uint16_t *s, const uint16_t *l,
                                                               uint16_t v) {
  const __m256i want = _mm256_set1_epi16(static_cast<int16_t>(v));
  __m256i differ = _mm256_setzero_si256();
  for (int x = 0; x < 800; x += 32) {
    const __m256i l0 = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(l + x));
    const __m256i l1 = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(l + x + 16));
    differ = _mm256_or_si256(differ, _mm256_or_si256(_mm256_xor_si256(l0, want), _mm256_xor_si256(l1, want)));
    _mm256_storeu_si256(reinterpret_cast<__m256i *>(d + x),
                        _mm256_loadu_si256(reinterpret_cast<const __m256i *>(s + x)));
    _mm256_storeu_si256(reinterpret_cast<__m256i *>(d + x + 16),
                        _mm256_loadu_si256(reinterpret_cast<const __m256i *>(s + x + 16)));
  }
  return _mm256_testz_si256(differ, differ) != 0;
}
#endif
static_assert(800 % 32 == 0);

// The keyed stipple of a rectangle without a table, a vector of pixels at a
// time and the row loop inside the vector code (a shadow's rows are short
// and many): a lane is taken where its parity matches and its source is not
// 0. The pixels past the last whole block are one more block ending at the
// row's end; where it overlaps the block before, the same rule gives those
// pixels again, so no pixel takes a scalar step unless the row is narrower
// than 8.
#if defined(__x86_64__)
// Lanes 0, 2, 4 ... when start is 0; lanes 1, 3, 5 ... when it is 1.
__attribute__((target("avx2"))) inline __m256i StippleLanesAvx2(int32_t start) {
  return start == 0 ? _mm256_set1_epi32(0x0000FFFF) : _mm256_set1_epi32(static_cast<int32_t>(0xFFFF0000));
}

// The lanes of a block to take: those of the parity whose source is not 0.
__attribute__((target("avx2"))) inline __m256i StippleTakeAvx2(__m256i sv, __m256i lanes) {
  return _mm256_andnot_si256(_mm256_cmpeq_epi16(sv, _mm256_setzero_si256()), lanes);
}

__attribute__((target("avx2"))) inline void StippleBlockAvx2(uint16_t *d, const uint16_t *s, __m256i lanes) {
  const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(s));
  const __m256i take = StippleTakeAvx2(sv, lanes);
  // Most blocks of a shadow's sheet are empty: those leave the row alone.
  if (_mm256_testz_si256(take, take))
    return;
  const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(d));
  _mm256_storeu_si256(reinterpret_cast<__m256i *>(d), _mm256_blendv_epi8(dv, sv, take));
}

__attribute__((target("avx2"))) inline __m128i StippleHalfBlockAvx2(const uint16_t *d, const uint16_t *s,
                                                                    int32_t start) {
  const __m128i lanes = start == 0 ? _mm_set1_epi32(0x0000FFFF) : _mm_set1_epi32(static_cast<int32_t>(0xFFFF0000));
  const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s));
  const __m128i take = _mm_andnot_si128(_mm_cmpeq_epi16(sv, _mm_setzero_si128()), lanes);
  const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i *>(d));
  return _mm_blendv_epi8(dv, sv, take);
}

// One row; `start` is the parity of its first pixel. A block that begins
// at an odd offset from the row's start takes the other lanes.
__attribute__((target("avx2"))) inline void KeyedStippleRowAvx2(uint16_t *dr, const uint16_t *sr, int32_t w,
                                                                int32_t start) {
  if (w >= 16) {
    // The last block is worked out from the row as it was, before the
    // blocks it overlaps are stored: loaded after them, it would wait for
    // their stores to land.
    const bool ragged = w % 16 != 0;
    __m256i tail = _mm256_setzero_si256(), take = _mm256_setzero_si256();
    if (ragged) {
      tail = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(sr + w - 16));
      take = StippleTakeAvx2(tail, StippleLanesAvx2((start ^ w) & 1));
      if (!_mm256_testz_si256(take, take))
        tail = _mm256_blendv_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(dr + w - 16)), tail, take);
    }
    const __m256i lanes = StippleLanesAvx2(start);
    for (int32_t x = 0; x + 16 <= w; x += 16)
      StippleBlockAvx2(dr + x, sr + x, lanes);
    if (ragged && !_mm256_testz_si256(take, take))
      _mm256_storeu_si256(reinterpret_cast<__m256i *>(dr + w - 16), tail);
  } else if (w >= 8) {
    const __m128i head = StippleHalfBlockAvx2(dr, sr, start);
    const __m128i tail = StippleHalfBlockAvx2(dr + w - 8, sr + w - 8, (start ^ w) & 1);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(dr), head);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(dr + w - 8), tail);
  } else {
    for (int32_t x = start; x < w; x += 2)
      if (sr[x] != 0)
        dr[x] = sr[x];
  }
}

// `start` is the parity of the first row; it flips each row.
__attribute__((target("avx2"))) void KeyedStippleRectAvx2(uint16_t *d, std::ptrdiff_t dPitch, const uint16_t *s,
                                                          std::ptrdiff_t sPitch, int32_t w, int32_t h, int32_t start) {
  auto *db = reinterpret_cast<uint8_t *>(d);
  const auto *sb = reinterpret_cast<const uint8_t *>(s);
  for (int32_t r = 0; r < h; ++r, db += dPitch, sb += sPitch, start ^= 1)
    KeyedStippleRowAvx2(reinterpret_cast<uint16_t *>(db), reinterpret_cast<const uint16_t *>(sb), w, start);
}

// A row of 16 pixels or more without a key pixel: every pixel of the
// parity is taken, so the blocks need neither the test for 0 nor the look
// for empty blocks, only the blend by the parity's lanes.
__attribute__((target("avx2"))) inline void SolidStippleRowAvx2(uint16_t *dr, const uint16_t *sr, int32_t w,
                                                                int32_t start) {
  const __m256i lanes = StippleLanesAvx2(start);
  const __m256i tail = _mm256_blendv_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(dr + w - 16)),
                                          _mm256_loadu_si256(reinterpret_cast<const __m256i *>(sr + w - 16)),
                                          StippleLanesAvx2((start ^ w) & 1));
  for (int32_t x = 0; x + 16 <= w; x += 16) {
    const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(sr + x));
    const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(dr + x));
    _mm256_storeu_si256(reinterpret_cast<__m256i *>(dr + x), _mm256_blendv_epi8(dv, sv, lanes));
  }
  _mm256_storeu_si256(reinterpret_cast<__m256i *>(dr + w - 16), tail);
}

// The checkered shadow of a packed picture, row by row (a round shadow's
// rows are all solid once packed).
__attribute__((target("avx2"))) void CheckerPackedAvx2(const PackedRows &source, uint8_t *d, int32_t left,
                                                       int32_t right, int32_t top, int32_t h, std::ptrdiff_t dPitch,
                                                       int32_t phase) {
  for (int32_t y = 0; y < h; ++y, d += dPitch) {
    const RowExtent &e = source.rows[top + y];
    const int32_t from = std::max<int32_t>(e.begin, left), to = std::min<int32_t>(e.end, right);
    if (to <= from)
      continue;
    uint16_t *dr = reinterpret_cast<uint16_t *>(d) + (from - left);
    const uint16_t *sr = source.pixels + e.offset + (from - e.begin);
    const int32_t start = (phase + y + from - left) & 1;
    if (e.solid && to - from >= 16)
      SolidStippleRowAvx2(dr, sr, to - from, start);
    else
      KeyedStippleRowAvx2(dr, sr, to - from, start);
  }
}

// The same two through masks (masked_rows.h): a shadow's row, solid or not,
// is its parity's lanes that are not 0.
__attribute__((target("avx2,avx512f,avx512bw,avx512vl"))) void
KeyedStippleRectAvx512(uint16_t *d, std::ptrdiff_t dPitch, const uint16_t *s, std::ptrdiff_t sPitch, int32_t w,
                       int32_t h, int32_t start) {
  auto *db = reinterpret_cast<uint8_t *>(d);
  const auto *sb = reinterpret_cast<const uint8_t *>(s);
  const __m512i zero = _mm512_setzero_si512();
  for (int32_t r = 0; r < h; ++r, db += dPitch, sb += sPitch, start ^= 1)
    KeyedRunAvx512(reinterpret_cast<uint16_t *>(db), reinterpret_cast<const uint16_t *>(sb), w, zero,
                   StippleLanes(start));
}

__attribute__((target("avx2,avx512f,avx512bw,avx512vl"))) void
CheckerPackedAvx512(const PackedRows &source, uint8_t *d, int32_t left, int32_t right, int32_t top, int32_t h,
                    std::ptrdiff_t dPitch, int32_t phase) {
  const __m512i zero = _mm512_setzero_si512();
  for (int32_t y = 0; y < h; ++y, d += dPitch) {
    const RowExtent &e = source.rows[top + y];
    const int32_t from = std::max<int32_t>(e.begin, left), to = std::min<int32_t>(e.end, right);
    if (to <= from)
      continue;
    KeyedRunAvx512(reinterpret_cast<uint16_t *>(d) + (from - left), source.pixels + e.offset + (from - e.begin),
                   to - from, zero, StippleLanes((phase + y + from - left) & 1));
  }
}
#endif

void KeyedStippleRowPlain(uint16_t *d, const uint16_t *s, int32_t w, int32_t start) {
  int32_t x = 0;
#if defined(__SSE2__)
  const __m128i parity = start == 0 ? _mm_set1_epi32(0x0000FFFF) : _mm_set1_epi32(static_cast<int32_t>(0xFFFF0000));
  const __m128i zero = _mm_setzero_si128();
  for (; x + 8 <= w; x += 8) {
    const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + x));
    const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i *>(d + x));
    const __m128i take = _mm_andnot_si128(_mm_cmpeq_epi16(sv, zero), parity);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(d + x),
                     _mm_or_si128(_mm_and_si128(take, sv), _mm_andnot_si128(take, dv)));
  }
#endif
  for (; x < w; ++x)
    if (((x ^ start) & 1) == 0 && s[x] != 0)
      d[x] = s[x];
}

} // namespace

bool HasMmx() { return true; }

void CopyKeyed565(const uint16_t *source, uint16_t *destination, const TRect &rect, int32_t dx, int32_t dy,
                  uint16_t key, int32_t sourcePitch, int32_t destinationPitch) {
  // The whole rectangle in one call: figure frames and glyph cells have
  // many short rows.
  const int32_t w = rect.Right - rect.Left, h = rect.Bottom - rect.Top;
  if (w <= 0 || h <= 0)
    return;
  CopyKeyedRect(PixelAt(destination, destinationPitch, dx, dy), destinationPitch,
                PixelAt(source, sourcePitch, rect.Left, rect.Top), sourcePitch, w, h, key);
}

void CopyKeyed565To555(const uint16_t *source, uint16_t *destination, const TRect &rect, int32_t dx, int32_t dy,
                       uint16_t key, int32_t sourcePitch, int32_t destinationPitch) {
  const uint16_t k = To555(key);
  ForEachPixel(source, destination, rect, dx, dy, sourcePitch, destinationPitch, [k](uint16_t s, uint16_t d) {
    const uint16_t t = To555(s);
    return t == k ? d : t;
  });
}

namespace {

// Rows of a few hundred bytes (the ground's 64-pixel tiles, 140 of them a
// frame) are copied with vector moves in a loop, the last one ending at the
// row's end, instead of a library call per row, which costs more than the
// row's bytes. Only for areas that do not overlap, rows of 16 bytes or more.
#if defined(__SSE2__)
inline void CopyShortRows565(const uint8_t *s, uint8_t *d, std::size_t bytes, int32_t h, std::ptrdiff_t sPitch,
                             std::ptrdiff_t dPitch) {
  for (int32_t y = 0; y < h; ++y, s += sPitch, d += dPitch) {
    const __m128i tail = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + bytes - 16));
    for (std::size_t i = 0; i + 16 <= bytes; i += 16)
      _mm_storeu_si128(reinterpret_cast<__m128i *>(d + i), _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i)));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(d + bytes - 16), tail);
  }
}
#else
inline void CopyShortRows565(const uint8_t *s, uint8_t *d, std::size_t bytes, int32_t h, std::ptrdiff_t sPitch,
                             std::ptrdiff_t dPitch) {
  for (int32_t y = 0; y < h; ++y, s += sPitch, d += dPitch)
    std::memcpy(d, s, bytes);
}
#endif
#if defined(__x86_64__)
// Rows of 32 bytes or more.
__attribute__((target("avx2"))) void CopyShortRows565Avx2(const uint8_t *s, uint8_t *d, std::size_t bytes, int32_t h,
                                                          std::ptrdiff_t sPitch, std::ptrdiff_t dPitch) {
  for (int32_t y = 0; y < h; ++y, s += sPitch, d += dPitch) {
    const __m256i tail = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(s + bytes - 32));
    for (std::size_t i = 0; i + 32 <= bytes; i += 32)
      _mm256_storeu_si256(reinterpret_cast<__m256i *>(d + i),
                          _mm256_loadu_si256(reinterpret_cast<const __m256i *>(s + i)));
    _mm256_storeu_si256(reinterpret_cast<__m256i *>(d + bytes - 32), tail);
  }
}
#endif
constexpr std::size_t kShortRowBytes = 512;

} // namespace

void Copy565(const uint16_t *source, uint16_t *destination, const TRect &rect, int32_t dx, int32_t dy,
             int32_t sourcePitch, int32_t destinationPitch) {
  const int32_t w = rect.Right - rect.Left, h = rect.Bottom - rect.Top;
  if (w <= 0 || h <= 0)
    return;
  const std::size_t bytes = 2 * static_cast<std::size_t>(w);
  const auto *s = reinterpret_cast<const uint8_t *>(PixelAt(source, sourcePitch, rect.Left, rect.Top));
  auto *d = reinterpret_cast<uint8_t *>(PixelAt(destination, destinationPitch, dx, dy));
  const auto sBegin = reinterpret_cast<uintptr_t>(s), dBegin = reinterpret_cast<uintptr_t>(d);
  const uintptr_t sEnd = sBegin + static_cast<uintptr_t>(sourcePitch) * static_cast<uintptr_t>(h - 1) + bytes;
  const uintptr_t dEnd = dBegin + static_cast<uintptr_t>(destinationPitch) * static_cast<uintptr_t>(h - 1) + bytes;
  const bool apart = sourcePitch > 0 && destinationPitch > 0 && (sEnd <= dBegin || dEnd <= sBegin);
  if (apart && bytes >= 16 && bytes <= kShortRowBytes) {
#if defined(__x86_64__)
    if (bytes >= 32 && HasAvx2Instructions()) {
      CopyShortRows565Avx2(s, d, bytes, h, sourcePitch, destinationPitch);
      return;
    }
#endif
    CopyShortRows565(s, d, bytes, h, sourcePitch, destinationPitch);
    return;
  }
  // Rectangles apart copy their rows with memcpy: the same bytes, but the
  // address sanitizer's memmove copies a byte at a time, and its whole-screen
  // pictures were most of what a sanitized arcade game's frame cost.
  if (apart) {
    ForEachRow(source, destination, rect, dx, dy, sourcePitch, destinationPitch,
               [](const uint16_t *sr, uint16_t *dr, int32_t rw, int32_t) {
                 std::memcpy(dr, sr, 2 * static_cast<size_t>(rw));
               });
    return;
  }
  ForEachRow(
      source, destination, rect, dx, dy, sourcePitch, destinationPitch,
      [](const uint16_t *sr, uint16_t *dr, int32_t rw, int32_t) { std::memmove(dr, sr, 2 * static_cast<size_t>(rw)); });
}

void Copy565To555(const uint16_t *source, uint16_t *destination, const TRect &rect, int32_t dx, int32_t dy,
                  int32_t sourcePitch, int32_t destinationPitch) {
  ForEachPixel(source, destination, rect, dx, dy, sourcePitch, destinationPitch,
               [](uint16_t s, uint16_t) { return To555(s); });
}

namespace {

#if defined(__x86_64__)
// The additive blend of 32 pixels: each channel moved to the top of its
// lane and added with unsigned saturation, so that a sum past the channel's
// top comes out all ones and is cut back to it.
__attribute__((target("avx2,avx512f,avx512bw,avx512vl"))) inline __m512i AddSaturated32(__m512i d, __m512i s) {
  const __m512i red = _mm512_set1_epi16(static_cast<int16_t>(0xF800));
  const __m512i greenTop = _mm512_set1_epi16(static_cast<int16_t>(0xFC00));
  const __m512i green = _mm512_set1_epi16(0x07E0);
  const __m512i r = _mm512_and_si512(_mm512_adds_epu16(_mm512_and_si512(d, red), _mm512_and_si512(s, red)), red);
  const __m512i g = _mm512_adds_epu16(_mm512_and_si512(_mm512_slli_epi16(d, 5), greenTop),
                                      _mm512_and_si512(_mm512_slli_epi16(s, 5), greenTop));
  const __m512i b = _mm512_adds_epu16(_mm512_slli_epi16(d, 11), _mm512_slli_epi16(s, 11));
  // r | (g >> 5 & green) | b >> 11
  return _mm512_or_si512(_mm512_ternarylogic_epi32(r, _mm512_srli_epi16(g, 5), green, 0xF8), _mm512_srli_epi16(b, 11));
}

// The additive blend through masks: only the source's pixels other than
// the key are read from and written to the destination, so the key around
// an effect's shape costs a compare and no more.
__attribute__((target("avx2,avx512f,avx512bw,avx512vl"))) void AdditiveRectAvx512(uint16_t *d, std::ptrdiff_t dPitch,
                                                                                  const uint16_t *s,
                                                                                  std::ptrdiff_t sPitch, int32_t w,
                                                                                  int32_t h, uint16_t key) {
  const __m512i k = _mm512_set1_epi16(static_cast<int16_t>(key));
  auto *db = reinterpret_cast<uint8_t *>(d);
  const auto *sb = reinterpret_cast<const uint8_t *>(s);
  for (int32_t r = 0; r < h; ++r, db += dPitch, sb += sPitch) {
    auto *dr = reinterpret_cast<uint16_t *>(db);
    const auto *sr = reinterpret_cast<const uint16_t *>(sb);
    for (int32_t i = 0; i < w; i += 32) {
      const __mmask32 lanes = w - i >= 32 ? ~0u : (1u << (w - i)) - 1u;
      const __m512i sv = _mm512_maskz_loadu_epi16(lanes, sr + i);
      const __mmask32 drawn = _mm512_mask_cmpneq_epi16_mask(lanes, sv, k);
      if (drawn == 0)
        continue;
      const __m512i dv = _mm512_maskz_loadu_epi16(drawn, dr + i);
      _mm512_mask_storeu_epi16(dr + i, drawn, AddSaturated32(dv, sv));
    }
  }
}
#endif

} // namespace

void BlendAdditive565(const uint16_t *source, uint16_t *destination, const TRect &rect, int32_t dx, int32_t dy,
                      uint16_t key, int32_t sourcePitch, int32_t destinationPitch) {
#if defined(__x86_64__)
  if (HasAvx512Instructions()) {
    const int32_t w = rect.Right - rect.Left, h = rect.Bottom - rect.Top;
    if (w > 0 && h > 0)
      AdditiveRectAvx512(PixelAt(destination, destinationPitch, dx, dy), destinationPitch,
                         PixelAt(source, sourcePitch, rect.Left, rect.Top), sourcePitch, w, h, key);
    return;
  }
#endif
  ForEachPixel(source, destination, rect, dx, dy, sourcePitch, destinationPitch, [key](uint16_t s, uint16_t d) {
    const u16 v = AddSaturated(d, s);
    return s == key ? d : v;
  });
}

namespace {

// Each pixel's colour as its place in a palette of at most 64, the first
// met first; none when the picture holds more colours.
void FindIndexes(DrawnRuns &found, const uint16_t *pixels, int32_t width, int32_t height, int32_t pitch) {
  std::vector<uint8_t> place(65536, 0xFF);
  std::vector<uint8_t> indexes(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  int32_t colours = 0;
  for (int32_t y = 0; y < height; ++y) {
    const uint16_t *row = PixelAt(pixels, pitch, 0, y);
    uint8_t *out = indexes.data() + static_cast<std::size_t>(width) * static_cast<std::size_t>(y);
    for (int32_t x = 0; x < width; ++x) {
      uint8_t &p = place[row[x]];
      if (p == 0xFF) {
        if (colours == static_cast<int32_t>(found.palette.size())) {
          found.palette = {};
          return;
        }
        found.palette[static_cast<std::size_t>(colours)] = row[x];
        p = static_cast<uint8_t>(colours++);
      }
      out[x] = p;
    }
  }
  found.indexes = std::move(indexes);
}

// The draws go 32 pixels at a time along a run: what a run costs.
constexpr int32_t Steps(int32_t pixels) { return (pixels + 31) / 32; }

} // namespace

DrawnRuns FindDrawnRuns(const uint16_t *pixels, int32_t width, int32_t height, int32_t pitch) {
  DrawnRuns found;
  if (!pixels || width <= 0 || height <= 0 || width > 65535 || height > 65535)
    return found;
  found.width = width;
  found.rowFirst.reserve(static_cast<std::size_t>(height) + 1);
  for (int32_t y = 0; y < height; ++y) {
    found.rowFirst.push_back(static_cast<uint32_t>(found.runs.size()));
    const uint16_t *row = PixelAt(pixels, pitch, 0, y);
    const std::size_t first = found.runs.size();
    for (int32_t x = 0; x < width;) {
      if (row[x] == 0) {
        ++x;
        continue;
      }
      int32_t end = x + 1;
      while (end < width && row[end] != 0)
        ++end;
      // A gap that takes fewer steps to add than to go round joins the runs
      // either side of it (streaks of rain close together share one); a
      // wider one is skipped, and the rows of a burst are one run each.
      if (found.runs.size() > first) {
        DrawnRun &last = found.runs.back();
        if (Steps(end - last.begin) < Steps(last.end - last.begin) + Steps(end - x)) {
          last.end = static_cast<uint16_t>(end);
          x = end;
          continue;
        }
      }
      found.runs.push_back({static_cast<uint16_t>(y), static_cast<uint16_t>(x), static_cast<uint16_t>(end)});
      x = end;
    }
  }
  found.rowFirst.push_back(static_cast<uint32_t>(found.runs.size()));
  FindIndexes(found, pixels, width, height, pitch);
  return found;
}

namespace {

#if defined(__x86_64__)
// The runs of the rows of rect, each cut to the columns of rect, added 32
// pixels at a time with whole loads and stores, the last step of a run
// through a mask. Indexed, the source's pixels are read as their bytes and
// looked up in the palette, all 64 colours of it held in two registers.
template <bool Indexed>
__attribute__((target("avx2,avx512f,avx512bw,avx512vl"))) void
AdditiveRunsAvx512(const uint16_t *source, const DrawnRuns &runs, uint16_t *destination, const TRect &rect, int32_t dx,
                   int32_t dy, int32_t sourcePitch, int32_t destinationPitch) {
  const __m512i low = _mm512_loadu_si512(runs.palette.data());
  const __m512i high = _mm512_loadu_si512(runs.palette.data() + 32);
  const uint8_t *indexes = runs.indexes.data();
  const std::ptrdiff_t indexPitch = runs.width;
  const DrawnRun *r = runs.runs.data() + runs.rowFirst[static_cast<std::size_t>(rect.Top)];
  const DrawnRun *end = runs.runs.data() + runs.rowFirst[static_cast<std::size_t>(rect.Bottom)];
  for (; r != end; ++r) {
    const int32_t begin = std::max<int32_t>(r->begin, rect.Left);
    const int32_t n = std::min<int32_t>(r->end, rect.Right) - begin;
    if (n <= 0)
      continue;
    const uint16_t *s = Indexed ? nullptr : PixelAt(source, sourcePitch, begin, r->row);
    const uint8_t *ix = Indexed ? indexes + r->row * indexPitch + begin : nullptr;
    uint16_t *d = PixelAt(destination, destinationPitch, dx + begin - rect.Left, dy + r->row - rect.Top);
    int32_t i = 0;
    for (; i + 32 <= n; i += 32) {
      __m512i sv;
      if constexpr (Indexed)
        sv = _mm512_permutex2var_epi16(
            low, _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(ix + i))), high);
      else
        sv = _mm512_loadu_si512(s + i);
      _mm512_storeu_si512(d + i, AddSaturated32(_mm512_loadu_si512(d + i), sv));
    }
    if (i < n) {
      const __mmask32 lanes = (1u << (n - i)) - 1u;
      __m512i sv;
      if constexpr (Indexed)
        sv = _mm512_permutex2var_epi16(low, _mm512_cvtepu8_epi16(_mm256_maskz_loadu_epi8(lanes, ix + i)), high);
      else
        sv = _mm512_maskz_loadu_epi16(lanes, s + i);
      _mm512_mask_storeu_epi16(d + i, lanes, AddSaturated32(_mm512_maskz_loadu_epi16(lanes, d + i), sv));
    }
  }
}
#endif

} // namespace

void BlendAdditiveRuns565(const uint16_t *source, const DrawnRuns &runs, uint16_t *destination, const TRect &rect,
                          int32_t dx, int32_t dy, int32_t sourcePitch, int32_t destinationPitch) {
  if (rect.IsEmpty())
    return;
#if defined(__x86_64__)
  // Runs found for a smaller picture than rect reaches are not used.
  if (HasAvx512Instructions() && rect.Top >= 0 && rect.Left >= 0 && rect.Right <= runs.width &&
      static_cast<std::size_t>(rect.Bottom) < runs.rowFirst.size()) {
    const auto blend = runs.indexes.empty() ? AdditiveRunsAvx512<false> : AdditiveRunsAvx512<true>;
    blend(source, runs, destination, rect, dx, dy, sourcePitch, destinationPitch);
    return;
  }
#endif
  BlendAdditive565(source, destination, rect, dx, dy, 0, sourcePitch, destinationPitch);
}

void BlendAlpha565(const uint16_t *source, uint16_t *destination, const TRect &rect, int32_t dx, int32_t dy,
                   uint16_t alpha, uint16_t key, int32_t sourcePitch, int32_t destinationPitch) {
  const auto a = static_cast<u16>(std::min<uint16_t>(alpha, 256));
  ForEachPixel(source, destination, rect, dx, dy, sourcePitch, destinationPitch, [key, a](uint16_t s, uint16_t d) {
    const u16 v = Pack(AlphaChannel(R(s), R(d), a), AlphaChannel(G(s), G(d), a), AlphaChannel(B(s), B(d), a));
    return s == key ? d : v;
  });
}

void BlendBrightness565(const uint16_t *source, uint16_t *destination, const TRect &rect, int32_t dx, int32_t dy,
                        uint16_t factor, uint16_t key, int32_t sourcePitch, int32_t destinationPitch) {
  const auto f = static_cast<u16>(std::min<uint16_t>(factor, 256));
  ForEachPixel(source, destination, rect, dx, dy, sourcePitch, destinationPitch, [key, f](uint16_t s, uint16_t d) {
    const u16 v = Pack(ScaleChannel(R(s), f, 31), ScaleChannel(G(s), f, 63), ScaleChannel(B(s), f, 31));
    return s == key ? d : v;
  });
}

void BlendTint565(const uint16_t *source, uint16_t *destination, const TRect &rect, int32_t dx, int32_t dy,
                  uint16_t key, uint16_t tint, int32_t sourcePitch, int32_t destinationPitch) {
  ForEachPixel(source, destination, rect, dx, dy, sourcePitch, destinationPitch, [key, tint](uint16_t s, uint16_t d) {
    const u16 v = AddSaturated(s, tint);
    return s == key ? d : v;
  });
}

void CopyKeyedStipple565(const uint16_t *source, uint16_t *destination, const TRect &rect, int32_t dx, int32_t dy,
                         uint16_t key, int32_t sourcePitch, int32_t destinationPitch, int32_t phase) {
  ForEachStipplePixel(source, destination, rect, dx, dy, sourcePitch, destinationPitch, phase & 1,
                      [key](uint16_t s, uint16_t d) { return s == key ? d : s; });
}

void BlendTintStipple565(const uint16_t *source, uint16_t *destination, const TRect &rect, int32_t dx, int32_t dy,
                         uint16_t key, uint16_t tint, int32_t sourcePitch, int32_t destinationPitch, int32_t phase) {
  ForEachStipplePixel(source, destination, rect, dx, dy, sourcePitch, destinationPitch, phase & 1,
                      [key, tint](uint16_t s, uint16_t d) { return s == key ? d : AddSaturated(s, tint); });
}

void CopyCheckerThrough565(const uint16_t *source, uint16_t *destination, const TRect &rect, int32_t dx, int32_t dy,
                           const uint16_t *table, int32_t sourcePitch, int32_t destinationPitch, int32_t phase) {
  if (table) {
    ForEachStipplePixel(source, destination, rect, dx, dy, sourcePitch, destinationPitch, phase & 1,
                        [table](uint16_t s, uint16_t d) {
                          const uint16_t v = table[s];
                          return v == 0 ? d : v;
                        });
    return;
  }
#if defined(__x86_64__)
  const int32_t w = rect.Right - rect.Left, h = rect.Bottom - rect.Top;
  if (w <= 0 || h <= 0)
    return;
  if (HasAvx512Instructions()) {
    KeyedStippleRectAvx512(PixelAt(destination, destinationPitch, dx, dy), destinationPitch,
                           PixelAt(source, sourcePitch, rect.Left, rect.Top), sourcePitch, w, h, phase & 1);
    return;
  }
  if (HasAvx2Instructions()) {
    KeyedStippleRectAvx2(PixelAt(destination, destinationPitch, dx, dy), destinationPitch,
                         PixelAt(source, sourcePitch, rect.Left, rect.Top), sourcePitch, w, h, phase & 1);
    return;
  }
#endif
  ForEachRow(source, destination, rect, dx, dy, sourcePitch, destinationPitch,
             [phase](const uint16_t *sr, uint16_t *dr, int32_t w, int32_t y) {
               KeyedStippleRowPlain(dr, sr, w, (y + phase) & 1);
             });
}

uint32_t FindRowExtents(const uint16_t *pixels, int32_t width, int32_t height, uint16_t key, RowExtent *extents,
                        uint32_t first) {
  uint32_t offset = first;
  for (int32_t y = 0; y < height; ++y) {
    const uint16_t *row = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    int32_t begin = 0, end = width;
    while (begin < end && row[begin] == key)
      ++begin;
    while (end > begin && row[end - 1] == key)
      --end;
    bool solid = begin < end;
    for (int32_t x = begin; x < end && solid; ++x)
      solid = row[x] != key;
    extents[y] = begin < end ? RowExtent{static_cast<uint16_t>(begin), static_cast<uint16_t>(end), solid, offset}
                             : RowExtent{0, 0, false, offset};
    offset += static_cast<uint32_t>(end - begin);
  }
  return offset;
}

void PackRows(const uint16_t *pixels, int32_t width, int32_t height, const RowExtent *extents, uint16_t *packed) {
  for (int32_t y = 0; y < height; ++y) {
    const RowExtent &e = extents[y];
    std::copy(pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + e.begin,
              pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + e.end, packed + e.offset);
  }
}

namespace {

// One row's part inside the rectangle's columns [left, right): its first
// column and width, none when the row holds nothing there.
struct RowPart {
  int32_t from = 0, width = 0;
};
inline RowPart PartOf(const RowExtent &e, int32_t left, int32_t right) {
  const int32_t from = std::max<int32_t>(e.begin, left), to = std::min<int32_t>(e.end, right);
  return to > from ? RowPart{from, to - from} : RowPart{};
}

// A run of n >= 1 pixels copied with fixed-size moves, the last one ending
// at the run's end and loaded before the moves before it are stored.
inline void CopyRunSse2(uint16_t *d, const uint16_t *s, int32_t n) {
  auto *db = reinterpret_cast<uint8_t *>(d);
  const auto *sb = reinterpret_cast<const uint8_t *>(s);
  const std::size_t bytes = 2 * static_cast<std::size_t>(n);
#if !defined(__SSE2__)
  std::memcpy(db, sb, bytes);
  return;
#else
  if (bytes >= 16) {
    const __m128i tail = _mm_loadu_si128(reinterpret_cast<const __m128i *>(sb + bytes - 16));
    for (std::size_t i = 0; i + 16 <= bytes; i += 16)
      _mm_storeu_si128(reinterpret_cast<__m128i *>(db + i), _mm_loadu_si128(reinterpret_cast<const __m128i *>(sb + i)));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(db + bytes - 16), tail);
  } else if (bytes >= 8) {
    uint64_t head, tail;
    std::memcpy(&head, sb, 8);
    std::memcpy(&tail, sb + bytes - 8, 8);
    std::memcpy(db, &head, 8);
    std::memcpy(db + bytes - 8, &tail, 8);
  } else if (bytes >= 4) {
    uint32_t head, tail;
    std::memcpy(&head, sb, 4);
    std::memcpy(&tail, sb + bytes - 4, 4);
    std::memcpy(db, &head, 4);
    std::memcpy(db + bytes - 4, &tail, 4);
  } else {
    d[0] = s[0];
  }
#endif
}

void CopyKeyedPackedPlain(const PackedRows &source, uint8_t *d, int32_t left, int32_t right, int32_t top, int32_t h,
                          uint16_t key, std::ptrdiff_t dPitch) {
  for (int32_t y = 0; y < h; ++y, d += dPitch) {
    const RowExtent &e = source.rows[top + y];
    const RowPart part = PartOf(e, left, right);
    if (part.width == 0)
      continue;
    const uint16_t *sr = source.pixels + e.offset + (part.from - e.begin);
    auto *dr = reinterpret_cast<uint16_t *>(d) + (part.from - left);
    if (e.solid)
      CopyRunSse2(dr, sr, part.width);
    else
      CopyKeyedRow(dr, sr, part.width, key);
  }
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) inline void CopyRunAvx2(uint16_t *d, const uint16_t *s, int32_t n) {
  if (n < 16) {
    CopyRunSse2(d, s, n);
    return;
  }
  const __m256i tail = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(s + n - 16));
  for (int32_t i = 0; i + 16 <= n; i += 16)
    _mm256_storeu_si256(reinterpret_cast<__m256i *>(d + i),
                        _mm256_loadu_si256(reinterpret_cast<const __m256i *>(s + i)));
  _mm256_storeu_si256(reinterpret_cast<__m256i *>(d + n - 16), tail);
}

// One keyed block of 16: the source where it is not the key.
__attribute__((target("avx2"))) inline __m256i KeyedBlock16(const uint16_t *d, const uint16_t *s, __m256i k) {
  const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(s));
  const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(d));
  return _mm256_blendv_epi8(sv, dv, _mm256_cmpeq_epi16(sv, k));
}

// The keyed run: blocks of 16 with the last ending at the run's end (worked
// out before the others are stored), two blocks of 8 for 8 to 15 pixels.
__attribute__((target("avx2"))) inline void CopyKeyedRunAvx2(uint16_t *d, const uint16_t *s, int32_t n, uint16_t key) {
  if (n >= 16) {
    const __m256i k = _mm256_set1_epi16(static_cast<int16_t>(key));
    const __m256i tail = KeyedBlock16(d + n - 16, s + n - 16, k);
    for (int32_t i = 0; i + 16 <= n; i += 16)
      _mm256_storeu_si256(reinterpret_cast<__m256i *>(d + i), KeyedBlock16(d + i, s + i, k));
    _mm256_storeu_si256(reinterpret_cast<__m256i *>(d + n - 16), tail);
  } else if (n >= 8) {
    const __m128i k = _mm_set1_epi16(static_cast<int16_t>(key));
    const __m128i s0 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s));
    const __m128i d0 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(d));
    const __m128i s1 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + n - 8));
    const __m128i d1 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(d + n - 8));
    const __m128i head = _mm_blendv_epi8(s0, d0, _mm_cmpeq_epi16(s0, k));
    const __m128i tail = _mm_blendv_epi8(s1, d1, _mm_cmpeq_epi16(s1, k));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(d), head);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(d + n - 8), tail);
  } else {
    for (int32_t i = 0; i < n; ++i)
      if (s[i] != key)
        d[i] = s[i];
  }
}

__attribute__((target("avx2"))) void CopyKeyedPackedAvx2(const PackedRows &source, uint8_t *d, int32_t left,
                                                         int32_t right, int32_t top, int32_t h, uint16_t key,
                                                         std::ptrdiff_t dPitch) {
  for (int32_t y = 0; y < h; ++y, d += dPitch) {
    const RowExtent &e = source.rows[top + y];
    const RowPart part = PartOf(e, left, right);
    if (part.width == 0)
      continue;
    const uint16_t *sr = source.pixels + e.offset + (part.from - e.begin);
    auto *dr = reinterpret_cast<uint16_t *>(d) + (part.from - left);
    if (e.solid)
      CopyRunAvx2(dr, sr, part.width);
    else
      CopyKeyedRunAvx2(dr, sr, part.width, key);
  }
}

// Through masks (masked_rows.h): a solid row has no key pixel, so the keyed
// run copies it whole at the same cost.
__attribute__((target("avx2,avx512f,avx512bw,avx512vl"))) void
CopyKeyedPackedAvx512(const PackedRows &source, uint8_t *d, int32_t left, int32_t right, int32_t top, int32_t h,
                      uint16_t key, std::ptrdiff_t dPitch) {
  const __m512i k = _mm512_set1_epi16(static_cast<int16_t>(key));
  for (int32_t y = 0; y < h; ++y, d += dPitch) {
    const RowExtent &e = source.rows[top + y];
    const RowPart part = PartOf(e, left, right);
    if (part.width != 0)
      KeyedRunAvx512(reinterpret_cast<uint16_t *>(d) + (part.from - left),
                     source.pixels + e.offset + (part.from - e.begin), part.width, k);
  }
}
#endif

} // namespace

void CopyKeyedPacked565(const PackedRows &source, uint16_t *destination, const TRect &rect, int32_t dx, int32_t dy,
                        uint16_t key, int32_t destinationPitch) {
  const int32_t h = rect.Bottom - rect.Top;
  if (rect.Right - rect.Left <= 0 || h <= 0)
    return;
  auto *d = reinterpret_cast<uint8_t *>(PixelAt(destination, destinationPitch, dx, dy));
#if defined(__x86_64__)
  if (HasAvx512Instructions()) {
    CopyKeyedPackedAvx512(source, d, rect.Left, rect.Right, rect.Top, h, key, destinationPitch);
    return;
  }
  if (HasAvx2Instructions()) {
    CopyKeyedPackedAvx2(source, d, rect.Left, rect.Right, rect.Top, h, key, destinationPitch);
    return;
  }
#endif
  CopyKeyedPackedPlain(source, d, rect.Left, rect.Right, rect.Top, h, key, destinationPitch);
}

void CopyCheckerPacked565(const PackedRows &source, uint16_t *destination, const TRect &rect, int32_t dx, int32_t dy,
                          const uint16_t *table, int32_t destinationPitch, int32_t phase) {
  const int32_t h = rect.Bottom - rect.Top;
  if (rect.Right - rect.Left <= 0 || h <= 0)
    return;
#if defined(__x86_64__)
  if (!table && HasAvx512Instructions()) {
    CheckerPackedAvx512(source, reinterpret_cast<uint8_t *>(PixelAt(destination, destinationPitch, dx, dy)), rect.Left,
                        rect.Right, rect.Top, h, destinationPitch, phase);
    return;
  }
  if (!table && HasAvx2Instructions()) {
    CheckerPackedAvx2(source, reinterpret_cast<uint8_t *>(PixelAt(destination, destinationPitch, dx, dy)), rect.Left,
                      rect.Right, rect.Top, h, destinationPitch, phase);
    return;
  }
#endif
  // Each row's part is a rectangle of its own, its phase moved along by the
  // columns left out before it.
  for (int32_t y = 0; y < h; ++y) {
    const RowExtent &e = source.rows[rect.Top + y];
    const RowPart part = PartOf(e, rect.Left, rect.Right);
    if (part.width == 0)
      continue;
    const int32_t skipped = part.from - rect.Left;
    const uint16_t *sr = source.pixels + e.offset + (part.from - e.begin);
    CopyCheckerThrough565(sr, destination, TRect{0, 0, part.width, 1}, dx + skipped, dy + y, table, 2 * part.width,
                          destinationPitch, (phase + y + skipped) & 1);
  }
}

bool BlendMax(const uint16_t *source, uint16_t *destination, const TRect &rect, int32_t dx, int32_t dy,
              int32_t sourcePitch, int32_t destinationPitch) {
  uint32_t rose = 0;
  ForEachPixel(source, destination, rect, dx, dy, sourcePitch, destinationPitch, [&rose](uint16_t s, uint16_t d) {
    const bool up = static_cast<int16_t>(s) > static_cast<int16_t>(d);
    rose |= up;
    return up ? s : d;
  });
  return rose != 0;
}

bool BlendMaxDoubled(const uint16_t *source, uint16_t *destination, const TRect &rect, int32_t dx, int32_t dy,
                     int32_t sourcePitch, int32_t destinationPitch) {
  uint32_t rose = 0;
  ForEachPixel(source, destination, rect, dx, dy, sourcePitch, destinationPitch, [&rose](uint16_t s, uint16_t d) {
    const auto s2 = static_cast<uint16_t>(s << 1);
    const bool up = static_cast<int16_t>(s2) > static_cast<int16_t>(d);
    rose |= up;
    return up ? s2 : d;
  });
  return rose != 0;
}

namespace {

// What both light passes take from the light map and the ambient before
// their rows: the row rule, the ambient's channels, the first light value and
// whether it is neutral (64 without ambient keeps every colour: such rows are
// copied, which is what an unlit place costs).
struct LightPassSetup {
  LightPassSetup(const uint16_t *light, uint16_t ambient, int32_t rows)
      : litRow(HasAvx2Instructions() ? LitRowAvx2 : LitRowPlain), ar(static_cast<uint16_t>(Red565(ambient))),
        ag(static_cast<uint16_t>(Green565(ambient))), ab(static_cast<uint16_t>(Blue565(ambient))),
        first(rows > 0 ? light[0] : 0), neutral(first == kNeutralLight && ambient == 0) {}
  LitRowFunction litRow;
  uint16_t ar, ag, ab, first;
  bool neutral;
};

} // namespace

bool ApplyLightMap565(const uint16_t *scene, uint16_t *destination, const uint16_t *light, uint16_t ambient,
                      int32_t rows, int32_t destinationPitch) {
  const LightPassSetup pass(light, ambient, rows);
  const LitRowFunction litRow = pass.litRow;
  const uint16_t ar = pass.ar, ag = pass.ag, ab = pass.ab, first = pass.first;
  const bool neutral = pass.neutral;
  bool flat = true;
  auto *d = reinterpret_cast<uint8_t *>(destination);
  for (int32_t y = 0; y < rows; ++y) {
    auto *dr = reinterpret_cast<uint16_t *>(d);
    const uint16_t *sr = scene + 800 * static_cast<size_t>(y);
    const uint16_t *lr = light + 800 * static_cast<size_t>(y);
#if defined(__x86_64__)
    if (neutral && litRow == LitRowAvx2) {
      // Under a neutral light the row is most likely copied: copy it while
      // reading the light, and light it over only where that was not flat.
      const bool rowFlat = lr[0] == first && CopyRowUnderFlatLightAvx2(dr, sr, lr, first);
      flat = flat && rowFlat;
      if (!rowFlat)
        litRow(dr, sr, lr, ar, ag, ab);
      d += destinationPitch;
      continue;
    }
#endif
    // Once the map is known uneven, a row under a light that is not neutral
    // is lit whatever it holds: it needs no look.
    const bool rowFlat = (neutral || flat) && RowHolds(lr, first);
    flat = flat && rowFlat;
    if (rowFlat && neutral)
      std::memcpy(dr, sr, 1600);
    else
      litRow(dr, sr, lr, ar, ag, ab);
    d += destinationPitch;
  }
  return flat;
}

bool LightInPlace565(uint16_t *picture, const uint16_t *light, uint16_t ambient, int32_t rows, int32_t pitch) {
  const LightPassSetup pass(light, ambient, rows);
  const LitRowFunction litRow = pass.litRow;
  const LitRowFlatFunction litRowFlat = HasAvx2Instructions() ? LitRowFlatAvx2 : LitRowFlatPlain;
  const uint16_t ar = pass.ar, ag = pass.ag, ab = pass.ab, first = pass.first;
  const bool neutral = pass.neutral;
  bool flat = true;
  auto *p = reinterpret_cast<uint8_t *>(picture);
  for (int32_t y = 0; y < rows; ++y, p += pitch) {
    auto *row = reinterpret_cast<uint16_t *>(p);
    const uint16_t *lr = light + 800 * static_cast<size_t>(y);
    // Every row of a flat map is looked at: a flat dim light (dusk) is
    // lit with its one value, without the map's words.
    const bool rowFlat = RowHolds(lr, first);
    flat = flat && rowFlat;
    if (rowFlat && !neutral) {
      litRowFlat(row, first, ar, ag, ab);
    } else if (!rowFlat) {
      // The lit row goes through a copy: the row rule reads its scene and
      // writes its destination through separate pointers.
      uint16_t scene[800];
      std::memcpy(scene, row, sizeof scene);
      litRow(row, scene, lr, ar, ag, ab);
    }
  }
  return flat;
}

void LightFlatInPlace565(uint16_t *picture, uint16_t light, uint16_t ambient, int32_t rows, int32_t pitch) {
  if (light == kNeutralLight && ambient == 0)
    return;
  const LitRowFlatFunction litRowFlat = HasAvx2Instructions() ? LitRowFlatAvx2 : LitRowFlatPlain;
  const auto ar = static_cast<uint16_t>(Red565(ambient)), ag = static_cast<uint16_t>(Green565(ambient)),
             ab = static_cast<uint16_t>(Blue565(ambient));
  auto *p = reinterpret_cast<uint8_t *>(picture);
  for (int32_t y = 0; y < rows; ++y, p += pitch)
    litRowFlat(reinterpret_cast<uint16_t *>(p), light, ar, ag, ab);
}

void LightFlatRect565(uint16_t *picture, const TRect &rect, uint16_t light, int32_t pitch) {
  if (light == kNeutralLight || rect.IsEmpty())
    return;
  const LitPixelsFlatFunction lit = HasAvx2Instructions() ? LitPixelsFlatAvx2 : LitPixelsFlatPlain;
  auto *p = reinterpret_cast<uint8_t *>(picture) + static_cast<ptrdiff_t>(rect.Top) * pitch;
  for (int32_t y = rect.Top; y < rect.Bottom; ++y, p += pitch)
    lit(reinterpret_cast<uint16_t *>(p) + rect.Left, rect.Width(), light, 0, 0, 0);
}

void FillRect565(uint16_t *picture, const TRect &rect, uint16_t value, int32_t pitch) {
  auto *p = reinterpret_cast<uint8_t *>(picture) + static_cast<ptrdiff_t>(rect.Top) * pitch;
  for (int32_t y = rect.Top; y < rect.Bottom; ++y, p += pitch)
    std::fill_n(reinterpret_cast<uint16_t *>(p) + rect.Left, rect.Width(), value);
}

void ApplyLightMap555(const uint16_t *scene, uint16_t *destination, const uint16_t *light, uint16_t ambient,
                      int32_t rows, int32_t destinationPitch) {
  const uint32_t ar = Red565(ambient), ag = Green565(ambient) >> 1, ab = Blue565(ambient);
  ForEachLitPixel(scene, destination, light, rows, destinationPitch, [ar, ag, ab](uint32_t s, uint32_t l) {
    const uint32_t r = std::min(31u, (s >> 11) * l / 64 + ar);
    const uint32_t g = std::min(31u, ((s >> 5) & 63) * l / 128 + ag);
    const uint32_t b = std::min(31u, (s & 31) * l / 64 + ab);
    return static_cast<uint16_t>((r << 10) | (g << 5) | b);
  });
}

void FillRows800(uint16_t *buffer, uint16_t value, int32_t rows) {
  if (rows > 0)
    FillRow(buffer, 800 * rows, value);
}

void FillRowsDiagonal800(uint16_t *buffer, int32_t value, int32_t rows) {
  const auto v = static_cast<uint16_t>(value);
  const auto h = static_cast<uint16_t>(value / 2);
  const uint16_t pattern[4] = {v, h, h, 0};
  for (int32_t r = 0; r < rows; ++r) {
    uint16_t *row = buffer + 800 * static_cast<size_t>(r);
    for (int c = 0; c < 800; ++c)
      row[c] = pattern[((c - r) % 4 + 4) % 4];
  }
}

} // namespace zu
