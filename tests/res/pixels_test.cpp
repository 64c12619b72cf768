#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "res/bgr_rows.h"
#include "res/pixels.h"
#include "support/vector_forms.h"

using namespace zu;

namespace {

// A small buffer with one guard column on the right, so that writes beyond
// the rectangle show.
struct Buf {
  int32_t w, h;
  std::vector<uint16_t> px;
  Buf(int32_t w_, int32_t h_, uint16_t fill) : w(w_), h(h_), px(static_cast<size_t>(w_ * h_), fill) {}
  int32_t pitch() const { return 2 * w; }
  uint16_t &at(int32_t x, int32_t y) { return px[static_cast<size_t>(y * w + x)]; }
};

using Routine = void (*)(const uint16_t *, uint16_t *, const TRect &, int32_t, int32_t, uint16_t, int32_t, int32_t);

uint16_t One(Routine r, uint16_t s, uint16_t d, uint16_t key = 0) {
  r(&s, &d, TRect{0, 0, 1, 1}, 0, 0, key, 2, 2);
  return d;
}

} // namespace

TEST(Pixels, PerPixelRules) {
  auto alpha = [](uint16_t a) {
    return [a](uint16_t s, uint16_t d) {
      BlendAlpha565(&s, &d, TRect{0, 0, 1, 1}, 0, 0, a, 0, 2, 2);
      return d;
    };
  };
  auto bright = [](uint16_t f) {
    return [f](uint16_t s, uint16_t d) {
      BlendBrightness565(&s, &d, TRect{0, 0, 1, 1}, 0, 0, f, 0, 2, 2);
      return d;
    };
  };
  auto tint = [](uint16_t t) {
    return [t](uint16_t s, uint16_t d) {
      BlendTint565(&s, &d, TRect{0, 0, 1, 1}, 0, 0, 0, t, 2, 2);
      return d;
    };
  };
  struct Case {
    const char *what;
    uint16_t got, want;
  } cases[] = {
      {"keyed copy writes", One(CopyKeyed565, 0x1234, 0x5555), 0x1234},
      {"keyed copy skips key", One(CopyKeyed565, 0x0000, 0x5555), 0x5555},
      {"555 of white", One(CopyKeyed565To555, 0xFFFF, 0x5555), 0x7FFF},
      {"555 skips lowest green only", One(CopyKeyed565To555, 0x0020, 0x5555), 0x5555},
      {"555 red", One(CopyKeyed565To555, 0xF800, 0), 0x7C00},
      {"additive saturates", One(BlendAdditive565, 0x8410, 0x8410), 0xFFFF},
      {"additive key", One(BlendAdditive565, 0x0000, 0x1234), 0x1234},
      {"alpha 256 is source", alpha(256)(0x1234, 0xABCD), 0x1234},
      {"alpha 0 is destination", alpha(0)(0x1234, 0xABCD), 0xABCD},
      {"alpha above 256 acts as 256", alpha(0xFFFF)(0x1234, 0xABCD), 0x1234},
      {"alpha half", alpha(128)(0xFFFF, 0x0000), Pack565(15, 31, 15)},
      {"brightness 64 keeps", bright(64)(0x1234, 0xABCD), 0x1234},
      {"brightness 256", bright(256)(0x0841, 0), 0x2104},
      {"brightness 128 saturates", bright(128)(0x8410, 0), 0xFFFF},
      {"brightness 32 halves", bright(32)(Pack565(3, 5, 7), 0), Pack565(1, 2, 3)},
      {"tint red", tint(0xF800)(0x0841, 0xABCD), Pack565(31, 2, 1)},
      {"signed max keeps positive",
       [] {
         uint16_t s = 0x8000, d = 0x7FFF;
         BlendMax(&s, &d, TRect{0, 0, 1, 1}, 0, 0, 2, 2);
         return d;
       }(),
       0x7FFF},
      {"signed max takes larger",
       [] {
         uint16_t s = 40, d = 20;
         BlendMax(&s, &d, TRect{0, 0, 1, 1}, 0, 0, 2, 2);
         return d;
       }(),
       40},
      {"doubled wraps negative",
       [] {
         uint16_t s = 0x4000, d = 0;
         BlendMaxDoubled(&s, &d, TRect{0, 0, 1, 1}, 0, 0, 2, 2);
         return d;
       }(),
       0},
      {"doubled",
       [] {
         uint16_t s = 30, d = 50;
         BlendMaxDoubled(&s, &d, TRect{0, 0, 1, 1}, 0, 0, 2, 2);
         return d;
       }(),
       60},
  };
  for (const Case &c : cases)
    EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(Pixels, AlphaStaysInsideChannelsForEveryPair) {
  for (uint32_t a = 0; a <= 256; a += 17)
    for (uint32_t s = 0; s < 64; s += 3)
      for (uint32_t d = 0; d < 64; d += 5) {
        uint16_t sp = Pack565(s / 2, s, s / 2), dp = Pack565(d / 2, d, d / 2);
        BlendAlpha565(&sp, &dp, TRect{0, 0, 1, 1}, 0, 0, static_cast<uint16_t>(a), 0x0001, 2, 2);
        const int g = static_cast<int>(Green565(dp));
        const double ideal = d + (static_cast<double>(s) - static_cast<double>(d)) * a / 256.0;
        EXPECT_LE(std::abs(g - ideal), 1.0);
      }
}

TEST(Pixels, NarrowRectanglesChangeOnlyTheirPixels) {
  Buf src(8, 3, 0x1111), dst(8, 3, 0x2222);
  CopyKeyed565(src.px.data(), dst.px.data(), TRect{1, 0, 4, 2}, 2, 1, 0, src.pitch(), dst.pitch());
  for (int32_t y = 0; y < 3; ++y)
    for (int32_t x = 0; x < 8; ++x)
      EXPECT_EQ(dst.at(x, y), (y >= 1 && y < 3 && x >= 2 && x < 5) ? 0x1111 : 0x2222) << x << "," << y;
  BlendTint565(src.px.data(), dst.px.data(), TRect{0, 0, 0, 3}, 0, 0, 0, 0xFFFF, src.pitch(), dst.pitch());
  EXPECT_EQ(dst.at(0, 0), 0x2222);
}

TEST(Pixels, StippleWritesTheCheckerboard) {
  for (int32_t phase : {0, 1, 2, 3}) {
    Buf src(4, 2, 0x1111), dst(4, 2, 0);
    CopyKeyedStipple565(src.px.data(), dst.px.data(), TRect{0, 0, 4, 2}, 0, 0, 0, 8, 8, phase);
    for (int32_t y = 0; y < 2; ++y)
      for (int32_t x = 0; x < 4; ++x)
        EXPECT_EQ(dst.at(x, y), ((x + y + phase) % 2 == 0) ? 0x1111 : 0) << phase;
    Buf tinted(4, 2, 0);
    BlendTintStipple565(src.px.data(), tinted.px.data(), TRect{0, 0, 4, 2}, 0, 0, 0, 0x0001, 8, 8, phase);
    EXPECT_EQ(tinted.at(phase & 1, 0), 0x1112);
    EXPECT_EQ(tinted.at(1 - (phase & 1), 0), 0);
  }
}

// The checkered shadow without a table, on every kind of row width the
// vector code tells apart (narrower than a half block, between a half and a
// whole block, whole blocks with and without a rest): empty blocks of the
// sheet, full ones and mixed ones all give the definition (a pixel of the
// checker's parity that is not 0), and the pixels beside the rectangle keep
// theirs.
TEST(Pixels, CheckerWithoutTableMatchesItsDefinitionOnEveryWidth) {
  constexpr int32_t kH = 3;
  test::ForEachVectorForm([](const std::string &form) {
    for (int32_t w : {1, 2, 7, 8, 9, 15, 16, 17, 31, 32, 33, 40, 53, 64, 70})
      for (int pattern = 0; pattern < 3; ++pattern)
        for (int32_t phase : {0, 1}) {
          const int32_t bw = w + 2;
          Buf src(bw, kH, 0), dst(bw, kH, 0);
          for (int32_t y = 0; y < kH; ++y)
            for (int32_t x = 0; x < bw; ++x) {
              const bool empty = pattern == 0 || (pattern == 2 && x >= 16 && x < 32) || (pattern == 2 && x % 5 == 0);
              src.at(x, y) = empty ? 0 : static_cast<uint16_t>(0x1000 + 64 * y + x);
              dst.at(x, y) = static_cast<uint16_t>(0x5000 + 64 * y + x);
            }
          // The rectangle from source column 1, drawn at destination column 1.
          Buf want = dst;
          for (int32_t y = 0; y < kH; ++y)
            for (int32_t x = 1; x <= w; ++x)
              if ((x - 1 + y + phase) % 2 == 0 && src.at(x, y) != 0)
                want.at(x, y) = src.at(x, y);
          CopyCheckerThrough565(src.px.data(), dst.px.data(), TRect{1, 0, 1 + w, kH}, 1, 0, nullptr, src.pitch(),
                                dst.pitch(), phase);
          EXPECT_EQ(dst.px, want.px) << form << " width " << w << ", pattern " << pattern << ", phase " << phase;
        }
  });
}

// The draws of a packed picture (only each row's extent kept) give what
// the keyed copy and
// the checkered shadow give reading every pixel: on every width from 1 to
// 40, with rows whose keyed runs lie at either end, at both, inside, all
// over or nowhere, for rectangles cut at each edge and one column wide, and
// the pixels beside the rectangle kept.
TEST(Pixels, RowExtentDrawsMatchTheWholeRowDraws) {
  constexpr int32_t kH = 8, kMargin = 2;
  // Key 0 at the rows' ends, inside, everywhere or nowhere.
  const auto keyed = [](int32_t x, int32_t y, int32_t w) {
    switch (y) {
    case 0:
      return false;
    case 1:
      return true;
    case 2:
      return x < 3;
    case 3:
      return x >= w - 3;
    case 4:
      return x < 2 || x >= w - 2;
    case 5:
      return x % 3 == 1;
    case 6:
      return x != w / 2;
    default:
      return x == w - 1;
    }
  };
  // A tint table that keeps 0, maps most colours elsewhere and some to 0.
  std::vector<uint16_t> table(65536);
  for (uint32_t c = 1; c < table.size(); ++c)
    table[c] = c % 7 == 0 ? 0 : static_cast<uint16_t>(c ^ 0x0101);
  test::ForEachVectorForm([&](const std::string &form) {
    for (int32_t w = 1; w <= 72; ++w) {
      Buf src(w, kH, 0);
      for (int32_t y = 0; y < kH; ++y)
        for (int32_t x = 0; x < w; ++x)
          src.at(x, y) = keyed(x, y, w) ? 0 : static_cast<uint16_t>(0x1000 + 64 * y + x);
      std::vector<RowExtent> extents(kH);
      std::vector<uint16_t> packed(FindRowExtents(src.px.data(), w, kH, 0, extents.data()) + 1);
      PackRows(src.px.data(), w, kH, extents.data(), packed.data());
      const PackedRows frame{packed.data(), extents.data()};
      const TRect rects[] = {{0, 0, w, kH},     {1, 0, w, kH},         {0, 0, w - 1, kH},        {0, 1, w, kH},
                             {0, 0, w, kH - 1}, {1, 1, w - 1, kH - 1}, {w / 2, 0, w / 2 + 1, kH}};
      for (const TRect &r : rects) {
        if (r.IsEmpty())
          continue;
        const auto fresh = [&] {
          Buf d(w + 2 * kMargin, kH + 2 * kMargin, 0);
          for (std::size_t i = 0; i < d.px.size(); ++i)
            d.px[i] = static_cast<uint16_t>(0x8000 + i);
          return d;
        };
        const int32_t dx = kMargin + r.Left, dy = kMargin + r.Top;
        Buf want = fresh(), got = fresh();
        CopyKeyed565(src.px.data(), want.px.data(), r, dx, dy, 0, src.pitch(), want.pitch());
        CopyKeyedPacked565(frame, got.px.data(), r, dx, dy, 0, got.pitch());
        EXPECT_EQ(got.px, want.px) << form << " keyed, width " << w << ", rect " << r.Left << "," << r.Top << ","
                                   << r.Right << "," << r.Bottom;
        for (const uint16_t *t : {static_cast<const uint16_t *>(nullptr), static_cast<const uint16_t *>(table.data())})
          for (int32_t phase : {0, 1}) {
            Buf wantChecker = fresh(), gotChecker = fresh();
            CopyCheckerThrough565(src.px.data(), wantChecker.px.data(), r, dx, dy, t, src.pitch(), wantChecker.pitch(),
                                  phase);
            CopyCheckerPacked565(frame, gotChecker.px.data(), r, dx, dy, t, gotChecker.pitch(), phase);
            EXPECT_EQ(gotChecker.px, wantChecker.px)
                << form << " checker, width " << w << ", table " << (t != nullptr) << ", phase " << phase << ", rect "
                << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom;
          }
      }
    }
  });
}

// The extents found: the first and past-the-last pixel that is not the key,
// whether the run between holds no key, and where the row's pixels start
// in the packed form, counted on from the offset given; the packed pixels
// and the pixel lookup.
TEST(Pixels, RowExtentsOfKeyedRows) {
  const uint16_t rows[][5] = {{1, 2, 3, 4, 5}, {0, 0, 0, 0, 0}, {0, 2, 0, 4, 0}, {0, 2, 3, 0, 0}, {9, 0, 0, 0, 0}};
  std::vector<RowExtent> got(5);
  EXPECT_EQ(FindRowExtents(&rows[0][0], 5, 5, 0, got.data(), 7), 7u + 11u);
  const RowExtent want[] = {{0, 5, true, 7}, {0, 0, false, 12}, {1, 4, false, 12}, {1, 3, true, 15}, {0, 1, true, 17}};
  for (int32_t y = 0; y < 5; ++y)
    EXPECT_TRUE(got[y].begin == want[y].begin && got[y].end == want[y].end && got[y].solid == want[y].solid &&
                got[y].offset == want[y].offset)
        << "row " << y << ": " << got[y].begin << ".." << got[y].end << " solid " << got[y].solid << " at "
        << got[y].offset;
  std::vector<uint16_t> packed(18, 0xFFFF);
  PackRows(&rows[0][0], 5, 5, got.data(), packed.data());
  EXPECT_EQ(packed, (std::vector<uint16_t>{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 1, 2, 3, 4, 5, 2, 0,
                                           4, 2, 3, 9}));
  const PackedRows frame{packed.data(), got.data()};
  for (int32_t y = 0; y < 5; ++y)
    for (int32_t x = 0; x < 5; ++x)
      EXPECT_EQ(PackedPixel(frame, x, y), rows[y][x]) << x << "," << y;
}

// Plain copies: every row width around the fixed-size moves (shorter than
// one, between one and two, whole ones with and without a rest, and past
// the rows taken that way), with the pixels beside the rectangle kept; and
// a copy within one buffer whose areas overlap, which moves row after
// row.
TEST(Pixels, PlainCopyMatchesItsDefinitionOnEveryWidth) {
  constexpr int32_t kH = 3;
  for (int32_t w : {1, 7, 8, 9, 15, 16, 17, 31, 32, 33, 64, 100, 255, 256, 257, 400}) {
    const int32_t bw = w + 4;
    Buf src(bw, kH + 1, 0), dst(bw, kH + 2, 0);
    for (int32_t y = 0; y < kH + 1; ++y)
      for (int32_t x = 0; x < bw; ++x)
        src.at(x, y) = static_cast<uint16_t>(0x1000 + 512 * y + x);
    for (int32_t y = 0; y < kH + 2; ++y)
      for (int32_t x = 0; x < bw; ++x)
        dst.at(x, y) = static_cast<uint16_t>(0x8000 + 512 * y + x);
    Buf want = dst;
    // Source rows 1..3 from column 2, placed at (1, 2).
    for (int32_t y = 0; y < kH; ++y)
      for (int32_t x = 0; x < w; ++x)
        want.at(1 + x, 2 + y) = src.at(2 + x, 1 + y);
    Copy565(src.px.data(), dst.px.data(), TRect{2, 1, 2 + w, 1 + kH}, 1, 2, src.pitch(), dst.pitch());
    EXPECT_EQ(dst.px, want.px) << "width " << w;

    // Within one buffer, three pixels to the right of itself.
    Buf same(bw + 3, kH, 0);
    for (int32_t y = 0; y < kH; ++y)
      for (int32_t x = 0; x < bw + 3; ++x)
        same.at(x, y) = static_cast<uint16_t>(0x2000 + 512 * y + x);
    Buf moved = same;
    for (int32_t y = 0; y < kH; ++y)
      for (int32_t x = w - 1; x >= 0; --x)
        moved.at(3 + x, y) = same.at(x, y);
    Copy565(same.px.data(), same.px.data(), TRect{0, 0, w, kH}, 3, 0, same.pitch(), same.pitch());
    EXPECT_EQ(same.px, moved.px) << "overlapping, width " << w;
  }
}

// The per-pixel rules on wide rectangles, which take the vector loops, give
// what each rule gives one pixel at a time, and leave the pixels beside the
// rectangle as they were.
TEST(Pixels, WideRectanglesGiveThePixelByPixelResults) {
  using Wide = void (*)(const uint16_t *, uint16_t *, const TRect &, int32_t, int32_t, int32_t, int32_t);
  const std::pair<const char *, Wide> rules[] = {
      {"keyed to 555", [](const uint16_t *s, uint16_t *d, const TRect &r, int32_t x, int32_t y, int32_t sp,
                          int32_t dp) { CopyKeyed565To555(s, d, r, x, y, 0x0841, sp, dp); }},
      {"to 555", [](const uint16_t *s, uint16_t *d, const TRect &r, int32_t x, int32_t y, int32_t sp,
                    int32_t dp) { Copy565To555(s, d, r, x, y, sp, dp); }},
      {"additive", [](const uint16_t *s, uint16_t *d, const TRect &r, int32_t x, int32_t y, int32_t sp,
                      int32_t dp) { BlendAdditive565(s, d, r, x, y, 0x0841, sp, dp); }},
      {"alpha", [](const uint16_t *s, uint16_t *d, const TRect &r, int32_t x, int32_t y, int32_t sp,
                   int32_t dp) { BlendAlpha565(s, d, r, x, y, 100, 0x0841, sp, dp); }},
      {"brightness", [](const uint16_t *s, uint16_t *d, const TRect &r, int32_t x, int32_t y, int32_t sp,
                        int32_t dp) { BlendBrightness565(s, d, r, x, y, 90, 0x0841, sp, dp); }},
      {"tint", [](const uint16_t *s, uint16_t *d, const TRect &r, int32_t x, int32_t y, int32_t sp,
                  int32_t dp) { BlendTint565(s, d, r, x, y, 0x0841, 0x1863, sp, dp); }},
      {"max", [](const uint16_t *s, uint16_t *d, const TRect &r, int32_t x, int32_t y, int32_t sp,
                 int32_t dp) { BlendMax(s, d, r, x, y, sp, dp); }},
      {"max doubled", [](const uint16_t *s, uint16_t *d, const TRect &r, int32_t x, int32_t y, int32_t sp,
                         int32_t dp) { BlendMaxDoubled(s, d, r, x, y, sp, dp); }},
  };
  constexpr int32_t kW = 70, kH = 4, kRectW = 53;
  for (const auto &[name, rule] : rules) {
    Buf src(kW, kH, 0), dst(kW, kH, 0);
    for (int32_t y = 0; y < kH; ++y)
      for (int32_t x = 0; x < kW; ++x) {
        src.at(x, y) = x % 7 == 3 ? 0x0841 : static_cast<uint16_t>((x * 2654435761u + y * 40503u) >> 7);
        dst.at(x, y) = static_cast<uint16_t>((x * 40503u + y * 2654435761u) >> 9);
      }
    // Source columns 2.. of rows 1..3, placed at (5, 0).
    Buf want = dst;
    for (int32_t y = 0; y < 3; ++y)
      for (int32_t x = 0; x < kRectW; ++x)
        rule(&src.at(2 + x, 1 + y), &want.at(5 + x, y), TRect{0, 0, 1, 1}, 0, 0, 2, 2);
    rule(src.px.data(), dst.px.data(), TRect{2, 1, 2 + kRectW, 4}, 5, 0, src.pitch(), dst.pitch());
    EXPECT_EQ(dst.px, want.px) << name;
  }
}

TEST(Pixels, LightComposition) {
  std::vector<uint16_t> scene(800 * 2, 0x8410), light(800 * 2, 64), out(900 * 2, 0xDEAD);
  struct Case {
    uint16_t light, ambient, want565, want555;
  } cases[] = {
      {64, 0, 0x8410, static_cast<uint16_t>((16 << 10) | (16 << 5) | 16)},
      {0, 0x1234, 0x1234, static_cast<uint16_t>((2 << 10) | (8 << 5) | 20)},
      {128, 0, 0xFFFF, 0x7FFF},
  };
  for (const Case &c : cases) {
    std::fill(light.begin(), light.end(), c.light);
    ApplyLightMap565(scene.data(), out.data(), light.data(), c.ambient, 2, 1800);
    EXPECT_EQ(out[0], c.want565);
    EXPECT_EQ(out[900 + 799], c.want565);
    EXPECT_EQ(out[800], 0xDEAD); // pitch gap untouched
    ApplyLightMap555(scene.data(), out.data(), light.data(), c.ambient, 2, 1800);
    EXPECT_EQ(out[0], c.want555);
  }
}

TEST(Pixels, RowFills) {
  std::vector<uint16_t> b(800 * 4 + 1, 7);
  FillRows800(b.data(), 9, 3);
  EXPECT_EQ(std::count(b.begin(), b.end(), 9), 2400);
  FillRowsDiagonal800(b.data(), 64, 4);
  const uint16_t rows[4][5] = {{64, 32, 32, 0, 64}, {0, 64, 32, 32, 0}, {32, 0, 64, 32, 32}, {32, 32, 0, 64, 32}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 5; ++c)
      EXPECT_EQ(b[static_cast<size_t>(r * 800 + c)], rows[r][c]) << r << "," << c;
  EXPECT_EQ(b[800 * 4], 7);
  FillRowsDiagonal800(b.data(), -5, 1);
  EXPECT_EQ(b[1], static_cast<uint16_t>(-2));
}

// The routines compute in 16-bit lanes; they must agree with the plain
// formulas over the whole range the callers use.
TEST(Pixels, AgreeWithTheReferenceFormulas) {
  auto ref = [](uint32_t r, uint32_t g, uint32_t b) { return static_cast<uint16_t>((r << 11) | (g << 5) | b); };
  for (uint32_t a = 0; a <= 256; a += 4)
    for (uint32_t s = 0; s < 64; s += 3)
      for (uint32_t d = 0; d < 64; d += 2) {
        uint16_t sp = ref(s / 2, s, 31 - s / 2), dp = ref(d / 2, 63 - d, d / 2);
        const uint16_t s0 = sp, d0 = dp;
        BlendAlpha565(&sp, &dp, TRect{0, 0, 1, 1}, 0, 0, static_cast<uint16_t>(a), 0x0001, 2, 2);
        auto ch = [a](uint32_t sc, uint32_t dc) { return dc + (sc - dc + 64) * a / 256 - a / 4; };
        ASSERT_EQ(dp, ref(ch(Red565(s0), Red565(d0)), ch(Green565(s0), Green565(d0)), ch(Blue565(s0), Blue565(d0))))
            << a << " " << s << " " << d;
      }
  for (uint32_t f = 0; f <= 300; f += 5)
    for (uint32_t s = 0; s < 64; ++s) {
      uint16_t sp = ref(s / 2, s, s / 2), dp = 0;
      BlendBrightness565(&sp, &dp, TRect{0, 0, 1, 1}, 0, 0, static_cast<uint16_t>(f), 0x0001, 2, 2);
      const uint32_t ff = std::min(f, 256u);
      ASSERT_EQ(dp, ref(std::min(31u, s / 2 * ff / 64), std::min(63u, s * ff / 64), std::min(31u, s / 2 * ff / 64)))
          << f << " " << s;
    }
  std::vector<uint16_t> scene(800), light(800), out(800);
  for (uint32_t l = 0; l <= 260; ++l)
    for (uint16_t ambient : {uint16_t{0}, uint16_t{0x0841}, uint16_t{0xFFFF}}) {
      for (int x = 0; x < 800; ++x) {
        scene[static_cast<size_t>(x)] = static_cast<uint16_t>(x * 83);
        light[static_cast<size_t>(x)] = static_cast<uint16_t>(l);
      }
      ApplyLightMap565(scene.data(), out.data(), light.data(), ambient, 1, 1600);
      for (int x = 0; x < 800; x += 7) {
        const uint16_t sc = scene[static_cast<size_t>(x)];
        ASSERT_EQ(out[static_cast<size_t>(x)], ref(std::min(31u, Red565(sc) * l / 64 + Red565(ambient)),
                                                   std::min(63u, Green565(sc) * l / 64 + Green565(ambient)),
                                                   std::min(31u, Blue565(sc) * l / 64 + Blue565(ambient))))
            << l << " " << x;
      }
    }
}

namespace {

// The light pass as it was first written, one pixel at a time: the
// reference the row-wise pass must match bit for bit.
void LitByPixel(const std::vector<uint16_t> &scene, std::vector<uint16_t> &out, const std::vector<uint16_t> &light,
                uint16_t ambient, int32_t rows, int32_t pitchWords) {
  for (int32_t y = 0; y < rows; ++y)
    for (int32_t x = 0; x < 800; ++x) {
      const uint16_t s = scene[static_cast<size_t>(y * 800 + x)], l = light[static_cast<size_t>(y * 800 + x)];
      const auto r = static_cast<uint16_t>(static_cast<uint16_t>(static_cast<uint16_t>(s >> 11) * l) >> 6);
      const auto g = static_cast<uint16_t>(static_cast<uint16_t>(static_cast<uint16_t>((s >> 5) & 63) * l) >> 6);
      const auto b = static_cast<uint16_t>(static_cast<uint16_t>(static_cast<uint16_t>(s & 31) * l) >> 6);
      out[static_cast<size_t>(y * pitchWords + x)] =
          static_cast<uint16_t>((std::min<uint16_t>(31, static_cast<uint16_t>(r + Red565(ambient))) << 11) |
                                (std::min<uint16_t>(63, static_cast<uint16_t>(g + Green565(ambient))) << 5) |
                                std::min<uint16_t>(31, static_cast<uint16_t>(b + Blue565(ambient))));
    }
}

} // namespace

// A flat neutral light copies the scene; any other light (flat or not, with
// or without ambient, some rows neutral) gives what the pixel-wise pass gave.
// The result tells whether the light map was flat.
TEST(Pixels, LightPassMatchesThePixelWisePass) {
  constexpr int32_t kRows = 6, kPitch = 810;
  std::vector<uint16_t> scene(800 * kRows);
  for (size_t i = 0; i < scene.size(); ++i)
    scene[i] = static_cast<uint16_t>(i * 2654435761u >> 13);
  struct Case {
    const char *name;
    uint16_t ambient;
    uint16_t (*light)(int32_t x, int32_t y);
    bool flat;
  } cases[] = {
      {"neutral", 0, [](int32_t, int32_t) -> uint16_t { return 64; }, true},
      {"neutral with ambient", 0x0841, [](int32_t, int32_t) -> uint16_t { return 64; }, true},
      {"flat dark", 0, [](int32_t, int32_t) -> uint16_t { return 22; }, true},
      {"one glow", 0, [](int32_t x, int32_t y) -> uint16_t { return x == 799 && y == 5 ? 200 : 64; }, false},
      {"rows apart", 0, [](int32_t, int32_t y) -> uint16_t { return y % 2 ? 64 : 100; }, false},
      {"glow at a later row's start", 0, [](int32_t x, int32_t y) -> uint16_t { return x == 0 && y == 3 ? 90 : 64; },
       false},
      {"glow inside a row", 0, [](int32_t x, int32_t y) -> uint16_t { return x == 417 && y == 2 ? 30 : 64; }, false},
      {"every value", 0x18E3, [](int32_t x, int32_t y) -> uint16_t { return static_cast<uint16_t>((x + 3 * y) % 261); },
       false},
  };
  for (const Case &c : cases) {
    std::vector<uint16_t> light(800 * kRows);
    for (int32_t y = 0; y < kRows; ++y)
      for (int32_t x = 0; x < 800; ++x)
        light[static_cast<size_t>(y * 800 + x)] = c.light(x, y);
    std::vector<uint16_t> want(kPitch * kRows, 0xDEAD), got(kPitch * kRows, 0xDEAD);
    LitByPixel(scene, want, light, c.ambient, kRows, kPitch);
    EXPECT_EQ(ApplyLightMap565(scene.data(), got.data(), light.data(), c.ambient, kRows, kPitch * 2), c.flat) << c.name;
    EXPECT_EQ(got, want) << c.name;
    if (std::string(c.name) == "neutral") {
      for (int32_t y = 0; y < kRows; ++y)
        EXPECT_TRUE(std::equal(scene.begin() + y * 800, scene.begin() + y * 800 + 800, got.begin() + y * kPitch));
    }
    // The same pass over a scene drawn where it is shown: the rows lit in
    // place, the gap after each row untouched.
    std::vector<uint16_t> inPlace(kPitch * kRows, 0xDEAD);
    for (int32_t y = 0; y < kRows; ++y)
      std::copy(scene.begin() + y * 800, scene.begin() + y * 800 + 800, inPlace.begin() + y * kPitch);
    EXPECT_EQ(LightInPlace565(inPlace.data(), light.data(), c.ambient, kRows, kPitch * 2), c.flat) << c.name;
    EXPECT_EQ(inPlace, want) << c.name;
    // A map known flat lights the same without being read.
    if (c.flat) {
      for (int32_t y = 0; y < kRows; ++y)
        std::copy(scene.begin() + y * 800, scene.begin() + y * 800 + 800, inPlace.begin() + y * kPitch);
      LightFlatInPlace565(inPlace.data(), light[0], c.ambient, kRows, kPitch * 2);
      EXPECT_EQ(inPlace, want) << c.name;
    }
  }
}

// The 24-bit rows the JPEG decoder gives, turned into RGB565 on every width
// around the eight-pixel blocks, from an odd address: each word is the
// pixel's own formula, and nothing past the row is written.
TEST(Pixels, Bgr24RowsMatchThePixelFormulaOnEveryWidth) {
  uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<uint8_t>(seed >> 16);
  };
  for (int32_t n = 0; n <= 41; ++n) {
    std::vector<uint8_t> bgr(1 + 3 * static_cast<size_t>(n));
    for (uint8_t &b : bgr)
      b = next();
    std::vector<uint16_t> out(static_cast<size_t>(n) + 1, 0xBEEF);
    Bgr24RowTo565(bgr.data() + 1, out.data(), n);
    for (int32_t i = 0; i < n; ++i)
      ASSERT_EQ(out[static_cast<size_t>(i)], Bgr24PixelTo565(bgr.data() + 1 + 3 * i)) << n << " pixels, pixel " << i;
    EXPECT_EQ(out.back(), 0xBEEF) << n;
  }
  const uint8_t white[3] = {0xFF, 0xFF, 0xFF}, blue[3] = {0xFF, 0x03, 0x07};
  EXPECT_EQ(Bgr24PixelTo565(white), 0xFFFF);
  EXPECT_EQ(Bgr24PixelTo565(blue), 0x001F);
}

// The additive blend (the sea's shots, impacts and fires) under each vector
// form: every row width around the blocks, sums that pass each channel's
// top and sums that reach it exactly, rows all key and keys among drawn
// pixels, with the pixels beside the rectangle kept.
TEST(Pixels, AdditiveMatchesItsDefinitionOnEveryWidth) {
  const auto add = [](uint16_t d, uint16_t s) {
    return Pack565(std::min(31u, Red565(d) + Red565(s)), std::min(63u, Green565(d) + Green565(s)),
                   std::min(31u, Blue565(d) + Blue565(s)));
  };
  constexpr int32_t kH = 4;
  constexpr uint16_t kKey = 0x0841;
  test::ForEachVectorForm([&](const std::string &form) {
    for (int32_t w : {1, 2, 15, 16, 17, 31, 32, 33, 63, 64, 65, 100, 230}) {
      const int32_t bw = w + 5;
      Buf src(bw, kH + 1, 0), dst(bw, kH + 2, 0);
      for (int32_t y = 0; y < kH + 1; ++y)
        for (int32_t x = 0; x < bw; ++x) {
          const uint32_t h = (static_cast<uint32_t>(x) * 2654435761u) ^ (static_cast<uint32_t>(y) * 40503u);
          // Row 2 of the rectangle is all key; elsewhere a key every 5th.
          src.at(x, y) = y == 3 || x % 5 == 1 ? kKey : static_cast<uint16_t>(h >> 9);
        }
      for (int32_t y = 0; y < kH + 2; ++y)
        for (int32_t x = 0; x < bw; ++x)
          dst.at(x, y) = static_cast<uint16_t>((static_cast<uint32_t>(x + 7 * y) * 40503u) >> 3);
      // Exact tops: 16 + 15 red, 32 + 31 green, 16 + 15 blue.
      src.at(2, 1) = Pack565(16, 32, 16);
      dst.at(1, 2) = Pack565(15, 31, 15);
      Buf want = dst;
      // Source rows 1..4 from column 2, placed at (1, 2).
      for (int32_t y = 0; y < kH; ++y)
        for (int32_t x = 0; x < w; ++x)
          if (src.at(2 + x, 1 + y) != kKey)
            want.at(1 + x, 2 + y) = add(want.at(1 + x, 2 + y), src.at(2 + x, 1 + y));
      BlendAdditive565(src.px.data(), dst.px.data(), TRect{2, 1, 2 + w, 1 + kH}, 1, 2, kKey, src.pitch(), dst.pitch());
      EXPECT_EQ(dst.px, want.px) << form << ", width " << w;
      EXPECT_EQ(dst.at(1, 2), 0xFFFF) << form;
    }
  });
}

// The additive blend through a picture's drawn runs gives the pixels of
// the blend over the rectangle under the key 0, under each vector form:
// picture widths around the 32 pixels a step adds, black runs across step
// edges, rows all black and stretches of 32 all black (sparse pictures),
// and rectangles cut on every side (a left edge inside a run, a right edge
// inside one, a single column, a single row). Pictures of up to 64 colours
// are added through their bytes (a few, the top of the palette, 64 with
// black among them), others through their pixels (65 colours, a picture of
// all sorts).
TEST(Pixels, AdditiveThroughDrawnRunsMatchesTheRectangle) {
  test::ForEachVectorForm([](const std::string &form) {
    for (int32_t colours : {7, 64, 65, 0})
      for (int32_t w : {1, 2, 31, 32, 33, 63, 64, 65, 100, 230})
        for (bool sparse : {true, false}) {
          constexpr int32_t kH = 6;
          Buf src(w, kH, 0);
          int32_t seen = 0; // the pixels other than black so far
          for (int32_t y = 0; y < kH; ++y)
            for (int32_t x = 0; x < w; ++x) {
              const uint32_t h = (static_cast<uint32_t>(x) * 2654435761u) ^ (static_cast<uint32_t>(y) * 40503u);
              // Row 2 all black; elsewhere black runs of 7 every 19 pixels and
              // one pixel in 3; sparse, two stretches of 32 in three all black.
              const bool black = y == 2 || (x + 3 * y) % 19 < 7 || h % 3 == 0 || (sparse && (x / 32 + y) % 3 != 0);
              // The first pixels drawn take every colour of the palette but
              // black, one after the other; the rest some of them.
              const auto nth = [](uint32_t k) { return static_cast<uint16_t>(0x0841 * (k + 1) + k); };
              const int32_t others = colours - 1;
              const uint16_t colour = colours == 0    ? static_cast<uint16_t>(h >> 9 | 1)
                                      : seen < others ? nth(static_cast<uint32_t>(seen))
                                                      : nth(h % static_cast<uint32_t>(others));
              src.at(x, y) = black ? 0 : colour;
              seen += black ? 0 : 1;
            }
          const DrawnRuns runs = FindDrawnRuns(src.px.data(), w, kH, src.pitch());
          ASSERT_EQ(runs.rowFirst.size(), static_cast<size_t>(kH + 1)) << w;
          // Pictures too small to hold every colour are left out.
          if (colours != 0 && seen >= colours - 1) {
            EXPECT_EQ(runs.indexes.empty(), colours > 64) << colours << " colours, width " << w;
          }
          if (!runs.indexes.empty()) {
            for (int32_t y = 0; y < kH; ++y)
              for (int32_t x = 0; x < w; ++x)
                ASSERT_EQ(runs.palette[runs.indexes[static_cast<size_t>(y * w + x)]], src.at(x, y));
          }
          // Each row's runs, in order and apart, begin and end on a drawn
          // pixel and hold every one of the row.
          for (int32_t y = 0; y < kH; ++y) {
            std::vector<bool> covered(static_cast<size_t>(w), false);
            for (uint32_t i = runs.rowFirst[static_cast<size_t>(y)]; i < runs.rowFirst[static_cast<size_t>(y) + 1];
                 ++i) {
              const DrawnRun &r = runs.runs[i];
              ASSERT_EQ(r.row, y);
              ASSERT_LT(r.begin, r.end);
              ASSERT_LE(r.end, w);
              EXPECT_NE(src.at(r.begin, y), 0) << w;
              EXPECT_NE(src.at(r.end - 1, y), 0) << w;
              if (i > runs.rowFirst[static_cast<size_t>(y)]) {
                EXPECT_LT(runs.runs[i - 1].end, r.begin) << w;
              }
              std::fill(covered.begin() + r.begin, covered.begin() + r.end, true);
            }
            for (int32_t x = 0; x < w; ++x)
              if (src.at(x, y) != 0) {
                EXPECT_TRUE(covered[static_cast<size_t>(x)]) << w << ": " << x << ", " << y;
              }
          }
          const TRect rects[] = {{0, 0, w, kH},
                                 {std::min(w - 1, 5), 1, w, kH},
                                 {std::min(w - 1, 33), 0, w, 4},
                                 {0, 3, std::max(1, w - 7), kH},
                                 {w / 2, 0, w / 2 + 1, kH},
                                 {0, 4, w, 5}};
          for (const TRect &r : rects) {
            Buf dst(w + 40, kH + 4, 0);
            for (int32_t y = 0; y < dst.h; ++y)
              for (int32_t x = 0; x < dst.w; ++x)
                dst.at(x, y) = static_cast<uint16_t>((static_cast<uint32_t>(x + 7 * y) * 40503u) >> 3);
            Buf want = dst;
            BlendAdditive565(src.px.data(), want.px.data(), r, 3, 2, 0, src.pitch(), want.pitch());
            BlendAdditiveRuns565(src.px.data(), runs, dst.px.data(), r, 3, 2, src.pitch(), dst.pitch());
            EXPECT_EQ(dst.px, want.px) << form << ", " << colours << " colours, width " << w
                                       << (sparse ? ", sparse" : ", dense") << ", rectangle " << r.Left << " " << r.Top
                                       << " " << r.Right << " " << r.Bottom;
          }
        }
  });
}

// A black gap joins the runs either side of it when adding it takes fewer
// steps of 32 than going round it; else it is skipped. A row of 100 pixels,
// drawn where the cases say.
TEST(Pixels, DrawnRunsJoinOnlyAcrossGapsThatSaveAStep) {
  struct Case {
    std::vector<std::pair<int32_t, int32_t>> drawn, runs;
  } cases[] = {
      {{}, {}},                                   // all black
      {{{3, 10}}, {{3, 10}}},                     // one run
      {{{99, 100}}, {{99, 100}}},                 // the last pixel
      {{{0, 10}, {20, 30}}, {{0, 30}}},           // one step together, two apart
      {{{0, 10}, {40, 50}}, {{0, 10}, {40, 50}}}, // two steps either way
      {{{0, 10}, {70, 80}}, {{0, 10}, {70, 80}}}, // three together, two apart
      // Three dots joined within a step; a gap of one that would cost one.
      {{{0, 1}, {5, 6}, {31, 32}, {33, 34}, {90, 91}}, {{0, 32}, {33, 34}, {90, 91}}},
  };
  for (const Case &c : cases) {
    std::vector<uint16_t> row(100, 0);
    for (const auto &[b, e] : c.drawn)
      std::fill(row.begin() + b, row.begin() + e, 0x0841);
    const DrawnRuns runs = FindDrawnRuns(row.data(), 100, 1, 200);
    std::vector<std::pair<int32_t, int32_t>> found;
    for (const DrawnRun &r : runs.runs)
      found.emplace_back(r.begin, r.end);
    EXPECT_EQ(found, c.runs) << c.drawn.size() << " drawn";
  }
}

// A picture too large for the runs' coordinates has none: its draws go
// over the rectangle.
TEST(Pixels, NoDrawnRunsBeyondTheirCoordinates) {
  const std::vector<uint16_t> row(65536, 1);
  EXPECT_TRUE(FindDrawnRuns(row.data(), 65536, 1, 2 * 65536).rowFirst.empty());
  const DrawnRuns runs = FindDrawnRuns(row.data(), 65535, 1, 2 * 65536);
  ASSERT_EQ(runs.runs.size(), 1u);
  EXPECT_EQ(runs.runs[0].end, 65535);
}
