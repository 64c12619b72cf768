// Glyph font files of any content and size, then texts drawn and measured
// with them in every size and style: nothing may be read outside the fonts.
// The small font image is kept between inputs: an input's font bytes are
// unmasked into its front and cleared again afterwards, which leaves the
// image a short file gives (the rest unmasks to zero) without building the
// whole image for each input. The renderer is kept too, with one glyph
// cache slot of each kind: at most the last glyph of each kind stays from an
// earlier input, and every other glyph is rendered from the input's font.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "base/errors.h"
#include "res/zu_graph.h"
#include "text/zu_tpu_chin.h"

using namespace zu;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static bool ready = [] {
    CreateGlyphCacheSurfaces(0);
    for (int32_t &capacity : GlyphCacheCapacities)
      capacity = std::min(capacity, 1);
    SmallGlyphFont = GlyphFontImage({}, kSmallFontBytes, true);
    return true;
  }();
  (void)ready;
  if (size < 4)
    return 0;
  // First byte: how the input splits into text and font bytes (at most 15
  // text bytes: each glyph is rendered five times, and a longer line only
  // repeats what a short one reaches); second: style.
  std::size_t textLength = std::min<std::size_t>(data[0] & 15, size - 2);
  uint8_t style = data[1] % 3;
  std::string_view text(reinterpret_cast<const char *>(data + 2), textLength);
  std::string_view font(reinterpret_cast<const char *>(data + 2 + textLength), size - 2 - textLength);
  const std::size_t front = std::min(font.size(), kSmallFontBytes);
  for (std::size_t i = 0; i < front; ++i)
    SmallGlyphFont[i] = static_cast<uint8_t>(font[i]) ^ kGlyphFontMask;
  try {
    LargeGlyphFont = GlyphFontImage(font, kLargeFontBytes, false);
  } catch (const EInOutError &) {
    // A short large font is refused; draw with the small one alone.
    LargeGlyphFont.clear();
  }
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
  std::memset(SmallGlyphFont.data(), 0, front);
  return 0;
}
