/*
 * Unpacks a paletted picture into 16-bit pixels. The input holds five 32-bit numbers (width,
 * height, frame width, frame height, palette bytes), then the palette, the packed size and the
 * packed rows. LoadFromMrg fetches these bytes and LoadFromBytes checks the sizes before it
 * changes the picture, then expands the rows to indexes and looks each one up in the palette.
 * Width and Height must be set before AllocPixels or DecodeRuns, which both size their work by
 * them.
 */
#include "res/zu_mem8bit.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/le.h"
#include "res/zu_file.h"

namespace zu {

bool Tzu_Mem8bit::PixelEquals(int32_t x, int32_t y, uint16_t colour) const {
  return Tzu_MemSur::PixelEquals(x, y, colour);
}

void Tzu_Mem8bit::AllocPixels() {
  // The runs found by FindDrawn describe the old pixels, so they go before the buffer is replaced.
  drawn_ = {};
  auto buffer = AllocPictureBuffer(Width, Height);
  buffer_ = std::move(buffer);
  Pixels = buffer_.get();
  // Pitch counts bytes, two for each pixel.
  Pitch = 2 * Width;
  Loaded = true;
}

void Tzu_Mem8bit::Free() {
  drawn_ = {};
  buffer_.reset();
  Pixels = nullptr;
  Width = Height = Pitch = 0;
  Loaded = false;
}

size_t Tzu_Mem8bit::DecodeRuns(const uint8_t *packed, size_t packedSize, uint8_t *indexes) const {
  size_t in = 0;
  for (int32_t y = 0; y < Height; ++y) {
    uint8_t *row = indexes + static_cast<size_t>(Width) * y;
    int32_t x = 0;
    while (x < Width && in < packedSize) {
      const uint8_t n = packed[in++];
      if (n == 0) {
        // A count of 0 makes the rest of the row plain indexes: with Width 10 and x at 4, six
        // bytes are copied, or fewer if the input ends.
        const size_t raw = std::min<size_t>(static_cast<size_t>(Width - x), packedSize - in);
        std::memcpy(row + x, packed + in, raw);
        in += raw;
        break;
      }
      if (in >= packedSize)
        break;
      const uint8_t v = packed[in++];
      // A run past the row's end is cut, not carried into the next row: Width 10, x 8 and count 5
      // write two indexes.
      const int32_t run = std::min<int32_t>(n, Width - x);
      std::memset(row + x, v, static_cast<size_t>(run));
      x += run;
    }
  }
  return in;
}

bool Tzu_Mem8bit::LoadFromBytes(const uint8_t *data, size_t size) {
  ByteReader r(data, size);
  const int32_t w = r.i32(), h = r.i32(), fw = r.i32(), fh = r.i32(), p = r.i32();
  // A picture without pixels (0 x 0) is a valid, empty picture.
  if (!r.ok() || w < 0 || h < 0 || w > kMaxPictureSide || h > kMaxPictureSide || p < 0 || p > 512 ||
      !r.has(static_cast<size_t>(p)))
    return false;
  uint16_t palette[256] = {};
  uint8_t raw[512] = {};
  r.read(raw, static_cast<size_t>(p));
  // An odd last byte is ignored. A palette of 6 bytes gives 3 colours, so index 3 and above become
  // pixel 0.
  const int32_t colours = p / 2;
  for (int32_t i = 0; i < colours; ++i)
    palette[i] = GetU16LE(raw + 2 * i);
  const int32_t s = r.i32();
  if (!r.ok() || s < 0 || !r.has(static_cast<size_t>(s)))
    return false;
  // Each row takes at least two bytes per 255 pixels; packed data too short
  // to describe every row is refused before anything is allocated.
  if (static_cast<int64_t>(s) < int64_t{h} * 2 * ((w + 254) / 255))
    return false;

  // Rows the packed data still leaves short keep index 0.
  std::vector<uint8_t> indexes(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  Width = w;
  Height = h;
  FrameWidth = fw;
  FrameHeight = fh;
  AllocPixels();
  DecodeRuns(r.cursor(), static_cast<size_t>(s), indexes.data());
  for (int32_t y = 0; y < h; ++y) {
    uint16_t *row = Row(y);
    const uint8_t *ix = indexes.data() + static_cast<size_t>(w) * y;
    for (int32_t x = 0; x < w; ++x)
      row[x] = ix[x] < colours ? palette[ix[x]] : 0;
  }
  return true;
}

void Tzu_Mem8bit::FindDrawn() { drawn_ = FindDrawnRuns(Pixels, Width, Height, Pitch); }

bool Tzu_Mem8bit::LoadFromMrg(Tzu_MrgFile &package, int32_t entry) {
  const int32_t n = package.Remaining(entry);
  if (n <= 0)
    return false;
  std::vector<uint8_t> data(static_cast<size_t>(n));
  const int32_t got = package.Read(entry, data.data(), n);
  return LoadFromBytes(data.data(), static_cast<size_t>(got));
}

bool Tzu_Mem8bit::LoadSpriteFromMrg(Tzu_MrgFile &package, const std::string &name) {
  const int32_t entry = package.IndexOf(name);
  if (entry < 0)
    return false;
  package.Seek(entry, 0);
  if (!LoadFromMrg(package, entry))
    return false;
  // Set only after a successful load, so a refused entry leaves the drawing mode alone too.
  SetTransparent(true);
  SetColorKey(0);
  return true;
}

} // namespace zu
