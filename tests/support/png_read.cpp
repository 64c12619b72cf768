/*
 * Reads and writes 8-bit RGB PNGs and measures the pixels of decoded pictures. Decoding gathers
 * the compressed chunks, inflates them as one stream and undoes each row's filter; encoding goes
 * the other way and picks a filter per row. Both directions share the Paeth predictor, so what one
 * subtracts the other adds back. The measuring functions work on a decoded picture and leave it
 * unchanged.
 */
#include "support/png_read.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <zlib.h>

namespace zu::test {

namespace {

// The caller makes sure that four bytes follow `at`. Each goes through uint8_t first, because a
// signed char such as 0x89 would otherwise spread its sign over the higher bits.
uint32_t BigEndian32(const std::string &s, size_t at) {
  return (static_cast<uint32_t>(static_cast<uint8_t>(s[at])) << 24) |
         (static_cast<uint32_t>(static_cast<uint8_t>(s[at + 1])) << 16) |
         (static_cast<uint32_t>(static_cast<uint8_t>(s[at + 2])) << 8) | static_cast<uint8_t>(s[at + 3]);
}

void PutBigEndian32(std::string &out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<char>(v >> shift));
}

void PutChunk(std::string &out, const char *type, const std::string &data) {
  PutBigEndian32(out, static_cast<uint32_t>(data.size()));
  // The checksum covers the type and the data but not the length, hence the remembered start and
  // the 4 added to the size.
  const size_t typeAt = out.size();
  out.append(type, 4);
  out += data;
  PutBigEndian32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef *>(out.data() + typeAt),
                                                  static_cast<uInt>(data.size() + 4))));
}

} // namespace

// Picks the neighbour (left, above, upper left) nearest to a + b - c; ties go to the left, then to
// the one above. With 100, 110 and 105 the estimate is 105, so c is returned.
int PaethPredictor(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc)
    return a;
  return pb <= pc ? b : c;
}

RgbPicture::Rgb RgbPicture::At(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width || y >= height)
    return {};
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
  return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

// On false `out` may already hold a new size or some of the rows, so callers use it only after
// true.
bool DecodeDumpedPng(const std::string &bytes, RgbPicture &out) {
  if (bytes.size() < 8 || bytes.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)) != 0)
    return false;
  std::string packed;
  size_t at = 8;
  // Twelve bytes frame the data of a chunk: length, type and checksum, four each. An IHDR with 13
  // data bytes thus moves `at` on by 25.
  while (at + 12 <= bytes.size()) {
    const uint32_t length = BigEndian32(bytes, at);
    if (at + 12 + length > bytes.size())
      return false;
    const std::string type = bytes.substr(at + 4, 4);
    const std::string data = bytes.substr(at + 8, length);
    if (type == "IHDR") {
      // The last five bytes must say 8 bits a channel, RGB, not interlaced, as the row arithmetic
      // below assumes. The explicit length keeps the zero bytes in the string.
      if (data.size() != 13 || data.compare(8, 5, std::string("\x08\x02\x00\x00\x00", 5)) != 0)
        return false;
      out.width = static_cast<int32_t>(BigEndian32(data, 0));
      out.height = static_cast<int32_t>(BigEndian32(data, 4));
    } else if (type == "IDAT") {
      packed += data;
    }
    at += 12 + length;
  }
  // A size above the int32_t range turns negative in the cast and is refused here too, before it
  // sizes a buffer.
  if (out.width <= 0 || out.height <= 0 || out.width > 16384 || out.height > 16384)
    return false;
  // A filter byte precedes the pixels of each row: 2401 bytes for a width of 800.
  const size_t rowBytes = 1 + 3 * static_cast<size_t>(out.width);
  std::vector<uint8_t> raw(rowBytes * static_cast<size_t>(out.height));
  uLongf rawSize = static_cast<uLongf>(raw.size());
  // A stream that is too long fails in zlib; one that is too short is caught by the size
  // comparison.
  if (uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef *>(packed.data()),
                 static_cast<uLong>(packed.size())) != Z_OK ||
      rawSize != raw.size())
    return false;
  // Rows come unfiltered from the client; the reference pictures kept in
  // the repository are filtered to keep them small.
  const size_t line = rowBytes - 1;
  out.rgb.assign(line * static_cast<size_t>(out.height), 0);
  for (int32_t y = 0; y < out.height; ++y) {
    const uint8_t *row = raw.data() + static_cast<size_t>(y) * rowBytes;
    uint8_t *dst = out.rgb.data() + static_cast<size_t>(y) * line;
    const uint8_t *up = y > 0 ? dst - line : nullptr;
    for (size_t i = 0; i < line; ++i) {
      // The neighbours are bytes of the same channel, three back and one row up, taken from pixels
      // already restored; outside the picture they count as 0.
      const int a = i >= 3 ? dst[i - 3] : 0, b = up ? up[i] : 0, c = up && i >= 3 ? up[i - 3] : 0;
      int predicted = 0;
      switch (row[0]) {
      case 0:
        break;
      case 1:
        predicted = a;
        break;
      case 2:
        predicted = b;
        break;
      case 3:
        predicted = (a + b) / 2;
        break;
      case 4:
        predicted = PaethPredictor(a, b, c);
        break;
      default:
        return false;
      }
      // The sum wraps at 256, which undoes the wrapped subtraction of the filter: 250 + 10 gives
      // 4.
      dst[i] = static_cast<uint8_t>(row[1 + i] + predicted);
    }
  }
  return true;
}

// Compares every `step`-th pixel in both directions, so the result counts samples, not area.
// `step` must be positive or the loops would not end; right and bottom are exclusive.
int CountChanged(const RgbPicture &a, const RgbPicture &b, int left, int top, int right, int bottom, int step) {
  int n = 0;
  for (int y = top; y < bottom; y += step)
    for (int x = left; x < right; x += step) {
      const auto p = a.At(x, y), q = b.At(x, y);
      n += p.r != q.r || p.g != q.g || p.b != q.b;
    }
  return n;
}

int CountNear(const RgbPicture &p, int left, int top, int right, int bottom, int r, int g, int b) {
  int n = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      const auto c = p.At(x, y);
      // The three differences are added up: 20 + 20 + 19 is near, 20 + 20 + 20 is not.
      if (std::abs(c.r - r) + std::abs(c.g - g) + std::abs(c.b - b) < 60)
        ++n;
    }
  return n;
}

int LightPercent(const RgbPicture &p, int left, int top, int right, int bottom) {
  int light = 0, all = 0;
  for (int y = top; y < bottom; y += 3)
    for (int x = left; x < right; x += 3, ++all) {
      const auto c = p.At(x, y);
      // Weighted brightness in whole numbers: a grey of 151 is light, one of 150 is not.
      light += (c.r * 3 + c.g * 6 + c.b) / 10 > 150;
    }
  return all ? 100 * light / all : 0;
}

int LightGreyBehindChatLines(const RgbPicture &p) {
  return CountWhere(p, 14, 90, 240, 240, [](RgbPicture::Rgb c) {
    return std::abs(c.r - c.g) < 16 && std::abs(c.g - c.b) < 16 && c.r + c.g + c.b > 3 * 120;
  });
}

int FaintGroundBehindChatLines(const RgbPicture &p, uint16_t text) {
  int ground = 0, faint = 0;
  // The limits are cut to the picture, so that the default colour At gives outside it never counts
  // as ground.
  for (int y = 90; y < std::min(330, p.height); ++y)
    for (int x = 14; x < std::min(254, p.width); ++x) {
      const RgbPicture::Rgb c = p.At(x, y);
      // Very bright pixels and those with a nearly black channel are left out of the ground.
      if (std::max({c.r, c.g, c.b}) >= 200 || std::min({c.r, c.g, c.b}) < 12)
        continue;
      ++ground;
      faint += ContrastAt(p, x, y, text) < 4.5 ? 1 : 0;
    }
  // -1 means that no ground was found, as opposed to 0, ground with no faint pixel.
  return ground == 0 ? -1 : 100 * faint / ground;
}

// The contrast ratio of the web accessibility guidelines, from 1 for equal lightness to 21 for
// black on white. `text` is a 5-6-5 colour, its channels stretched to 0..255.
double ContrastAt(const RgbPicture &p, int x, int y, uint16_t text) {
  const auto linear = [](int c) {
    const double v = c / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  const auto lightness = [&linear](int r, int g, int b) {
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
  };
  const auto pane = p.At(x, y);
  const double a = lightness(pane.r, pane.g, pane.b);
  const double b = lightness(((text >> 11) & 31) * 255 / 31, ((text >> 5) & 63) * 255 / 63, (text & 31) * 255 / 31);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

std::string EncodeRgbPng(const RgbPicture &p) {
  if (p.width <= 0 || p.height <= 0 || p.rgb.size() != 3 * static_cast<size_t>(p.width) * static_cast<size_t>(p.height))
    return {};
  const size_t line = 3 * static_cast<size_t>(p.width);
  std::string raw;
  raw.reserve((line + 1) * static_cast<size_t>(p.height));
  std::string best, trial(line, '\0');
  for (int32_t y = 0; y < p.height; ++y) {
    const uint8_t *row = p.rgb.data() + static_cast<size_t>(y) * line;
    const uint8_t *up = y > 0 ? row - line : nullptr;
    // -1 marks that no filter has been tried yet; on equal costs the lower filter number stays.
    long bestCost = -1;
    uint8_t bestFilter = 0;
    for (uint8_t filter = 0; filter <= 4; ++filter) {
      long cost = 0;
      for (size_t i = 0; i < line; ++i) {
        const int a = i >= 3 ? row[i - 3] : 0, b = up ? up[i] : 0, c = up && i >= 3 ? up[i - 3] : 0;
        const int predicted = filter == 0   ? 0
                              : filter == 1 ? a
                              : filter == 2 ? b
                              : filter == 3 ? (a + b) / 2
                                            : PaethPredictor(a, b, c);
        const auto v = static_cast<uint8_t>(row[i] - predicted);
        trial[i] = static_cast<char>(v);
        // The byte counts as a signed distance from 0, so 250 costs 6: rows of small differences
        // tend to pack better.
        cost += v < 128 ? v : 256 - v;
      }
      if (bestCost < 0 || cost < bestCost) {
        bestCost = cost;
        bestFilter = filter;
        best = trial;
      }
    }
    raw.push_back(static_cast<char>(bestFilter));
    raw += best;
  }
  // compressBound gives room for the worst case; the string is cut to the real size afterwards.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef *>(packed.data()), &packedSize, reinterpret_cast<const Bytef *>(raw.data()),
                static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK)
    return {};
  packed.resize(packedSize);
  std::string header;
  PutBigEndian32(header, static_cast<uint32_t>(p.width));
  PutBigEndian32(header, static_cast<uint32_t>(p.height));
  header += std::string("\x08\x02\x00\x00\x00", 5);
  std::string out("\x89PNG\r\n\x1a\n", 8);
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", packed);
  PutChunk(out, "IEND", std::string());
  return out;
}

} // namespace zu::test
