// Small glyph font files written into a temporary data folder. Every glyph
// has its top-left pixel set, so a drawn text shows where each glyph landed;
// the full-width glyphs of the traditional set also set the pixel right of
// it, telling the two sets apart; '?' has its second row filled.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "text/zu_tpu_chin.h"

namespace zu::testing {

inline std::vector<uint8_t> MakeFontImage(bool large, bool traditional) {
  std::vector<uint8_t> image(large ? kLargeFontBytes : kSmallFontBytes, 0);
  const int halfBytes = large ? kLargeHalfBytes : kSmallHalfBytes;
  const int halfRow = large ? 2 : 1;
  for (int b = 0; b < 256; ++b)
    image[b * halfBytes] = 0x80;
  for (int i = 0; i < halfRow; ++i)
    image['?' * halfBytes + halfRow + i] = 0xFF;
  const int fullBytes = large ? kLargeFullBytes : kSmallFullBytes;
  const int fullOffset = large ? kLargeFullOffset : kSmallFullOffset;
  const int fullCount = large ? kLargeFullCount : kSmallFullCount;
  for (int m = 0; m < fullCount; ++m)
    image[fullOffset + m * fullBytes] = traditional ? 0xC0 : 0x80;
  return image;
}

class FontFolder {
public:
  FontFolder() {
    static int serial = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("lanyu_fonts_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
    std::filesystem::create_directories(path_ / "font");
  }
  ~FontFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // The folder as the client writes a data root: ending in a separator.
  std::string root() const { return path_.string() + "/"; }

  void write(const std::string &name, std::vector<uint8_t> image, std::size_t keep = SIZE_MAX) {
    MaskGlyphFont(image);
    std::ofstream out(path_ / "font" / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(image.data()), static_cast<std::streamsize>(std::min(keep, image.size())));
  }
  void writeSet(bool traditional) {
    const std::string ext = traditional ? ".twn" : ".jpc";
    write("tatpc1" + ext, MakeFontImage(false, traditional));
    write("tatpc2" + ext, MakeFontImage(true, traditional));
  }
  void remove(const std::string &name) { std::filesystem::remove(path_ / "font" / name); }

private:
  std::filesystem::path path_;
};

} // namespace zu::testing
