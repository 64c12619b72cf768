// Reads back the PNG pictures the client dumps (8-bit RGB, rows without
// filters), so that end-to-end tests can look at what was drawn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zu::test {

struct RgbPicture {
  int32_t width = 0, height = 0;
  std::vector<uint8_t> rgb; // width x height x 3
  // The pixel's channels; all zero outside the picture.
  struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
  };
  Rgb At(int32_t x, int32_t y) const;
};

// False for anything but the dump format.
bool DecodeDumpedPng(const std::string &bytes, RgbPicture &out);

} // namespace zu::test
