// Colours of the generated pictures: 24-bit RGB values, their 16-bit
// (RGB565) form, and the hash that scatters noise over a picture.
#pragma once

#include <cstdint>

namespace zu::mkdata {

constexpr int ClampChannel(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// 0xRRGGBB, each channel clamped to 0..255.
constexpr uint32_t Rgb24(int r, int g, int b) {
  return static_cast<uint32_t>(ClampChannel(r)) << 16 | static_cast<uint32_t>(ClampChannel(g)) << 8 |
         static_cast<uint32_t>(ClampChannel(b));
}

// The 16-bit colour, each channel clamped to 0..255.
constexpr uint16_t Rgb565(int r, int g, int b) {
  return static_cast<uint16_t>((ClampChannel(r) >> 3) << 11 | (ClampChannel(g) >> 2) << 5 | (ClampChannel(b) >> 3));
}

// The 16-bit colour of 0xRRGGBB.
constexpr uint16_t To565(uint32_t rgb) {
  return static_cast<uint16_t>((((rgb >> 16) & 255) >> 3) << 11 | (((rgb >> 8) & 255) >> 2) << 5 | ((rgb & 255) >> 3));
}

// A well-mixed 32-bit value of a point and a salt.
constexpr uint32_t Hash(int32_t x, int32_t y, uint32_t salt = 0) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + salt * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

} // namespace zu::mkdata
