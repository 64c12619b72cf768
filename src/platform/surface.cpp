#include "platform/surface.h"

#include <algorithm>

#include "platform/keyed_rect.h"
#include "platform/masked_rows.h"
#include "platform/system.h"

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zu {

namespace {

constexpr int32_t kSurfaceMaxSide = 16384;

// The classic 5 x 7 LCD font for ASCII 32..126: five columns per character,
// bit 0 the top row (bit 7 carries descenders).
constexpr uint8_t kFont[95][5] = {
    {0x00, 0x00, 0x00, 0x00, 0x00}, {0x00, 0x00, 0x5F, 0x00, 0x00}, {0x00, 0x07, 0x00, 0x07, 0x00},
    {0x14, 0x7F, 0x14, 0x7F, 0x14}, {0x24, 0x2A, 0x7F, 0x2A, 0x12}, {0x23, 0x13, 0x08, 0x64, 0x62},
    {0x36, 0x49, 0x56, 0x20, 0x50}, {0x00, 0x08, 0x07, 0x03, 0x00}, {0x00, 0x1C, 0x22, 0x41, 0x00},
    {0x00, 0x41, 0x22, 0x1C, 0x00}, {0x2A, 0x1C, 0x7F, 0x1C, 0x2A}, {0x08, 0x08, 0x3E, 0x08, 0x08},
    {0x00, 0x80, 0x70, 0x30, 0x00}, {0x08, 0x08, 0x08, 0x08, 0x08}, {0x00, 0x00, 0x60, 0x60, 0x00},
    {0x20, 0x10, 0x08, 0x04, 0x02}, {0x3E, 0x51, 0x49, 0x45, 0x3E}, {0x00, 0x42, 0x7F, 0x40, 0x00},
    {0x72, 0x49, 0x49, 0x49, 0x46}, {0x21, 0x41, 0x49, 0x4D, 0x33}, {0x18, 0x14, 0x12, 0x7F, 0x10},
    {0x27, 0x45, 0x45, 0x45, 0x39}, {0x3C, 0x4A, 0x49, 0x49, 0x31}, {0x41, 0x21, 0x11, 0x09, 0x07},
    {0x36, 0x49, 0x49, 0x49, 0x36}, {0x46, 0x49, 0x49, 0x29, 0x1E}, {0x00, 0x00, 0x14, 0x00, 0x00},
    {0x00, 0x40, 0x34, 0x00, 0x00}, {0x00, 0x08, 0x14, 0x22, 0x41}, {0x14, 0x14, 0x14, 0x14, 0x14},
    {0x00, 0x41, 0x22, 0x14, 0x08}, {0x02, 0x01, 0x59, 0x09, 0x06}, {0x3E, 0x41, 0x5D, 0x59, 0x4E},
    {0x7C, 0x12, 0x11, 0x12, 0x7C}, {0x7F, 0x49, 0x49, 0x49, 0x36}, {0x3E, 0x41, 0x41, 0x41, 0x22},
    {0x7F, 0x41, 0x41, 0x41, 0x3E}, {0x7F, 0x49, 0x49, 0x49, 0x41}, {0x7F, 0x09, 0x09, 0x09, 0x01},
    {0x3E, 0x41, 0x41, 0x51, 0x73}, {0x7F, 0x08, 0x08, 0x08, 0x7F}, {0x00, 0x41, 0x7F, 0x41, 0x00},
    {0x20, 0x40, 0x41, 0x3F, 0x01}, {0x7F, 0x08, 0x14, 0x22, 0x41}, {0x7F, 0x40, 0x40, 0x40, 0x40},
    {0x7F, 0x02, 0x1C, 0x02, 0x7F}, {0x7F, 0x04, 0x08, 0x10, 0x7F}, {0x3E, 0x41, 0x41, 0x41, 0x3E},
    {0x7F, 0x09, 0x09, 0x09, 0x06}, {0x3E, 0x41, 0x51, 0x21, 0x5E}, {0x7F, 0x09, 0x19, 0x29, 0x46},
    {0x26, 0x49, 0x49, 0x49, 0x32}, {0x03, 0x01, 0x7F, 0x01, 0x03}, {0x3F, 0x40, 0x40, 0x40, 0x3F},
    {0x1F, 0x20, 0x40, 0x20, 0x1F}, {0x3F, 0x40, 0x38, 0x40, 0x3F}, {0x63, 0x14, 0x08, 0x14, 0x63},
    {0x03, 0x04, 0x78, 0x04, 0x03}, {0x61, 0x59, 0x49, 0x4D, 0x43}, {0x00, 0x7F, 0x41, 0x41, 0x41},
    {0x02, 0x04, 0x08, 0x10, 0x20}, {0x00, 0x41, 0x41, 0x41, 0x7F}, {0x04, 0x02, 0x01, 0x02, 0x04},
    {0x40, 0x40, 0x40, 0x40, 0x40}, {0x00, 0x03, 0x07, 0x08, 0x00}, {0x20, 0x54, 0x54, 0x78, 0x40},
    {0x7F, 0x28, 0x44, 0x44, 0x38}, {0x38, 0x44, 0x44, 0x44, 0x28}, {0x38, 0x44, 0x44, 0x28, 0x7F},
    {0x38, 0x54, 0x54, 0x54, 0x18}, {0x00, 0x08, 0x7E, 0x09, 0x02}, {0x18, 0xA4, 0xA4, 0x9C, 0x78},
    {0x7F, 0x08, 0x04, 0x04, 0x78}, {0x00, 0x44, 0x7D, 0x40, 0x00}, {0x20, 0x40, 0x40, 0x3D, 0x00},
    {0x7F, 0x10, 0x28, 0x44, 0x00}, {0x00, 0x41, 0x7F, 0x40, 0x00}, {0x7C, 0x04, 0x78, 0x04, 0x78},
    {0x7C, 0x08, 0x04, 0x04, 0x78}, {0x38, 0x44, 0x44, 0x44, 0x38}, {0xFC, 0x18, 0x24, 0x24, 0x18},
    {0x18, 0x24, 0x24, 0x18, 0xFC}, {0x7C, 0x08, 0x04, 0x04, 0x08}, {0x48, 0x54, 0x54, 0x54, 0x24},
    {0x04, 0x04, 0x3F, 0x44, 0x24}, {0x3C, 0x40, 0x40, 0x20, 0x7C}, {0x1C, 0x20, 0x40, 0x20, 0x1C},
    {0x3C, 0x40, 0x30, 0x40, 0x3C}, {0x44, 0x28, 0x10, 0x28, 0x44}, {0x4C, 0x90, 0x90, 0x90, 0x7C},
    {0x44, 0x64, 0x54, 0x4C, 0x44}, {0x00, 0x08, 0x36, 0x41, 0x00}, {0x00, 0x00, 0x77, 0x00, 0x00},
    {0x00, 0x41, 0x36, 0x08, 0x00}, {0x02, 0x01, 0x02, 0x04, 0x02},
};

} // namespace

#if defined(__x86_64__)
namespace {

// Sixteen pixels at a time where the processor has AVX2 (checked once at run
// time, so the build still runs on any x86-64): the keyed copy then costs
// little more than a plain copy of the same rows.
// A block without the key is stored as it is, without reading the
// destination; a block that is all key is left alone.
__attribute__((target("avx2"))) inline void KeyedBlockAvx2(uint16_t *d, const uint16_t *s, __m256i k) {
  const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(s));
  const __m256i keyed = _mm256_cmpeq_epi16(sv, k);
  const uint32_t mask = static_cast<uint32_t>(_mm256_movemask_epi8(keyed));
  if (mask == 0) {
    _mm256_storeu_si256(reinterpret_cast<__m256i *>(d), sv);
  } else if (mask != 0xFFFFFFFFu) {
    const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(d));
    _mm256_storeu_si256(reinterpret_cast<__m256i *>(d), _mm256_blendv_epi8(sv, dv, keyed));
  }
}

// A row of 16 pixels or more. The last pixels are one more block ending at
// the row's end: where it overlaps the block before, the keyed copy gives
// those pixels again. That block is worked out from the row as it was,
// before the blocks before it are stored: read after them, its load would
// wait for their stores to land (a stall that cost more than the rest of a
// short row).
__attribute__((target("avx2"))) inline void KeyedRowAvx2(uint16_t *d, const uint16_t *s, int32_t n, __m256i k) {
  const int32_t last = n - 16;
  const bool ragged = n % 16 != 0;
  __m256i tail = _mm256_setzero_si256();
  bool storeTail = false;
  if (ragged) {
    tail = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(s + last));
    const __m256i keyed = _mm256_cmpeq_epi16(tail, k);
    const uint32_t mask = static_cast<uint32_t>(_mm256_movemask_epi8(keyed));
    storeTail = mask != 0xFFFFFFFFu;
    if (mask != 0 && storeTail)
      tail = _mm256_blendv_epi8(tail, _mm256_loadu_si256(reinterpret_cast<const __m256i *>(d + last)), keyed);
  }
  for (int32_t i = 0; i + 16 <= n; i += 16)
    KeyedBlockAvx2(d + i, s + i, k);
  if (storeTail)
    _mm256_storeu_si256(reinterpret_cast<__m256i *>(d + last), tail);
}

__attribute__((target("avx2"))) void CopyKeyedRowAvx2(uint16_t *d, const uint16_t *s, int32_t n, uint16_t key) {
  KeyedRowAvx2(d, s, n, _mm256_set1_epi16(static_cast<int16_t>(key)));
}

// A whole keyed rectangle: the row loop inside the vector code, so that the
// narrow rows of glyphs and icons cost no call and no dispatch each. Rows of
// 8 to 15 pixels are two 8-pixel blocks, the second ending at the row's end.
__attribute__((target("avx2"))) void KeyedRectAvx2(uint16_t *d, std::ptrdiff_t dPitch, const uint16_t *s,
                                                   std::ptrdiff_t sPitch, int32_t w, int32_t h, uint16_t key) {
  auto *db = reinterpret_cast<uint8_t *>(d);
  const auto *sb = reinterpret_cast<const uint8_t *>(s);
  const __m256i k = _mm256_set1_epi16(static_cast<int16_t>(key));
  const __m128i k8 = _mm_set1_epi16(static_cast<int16_t>(key));
  for (int32_t r = 0; r < h; ++r, db += dPitch, sb += sPitch) {
    auto *dr = reinterpret_cast<uint16_t *>(db);
    const auto *sr = reinterpret_cast<const uint16_t *>(sb);
    if (w >= 16) {
      KeyedRowAvx2(dr, sr, w, k);
    } else if (w >= 8) {
      const __m128i s0 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(sr));
      const __m128i d0 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(dr));
      const __m128i s1 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(sr + w - 8));
      const __m128i d1 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(dr + w - 8));
      const __m128i head = _mm_blendv_epi8(s0, d0, _mm_cmpeq_epi16(s0, k8));
      const __m128i tail = _mm_blendv_epi8(s1, d1, _mm_cmpeq_epi16(s1, k8));
      _mm_storeu_si128(reinterpret_cast<__m128i *>(dr), head);
      _mm_storeu_si128(reinterpret_cast<__m128i *>(dr + w - 8), tail);
    } else {
      for (int32_t i = 0; i < w; ++i)
        if (sr[i] != key)
          dr[i] = sr[i];
    }
  }
}

// The whole rectangle through masks: see masked_rows.h.
__attribute__((target("avx2,avx512f,avx512bw,avx512vl"))) void KeyedRectAvx512(uint16_t *d, std::ptrdiff_t dPitch,
                                                                               const uint16_t *s, std::ptrdiff_t sPitch,
                                                                               int32_t w, int32_t h, uint16_t key) {
  auto *db = reinterpret_cast<uint8_t *>(d);
  const auto *sb = reinterpret_cast<const uint8_t *>(s);
  const __m512i k = _mm512_set1_epi16(static_cast<int16_t>(key));
  for (int32_t r = 0; r < h; ++r, db += dPitch, sb += sPitch)
    KeyedRunAvx512(reinterpret_cast<uint16_t *>(db), reinterpret_cast<const uint16_t *>(sb), w, k);
}

} // namespace
#endif

void CopyKeyedRow(uint16_t *d, const uint16_t *s, int32_t n, uint16_t key) {
#if defined(__x86_64__)
  if (n >= 16 && HasAvx2Instructions()) {
    CopyKeyedRowAvx2(d, s, n, key);
    return;
  }
#endif
#if defined(__SSE2__)
  // Eight pixels at a time, without branches: where the source equals the
  // key the mask keeps the destination, elsewhere the source is taken. Rows
  // of 8 pixels or more (glyph rows are 8 to 26) end with one block ending
  // at the row's end, worked out before anything is stored.
  if (n >= 8) {
    const __m128i k = _mm_set1_epi16(static_cast<int16_t>(key));
    const auto block = [k](const uint16_t *dp, const uint16_t *sp) {
      const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i *>(sp));
      const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i *>(dp));
      const __m128i keyed = _mm_cmpeq_epi16(sv, k);
      return _mm_or_si128(_mm_and_si128(keyed, dv), _mm_andnot_si128(keyed, sv));
    };
    const __m128i tail = block(d + n - 8, s + n - 8);
    for (int32_t i = 0; i + 8 <= n; i += 8)
      _mm_storeu_si128(reinterpret_cast<__m128i *>(d + i), block(d + i, s + i));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(d + n - 8), tail);
    return;
  }
#endif
  for (int32_t i = 0; i < n; ++i)
    if (s[i] != key)
      d[i] = s[i];
}

void FillRow(uint16_t *d, int32_t n, uint16_t color) {
  if (n <= 0)
    return;
  if ((color & 0xFF) == (color >> 8)) {
    std::memset(d, color & 0xFF, static_cast<std::size_t>(n) * 2);
    return;
  }
  int32_t i = 0;
#if defined(__SSE2__)
  const __m128i v = _mm_set1_epi16(static_cast<int16_t>(color));
  for (; i + 32 <= n; i += 32) {
    _mm_storeu_si128(reinterpret_cast<__m128i *>(d + i), v);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(d + i + 8), v);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(d + i + 16), v);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(d + i + 24), v);
  }
  for (; i + 8 <= n; i += 8)
    _mm_storeu_si128(reinterpret_cast<__m128i *>(d + i), v);
#endif
  for (; i < n; ++i)
    d[i] = color;
}

bool ClipBlit(TRect &src, int32_t &x, int32_t &y, int32_t srcW, int32_t srcH, const TRect &clip) {
  // 64-bit throughout: positions from outside may sit near the int32 limits.
  int64_t sl = src.Left, st = src.Top, sr = src.Right, sb = src.Bottom, dx = x, dy = y;
  // Inside the source: a cut on the left or top moves the destination along.
  if (sl < 0) {
    dx -= sl;
    sl = 0;
  }
  if (st < 0) {
    dy -= st;
    st = 0;
  }
  sr = std::min<int64_t>(sr, srcW);
  sb = std::min<int64_t>(sb, srcH);
  // Inside the clip.
  if (dx < clip.Left) {
    sl += clip.Left - dx;
    dx = clip.Left;
  }
  if (dy < clip.Top) {
    st += clip.Top - dy;
    dy = clip.Top;
  }
  sr = std::min<int64_t>(sr, sl + (clip.Right - dx));
  sb = std::min<int64_t>(sb, st + (clip.Bottom - dy));
  if (sr <= sl || sb <= st)
    return false;
  src = {static_cast<int32_t>(sl), static_cast<int32_t>(st), static_cast<int32_t>(sr), static_cast<int32_t>(sb)};
  x = static_cast<int32_t>(dx);
  y = static_cast<int32_t>(dy);
  return true;
}

namespace {

// Rows of a few dozen bytes (glyph cells drawn with their background, small
// icons) are copied with fixed-size moves, two of them overlapping in the
// middle, instead of a library call per row.
template <std::size_t N>
inline void CopyOpaqueRowsOverlapping(uint8_t *d, std::ptrdiff_t dPitch, const uint8_t *s, std::ptrdiff_t sPitch,
                                      std::size_t bytes, int32_t h) {
  struct Chunk {
    uint8_t b[N];
  };
  for (int32_t r = 0; r < h; ++r, d += dPitch, s += sPitch) {
    Chunk head, tail;
    std::memcpy(&head, s, N);
    std::memcpy(&tail, s + bytes - N, N);
    std::memcpy(d, &head, N);
    std::memcpy(d + bytes - N, &tail, N);
  }
}

void CopyOpaqueRect(uint16_t *d, std::ptrdiff_t dPitch, const uint16_t *s, std::ptrdiff_t sPitch, int32_t w,
                    int32_t h) {
  auto *db = reinterpret_cast<uint8_t *>(d);
  const auto *sb = reinterpret_cast<const uint8_t *>(s);
  const std::size_t bytes = static_cast<std::size_t>(w) * 2;
  if (bytes >= 16 && bytes <= 32) {
    CopyOpaqueRowsOverlapping<16>(db, dPitch, sb, sPitch, bytes, h);
  } else if (bytes >= 8 && bytes < 16) {
    CopyOpaqueRowsOverlapping<8>(db, dPitch, sb, sPitch, bytes, h);
  } else {
    for (int32_t r = 0; r < h; ++r, db += dPitch, sb += sPitch)
      std::memcpy(db, sb, bytes);
  }
}

} // namespace

void BlitOpaque(const SurfaceView &dst, int32_t x, int32_t y, const SurfaceView &src, const TRect &srcRect,
                const TRect &clip) {
  if (!dst.empty() && !src.empty() && dst.pixels != src.pixels) {
    TRect r = srcRect;
    if (!ClipBlit(r, x, y, src.width, src.height, IntersectRect(clip, dst.bounds())))
      return;
    CopyOpaqueRect(dst.row(y) + x, dst.pitch, src.row(r.Top) + r.Left, src.pitch, r.Width(), r.Height());
    return;
  }
  BlitRows(dst, x, y, src, srcRect, clip, OpaqueRow{});
}

void CopyKeyedRect(uint16_t *d, std::ptrdiff_t dPitch, const uint16_t *s, std::ptrdiff_t sPitch, int32_t w, int32_t h,
                   uint16_t key) {
  if (w <= 0 || h <= 0)
    return;
#if defined(__x86_64__)
  if (HasAvx512Instructions()) {
    KeyedRectAvx512(d, dPitch, s, sPitch, w, h, key);
    return;
  }
  if (HasAvx2Instructions()) {
    KeyedRectAvx2(d, dPitch, s, sPitch, w, h, key);
    return;
  }
#endif
  auto *db = reinterpret_cast<uint8_t *>(d);
  const auto *sb = reinterpret_cast<const uint8_t *>(s);
  for (int32_t r = 0; r < h; ++r, db += dPitch, sb += sPitch)
    CopyKeyedRow(reinterpret_cast<uint16_t *>(db), reinterpret_cast<const uint16_t *>(sb), w, key);
}

void BlitKeyed(const SurfaceView &dst, int32_t x, int32_t y, const SurfaceView &src, const TRect &srcRect,
               const TRect &clip, uint16_t key) {
  if (!dst.empty() && !src.empty() && dst.pixels != src.pixels) {
    TRect r = srcRect;
    if (!ClipBlit(r, x, y, src.width, src.height, IntersectRect(clip, dst.bounds())))
      return;
    CopyKeyedRect(dst.row(y) + x, dst.pitch, src.row(r.Top) + r.Left, src.pitch, r.Width(), r.Height(), key);
    return;
  }
  BlitRows(dst, x, y, src, srcRect, clip, KeyedRow{key});
}

void BlitStretch(const SurfaceView &dst, const TRect &destRect, const SurfaceView &src, const TRect &srcRect,
                 const TRect &clip, bool keyed, uint16_t key) {
  if (dst.empty() || src.empty() || destRect.IsEmpty() || srcRect.IsEmpty())
    return;
  TRect vis = IntersectRect(IntersectRect(destRect, clip), dst.bounds());
  if (vis.IsEmpty())
    return;
  const int64_t dw = destRect.Width(), dh = destRect.Height();
  const int64_t sw = srcRect.Width(), sh = srcRect.Height();
  // Source pixel of destination pixel d: nearest neighbour with truncating
  // division, as the software stretch picks it (a halving takes 0, 2, 4 ...).
  auto srcCoord = [](int64_t d, int64_t dLen, int64_t sStart, int64_t sLen) { return sStart + (d * sLen) / dLen; };
  std::vector<int32_t> cols(static_cast<std::size_t>(vis.Width()));
  for (int32_t i = 0; i < vis.Width(); ++i)
    cols[static_cast<std::size_t>(i)] =
        static_cast<int32_t>(srcCoord(vis.Left + i - destRect.Left, dw, srcRect.Left, sw));
  for (int32_t yy = vis.Top; yy < vis.Bottom; ++yy) {
    int64_t sy = srcCoord(yy - destRect.Top, dh, srcRect.Top, sh);
    if (sy < 0 || sy >= src.height)
      continue;
    const uint16_t *srow = src.row(static_cast<int32_t>(sy));
    uint16_t *drow = dst.row(yy);
    for (int32_t i = 0; i < vis.Width(); ++i) {
      int32_t sx = cols[static_cast<std::size_t>(i)];
      if (sx < 0 || sx >= src.width)
        continue;
      uint16_t p = srow[sx];
      if (!keyed || p != key)
        drow[vis.Left + i] = p;
    }
  }
}

void FillView(const SurfaceView &dst, const TRect &rect, uint16_t color) {
  if (dst.empty())
    return;
  TRect r = IntersectRect(rect, dst.bounds());
  if (r.IsEmpty())
    return;
  if (r.Left == 0 && r.Right == dst.width && dst.pitch == 2 * dst.width) {
    // Whole rows without padding: one run (the frame clear).
    FillRow(dst.row(r.Top), r.Width() * r.Height(), color);
    return;
  }
  for (int32_t y = r.Top; y < r.Bottom; ++y)
    FillRow(dst.row(y) + r.Left, r.Width(), color);
}

bool TDirectDrawSurface::SetSize(int32_t width, int32_t height) {
  pixels_.clear();
  width_ = height_ = 0;
  clip_ = {};
  if (width <= 0 || height <= 0 || width > kSurfaceMaxSide || height > kSurfaceMaxSide)
    return false;
  pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  width_ = width;
  height_ = height;
  clip_ = ClientRect();
  return true;
}

bool TDirectDrawSurface::Lock(SurfaceView &out) {
  if (pixels_.empty())
    return false;
  out = View();
  locked_ = true;
  return true;
}

void TDirectDrawSurface::Fill(uint16_t color) { FillRect(ClientRect(), color); }

void TDirectDrawSurface::FillRect(const TRect &rect, uint16_t color) {
  FillView(View(), IntersectRect(rect, clip_), color);
}

void TDirectDrawSurface::Draw(int32_t x, int32_t y, TDirectDrawSurface &source, bool transparent) {
  Draw(x, y, source.ClientRect(), source, transparent);
}

void TDirectDrawSurface::Draw(int32_t x, int32_t y, const TRect &srcRect, TDirectDrawSurface &source,
                              bool transparent) {
  if (transparent)
    BlitKeyed(View(), x, y, source.View(), srcRect, clip_, source.key_);
  else
    BlitOpaque(View(), x, y, source.View(), srcRect, clip_);
}

void TDirectDrawSurface::StretchDraw(const TRect &destRect, TDirectDrawSurface &source, bool transparent) {
  StretchDraw(destRect, source.ClientRect(), source, transparent);
}

void TDirectDrawSurface::StretchDraw(const TRect &destRect, const TRect &srcRect, TDirectDrawSurface &source,
                                     bool transparent) {
  BlitStretch(View(), destRect, source.View(), srcRect, clip_, transparent, source.key_);
}

void TDirectDrawSurface::TextOut(int32_t x, int32_t y, std::string_view text, uint16_t color) {
  TRect area = IntersectRect(clip_, ClientRect());
  int32_t cx = x;
  for (std::size_t i = 0; i < text.size(); ++i) {
    uint8_t c = static_cast<uint8_t>(text[i]);
    if (c >= 0x81 && c <= 0xFE && i + 1 < text.size())
      ++i; // a double-byte character shows as one '?'
    if (c < 32 || c > 126)
      c = '?';
    const uint8_t *glyph = kFont[c - 32];
    // A cell wholly inside needs no test per pixel (name plates and numbers
    // of a battle are many such cells a frame).
    const bool inside =
        cx >= area.Left && int64_t{cx} + 5 <= area.Right && y >= area.Top && int64_t{y} + 8 <= area.Bottom;
    for (int32_t col = 0; col < 5; ++col) {
      const uint8_t bits = glyph[col];
      if (bits == 0)
        continue;
      if (inside) {
        // Only the set bits, lowest first: a column holds two or three.
        uint16_t *p = pixels_.data() + static_cast<std::size_t>(y) * width_ + (cx + col);
        for (unsigned b = bits; b != 0; b &= b - 1)
          p[static_cast<std::size_t>(__builtin_ctz(b)) * width_] = color;
        continue;
      }
      for (int32_t bit = 0; bit < 8; ++bit)
        if ((bits >> bit) & 1) {
          int32_t px = cx + col, py = y + bit;
          if (area.Contains(px, py))
            pixels_[static_cast<std::size_t>(py) * width_ + px] = color;
        }
    }
    cx += TextCellWidth;
  }
}

uint16_t TDirectDrawSurface::Pixel(int32_t x, int32_t y) const {
  if (!ClientRect().Contains(x, y))
    return 0;
  return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void TDirectDrawSurface::SetPixel(int32_t x, int32_t y, uint16_t color) {
  if (ClientRect().Contains(x, y))
    pixels_[static_cast<std::size_t>(y) * width_ + x] = color;
}

} // namespace zu
