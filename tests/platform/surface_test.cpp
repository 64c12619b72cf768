/*
 * Checks 16-bit surface drawing against slow definitions written out in the tests: a formula per
 * pixel, a string of expected rows, or a loop over plain vectors. Sources carry values that tell
 * which pixel was read, and targets start with a background no source pixel has, so a misplaced or
 * stray write shows up. The surface tests go through TDirectDrawSurface and its clip rectangle;
 * the kernel tests call the row and rectangle routines directly, once for each vector form, with
 * untouched words around the data as guards.
 */
#include "platform/surface.h"
#include "support/vector_forms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zu;

namespace {

// Differs from the key and from the source values 0x100 to 0x123, so it can only mean a pixel left
// alone.
constexpr uint16_t kBack = 0x1111;
constexpr uint16_t kKey = 0;

// A 4 x 3 source whose pixel (x, y) is 0x100 + 16y + x, with the key at (1, 1).
void MakeSource(TDirectDrawSurface &s) {
  // The size comes first, since the pixels need storage. A value names its place: 0x121 is column
  // 1 of row 2.
  s.SetSize(4, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x)
      s.SetPixel(x, y, static_cast<uint16_t>(0x100 + 16 * y + x));
  s.SetPixel(1, 1, kKey);
  s.SetTransparentColor(kKey);
}

// The expected 10 x 8 target after drawing srcRect of the source at (x, y):
// computed pixel by pixel from the definition of a clipped draw.
uint16_t Expected(int tx, int ty, int x, int y, TRect sr, TRect clip, bool keyed) {
  // Goes back from the target pixel to the source pixel. With x = -1 and Left = -1, target column
  // 0 reads source column 0: cutting the rectangle to the source must not shift the picture.
  int sx = tx - x + sr.Left, sy = ty - y + sr.Top;
  // The rectangle is cut to the 4 x 3 source, right and bottom exclusive. An inverted one, such as
  // Left 3 and Right 1, holds no column and so draws nothing.
  bool inSrc = sx >= std::max(0, sr.Left) && sx < std::min(4, sr.Right) && sy >= std::max(0, sr.Top) &&
               sy < std::min(3, sr.Bottom);
  if (!inSrc || !clip.Contains(tx, ty))
    return kBack;
  if (sx == 1 && sy == 1)
    return keyed ? kBack : kKey;
  return static_cast<uint16_t>(0x100 + 16 * sy + sx);
}

// GoogleTest accepts only letters, digits and underscores in parameter names, so spaces are
// replaced. The suffix keeps the keyed and opaque runs of a case apart.
std::string CaseName(std::string n, bool keyed) {
  for (char &ch : n)
    if (!isalnum(static_cast<unsigned char>(ch)))
      ch = '_';
  return n + (keyed ? "_keyed" : "_opaque");
}

struct DrawCase {
  const char *name;
  int x, y;
  TRect srcRect;
};

// The edge cases sit right at the border: at x = 8 two columns remain on the 10-wide target, while
// at x = -4 the 4-wide source just misses it. The far position is large enough to overflow 32 bits
// if an implementation combines it carelessly, yet the differences in Expected still fit.
const DrawCase kDrawCases[] = {
    {"inside", 3, 2, {0, 0, 4, 3}},
    {"left edge", -2, 2, {0, 0, 4, 3}},
    {"top edge", 3, -2, {0, 0, 4, 3}},
    {"right edge", 8, 2, {0, 0, 4, 3}},
    {"bottom edge", 3, 6, {0, 0, 4, 3}},
    {"top left corner", -3, -1, {0, 0, 4, 3}},
    {"bottom right corner", 9, 7, {0, 0, 4, 3}},
    {"outside left", -4, 2, {0, 0, 4, 3}},
    {"outside right", 10, 2, {0, 0, 4, 3}},
    {"outside top", 3, -3, {0, 0, 4, 3}},
    {"outside bottom", 3, 8, {0, 0, 4, 3}},
    {"far outside", -2000000000, 2000000000, {0, 0, 4, 3}},
    {"sub rectangle", 5, 5, {1, 1, 3, 3}},
    {"rectangle past source", 5, 5, {2, -1, 6, 5}},
    {"rectangle past source at left edge", -1, 0, {-1, 0, 3, 2}},
    {"empty rectangle", 5, 5, {2, 2, 2, 3}},
    {"inverted rectangle", 5, 5, {3, 2, 1, 3}},
};

// The parameters are the case, whether the key applies, and whether a clip rectangle smaller than
// the target is set.
class SurfaceDraw : public ::testing::TestWithParam<std::tuple<DrawCase, bool, bool>> {};

TEST_P(SurfaceDraw, MatchesClippedDefinition) {
  auto [c, keyed, clipped] = GetParam();
  TDirectDrawSurface src, dst;
  MakeSource(src);
  dst.SetSize(10, 8);
  dst.Fill(kBack);
  TRect clip = dst.ClientRect();
  if (clipped) {
    // This clip lies inside the 10 x 8 target on all four sides, so each of its edges can cut
    // something the surface border would not.
    clip = Rect(2, 1, 7, 6);
    dst.SetClipRect(clip);
  }
  dst.Draw(c.x, c.y, c.srcRect, src, keyed);
  // Every target pixel is compared, so a write outside the drawn area fails as well as a wrong
  // pixel inside it.
  for (int ty = 0; ty < 8; ++ty)
    for (int tx = 0; tx < 10; ++tx)
      ASSERT_EQ(dst.Pixel(tx, ty), Expected(tx, ty, c.x, c.y, c.srcRect, clip, keyed))
          << c.name << " at " << tx << "," << ty;
}

// The 17 cases run keyed and opaque, with and without the clip: 68 tests, whose names must all
// differ.
INSTANTIATE_TEST_SUITE_P(Cases, SurfaceDraw,
                         ::testing::Combine(::testing::ValuesIn(kDrawCases), ::testing::Bool(), ::testing::Bool()),
                         [](const auto &info) {
                           return CaseName(std::get<0>(info.param).name, std::get<1>(info.param)) +
                                  (std::get<2>(info.param) ? "_cliprect" : "");
                         });

TEST(Surface, WholeDrawUsesSourceKeyOnlyWhenAsked) {
  TDirectDrawSurface src, dst;
  MakeSource(src);
  src.SetTransparentColor(0x100); // now (0, 0) is the key and (1, 1) is an ordinary 0
  dst.SetSize(4, 3);
  dst.Fill(kBack);
  dst.Draw(0, 0, src, true);
  EXPECT_EQ(dst.Pixel(0, 0), kBack);
  EXPECT_EQ(dst.Pixel(1, 1), 0);
  // The same target is drawn again without the key, and now the key-coloured pixel lands on the
  // background that the first draw left.
  dst.Draw(0, 0, src, false);
  EXPECT_EQ(dst.Pixel(0, 0), 0x100);
}

TEST(Surface, DrawOntoItselfReadsTheOriginalPixels) {
  TDirectDrawSurface s;
  s.SetSize(6, 1);
  for (int x = 0; x < 6; ++x)
    s.SetPixel(x, 0, static_cast<uint16_t>(x + 1));
  // Source and destination overlap by three pixels. Copying forwards in place would smear the
  // first pixel into 1 1 1 1 1 6 instead of moving the original four.
  s.Draw(1, 0, Rect(0, 0, 4, 1), s, true);
  const uint16_t want[6] = {1, 1, 2, 3, 4, 6};
  for (int x = 0; x < 6; ++x)
    EXPECT_EQ(s.Pixel(x, 0), want[x]) << x;
}

TEST(Surface, LockGivesPixelsWithPitchInBytes) {
  TDirectDrawSurface s(5, 3);
  SurfaceView v;
  ASSERT_TRUE(s.Lock(v));
  // Five pixels of two bytes each: the pitch counts bytes, while row() gives a pointer indexed in
  // pixels.
  EXPECT_EQ(v.pitch, 10);
  EXPECT_EQ(v.width, 5);
  EXPECT_EQ(v.height, 3);
  v.row(2)[4] = 0xBEEF;
  s.Unlock();
  EXPECT_EQ(s.Pixel(4, 2), 0xBEEF);
  TDirectDrawSurface empty;
  EXPECT_FALSE(empty.Lock(v));
}

TEST(Surface, SizeLimits) {
  TDirectDrawSurface s;
  EXPECT_FALSE(s.SetSize(0, 10));
  EXPECT_FALSE(s.SetSize(10, -1));
  EXPECT_FALSE(s.SetSize(100000, 1));
  // The refused sizes must leave the surface empty, not half changed.
  EXPECT_EQ(s.Width(), 0);
  EXPECT_TRUE(s.SetSize(800, 600));
  EXPECT_EQ(s.Pixel(799, 599), 0);
}

TEST(Surface, FillRectIsClipped) {
  TDirectDrawSurface s(6, 4);
  s.SetClipRect(Rect(1, 0, 6, 3));
  // The part inside the clip is columns 1 and 2 of rows 0 and 1, as right and bottom are
  // exclusive.
  s.FillRect(Rect(-5, -5, 3, 2), 7);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x)
      EXPECT_EQ(s.Pixel(x, y), (x >= 1 && x < 3 && y < 2) ? 7 : 0) << x << "," << y;
}

// The character for target pixel (x, y) stands at index 6y + x. The scale comes from the whole
// destination even when part of it is cut off: with columns -2 to 2 showing a source two wide,
// target column 0 is offset 2 of 4 and reads source column 1, hence the 22.
struct StretchCase {
  const char *name;
  TRect dest, src;
  std::string want; // 6 x 4 target rows, '.' = untouched, else source pixel digit
};

// Source: 2 x 2 with pixels 1 2 / 3 4 (pixel 4 is the key in keyed runs).
const StretchCase kStretchCases[] = {
    {"double", {0, 0, 4, 4}, {0, 0, 2, 2}, "1122..1122..3344..3344.."},
    {"same size offset", {4, 2, 6, 4}, {0, 0, 2, 2}, "................12....34"},
    {"shrink", {0, 0, 1, 1}, {0, 0, 2, 2}, "1......................."},
    {"halving takes the even columns", {0, 0, 1, 2}, {0, 0, 2, 2}, "1.....3................."},
    {"one pixel wide", {1, 0, 2, 4}, {1, 0, 2, 2}, ".2.....2.....4.....4...."},
    {"clipped at left and bottom", {-2, 2, 2, 6}, {0, 0, 2, 2}, "............22....22...."},
    {"empty dest", {2, 2, 2, 4}, {0, 0, 2, 2}, "........................"},
    {"empty source", {0, 0, 4, 4}, {1, 1, 1, 2}, "........................"},
    {"source past edge", {0, 0, 4, 1}, {0, 0, 4, 1}, "12......................"},
};

class SurfaceStretch : public ::testing::TestWithParam<std::tuple<StretchCase, bool>> {};

TEST_P(SurfaceStretch, Draws) {
  auto [c, keyed] = GetParam();
  TDirectDrawSurface src(2, 2), dst(6, 4);
  src.SetPixel(0, 0, 1);
  src.SetPixel(1, 0, 2);
  src.SetPixel(0, 1, 3);
  src.SetPixel(1, 1, 4);
  src.SetTransparentColor(4);
  // 9 is no source value, so it marks untouched pixels, which are turned into dots below.
  dst.Fill(9);
  dst.StretchDraw(c.dest, c.src, src, keyed);
  std::string got;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) {
      uint16_t p = dst.Pixel(x, y);
      got += p == 9 ? '.' : static_cast<char>('0' + p);
    }
  std::string want = c.want;
  // One expected string serves both runs: with the key on, the places of pixel 4 stay background.
  if (keyed)
    for (char &ch : want)
      if (ch == '4')
        ch = '.';
  EXPECT_EQ(got, want) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, SurfaceStretch,
                         ::testing::Combine(::testing::ValuesIn(kStretchCases), ::testing::Bool()));

TEST(Surface, TextOutDrawsInsideItsCellsAndClips) {
  TDirectDrawSurface s(20, 12);
  s.TextOut(1, 1, "H", 0xFFFF);
  int lit = 0;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 20; ++x)
      if (s.Pixel(x, y)) {
        ++lit;
        EXPECT_TRUE(x >= 1 && x < 1 + TDirectDrawSurface::TextCellWidth && y >= 1 && y < 1 + 8) << x << "," << y;
      }
  // The exact count catches missing pixels, which the bounds check in the loop would not notice.
  EXPECT_EQ(lit, 7 + 7 + 3);               // the two bars of H and its crossbar
  s.TextOut(-3, -4, "W\xB0\xA1?", 0x1234); // partly outside; the GBK pair takes one cell
  // Only the first two columns and two rows of the text fit on the 20 x 12 surface here.
  s.TextOut(18, 10, "MMMM", 0x1234);       // runs off the right and bottom edges
}

// Cells wholly inside the clip are drawn without a test per pixel; a clip
// edge at any place across a cell leaves exactly the pixels of the whole
// text that lie inside it.
TEST(Surface, TextOutUnderAClipKeepsThePixelsInsideIt) {
  // All 95 printable ASCII characters, so every such glyph meets the clip edges above and below.
  std::string all;
  for (char c = 32; c < 127; ++c)
    all += c;
  TDirectDrawSurface whole(600, 12);
  // The text drawn without a clip rectangle is the reference for all the clipped runs.
  whole.TextOut(2, 2, all, 0x7BEF);
  // The left, right, top and bottom edges each move through nine positions. The text covers rows 2
  // to 9, so a top edge at 2 keeps all of it and one at 10 keeps none.
  for (int32_t edge = 0; edge <= 8; ++edge) {
    const TRect clips[] = {{2 + edge, 0, 600, 12}, {0, 0, 8 + edge, 12}, {0, 2 + edge, 600, 12}, {0, 0, 600, 2 + edge}};
    for (const TRect &clip : clips) {
      TDirectDrawSurface s(600, 12);
      s.SetClipRect(clip);
      s.TextOut(2, 2, all, 0x7BEF);
      for (int32_t y = 0; y < 12; ++y)
        for (int32_t x = 0; x < 600; ++x)
          ASSERT_EQ(s.Pixel(x, y), clip.Contains(x, y) ? whole.Pixel(x, y) : 0)
              << x << "," << y << " clip " << clip.Left << "," << clip.Top << "," << clip.Right << "," << clip.Bottom;
    }
  }
}

} // namespace

// The row kernels against their one-pixel definitions, for every length
// around the vector width and with keyed blocks of every kind (all key, no
// key, mixed).
TEST(SurfaceKernels, KeyedCopyAndFillMatchTheirDefinitions) {
  test::ForEachVectorForm([](const std::string &form) {
    for (int32_t n = 0; n <= 72; ++n)
      for (int pattern = 0; pattern < 4; ++pattern) {
        // One extra word at each end guards against writes before or past the row. A length of 0
        // must therefore change nothing.
        std::vector<uint16_t> s(static_cast<size_t>(n) + 2), d(static_cast<size_t>(n) + 2), want;
        for (int32_t i = 0; i < n + 2; ++i) {
          // Pattern 2 keys every third pixel, so blocks are mixed; pattern 3 keys the single run 8
          // to 15.
          const bool keyed = pattern == 0 ? true : pattern == 1 ? false : pattern == 2 ? i % 3 == 0 : i >= 8 && i < 16;
          s[static_cast<size_t>(i)] = keyed ? 0x0F0F : static_cast<uint16_t>(0x2000 + i);
          d[static_cast<size_t>(i)] = static_cast<uint16_t>(0x5000 + i);
        }
        want = d;
        for (int32_t i = 1; i <= n; ++i)
          if (s[static_cast<size_t>(i)] != 0x0F0F)
            want[static_cast<size_t>(i)] = s[static_cast<size_t>(i)];
        CopyKeyedRow(d.data() + 1, s.data() + 1, n, 0x0F0F);
        EXPECT_EQ(d, want) << form << " keyed copy of " << n << ", pattern " << pattern;

        // The two bytes of 0 and of 0x4242 are equal, those of 0x1234 are not, so a fill that
        // repeated a single byte would fail on the last colour.
        for (const uint16_t colour : {uint16_t{0}, uint16_t{0x4242}, uint16_t{0x1234}}) {
          std::vector<uint16_t> f(static_cast<size_t>(n) + 2, 0x7777);
          FillRow(f.data() + 1, n, colour);
          for (int32_t i = 0; i < n + 2; ++i)
            ASSERT_EQ(f[static_cast<size_t>(i)], i >= 1 && i <= n ? colour : 0x7777) << n << " at " << i;
        }
      }
  });
}

// Keyed rectangles go through one vector loop over their rows, opaque ones
// through fixed-size moves for short rows: every width around the vector
// and move widths, several rows, padded rows on both sides, and the pixels
// around the rectangle untouched.
TEST(SurfaceKernels, KeyedAndOpaqueRectanglesMatchTheirDefinition) {
  constexpr uint16_t kRectKey = 0x0F0F;
  // The widest rectangle ends at destination column 73 of 80, and rows 0 and 4 are never drawn to,
  // so there are guard words on all sides.
  constexpr int32_t kPitchWords = 80, kRows = 5;
  test::ForEachVectorForm([](const std::string &form) {
    for (int32_t w = 0; w <= 72; ++w)
      for (int pattern = 0; pattern < 4; ++pattern) {
        std::vector<uint16_t> s(kPitchWords * kRows), d(kPitchWords * kRows);
        for (int32_t y = 0; y < kRows; ++y)
          for (int32_t x = 0; x < kPitchWords; ++x) {
            // Pattern 3 puts the key in the first and last columns of the rectangle, where a
            // vector loop begins and ends.
            const bool keyed = pattern == 0   ? true
                               : pattern == 1 ? false
                               : pattern == 2 ? (x + y) % 3 == 0
                                              : x == 1 || x == w;
            s[static_cast<size_t>(y * kPitchWords + x)] = keyed ? kRectKey : static_cast<uint16_t>(0x2000 + 64 * y + x);
            d[static_cast<size_t>(y * kPitchWords + x)] = static_cast<uint16_t>(0x5000 + 64 * y + x);
          }
        const std::vector<uint16_t> before = d;
        std::vector<uint16_t> want = d, wantOpaque = d;
        // Source rows 1..3 from column 1, placed at (2, 1) of the destination.
        for (int32_t y = 1; y <= 3; ++y)
          for (int32_t x = 1; x <= w; ++x) {
            const uint16_t v = s[static_cast<size_t>(y * kPitchWords + x)];
            if (v != kRectKey)
              want[static_cast<size_t>(y * kPitchWords + x + 1)] = v;
            // The opaque copy carries key-coloured pixels over as well. The extra 1 in the index
            // is the move from source column 1 to destination column 2.
            wantOpaque[static_cast<size_t>(y * kPitchWords + x + 1)] = v;
          }
        const SurfaceView dv{d.data(), kPitchWords * 2, kPitchWords, kRows};
        const SurfaceView sv{s.data(), kPitchWords * 2, kPitchWords, kRows};
        // The right edge is exclusive, so w = 0 gives an empty rectangle and the destination must
        // stay as it was.
        BlitKeyed(dv, 2, 1, sv, Rect(1, 1, 1 + w, 4), dv.bounds(), kRectKey);
        ASSERT_EQ(d, want) << form << " keyed rectangle " << w << " wide, pattern " << pattern;
        // The keyed draw has changed the destination, so it is restored before the opaque draw is
        // compared with its own expectation.
        d = before;
        BlitOpaque(dv, 2, 1, sv, Rect(1, 1, 1 + w, 4), dv.bounds());
        ASSERT_EQ(d, wantOpaque) << form << " opaque rectangle " << w << " wide, pattern " << pattern;
      }
  });
}

TEST(Surface, FillOfWholeRowsAndOfAPaddedView) {
  TDirectDrawSurface s(5, 4);
  s.Fill(0x1234);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x)
      ASSERT_EQ(s.Pixel(x, y), 0x1234);
  // A view narrower than its pitch keeps the pixels beyond its width.
  SurfaceView v = s.View();
  // Only the width shrinks; the pitch stays at 10 bytes. The rows are then no longer contiguous,
  // and a fill running through them as one block would overwrite columns 3 and 4.
  v.width = 3;
  FillView(v, v.bounds(), 0x00FF);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x)
      EXPECT_EQ(s.Pixel(x, y), x < 3 ? 0x00FF : 0x1234) << x << "," << y;
}
