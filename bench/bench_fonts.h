// Glyph images with a few pixels per glyph, enough for the renderer to do
// its full work; no files are needed.
#pragma once

#include <cstddef>

#include "text/zu_tpu_chin.h"

namespace bench_fonts {

inline void LoadBenchFonts() {
  using zu::LargeGlyphFont;
  using zu::SmallGlyphFont;
  if (!SmallGlyphFont.empty())
    return;
  SmallGlyphFont.assign(zu::kSmallFontBytes, 0);
  LargeGlyphFont.assign(zu::kLargeFontBytes, 0);
  for (std::size_t i = 0; i < SmallGlyphFont.size(); i += 3)
    SmallGlyphFont[i] = 0x5A;
  for (std::size_t i = 0; i < LargeGlyphFont.size(); i += 3)
    LargeGlyphFont[i] = 0x5A;
}

} // namespace bench_fonts
