// Glyph font images of any content, then texts drawn and measured with them
// in every size and style: nothing may be read outside the fonts. Both font
// images are kept between inputs at their full sizes: an input's font bytes
// are copied into the front of each image (the half-width glyphs) and again
// where the full-width glyphs begin, and cleared afterwards, which leaves the
// images short files give (the rest is blank) without building a megabyte
// for each input. The bytes are image bytes: the files' mask is the loader's
// (its tests cover it), and any bytes are some image. The first full-width
// glyphs ("一", "乙", "丁", ... in Big5 order) and the half-width ones
// therefore take their bits from the input. The renderer is kept too, with
// one glyph cache slot of each kind: at most the last glyph of each kind
// stays from an earlier input, and every other glyph is rendered from the
// input's font.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "base/errors.h"
#include "own_data_folder.h"
#include "res/zu_graph.h"
#include "text/zu_tpu_chin.h"

using namespace zu;

namespace {

// Where an input's font bytes go in each image.
struct Placement {
  std::vector<uint8_t> *image;
  std::size_t offset;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static bool ready = [] {
    CreateGlyphCacheSurfaces(0);
    for (int32_t &capacity : GlyphCacheCapacities)
      capacity = std::min(capacity, 1);
    SmallGlyphFont = GlyphFontImage({}, kSmallFontBytes, true);
    LargeGlyphFont.assign(kLargeFontBytes, 0);
    // A short large font is refused whatever it holds: once is enough.
    try {
      GlyphFontImage("short", kLargeFontBytes, false);
      __builtin_trap();
    } catch (const EInOutError &) {
    }
    return true;
  }();
  (void)ready;
  if (size < 4)
    return 0;
  // First byte: how the input splits into text and font bytes (at most 7
  // text bytes: each glyph is rendered five times, and a longer line only
  // repeats what a short one reaches); second: style.
  std::size_t textLength = std::min<std::size_t>(data[0] & 7, size - 2);
  uint8_t style = data[1] % 3;
  std::string_view text(reinterpret_cast<const char *>(data + 2), textLength);
  std::string_view font(reinterpret_cast<const char *>(data + 2 + textLength), size - 2 - textLength);
  const Placement placements[] = {{&SmallGlyphFont, 0},
                                  {&SmallGlyphFont, kSmallFullOffset},
                                  {&LargeGlyphFont, 0},
                                  {&LargeGlyphFont, kLargeFullOffset}};
  // The half-width and full-width copies of the small font overlap when the
  // font bytes are long: the later copy wins, as in a file.
  for (const Placement &p : placements)
    std::memcpy(p.image->data() + p.offset, font.data(), std::min(font.size(), p.image->size() - p.offset));
  static TDirectDrawSurface surface(64, 48);
  static Tzu_PlainPic picture;
  if (!picture.Loaded)
    picture.SetSize(64, 48);
  static Tzu_Chinese renderer;
  renderer.DrawText(-3, 2, style, 0xF800, 0, 60, 15, text, surface, true);
  renderer.DrawTextMedium(0, 0, style, 0xFFFF, 0x1234, 40, 19, text, surface, false);
  renderer.DrawTextLarge(5, -5, style, 0x07E0, 0, 1000, 24, text, surface, true);
  renderer.DrawTextToPicture(0, 0, style, 0x001F, 0, 30, 15, text, picture, true);
  renderer.DrawTextLargeToPicture(-10, 40, style, 0x001F, 0x0841, 30, 24, text, picture, false);
  renderer.TextWidth(text, style);
  renderer.TextWidthLarge(text, style);
  uint8_t bits[72];
  for (uint8_t kind = 0; kind <= 5; ++kind)
    renderer.GetGlyphBits(bits, static_cast<int32_t>(font.size() * 977 % 1100000), kind);
  for (const Placement &p : placements)
    std::memset(p.image->data() + p.offset, 0, std::min(font.size(), p.image->size() - p.offset));
  return 0;
}
