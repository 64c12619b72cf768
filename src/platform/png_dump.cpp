#include "platform/png_dump.h"

#include <zlib.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace zu {

namespace {

void PutBigEndian32(std::string &out, uint32_t v) {
  out.push_back(static_cast<char>(v >> 24));
  out.push_back(static_cast<char>(v >> 16));
  out.push_back(static_cast<char>(v >> 8));
  out.push_back(static_cast<char>(v));
}

void PutChunk(std::string &out, const char type[4], const char *data, size_t size) {
  PutBigEndian32(out, static_cast<uint32_t>(size));
  const size_t typeAt = out.size();
  out.append(type, 4);
  out.append(data, size);
  const auto *crcBytes = reinterpret_cast<const Bytef *>(out.data() + typeAt);
  PutBigEndian32(out, static_cast<uint32_t>(crc32(0, crcBytes, static_cast<uInt>(size + 4))));
}

} // namespace

std::string EncodeSurfacePng(const TDirectDrawSurface &surface) {
  const int32_t w = surface.Width(), h = surface.Height();
  if (w <= 0 || h <= 0)
    return {};
  // The rows and the packed bytes go into buffers kept from one frame to the
  // next: fresh ones of a frame's size, zeroed and then written over, were
  // half of a frame's time in the sanitized build, where the tests dump
  // hundreds of frames. Each row: filter byte 0, then R, G, B, written
  // through a pointer (appended byte by byte, a frame took about twice as
  // long there).
  static thread_local std::vector<Bytef> raw, packed;
  const size_t rowBytes = 1 + 3 * static_cast<size_t>(w);
  raw.resize(static_cast<size_t>(h) * rowBytes);
  // Only read: the surface offers its pixels through the one view.
  const SurfaceView v = const_cast<TDirectDrawSurface &>(surface).View();
  for (int32_t y = 0; y < h; ++y) {
    Bytef *out = raw.data() + static_cast<size_t>(y) * rowBytes;
    *out++ = 0;
    const uint16_t *row = v.row(y);
    for (int32_t x = 0; x < w; ++x) {
      const uint16_t p = row[x];
      const uint32_t r = (p >> 11) & 31, g = (p >> 5) & 63, b = p & 31;
      *out++ = static_cast<Bytef>((r << 3) | (r >> 2));
      *out++ = static_cast<Bytef>((g << 2) | (g >> 4));
      *out++ = static_cast<Bytef>((b << 3) | (b >> 2));
    }
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  if (packed.size() < packedSize)
    packed.resize(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_SPEED) != Z_OK)
    return {};

  std::string png("\x89PNG\r\n\x1a\n", 8);
  png.reserve(8 + 3 * 12 + 13 + packedSize);
  std::string header;
  PutBigEndian32(header, static_cast<uint32_t>(w));
  PutBigEndian32(header, static_cast<uint32_t>(h));
  header += std::string("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, no filter set, no interlace
  PutChunk(png, "IHDR", header.data(), header.size());
  PutChunk(png, "IDAT", reinterpret_cast<const char *>(packed.data()), packedSize);
  PutChunk(png, "IEND", "", 0);
  return png;
}

bool WriteSurfacePng(const TDirectDrawSurface &surface, const std::string &utf8Path) {
  const std::string png = EncodeSurfacePng(surface);
  if (png.empty())
    return false;
  std::unique_ptr<FILE, int (*)(FILE *)> f(std::fopen(utf8Path.c_str(), "wb"), &std::fclose);
  return f && std::fwrite(png.data(), 1, png.size(), f.get()) == png.size();
}

} // namespace zu
