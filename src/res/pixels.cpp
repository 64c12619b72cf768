#include "res/pixels.h"

#include <algorithm>
#include <cstring>

namespace zu {

namespace {

// Walks the rectangle row by row and hands each source/destination pixel
// pair to the rule; the rule is inlined, so every routine is one tight loop.
template <typename Rule>
inline void ForEachPixel(const uint16_t *source, uint16_t *destination, const TRect &rect, int32_t dx, int32_t dy,
                         int32_t sourcePitch, int32_t destinationPitch, Rule rule) {
  const int32_t w = rect.Right - rect.Left;
  const int32_t h = rect.Bottom - rect.Top;
  if (w <= 0 || h <= 0)
    return;
  auto *s = reinterpret_cast<const uint8_t *>(source) + static_cast<intptr_t>(sourcePitch) * rect.Top + 2 * rect.Left;
  auto *d = reinterpret_cast<uint8_t *>(destination) + static_cast<intptr_t>(destinationPitch) * dy + 2 * dx;
  for (int32_t y = 0; y < h; ++y) {
    const auto *sr = reinterpret_cast<const uint16_t *>(s);
    auto *dr = reinterpret_cast<uint16_t *>(d);
    for (int32_t x = 0; x < w; ++x)
      dr[x] = rule(sr[x], dr[x]);
    s += sourcePitch;
    d += destinationPitch;
  }
}

template <typename Rule>
inline void ForEachStipplePixel(const uint16_t *source, uint16_t *destination, const TRect &rect, int32_t dx,
                                int32_t dy, int32_t sourcePitch, int32_t destinationPitch, int32_t phase, Rule rule) {
  const int32_t w = rect.Right - rect.Left;
  const int32_t h = rect.Bottom - rect.Top;
  if (w <= 0 || h <= 0)
    return;
  auto *s = reinterpret_cast<const uint8_t *>(source) + static_cast<intptr_t>(sourcePitch) * rect.Top + 2 * rect.Left;
  auto *d = reinterpret_cast<uint8_t *>(destination) + static_cast<intptr_t>(destinationPitch) * dy + 2 * dx;
  for (int32_t y = 0; y < h; ++y) {
    const auto *sr = reinterpret_cast<const uint16_t *>(s);
    auto *dr = reinterpret_cast<uint16_t *>(d);
    for (int32_t x = (y + phase) & 1; x < w; x += 2)
      dr[x] = rule(sr[x], dr[x]);
    s += sourcePitch;
    d += destinationPitch;
  }
}

inline uint16_t AddSaturated(uint16_t a, uint16_t b) {
  return Pack565(std::min(31u, Red565(a) + Red565(b)), std::min(63u, Green565(a) + Green565(b)),
                 std::min(31u, Blue565(a) + Blue565(b)));
}

inline uint32_t AlphaChannel(uint32_t s, uint32_t d, uint32_t a) { return d + ((s - d + 64) * a >> 8) - (a >> 2); }

} // namespace

bool HasMmx() { return true; }

void CopyKeyed565(const uint16_t *source, uint16_t *destination, const TRect &rect, int32_t dx, int32_t dy,
                  uint16_t key, int32_t sourcePitch, int32_t destinationPitch) {
  ForEachPixel(source, destination, rect, dx, dy, sourcePitch, destinationPitch,
               [key](uint16_t s, uint16_t d) { return s == key ? d : s; });
}

void CopyKeyed565To555(const uint16_t *source, uint16_t *destination, const TRect &rect, int32_t dx, int32_t dy,
                       uint16_t key, int32_t sourcePitch, int32_t destinationPitch) {
  const uint16_t k = To555(key);
  ForEachPixel(source, destination, rect, dx, dy, sourcePitch, destinationPitch, [k](uint16_t s, uint16_t d) {
    const uint16_t t = To555(s);
    return t == k ? d : t;
  });
}

void Copy565(const uint16_t *source, uint16_t *destination, const TRect &rect, int32_t dx, int32_t dy,
             int32_t sourcePitch, int32_t destinationPitch) {
  const int32_t w = rect.Right - rect.Left;
  const int32_t h = rect.Bottom - rect.Top;
  if (w <= 0 || h <= 0)
    return;
  auto *s = reinterpret_cast<const uint8_t *>(source) + static_cast<intptr_t>(sourcePitch) * rect.Top + 2 * rect.Left;
  auto *d = reinterpret_cast<uint8_t *>(destination) + static_cast<intptr_t>(destinationPitch) * dy + 2 * dx;
  for (int32_t y = 0; y < h; ++y) {
    std::memmove(d, s, 2 * static_cast<size_t>(w));
    s += sourcePitch;
    d += destinationPitch;
  }
}

void Copy565To555(const uint16_t *source, uint16_t *destination, const TRect &rect, int32_t dx, int32_t dy,
                  int32_t sourcePitch, int32_t destinationPitch) {
  ForEachPixel(source, destination, rect, dx, dy, sourcePitch, destinationPitch,
               [](uint16_t s, uint16_t) { return To555(s); });
}

void BlendAdditive565(const uint16_t *source, uint16_t *destination, const TRect &rect, int32_t dx, int32_t dy,
                      uint16_t key, int32_t sourcePitch, int32_t destinationPitch) {
  ForEachPixel(source, destination, rect, dx, dy, sourcePitch, destinationPitch,
               [key](uint16_t s, uint16_t d) { return s == key ? d : AddSaturated(d, s); });
}

void BlendAlpha565(const uint16_t *source, uint16_t *destination, const TRect &rect, int32_t dx, int32_t dy,
                   uint16_t alpha, uint16_t key, int32_t sourcePitch, int32_t destinationPitch) {
  const uint32_t a = std::min<uint32_t>(alpha, 256);
  ForEachPixel(source, destination, rect, dx, dy, sourcePitch, destinationPitch, [key, a](uint16_t s, uint16_t d) {
    if (s == key)
      return d;
    return Pack565(AlphaChannel(Red565(s), Red565(d), a), AlphaChannel(Green565(s), Green565(d), a),
                   AlphaChannel(Blue565(s), Blue565(d), a));
  });
}

void BlendBrightness565(const uint16_t *source, uint16_t *destination, const TRect &rect, int32_t dx, int32_t dy,
                        uint16_t factor, uint16_t key, int32_t sourcePitch, int32_t destinationPitch) {
  const uint32_t f = std::min<uint32_t>(factor, 256);
  ForEachPixel(source, destination, rect, dx, dy, sourcePitch, destinationPitch, [key, f](uint16_t s, uint16_t d) {
    if (s == key)
      return d;
    return Pack565(std::min(31u, Red565(s) * f / 64), std::min(63u, Green565(s) * f / 64),
                   std::min(31u, Blue565(s) * f / 64));
  });
}

void BlendTint565(const uint16_t *source, uint16_t *destination, const TRect &rect, int32_t dx, int32_t dy,
                  uint16_t key, uint16_t tint, int32_t sourcePitch, int32_t destinationPitch) {
  ForEachPixel(source, destination, rect, dx, dy, sourcePitch, destinationPitch,
               [key, tint](uint16_t s, uint16_t d) { return s == key ? d : AddSaturated(s, tint); });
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

void BlendMax(const uint16_t *source, uint16_t *destination, const TRect &rect, int32_t dx, int32_t dy,
              int32_t sourcePitch, int32_t destinationPitch) {
  ForEachPixel(source, destination, rect, dx, dy, sourcePitch, destinationPitch,
               [](uint16_t s, uint16_t d) { return static_cast<int16_t>(s) > static_cast<int16_t>(d) ? s : d; });
}

void BlendMaxDoubled(const uint16_t *source, uint16_t *destination, const TRect &rect, int32_t dx, int32_t dy,
                     int32_t sourcePitch, int32_t destinationPitch) {
  ForEachPixel(source, destination, rect, dx, dy, sourcePitch, destinationPitch, [](uint16_t s, uint16_t d) {
    const auto s2 = static_cast<uint16_t>(s << 1);
    return static_cast<int16_t>(s2) > static_cast<int16_t>(d) ? s2 : d;
  });
}

void ApplyLightMap565(const uint16_t *scene, uint16_t *destination, const uint16_t *light, uint16_t ambient,
                      int32_t rows, int32_t destinationPitch) {
  const uint32_t ar = Red565(ambient), ag = Green565(ambient), ab = Blue565(ambient);
  auto *d = reinterpret_cast<uint8_t *>(destination);
  for (int32_t y = 0; y < rows; ++y) {
    auto *dr = reinterpret_cast<uint16_t *>(d);
    const uint16_t *sr = scene + 800 * static_cast<size_t>(y);
    const uint16_t *lr = light + 800 * static_cast<size_t>(y);
    for (int x = 0; x < 800; ++x) {
      const uint32_t s = sr[x], l = lr[x];
      dr[x] = Pack565(std::min(31u, (s >> 11) * l / 64 + ar), std::min(63u, ((s >> 5) & 63) * l / 64 + ag),
                      std::min(31u, (s & 31) * l / 64 + ab));
    }
    d += destinationPitch;
  }
}

void ApplyLightMap555(const uint16_t *scene, uint16_t *destination, const uint16_t *light, uint16_t ambient,
                      int32_t rows, int32_t destinationPitch) {
  const uint32_t ar = Red565(ambient), ag = Green565(ambient) >> 1, ab = Blue565(ambient);
  auto *d = reinterpret_cast<uint8_t *>(destination);
  for (int32_t y = 0; y < rows; ++y) {
    auto *dr = reinterpret_cast<uint16_t *>(d);
    const uint16_t *sr = scene + 800 * static_cast<size_t>(y);
    const uint16_t *lr = light + 800 * static_cast<size_t>(y);
    for (int x = 0; x < 800; ++x) {
      const uint32_t s = sr[x], l = lr[x];
      const uint32_t r = std::min(31u, (s >> 11) * l / 64 + ar);
      const uint32_t g = std::min(31u, ((s >> 5) & 63) * l / 128 + ag);
      const uint32_t b = std::min(31u, (s & 31) * l / 64 + ab);
      dr[x] = static_cast<uint16_t>((r << 10) | (g << 5) | b);
    }
    d += destinationPitch;
  }
}

void FillRows800(uint16_t *buffer, uint16_t value, int32_t rows) {
  if (rows > 0)
    std::fill_n(buffer, 800 * static_cast<size_t>(rows), value);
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
