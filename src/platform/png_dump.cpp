#include "platform/png_dump.h"

#include <zlib.h>

#include <cstdio>
#include <memory>

namespace zu {

namespace {

void PutBigEndian32(std::string &out, uint32_t v) {
  out.push_back(static_cast<char>(v >> 24));
  out.push_back(static_cast<char>(v >> 16));
  out.push_back(static_cast<char>(v >> 8));
  out.push_back(static_cast<char>(v));
}

void PutChunk(std::string &out, const char type[4], const std::string &data) {
  PutBigEndian32(out, static_cast<uint32_t>(data.size()));
  const size_t typeAt = out.size();
  out.append(type, 4);
  out += data;
  const auto *crcBytes = reinterpret_cast<const Bytef *>(out.data() + typeAt);
  PutBigEndian32(out, static_cast<uint32_t>(crc32(0, crcBytes, static_cast<uInt>(data.size() + 4))));
}

} // namespace

std::string EncodeSurfacePng(const TDirectDrawSurface &surface) {
  const int32_t w = surface.Width(), h = surface.Height();
  if (w <= 0 || h <= 0)
    return {};
  // Each row: filter byte 0, then R, G, B, written through a pointer into a
  // buffer of the whole size: appended byte by byte, a frame took about twice
  // as long in the sanitized build, where the tests dump hundreds of frames.
  // Neither buffer is cleared first (every byte of the rows is written, and
  // the packer fills what it reports): clearing both cost more than reading
  // the pixels.
  const size_t rowBytes = 1 + 3 * static_cast<size_t>(w);
  const size_t rawSize = static_cast<size_t>(h) * rowBytes;
  const std::unique_ptr<Bytef[]> raw(new Bytef[rawSize]);
  // Only read: the surface offers its rows through the one view.
  const SurfaceView view = const_cast<TDirectDrawSurface &>(surface).View();
  for (int32_t y = 0; y < h; ++y) {
    Bytef *out = raw.get() + static_cast<size_t>(y) * rowBytes;
    *out++ = 0;
    const uint16_t *in = view.row(y);
    for (int32_t x = 0; x < w; ++x) {
      const uint16_t p = in[x];
      const uint32_t r = (p >> 11) & 31, g = (p >> 5) & 63, b = p & 31;
      *out++ = static_cast<Bytef>((r << 3) | (r >> 2));
      *out++ = static_cast<Bytef>((g << 2) | (g >> 4));
      *out++ = static_cast<Bytef>((b << 3) | (b >> 2));
    }
  }
  uLongf packedSize = compressBound(static_cast<uLong>(rawSize));
  const std::unique_ptr<Bytef[]> packedBytes(new Bytef[packedSize]);
  if (compress2(packedBytes.get(), &packedSize, raw.get(), static_cast<uLong>(rawSize), Z_BEST_SPEED) != Z_OK)
    return {};
  const std::string packed(reinterpret_cast<const char *>(packedBytes.get()), packedSize);

  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  PutBigEndian32(header, static_cast<uint32_t>(w));
  PutBigEndian32(header, static_cast<uint32_t>(h));
  header += std::string("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, no filter set, no interlace
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", packed);
  PutChunk(png, "IEND", {});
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
