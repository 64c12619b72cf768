#include <gtest/gtest.h>

#include <set>

#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "text/font_fixture.h"
#include "text/zu_tpu_chin.h"

namespace zu {
namespace {

constexpr uint16_t kRed = 0xF800;

class Renderer : public ::testing::Test {
protected:
  void SetUp() override {
    folder_.writeSet(false);
    folder_.writeSet(true);
    FontSet = 0;
    LoadFontFilesFrom(folder_.root());
    CreateGlyphCacheSurfaces(0);
    text_ = std::make_unique<Tzu_Chinese>();
    target_.SetSize(400, 200);
  }
  void TearDown() override {
    text_.reset();
    FreeGlyphCacheSurfaces();
    FreeFontFiles();
    FontSet = 0;
  }
  // The x of every glyph's marker pixel on row y.
  std::vector<int> Markers(int y) const {
    std::vector<int> xs;
    for (int x = 0; x < target_.Width(); ++x)
      if (target_.Pixel(x, y) == kRed && (x == 0 || target_.Pixel(x - 1, y) != kRed))
        xs.push_back(x);
    return xs;
  }

  testing::FontFolder folder_;
  std::unique_ptr<Tzu_Chinese> text_;
  TDirectDrawSurface target_;
};

TEST(GlyphIndex, Examples) {
  struct Case {
    int lead, trail;
    uint16_t m;
  } cases[] = {
      {0x41, 0x00, 0xFFDC}, {0x80, 0xA1, 0xFFFE}, {0xB0, 0x3F, 0xFFFE}, {0xA4, 0x40, 0},
      {0xA4, 0xA1, 63},     {0xC6, 0x7E, 5400},   {0xC9, 0x40, 5401},   {0xF9, 0xFE, 13093},
      {0xA1, 0x40, 13094},  {0xC6, 0xA1, 13502},  {0xC8, 0xFE, 13783},  {0xFF, 0xFE, 14035},
  };
  for (const Case &c : cases)
    EXPECT_EQ(Tzu_Chinese::GlyphIndex(c.lead, c.trail), c.m) << std::hex << c.lead << " " << c.trail;
}

TEST(Colours, TableNamesAndOutlines) {
  EXPECT_EQ(ColorOf(TColorType::Black), 0x0000);
  EXPECT_EQ(ColorOf(TColorType::NearBlack), 0x0841);
  EXPECT_EQ(ColorOf(TColorType::White), 0xFFFF);
  EXPECT_EQ(ColorOf(TColorType::Gold), 0xFE04);
  EXPECT_EQ(ColorOf(TColorType::Sky), 0x07FF);
  EXPECT_EQ(ColorOf(TColorType::DarkGray), 0x528A);
  EXPECT_EQ(OutlineColorOf(ColorOf(TColorType::White)), ColorOf(TColorType::Gray));
  EXPECT_EQ(OutlineColorOf(ColorOf(TColorType::Gray)), ColorOf(TColorType::DarkGray));
  EXPECT_EQ(OutlineColorOf(ColorOf(TColorType::LightGray)), ColorOf(TColorType::DarkGray));
  EXPECT_EQ(OutlineColorOf(ColorOf(TColorType::Orange)), ColorOf(TColorType::DarkOrange));
  EXPECT_EQ(OutlineColorOf(ColorOf(TColorType::Gold)), ColorOf(TColorType::Gold));
  EXPECT_EQ(OutlineColorOf(0x1234), 0x1234);
}

TEST_F(Renderer, SetColorsClampsAndDerivesTheOutline) {
  text_->SetColors(-5, 0x10000);
  EXPECT_EQ(text_->FontColor(), 0xFFFF);
  EXPECT_EQ(text_->BackColor(), 0xFFFF);
  EXPECT_EQ(text_->OutlineColor(), 0x8410);
  text_->SetColors(0xFE04, 0);
  EXPECT_EQ(text_->OutlineColor(), 0xFE04);
}

TEST_F(Renderer, PositionsAndWidths) {
  // "AB" and two characters with Big5 counterparts.
  EXPECT_EQ(text_->DrawText(100, 10, 0, kRed, 0, 1000, 15, "AB们的", target_, true), 25);
  EXPECT_EQ(Markers(10), (std::vector<int>{100, 108, 116, 132}));
  EXPECT_EQ(text_->TextWidth("AB们的", 0), 48);
  EXPECT_EQ(text_->TextWidth("AB们的", 1), 54);
  target_.Fill(0);
  text_->DrawText(100, 10, 1, kRed, 0, 1000, 15, "AB们的", target_, true);
  EXPECT_EQ(Markers(10), (std::vector<int>{100, 109, 118, 136}));
  // The large size, outlined: 13 per half-width, 26 per full-width character.
  EXPECT_EQ(text_->TextWidthLarge("ab们的c", 1), 13 * 3 + 26 * 2);
  EXPECT_EQ(text_->TextWidthMedium("a们", 0), 10 + 20);
  EXPECT_EQ(text_->TextWidth("", 0), 0);
}

TEST_F(Renderer, Wrapping) {
  struct Case {
    std::string text;
    int maxWidth;
    int result;                          // y returned for Y = 0, line height 20
    std::vector<std::vector<int>> lines; // marker x per line
  } cases[] = {
      {"们的", 32, 20, {{0, 16}}},
      {"们的国", 20, 60, {{0}, {0}, {0}}},
      {"们的", 5, 60, {{}, {0}, {0}}}, // narrower than one advance: even the first breaks
      {"A们B们们", 24, 60, {{0, 8}, {0, 8}, {0}}},
      {"", 10, 20, {{}}},
  };
  for (const Case &c : cases) {
    target_.Fill(0);
    EXPECT_EQ(text_->DrawText(0, 0, 0, kRed, 0, c.maxWidth, 20, c.text, target_, true), c.result) << c.text;
    for (std::size_t line = 0; line < c.lines.size(); ++line)
      EXPECT_EQ(Markers(static_cast<int>(line) * 20), c.lines[line]) << c.text << " line " << line;
  }
}

TEST_F(Renderer, WrapNeverSplitsACharacter) {
  // Every full-width character keeps its two bytes together whatever the
  // width: the markers of each line are whole glyphs at advances of 8 / 16.
  std::string text = "A们的国家B们C的D国E家";
  target_.SetSize(400, 400);
  for (int width = 1; width < 80; ++width) {
    target_.Fill(0);
    int bottom = text_->DrawText(0, 0, 0, kRed, 0, width, 20, text, target_, true);
    int cells = 0;
    for (int y = 0; y < bottom - 20 + 1; y += 20)
      for (int x : Markers(y)) {
        EXPECT_EQ(x % 8, 0);
        ++cells;
      }
    EXPECT_EQ(cells, 13) << width; // 5 half-width and 8 full-width glyphs
  }
}

TEST_F(Renderer, OddBytes) {
  // A last lead byte is one half-width glyph.
  EXPECT_EQ(text_->TextWidth("A\xC3", 0), 16);
  text_->DrawText(0, 0, 0, kRed, 0, 1000, 15, "A\xC3", target_, true);
  EXPECT_EQ(Markers(0), (std::vector<int>{0, 8}));
  // A pair without a glyph is one "?" that consumes both bytes.
  target_.Fill(0);
  EXPECT_EQ(text_->TextWidth("\x80\x41", 0), 8);
  text_->DrawText(0, 0, 0, kRed, 0, 1000, 15, "\x80\x41", target_, true);
  EXPECT_EQ(target_.Pixel(3, 1), kRed); // the second row of "?"
  EXPECT_EQ(target_.Pixel(8, 0), 0);
  // A large character past the end of the large font shows nothing and
  // reads nothing beyond it.
  target_.Fill(0);
  text_->DrawTextLarge(0, 0, 0, kRed, 0, 1000, 24, "\xFE\xFE", target_, true);
  EXPECT_EQ(Markers(0), std::vector<int>{});
}

TEST_F(Renderer, APairThatBecomesTwoSpacesKeepsTheNextPairs) {
  // The full-width space has no Big5 glyph: the table gives two spaces, and
  // the characters after it are drawn as they stand.
  text_->DrawText(0, 0, 0, kRed, 0, 1000, 15, "A　们的", target_, true);
  const std::vector<int> full = Markers(0);
  target_.Fill(0);
  text_->DrawText(0, 0, 0, kRed, 0, 1000, 15, "A  们的", target_, true);
  EXPECT_EQ(full, Markers(0));
  EXPECT_EQ(full.back(), 40);
}

TEST_F(Renderer, LongTextEnds) {
  std::string text(70000, 'a');
  EXPECT_EQ(text_->TextWidth(text, 0), 70000 * 8);
  EXPECT_EQ(text_->DrawText(0, 0, 0, kRed, 0, 800, 15, text, target_, true), 15 * (70000 / 100));
}

TEST_F(Renderer, StylesInTheCell) {
  // Plain: glyph pixel in the font colour, the bitmap area in the back colour.
  text_->DrawText(0, 0, 0, kRed, 0x0001, 1000, 15, "A", target_, false);
  EXPECT_EQ(target_.Pixel(0, 0), kRed);
  EXPECT_EQ(target_.Pixel(1, 0), 0x0001);
  // Outlined on back colour 0: edge right and below, then the shadow ring.
  target_.Fill(0);
  text_->DrawText(0, 0, 1, kRed, 0, 1000, 15, "A", target_, false);
  EXPECT_EQ(target_.Pixel(1, 0), 0xA800);
  EXPECT_EQ(target_.Pixel(1, 1), 0xA800);
  EXPECT_EQ(target_.Pixel(0, 1), 0xA800);
  EXPECT_EQ(target_.Pixel(2, 2), kShadowColor);
  // On another back colour there is no shadow ring.
  target_.Fill(0);
  text_->DrawText(0, 0, 1, kRed, 0x0001, 1000, 15, "A", target_, false);
  EXPECT_EQ(target_.Pixel(2, 2), 0x0001);
  // Shadowed: one pixel down and right.
  target_.Fill(0);
  text_->DrawText(0, 0, 2, kRed, 0x0001, 1000, 15, "A", target_, false);
  EXPECT_EQ(target_.Pixel(1, 1), kShadowColor);
  EXPECT_EQ(target_.Pixel(1, 0), 0);
}

TEST_F(Renderer, ColoursAndStyleAreRestored) {
  text_->SetColors(0x07E0, 0x0001);
  text_->DrawText(0, 0, 2, kRed, 0, 1000, 15, "A", target_, true);
  EXPECT_EQ(text_->FontColor(), 0x07E0);
  EXPECT_EQ(text_->BackColor(), 0x0001);
  EXPECT_EQ(text_->OutlineColor(), 0x0540);
  EXPECT_EQ(text_->Style(), 0);
  // Also when the target picture has no pixels and its blit raises.
  Tzu_PlainPic empty;
  EXPECT_ANY_THROW(text_->DrawTextToPicture(0, 0, 1, kRed, 0, 1000, 15, "A", empty, true));
  EXPECT_EQ(text_->FontColor(), 0x07E0);
  EXPECT_EQ(text_->Style(), 0);
}

TEST_F(Renderer, CacheReuseAndReplacement) {
  text_->DrawText(0, 0, 0, kRed, 0, 1000, 15, "AAAA", target_, true);
  EXPECT_EQ(text_->Slot(SmallHalf, 0).code, 'A');
  EXPECT_EQ(text_->Slot(SmallHalf, 1).code, 0xFFFF);
  // Another colour, style or glyph set is another slot.
  text_->DrawText(0, 0, 0, 0x07E0, 0, 1000, 15, "A", target_, true);
  text_->DrawText(0, 0, 1, kRed, 0, 1000, 15, "A", target_, true);
  FontSet = 1;
  text_->DrawText(0, 0, 0, kRed, 0, 1000, 15, "A", target_, true);
  FontSet = 0;
  EXPECT_EQ(text_->Slot(SmallHalf, 3).code, 'A');
  EXPECT_EQ(text_->Slot(SmallHalf, 4).code, 0xFFFF);
  // A cached glyph is found without moving the replacement counter.
  text_->SetColors(kRed, 0);
  EXPECT_EQ(text_->FindGlyphSlot(SmallHalf, 'A', 0).found, 0);
  // Slots 4..99 take 96 more glyphs; the next misses take the slots unused
  // the longest: not slot 0, which was just used, but slots 1 and 2. This
  // kind has no room to grow.
  std::string many;
  for (int b = 0x01; b <= 0x61; ++b)
    if (b != 'A')
      many.push_back(static_cast<char>(b));
  text_->DrawText(0, 0, 0, kRed, 0, 100000, 15, many + "A", target_, true);
  EXPECT_EQ(text_->Slot(SmallHalf, 99).code, 0x61);
  EXPECT_EQ(text_->Slot(SmallHalf, 0).code, 'A');
  text_->DrawText(0, 0, 0, kRed, 0, 1000, 15, "bc", target_, true);
  EXPECT_EQ(text_->SlotCount(SmallHalf), 100);
  EXPECT_EQ(text_->Slot(SmallHalf, 0).code, 'A');
  EXPECT_EQ(text_->Slot(SmallHalf, 1).code, 'b');
  EXPECT_EQ(text_->Slot(SmallHalf, 2).code, 'c');
  // The green 'A' that slot 1 held is gone with it, however recently it was
  // found there.
  text_->SetColors(0x07E0, 0);
  EXPECT_EQ(text_->FindGlyphSlot(SmallHalf, 'A', 0).found, -1);
}

// Text in sight that needs more cells than the cache holds grows the cache
// (and its surface) instead of rendering every glyph again each frame; the
// glyphs drawn from the grown cache are the same.
TEST_F(Renderer, TextInSightStaysCached) {
  ASSERT_EQ(text_->SlotCount(GlyphKind::SmallFull), 360);
  std::string text;
  for (int lead = 0xB0; lead <= 0xB4; ++lead)
    for (int trail = 0xA1; trail <= 0xFE; ++trail)
      text += {static_cast<char>(lead), static_cast<char>(trail)};
  TDirectDrawSurface first(400, 300), second(400, 300);
  text_->DrawText(0, 0, 0, kRed, 0, 400, 15, text, first, true);
  const int64_t rendered = text_->CellsRendered();
  EXPECT_EQ(rendered, 470);
  EXPECT_EQ(text_->SlotCount(GlyphKind::SmallFull), 480);
  text_->DrawText(0, 0, 0, kRed, 0, 400, 15, text, second, true);
  EXPECT_EQ(text_->CellsRendered(), rendered) << "nothing rendered again";
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x)
      ASSERT_EQ(second.Pixel(x, y), first.Pixel(x, y)) << x << "," << y;
}

// A text drawn again the same way comes from its kept picture, which
// leaves exactly the pixels its glyphs drawn one by one left: over a
// patterned ground, wrapped, with lines closer than the glyphs are high,
// clipped, in every style and size, keyed or opaque. An opaque text is kept
// only while it stays on one line. The texts share their letters, so a
// picture taken for another look would show.
TEST_F(Renderer, KeptTextsLeaveTheGlyphsPixels) {
  struct Case {
    const char *name;
    int size; // 0 small, 1 medium, 2 large
    uint8_t style;
    uint16_t font, back;
    int32_t x, y, maxWidth, lineHeight;
    bool clipped;
    bool opaque = false, kept = true;
  } cases[] = {
      {"plain", 0, 0, kRed, 0, 5, 5, 1000, 15, false},
      {"plain on a back colour", 0, 0, kRed, 0x1234, 5, 5, 1000, 15, false},
      {"outlined", 0, 1, 0xFFFF, 0, 5, 5, 1000, 15, false},
      {"shadowed", 0, 2, kRed, 0, 5, 5, 1000, 15, false},
      {"wrapped, lines overlapping", 0, 0, kRed, 0x1234, 5, 5, 40, 10, false},
      {"wrapped, lines apart", 0, 1, 0x07E0, 0, 5, 5, 50, 22, false},
      {"cut by the clip and the edge", 0, 1, kRed, 0, -7, 150, 1000, 15, true},
      {"medium", 1, 1, kRed, 0, 5, 5, 1000, 19, false},
      {"large", 2, 2, kRed, 0, 5, 5, 70, 20, false},
      {"opaque", 0, 0, kRed, 0x1234, 5, 5, 1000, 16, false, true},
      {"opaque outlined, cut", 0, 1, kRed, 0x1234, -7, 150, 1000, 15, true, true},
      {"opaque medium", 1, 2, kRed, 0x1234, 5, 5, 1000, 19, false, true},
      {"opaque large", 2, 1, kRed, 0x1234, 5, 5, 1000, 24, false, true},
      {"opaque wrapped", 0, 0, kRed, 0x1234, 5, 5, 40, 10, false, true, false},
  };
  const std::string text = "AB 们Ab\xA1\xA1"
                           "C";
  for (const Case &c : cases) {
    std::vector<TDirectDrawSurface> shots(3);
    std::vector<int32_t> results;
    const int64_t reused = text_->TextRunsReused();
    for (TDirectDrawSurface &shot : shots) {
      shot.SetSize(200, 160);
      for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 200; ++x)
          shot.SetPixel(x, y, static_cast<uint16_t>((x * 31 + y * 7) | 1));
      if (c.clipped)
        shot.SetClipRect(Rect(0, 0, 30, 158));
      auto draw = c.size == 0   ? &Tzu_Chinese::DrawText
                  : c.size == 1 ? &Tzu_Chinese::DrawTextMedium
                                : &Tzu_Chinese::DrawTextLarge;
      results.push_back(
          ((*text_).*draw)(c.x, c.y, c.style, c.font, c.back, c.maxWidth, c.lineHeight, text, shot, !c.opaque));
    }
    EXPECT_EQ(text_->TextRunsReused(), reused + (c.kept ? 1 : 0)) << c.name << ": the third draw is the kept one";
    EXPECT_EQ(results[2], results[0]) << c.name;
    for (int y = 0; y < 160; ++y)
      for (int x = 0; x < 200; ++x)
        ASSERT_EQ(shots[2].Pixel(x, y), shots[0].Pixel(x, y)) << c.name << " at " << x << "," << y;

    // The same into memory pictures, keyed on the back colour (they take
    // the small and large sizes).
    if (c.size == 1 || c.clipped)
      continue;
    std::vector<Tzu_PlainPic> pictures(3);
    const int64_t reusedBefore = text_->TextRunsReused();
    for (Tzu_PlainPic &pic : pictures) {
      pic.SetSize(200, 160);
      for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 200; ++x)
          pic.Row(y)[x] = static_cast<uint16_t>((x * 31 + y * 7) | 1);
      if (c.size == 0)
        text_->DrawTextToPicture(c.x, c.y, c.style, c.font, c.back, c.maxWidth, c.lineHeight, text, pic, !c.opaque);
      else
        text_->DrawTextLargeToPicture(c.x, c.y, c.style, c.font, c.back, c.maxWidth, c.lineHeight, text, pic,
                                      !c.opaque);
    }
    EXPECT_EQ(text_->TextRunsReused(), reusedBefore + (c.kept ? 1 : 0)) << c.name << " on pictures";
    for (int y = 0; y < 160; ++y)
      for (int x = 0; x < 200; ++x)
        ASSERT_EQ(pictures[2].At(x, y), pictures[0].At(x, y)) << c.name << " on pictures at " << x << "," << y;
  }
}

// Once more texts are kept than there is room for, the ones unused the
// longest are dropped: a dropped text is drawn glyph by glyph again and
// kept anew, with its pixels (never from the dropped picture).
TEST_F(Renderer, ATextDroppedFromTheKeptOnesDrawsItsGlyphsAgain) {
  const auto shot = [&] {
    TDirectDrawSurface s(60, 20);
    s.Fill(0x0841);
    text_->DrawText(2, 2, 0, kRed, 0, 1000, 15, "AB", s, true);
    std::vector<uint16_t> pixels;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 60; ++x)
        pixels.push_back(s.Pixel(x, y));
    return pixels;
  };
  const std::vector<uint16_t> first = shot();
  shot(); // kept from its second sighting on
  shot(); // and drawn from the kept picture
  // Sixty long lines fill the room for kept pictures.
  for (int i = 0; i < 60; ++i)
    for (int twice = 0; twice < 2; ++twice)
      text_->DrawText(0, 0, 0, kRed, 0, 2040, 15, std::to_string(i) + std::string(300, 'W'), target_, true);
  for (int again = 0; again < 3; ++again)
    ASSERT_EQ(shot(), first) << "draw " << again;
}

TEST_F(Renderer, CellsOnA555DisplayAreConverted) {
  Display555 = true;
  text_->DrawText(0, 0, 0, 0xFFFF, 0, 1000, 15, "A", target_, true);
  Display555 = false;
  EXPECT_EQ(target_.Pixel(0, 0), 0x7FFF);
}

TEST_F(Renderer, MediumSizeHasItsCaches) {
  EXPECT_EQ(text_->DrawTextMedium(0, 0, 0, kRed, 0, 1000, 19, "A们", target_, true), 19);
  EXPECT_EQ(Markers(0), (std::vector<int>{0, 10}));
  EXPECT_EQ(text_->Slot(MediumFull, 0).code, Tzu_Chinese::GlyphIndex(0xAD, 0xCC));
}

TEST_F(Renderer, KindWithoutCacheDrawsNothing) {
  text_.reset();
  GlyphCacheCapacities[MediumHalf] = 0;
  GlyphCacheSurfaces[MediumHalf] = nullptr;
  text_ = std::make_unique<Tzu_Chinese>();
  EXPECT_EQ(text_->FindGlyphSlot(MediumHalf, 'A', 0).next, -1);
  EXPECT_EQ(text_->DrawTextMedium(0, 0, 0, kRed, 0, 1000, 19, "AA", target_, true), 19);
  EXPECT_EQ(Markers(0), std::vector<int>{});
}

TEST_F(Renderer, IntoMemoryPictures) {
  Tzu_PlainPic pic;
  pic.SetSize(100, 40);
  std::fill_n(pic.Pixels, 100 * 40, 0x7777);
  // Transparent: the back colour is left out, the glyph pixel drawn.
  EXPECT_EQ(text_->DrawTextToPicture(2, 3, 0, kRed, 0x1234, 1000, 15, "A们", pic, true), 18);
  EXPECT_EQ(pic.At(2, 3), kRed);
  EXPECT_EQ(pic.At(3, 3), 0x7777);
  EXPECT_EQ(pic.At(10, 3), kRed);
  // Opaque: the back colour shows.
  text_->DrawTextLargeToPicture(0, 20, 0, kRed, 0x1234, 1000, 24, "A", pic, false);
  EXPECT_EQ(pic.At(0, 20), kRed);
  EXPECT_EQ(pic.At(1, 20), 0x1234);
}

TEST_F(Renderer, GlyphBitsAndSets) {
  uint8_t bits[72];
  std::fill_n(bits, 72, 0xEE);
  text_->GetGlyphBits(bits, 3840 + 29, 1);
  EXPECT_EQ(bits[0], 0x80);
  EXPECT_EQ(bits[29], 0);
  EXPECT_EQ(bits[30], 0xEE);
  std::fill_n(bits, 72, 0xEE);
  text_->GetGlyphBits(bits, 12288 + 71, 5);
  EXPECT_EQ(bits[0], 0xEE);
  text_->GetGlyphBits(bits, static_cast<int32_t>(kLargeFontBytes), 3); // past the end: nothing
  EXPECT_EQ(bits[0], 0xEE);
  text_->GetGlyphBits(bits, 10, 1); // before the start: nothing
  EXPECT_EQ(bits[0], 0xEE);
  // The traditional set draws its own glyphs.
  FontSet = 1;
  LoadFontFilesFrom(folder_.root());
  text_->DrawText(0, 0, 0, kRed, 0, 1000, 15, "们", target_, true);
  EXPECT_EQ(target_.Pixel(1, 0), kRed);
}

} // namespace
} // namespace zu
