// Drawing and measuring whole texts.
#include <algorithm>

#include "res/zu_graph.h"
#include "text/charset.h"
#include "text/zu_tpu_chin.h"

namespace zu {

namespace {

struct SizeKinds {
  GlyphKind half, full;
};
constexpr SizeKinds kSmall{SmallHalf, SmallFull};
constexpr SizeKinds kMedium{MediumHalf, MediumFull};
constexpr SizeKinds kLarge{LargeHalf, LargeFull};

int32_t HalfAdvance(GlyphKind half, uint8_t style) {
  return style == 1 ? GlyphKinds[half].advanceOutlined : GlyphKinds[half].advance;
}

int32_t ClampToInt32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

constexpr int32_t kLastFullGlyph = 13909;
constexpr uint8_t kReplacement = '?';

} // namespace

// Where the glyphs of one text go: a surface or a memory picture.
struct Tzu_Chinese::Target {
  TDirectDrawSurface *surface = nullptr;
  Tzu_PlainPic *picture = nullptr;
};

int32_t Tzu_Chinese::Walk(Size size, int32_t X, int32_t Y, uint8_t Style, int32_t FontColor, int32_t BackColor,
                          int32_t MaxWidth, int32_t LineHeight, std::string_view Text, const Target &target,
                          bool Transparent) {
  const SizeKinds kinds = size == Size::Small ? kSmall : size == Size::Medium ? kMedium : kLarge;
  // The colours and style of the caller come back however the walk ends (a
  // picture without pixels raises from its blit).
  struct Restore {
    Tzu_Chinese &self;
    uint16_t font, back;
    uint8_t style;
    ~Restore() {
      self.style_ = style;
      self.SetColors(font, back);
    }
  } restore{*this, fontColor_, backColor_, style_};
  SetColors(FontColor, BackColor);
  style_ = Style;
  const int64_t a = HalfAdvance(kinds.half, Style);

  // Positions and sizes are full-width integers, so a text of any length
  // ends and no coordinate wraps.
  int64_t x = X, y = Y;
  auto place = [&](int64_t width) {
    if (x - X + width > MaxWidth) {
      x = X;
      y += LineHeight;
    }
  };
  auto draw = [&](GlyphKind kind, int32_t glyph, int32_t block) {
    if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX)
      return; // far outside any target
    if (target.surface)
      RenderGlyphToSurface(static_cast<int32_t>(x), static_cast<int32_t>(y), Transparent, *target.surface, kind, glyph,
                           block);
    else
      RenderGlyphToPicture(static_cast<int32_t>(x), static_cast<int32_t>(y), Transparent, *target.picture, kind, glyph,
                           block);
  };

  const std::size_t len = Text.size();
  std::size_t pos = 0;
  while (pos < len) {
    int32_t m = -1;
    if (pos + 1 < len) {
      const auto lead = static_cast<uint8_t>(Text[pos]);
      uint16_t big5 = GbToBig5Code(lead, static_cast<uint8_t>(Text[pos + 1]));
      if (lead >= 0x80 && (big5 >> 8) < 0x80) {
        // A pair the table turns into two single-byte characters (the
        // full-width space becomes two spaces): both are drawn and both
        // bytes consumed, so the characters after it keep their pairs.
        for (const uint8_t c : {static_cast<uint8_t>(big5 >> 8), static_cast<uint8_t>(big5 & 0xFF)}) {
          place(a);
          draw(kinds.half, c, 0);
          x += a;
        }
        pos += 2;
        continue;
      }
      m = GlyphIndex(big5 >> 8, big5 & 0xFF);
    }
    if (m == kNoGlyph) {
      place(a);
      draw(kinds.half, kReplacement, 0);
      x += a;
      pos += 2;
    } else if (m >= 0 && m <= kLastFullGlyph) {
      place(2 * a);
      if (m < kBlock2Start)
        draw(kinds.full, m, 1);
      else
        draw(kinds.full, m - kBlock2Start, 2);
      x += 2 * a;
      pos += 2;
    } else {
      place(a);
      draw(kinds.half, static_cast<uint8_t>(Text[pos]), 0);
      x += a;
      pos += 1;
    }
  }

  return ClampToInt32(y + LineHeight);
}

int32_t Tzu_Chinese::Measure(Size size, std::string_view Text, uint8_t Style) const {
  const SizeKinds kinds = size == Size::Small ? kSmall : size == Size::Medium ? kMedium : kLarge;
  const int64_t a = HalfAdvance(kinds.half, Style);
  int64_t width = 0;
  const std::size_t len = Text.size();
  std::size_t pos = 0;
  while (pos < len) {
    int32_t m = pos + 1 < len ? GlyphIndex(static_cast<uint8_t>(Text[pos]), static_cast<uint8_t>(Text[pos + 1])) : -1;
    if (m == kNoGlyph) {
      width += a;
      pos += 2;
    } else if (m >= 0 && m <= kLastFullGlyph) {
      width += 2 * a;
      pos += 2;
    } else {
      width += a;
      pos += 1;
    }
  }
  return ClampToInt32(width);
}

int32_t Tzu_Chinese::DrawText(int32_t X, int32_t Y, uint8_t Style, int32_t FontColor, int32_t BackColor,
                              int32_t MaxWidth, int32_t LineHeight, std::string_view Text, TDirectDrawSurface &target,
                              bool Transparent) {
  return Walk(Size::Small, X, Y, Style, FontColor, BackColor, MaxWidth, LineHeight, Text, Target{&target, nullptr},
              Transparent);
}

int32_t Tzu_Chinese::DrawTextMedium(int32_t X, int32_t Y, uint8_t Style, int32_t FontColor, int32_t BackColor,
                                    int32_t MaxWidth, int32_t LineHeight, std::string_view Text,
                                    TDirectDrawSurface &target, bool Transparent) {
  return Walk(Size::Medium, X, Y, Style, FontColor, BackColor, MaxWidth, LineHeight, Text, Target{&target, nullptr},
              Transparent);
}

int32_t Tzu_Chinese::DrawTextLarge(int32_t X, int32_t Y, uint8_t Style, int32_t FontColor, int32_t BackColor,
                                   int32_t MaxWidth, int32_t LineHeight, std::string_view Text,
                                   TDirectDrawSurface &target, bool Transparent) {
  return Walk(Size::Large, X, Y, Style, FontColor, BackColor, MaxWidth, LineHeight, Text, Target{&target, nullptr},
              Transparent);
}

int32_t Tzu_Chinese::DrawTextToPicture(int32_t X, int32_t Y, uint8_t Style, int32_t FontColor, int32_t BackColor,
                                       int32_t MaxWidth, int32_t LineHeight, std::string_view Text,
                                       Tzu_PlainPic &target, bool Transparent) {
  return Walk(Size::Small, X, Y, Style, FontColor, BackColor, MaxWidth, LineHeight, Text, Target{nullptr, &target},
              Transparent);
}

int32_t Tzu_Chinese::DrawTextLargeToPicture(int32_t X, int32_t Y, uint8_t Style, int32_t FontColor, int32_t BackColor,
                                            int32_t MaxWidth, int32_t LineHeight, std::string_view Text,
                                            Tzu_PlainPic &target, bool Transparent) {
  return Walk(Size::Large, X, Y, Style, FontColor, BackColor, MaxWidth, LineHeight, Text, Target{nullptr, &target},
              Transparent);
}

int32_t Tzu_Chinese::TextWidth(std::string_view Text, uint8_t Style) const { return Measure(Size::Small, Text, Style); }
int32_t Tzu_Chinese::TextWidthMedium(std::string_view Text, uint8_t Style) const {
  return Measure(Size::Medium, Text, Style);
}
int32_t Tzu_Chinese::TextWidthLarge(std::string_view Text, uint8_t Style) const {
  return Measure(Size::Large, Text, Style);
}

} // namespace zu
