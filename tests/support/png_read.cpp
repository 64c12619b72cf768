#include "support/png_read.h"

#include <cstdlib>

#include <zlib.h>

namespace zu::test {

namespace {

uint32_t BigEndian32(const std::string &s, size_t at) {
  return (static_cast<uint32_t>(static_cast<uint8_t>(s[at])) << 24) |
         (static_cast<uint32_t>(static_cast<uint8_t>(s[at + 1])) << 16) |
         (static_cast<uint32_t>(static_cast<uint8_t>(s[at + 2])) << 8) | static_cast<uint8_t>(s[at + 3]);
}

} // namespace

RgbPicture::Rgb RgbPicture::At(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width || y >= height)
    return {};
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
  return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

bool DecodeDumpedPng(const std::string &bytes, RgbPicture &out) {
  if (bytes.size() < 8 || bytes.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)) != 0)
    return false;
  std::string packed;
  size_t at = 8;
  while (at + 12 <= bytes.size()) {
    const uint32_t length = BigEndian32(bytes, at);
    if (at + 12 + length > bytes.size())
      return false;
    const std::string type = bytes.substr(at + 4, 4);
    const std::string data = bytes.substr(at + 8, length);
    if (type == "IHDR") {
      if (data.size() != 13 || data.compare(8, 5, std::string("\x08\x02\x00\x00\x00", 5)) != 0)
        return false;
      out.width = static_cast<int32_t>(BigEndian32(data, 0));
      out.height = static_cast<int32_t>(BigEndian32(data, 4));
    } else if (type == "IDAT") {
      packed += data;
    }
    at += 12 + length;
  }
  if (out.width <= 0 || out.height <= 0 || out.width > 16384 || out.height > 16384)
    return false;
  const size_t rowBytes = 1 + 3 * static_cast<size_t>(out.width);
  std::vector<uint8_t> raw(rowBytes * static_cast<size_t>(out.height));
  uLongf rawSize = static_cast<uLongf>(raw.size());
  if (uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef *>(packed.data()),
                 static_cast<uLong>(packed.size())) != Z_OK ||
      rawSize != raw.size())
    return false;
  out.rgb.clear();
  out.rgb.reserve(3 * static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
  for (int32_t y = 0; y < out.height; ++y) {
    const uint8_t *row = raw.data() + static_cast<size_t>(y) * rowBytes;
    if (row[0] != 0)
      return false;
    out.rgb.insert(out.rgb.end(), row + 1, row + rowBytes);
  }
  return true;
}

int CountNear(const RgbPicture &p, int left, int top, int right, int bottom, int r, int g, int b) {
  int n = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      const auto c = p.At(x, y);
      if (std::abs(c.r - r) + std::abs(c.g - g) + std::abs(c.b - b) < 60)
        ++n;
    }
  return n;
}

} // namespace zu::test
