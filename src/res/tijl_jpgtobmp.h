// JPEG entries of packages: load the entry once, read its size, then decode
// any rectangle of it into top-down BGR rows (3 bytes a pixel, each row padded
// to a multiple of 4 bytes).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/rect.h"

namespace zu {

class Tzu_MrgFile;

class TIJL_JpgToBmp {
public:
  TIJL_JpgToBmp() = default;
  ~TIJL_JpgToBmp() = default;
  TIJL_JpgToBmp(const TIJL_JpgToBmp &) = delete;
  TIJL_JpgToBmp &operator=(const TIJL_JpgToBmp &) = delete;

  // Reads the entry and its picture parameters. False (and closed) when the
  // entry is missing, not a readable JPEG, or a 4-channel picture; the size
  // fields then keep the previous picture's values.
  bool Open(int32_t index, Tzu_MrgFile &package);
  // The same for bytes in memory.
  bool OpenBytes(std::vector<uint8_t> bytes);

  // Decodes the rectangle (right and bottom exclusive) into buffer, which
  // holds Height x RowBytes(width) bytes. Parts of the rectangle outside the
  // picture come out black. On a decoding error the buffer is cleared, the
  // decoder closes and the result is false (LastError tells why). A closed
  // decoder decodes nothing and answers false. A rectangle whose right edge
  // lies left of its left edge raises ERangeError.
  bool DecodeRegion(uint8_t *buffer, const TRect &rect);
  // Decodes the whole picture straight into RGB565 rows, pitch bytes apart,
  // without a BGR copy of it: the way to show a picture whole. Rows a short
  // picture does not give come out black. On a decoding error the pixels are
  // undefined and, as above, the decoder closes and the result is false.
  bool DecodeTo565(uint16_t *pixels, int32_t pitch);

  bool IsOpen() const { return open_; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  // Channels of the picture in the file (1 grey, 3 colour). Output rows are
  // always BGR, grey pictures included.
  int32_t Channels() const { return channels_; }
  const std::string &LastError() const { return lastError_; }
  // How often the library met damaged data (bytes missing or corrupt, which
  // it fills in) in the decoding since Open: a picture decoded with such
  // warnings is not the one that was stored.
  int64_t DamageWarnings() const { return damageWarnings_; }

  // Bytes of one output row of the given width, padding included.
  static int32_t RowBytes(int32_t width) { return (width * 3 + 3) & ~3; }

  // The library's text for an error code followed by "(code)".
  static std::string ErrorText(int32_t code);

  // Converts a top-down 24-bit (blue, green, red) bitmap into RGB565 words;
  // does nothing without a buffer.
  static void BitmapToRgb565(const uint8_t *bitmap, int32_t width, int32_t height, int32_t rowBytes, uint16_t *buffer);

  // Bytes of decoded rows kept for cutting tiles: by default a 2560 x 2048
  // ground whole, a larger one in windows of rows around the tiles asked
  // for. At least the rows of the tile asked for are always decoded.
  static constexpr int64_t kRowCacheBytes = 16 << 20;
  void SetRowCacheBytes(int64_t bytes) { rowCacheBytes_ = bytes; }

private:
  // Full-width BGR rows rowsTop_ .. rowsBottom_ - 1, decoded in one pass and
  // kept for the tiles cut from them, so that a ground is decoded once per
  // window of rows rather than once per tile.
  bool FillRows(int32_t top, int32_t bottom, std::string &error);

  std::vector<uint8_t> rows_;
  int32_t rowsTop_ = 0, rowsBottom_ = 0;
  int64_t rowCacheBytes_ = kRowCacheBytes;
  std::vector<uint8_t> entry_;
  bool open_ = false;
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t channels_ = 0;
  std::string lastError_;
  int64_t damageWarnings_ = 0;
};

} // namespace zu
