// Drawing and measuring whole texts.
#include <algorithm>
#include <array>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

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

// Where the glyphs of one text go: a surface or a memory picture; or, with
// `bounds`, nowhere: the rectangle every drawn glyph covers is gathered. A
// walk with `keep` may draw a text kept whole (the client's own draws); one
// with `missed` counts there the glyphs whose box was not drawn.
struct Tzu_Chinese::Target {
  TDirectDrawSurface *surface = nullptr;
  Tzu_PlainPic *picture = nullptr;
  TRect *bounds = nullptr;
  bool keep = true;
  int32_t *missed = nullptr;
};

namespace {

uint16_t TextRunColour(int32_t c) { return (c >= 0xFFFF || c < 0) ? 0xFFFF : static_cast<uint16_t>(c); }

// Everything besides the text that decides the pixels a text leaves.
struct TextRunLook {
  uint8_t size, style;
  bool picture, opaque;
  uint16_t font, back, fontSet, key;
  bool display555, halfCache, fullCache;
  int32_t maxWidth, lineHeight;
  bool operator==(const TextRunLook &) const = default;
};

uint64_t TextRunHash(const TextRunLook &look, std::string_view text) {
  uint64_t h = 1469598103934665603ull;
  const auto mix = [&h](uint64_t v) {
    h ^= v;
    h *= 1099511628211ull;
  };
  mix(look.size | (uint64_t{look.opaque} << 6) | (uint64_t{look.picture} << 7) | (uint64_t{look.style} << 8) |
      (uint64_t{look.font} << 16) | (uint64_t{look.back} << 32) | (uint64_t{look.fontSet} << 48));
  mix(look.key | (uint64_t{look.display555} << 16) | (uint64_t{look.halfCache} << 17) |
      (uint64_t{look.fullCache} << 18) | (static_cast<uint64_t>(static_cast<uint32_t>(look.maxWidth)) << 24));
  mix(static_cast<uint32_t>(look.lineHeight));
  for (const char ch : text)
    mix(static_cast<uint8_t>(ch));
  return h;
}

// A kept text covers at most this many pixels, and all of them this many.
constexpr int32_t kTextRunMaxWidth = 2048, kTextRunMaxHeight = 512;
constexpr std::size_t kTextRunPixels = std::size_t{1} << 20;
// Texts are kept from their second sighting on: one drawn once (a clock, a
// changing number) costs no picture.
constexpr std::size_t kTextRunSightings = 4096;
constexpr std::size_t kTextRunLongest = 512;
constexpr int32_t kTextRunFar = 1 << 28;

} // namespace

struct Tzu_Chinese::TextRunCache {
  struct Run {
    TextRunLook look;
    std::string text;
    // The text's picture, keyed (opaque for an opaque text), its corner at
    // (left, top) from the text's origin (a surface for surfaces, a memory
    // picture for pictures); none when no glyph shows. A text too large to
    // keep, or an opaque one that is not one line of boxes side by side, is
    // drawn glyph by glyph (`whole` false).
    std::unique_ptr<TDirectDrawSurface> strip;
    std::unique_ptr<Tzu_PlainPic> stripPicture;
    int32_t width = 0, height = 0;
    int32_t left = 0, top = 0;
    int64_t end = 0; // the result's distance from Y
    bool whole = true;
    uint64_t lastUse = 0;
  };
  std::unordered_map<uint64_t, Run> runs;
  std::unordered_set<uint64_t> seen;
  uint64_t clock = 0;
  std::size_t pixels = 0;
  int64_t reused = 0;
  // The runs found lately by hash, in front of the map: every visible text
  // is looked up every frame, and the map's look-up (a division and a walk
  // to a node far away) cost more than drawing a short name. The map's
  // nodes stay where they are until erased; Trim forgets them all.
  struct Recent {
    uint64_t hash = 0;
    Run *run = nullptr;
  };
  static constexpr std::size_t kRecent = 512;
  std::array<Recent, kRecent> recent{};

  Run *Find(uint64_t hash) {
    Recent &r = recent[hash % kRecent];
    if (r.run && r.hash == hash)
      return r.run;
    auto it = runs.find(hash);
    if (it == runs.end())
      return nullptr;
    r = {hash, &it->second};
    return &it->second;
  }

  // Leaves three quarters of the room once the pictures or the texts fill
  // it, dropping the texts unused the longest.
  void Trim() {
    if (pixels <= kTextRunPixels && runs.size() <= kTextRunSightings)
      return;
    std::vector<std::pair<uint64_t, uint64_t>> byUse;
    byUse.reserve(runs.size());
    for (const auto &[hash, run] : runs)
      byUse.emplace_back(run.lastUse, hash);
    std::sort(byUse.begin(), byUse.end());
    recent.fill({});
    for (const auto &[use, hash] : byUse) {
      if (pixels <= kTextRunPixels / 4 * 3 && runs.size() <= kTextRunSightings / 4 * 3)
        break;
      auto it = runs.find(hash);
      pixels -= static_cast<std::size_t>(it->second.width) * static_cast<std::size_t>(it->second.height);
      runs.erase(it);
    }
  }
};

void Tzu_Chinese::TextRunCacheDeleter::operator()(TextRunCache *cache) const { delete cache; }

int64_t Tzu_Chinese::TextRunsReused() const { return runs_ ? runs_->reused : 0; }

// A keyed text drawn the way it was drawn before leaves the same pixels as
// its glyphs drawn one by one in order: each glyph's cell is keyed with the
// same colour (the cache surface's key on surfaces, the back colour on
// pictures), so a pixel shows the last glyph that drew it or stays as it
// was. The kept picture gathers those glyphs over the key and is drawn
// keyed, clipped as the glyphs would be. An opaque text (the chat's
// system and notice lines) of one line covers one rectangle with its boxes
// side by side, each box drawn whole: its kept picture is drawn opaque.
bool Tzu_Chinese::DrawKeptRun(Size size, int32_t X, int32_t Y, uint8_t Style, int32_t FontColor, int32_t BackColor,
                              int32_t MaxWidth, int32_t LineHeight, std::string_view Text, const Target &target,
                              bool Transparent, int32_t &result) {
  if (Text.empty() || Text.size() > kTextRunLongest || X <= -kTextRunFar || X >= kTextRunFar || Y <= -kTextRunFar ||
      Y >= kTextRunFar)
    return false;
  const bool onPicture = target.picture != nullptr;
  if (onPicture && size == Size::Medium)
    return false; // pictures take no medium glyphs
  const SizeKinds kinds = size == Size::Small ? kSmall : size == Size::Medium ? kMedium : kLarge;
  TDirectDrawSurface *half = GlyphCacheSurfaces[kinds.half], *full = GlyphCacheSurfaces[kinds.full];
  uint16_t key = TextRunColour(BackColor);
  if (!onPicture) {
    if ((!half && !full) || (half && full && half->TransparentColor() != full->TransparentColor()))
      return false;
    key = half ? half->TransparentColor() : full->TransparentColor();
  }
  const TextRunLook look{static_cast<uint8_t>(size),   Style,    onPicture, !Transparent, TextRunColour(FontColor),
                         TextRunColour(BackColor),     FontSet,  key,       Display555,   onPicture || half != nullptr,
                         onPicture || full != nullptr, MaxWidth, LineHeight};
  if (!runs_)
    runs_.reset(new TextRunCache);
  TextRunCache &cache = *runs_;
  const uint64_t hash = TextRunHash(look, Text);
  ++cache.clock;
  if (TextRunCache::Run *found = cache.Find(hash)) {
    TextRunCache::Run &run = *found;
    if (!(run.look == look) || run.text != Text || !run.whole)
      return false; // another text of the same hash, or one too large: glyph by glyph
    run.lastUse = cache.clock;
    ++cache.reused;
    if (run.strip)
      target.surface->Draw(X + run.left, Y + run.top, *run.strip, Transparent);
    else if (run.stripPicture)
      target.picture->DrawRect(X + run.left, Y + run.top, *run.stripPicture, TRect{0, 0, run.width, run.height},
                               Transparent);
    result = ClampToInt32(int64_t{Y} + run.end);
    return true;
  }
  if (cache.seen.size() >= kTextRunSightings)
    cache.seen.clear();
  if (cache.seen.insert(hash).second)
    return false; // first sighting
  cache.seen.erase(hash);

  // Drawn glyph by glyph this time, then kept.
  Target direct{target.surface, target.picture, nullptr, false};
  result = Walk(size, X, Y, Style, FontColor, BackColor, MaxWidth, LineHeight, Text, direct, Transparent);
  TRect bounds{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  Target measure{nullptr, nullptr, &bounds, false};
  const int32_t end = Walk(size, 0, 0, Style, FontColor, BackColor, MaxWidth, LineHeight, Text, measure, true);
  TextRunCache::Run run;
  run.look = look;
  run.text = std::string(Text);
  run.end = end;
  run.lastUse = cache.clock;
  if (end == INT32_MAX || end == INT32_MIN || (!Transparent && end != LineHeight)) {
    run.whole = false;
  } else if (bounds.Left < bounds.Right && bounds.Top < bounds.Bottom) {
    const int64_t w = int64_t{bounds.Right} - bounds.Left, h = int64_t{bounds.Bottom} - bounds.Top;
    if (w > kTextRunMaxWidth || h > kTextRunMaxHeight) {
      run.whole = false;
    } else {
      run.left = bounds.Left;
      run.top = bounds.Top;
      run.width = static_cast<int32_t>(w);
      run.height = static_cast<int32_t>(h);
      int32_t missed = 0;
      Target strip{nullptr, nullptr, nullptr, false, &missed};
      if (onPicture) {
        run.stripPicture = std::make_unique<Tzu_PlainPic>();
        run.stripPicture->SetSize(run.width, run.height);
        run.stripPicture->SetTransparent(true);
        run.stripPicture->SetColorKey(key);
        for (int32_t r = 0; r < run.height; ++r)
          std::fill_n(run.stripPicture->Row(r), run.width, key);
        strip.picture = run.stripPicture.get();
      } else {
        run.strip = std::make_unique<TDirectDrawSurface>(run.width, run.height);
        run.strip->SetTransparentColor(key);
        run.strip->Fill(key);
        strip.surface = run.strip.get();
      }
      Walk(size, -bounds.Left, -bounds.Top, Style, FontColor, BackColor, MaxWidth, LineHeight, Text, strip,
           Transparent);
      // An opaque text with a box not drawn would cover it with the
      // picture's fill.
      if (!Transparent && missed != 0) {
        run.whole = false;
        run.strip.reset();
        run.stripPicture.reset();
      } else {
        cache.pixels += static_cast<std::size_t>(w * h);
      }
    }
  }
  cache.runs.emplace(hash, std::move(run));
  cache.Trim();
  return true;
}

int32_t Tzu_Chinese::Walk(Size size, int32_t X, int32_t Y, uint8_t Style, int32_t FontColor, int32_t BackColor,
                          int32_t MaxWidth, int32_t LineHeight, std::string_view Text, const Target &target,
                          bool Transparent) {
  if (target.keep && (target.surface || target.picture)) {
    int32_t kept = 0;
    if (DrawKeptRun(size, X, Y, Style, FontColor, BackColor, MaxWidth, LineHeight, Text, target, Transparent, kept))
      return kept;
  }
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
    if (target.bounds) {
      // Where the glyph would show (a glyph its target does not draw only
      // leaves the kept picture a little larger).
      const int64_t w = Style == 1 ? GlyphKinds[kind].advanceOutlined : GlyphKinds[kind].advance;
      TRect &b = *target.bounds;
      b.Left = ClampToInt32(std::min<int64_t>(b.Left, x));
      b.Top = ClampToInt32(std::min<int64_t>(b.Top, y));
      b.Right = ClampToInt32(std::max<int64_t>(b.Right, x + w));
      b.Bottom = ClampToInt32(std::max<int64_t>(b.Bottom, y + GlyphKinds[kind].height));
      return;
    }
    const bool drawn = target.surface ? RenderGlyphToSurface(static_cast<int32_t>(x), static_cast<int32_t>(y),
                                                             Transparent, *target.surface, kind, glyph, block)
                                      : RenderGlyphToPicture(static_cast<int32_t>(x), static_cast<int32_t>(y),
                                                             Transparent, *target.picture, kind, glyph, block);
    if (!drawn && target.missed)
      ++*target.missed;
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
