/*
 * Checks how 8-bit and ready-coloured sprite frames are expanded into one reusable 16-bit work
 * surface and drawn from there onto pictures, bitmaps and display surfaces. A test fills a frame
 * with known values, expands it with a position, mode and tint, then compares the surface with
 * colours worked out from the palette and the tint tables. Colour 0 is the key that keyed drawing
 * leaves out, so the test frames place it deliberately. Later tests draw ready colours without the
 * expansion and take the expanded frame as their reference. Hover results travel through globals,
 * so these are set before a draw and read right after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>

#include "platform/surface.h"
#include "res/pixels.h"
#include "res/tselmem8bit.h"

using namespace zu;

namespace {

// Entry 0 is 0, the key colour. The others keep the index in the low byte under the fixed top five
// bits, so entry 1 is 0xF801, and no two entries are equal or 0.
std::vector<uint16_t> Palette() {
  std::vector<uint16_t> p(256);
  for (int i = 0; i < 256; ++i)
    p[i] = static_cast<uint16_t>(i == 0 ? 0 : 0xF800 | i); // red-ish, distinct
  return p;
}

// Values run from 1 to 200 and then start again, never 0. A 0 on the surface therefore comes from
// the checkerboard or a zeroing tint, not from the frame.
std::vector<uint8_t> Counting(int32_t w, int32_t h) {
  std::vector<uint8_t> f(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < f.size(); ++i)
    f[i] = static_cast<uint8_t>(1 + i % 200);
  return f;
}

class WorkSurface : public ::testing::Test {
protected:
  void SetUp() override {
    // The expected colours are read from TintTable, so the tables are set up before a test uses
    // them.
    InitTintTables();
    // A surface of 20 x 20 holds the small frames, while the 30 x 30 ones used below are too large
    // for it.
    s.SetSize(20, 20);
  }
  // The row step is the width of the last expanded frame, not the surface's 20. Nothing is range
  // checked, so r and c must lie inside that frame.
  uint16_t At(int32_t r, int32_t c) const { return s.Pixels()[r * s.FrameWidth() + c]; }
  Tselmem8bit s;
  std::vector<uint16_t> pal = Palette();
};

} // namespace

TEST_F(WorkSurface, TintCodesAndCheckerboard) {
  const auto f = Counting(4, 4);
  // The tint number carries both table and pattern: 3 is table 3 alone, while 13 is table 3 with
  // the checkerboard, 33 is table 23 with it and 10 is the checkerboard alone. Mode 1 gives the
  // checkerboard as well. The reduced form differs, since 13 blanks its whole frame.
  struct Case {
    bool reduced;
    int32_t mode, tint, x;
    bool checker;      // expect the checkerboard
    int32_t tableCode; // expected tint table, 0 none, -1 all zero
  } cases[] = {
      {false, 0, 0, 0, false, 0}, {false, 0, 3, 0, false, 3},  {false, 0, 13, 0, true, 3},
      {false, 0, 10, 0, true, 0}, {false, 0, 33, 0, true, 23}, {false, 0, 29, 0, false, -1},
      {false, 1, 0, 1, true, 0},  {true, 0, 13, 0, false, -1}, {true, 0, 10, 0, true, 0},
      {true, 1, 5, 0, true, 0},   {true, 0, 5, 0, false, 5},
  };
  for (const Case &c : cases) {
    if (c.reduced)
      s.ExpandReduced(c.x, 0, c.mode, 4, 4, f.data(), pal.data(), c.tint);
    else
      s.Expand(c.x, 0, c.mode, 4, 4, f.data(), pal.data(), c.tint);
    const int32_t w = s.FrameWidth();
    for (int32_t r = 0; r < s.FrameHeight(); ++r)
      for (int32_t k = 0; k < w; ++k) {
        // The reduced form drops row 0 and column 0, so output (0, 0) is source (1, 1), which is
        // f[5] = 6.
        const int32_t sr = c.reduced ? r + 1 : r, sk = c.reduced ? k + 1 : k; // 4 x 4 keeps 1..3
        uint16_t want = pal[f[sr * 4 + sk]];
        // The table is indexed by the 16-bit colour itself, not by the palette index.
        if (c.tableCode > 0)
          want = TintTable(c.tableCode)[want];
        if (c.tableCode < 0)
          want = 0;
        // Blanking comes after the table, so a blanked pixel is 0 whatever the table holds. With x
        // = 0 pixel (0, 0) is blanked, with x = 1 it shows; y is 0 in these cases and drops out.
        if (c.checker && ((r + k + c.x) & 1) == 0)
          want = 0;
        ASSERT_EQ(At(r, k), want) << "reduced " << c.reduced << " tint " << c.tint << " at " << r << "," << k;
      }
    // A frame already in RGB565 (the palette applied at load) expands alike.
    const std::vector<uint16_t> fromPalette(s.Pixels(), s.Pixels() + s.FrameWidth() * s.FrameHeight());
    // The palette result has been copied out because this second expansion goes into the same
    // surface.
    std::vector<uint16_t> colours(f.size());
    for (size_t i = 0; i < f.size(); ++i)
      colours[i] = pal[f[i]];
    if (c.reduced)
      s.ExpandReduced(c.x, 0, c.mode, 4, 4, colours.data(), c.tint);
    else
      s.Expand(c.x, 0, c.mode, 4, 4, colours.data(), c.tint);
    EXPECT_EQ(std::vector<uint16_t>(s.Pixels(), s.Pixels() + s.FrameWidth() * s.FrameHeight()), fromPalette)
        << "reduced " << c.reduced << " tint " << c.tint;
  }
}

TEST_F(WorkSurface, CheckerPhaseFollowsThePosition) {
  const auto f = Counting(2, 2);
  // The pattern is fixed to the target position: 3 + 4 is 7, so (0, 0) is odd and shows, and (0,
  // 1) makes 8 and is blanked. One row lower the two change places.
  s.Expand(3, 4, 1, 2, 2, f.data(), pal.data(), 0); // x + y odd: (0,0) shows
  EXPECT_NE(At(0, 0), 0);
  EXPECT_EQ(At(0, 1), 0);
  s.Expand(3, 5, 1, 2, 2, f.data(), pal.data(), 0);
  EXPECT_EQ(At(0, 0), 0);
  EXPECT_NE(At(0, 1), 0);
}

TEST_F(WorkSurface, ReducedKeepsRowsAndColumnsNotMultiplesOfFour) {
  const auto f = Counting(9, 5);
  s.ExpandReduced(0, 0, 0, 9, 5, f.data(), pal.data(), 0);
  ASSERT_EQ(s.FrameWidth(), 6);
  ASSERT_EQ(s.FrameHeight(), 3);
  // Width 9 loses columns 0, 4 and 8, and height 5 loses rows 0 and 4, which leaves 6 x 3. Output
  // (0, 3) is source (1, 5), so f[14] = 15.
  const int cols[] = {1, 2, 3, 5, 6, 7}, rows[] = {1, 2, 3};
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 6; ++k)
      EXPECT_EQ(At(r, k), pal[f[rows[r] * 9 + cols[k]]]);
}

TEST_F(WorkSurface, RefusedFramesExpandToNothing) {
  const auto f = Counting(30, 30);
  // The refusals cover a frame larger than the surface, negative tints, tint 41 in the reduced
  // form and a negative width.
  struct Case {
    bool reduced;
    int32_t w, h, tint;
  } cases[] = {{false, 30, 30, 0}, {false, 4, 4, -1}, {true, 4, 4, 41}, {true, 4, 4, -3}, {false, -1, 4, 0}};
  for (const Case &c : cases) {
    // A good frame goes in first, so an empty result shows that the refusal cleared the size and
    // did not leave the earlier frame standing.
    s.Expand(0, 0, 0, 2, 2, f.data(), pal.data(), 0);
    if (c.reduced)
      s.ExpandReduced(0, 0, 0, c.w, c.h, f.data(), pal.data(), c.tint);
    else
      s.Expand(0, 0, 0, c.w, c.h, f.data(), pal.data(), c.tint);
    EXPECT_EQ(s.FrameWidth() * s.FrameHeight(), 0) << c.w << " " << c.tint;
  }
}

TEST_F(WorkSurface, SetSizeKeepsAnEqualBuffer) {
  const auto f = Counting(2, 2);
  s.Expand(0, 0, 0, 2, 2, f.data(), pal.data(), 0);
  const uint16_t *before = s.Pixels();
  s.SetSize(20, 20);
  EXPECT_EQ(s.Pixels(), before);
  EXPECT_EQ(At(0, 0), pal[1]);
  // 10 x 40 and 20 x 20 are both 400 pixels, so the buffer stays although the shape changes.
  s.SetSize(10, 40); // same byte size
  EXPECT_EQ(s.Pixels(), before);
  s.SetSize(30, 30);
  // Two bytes a pixel and 8 more: 1808 for 30 x 30.
  EXPECT_EQ(s.ByteSize(), 30 * 30 * 2 + 8);
}

TEST_F(WorkSurface, DrawsIntoPicturesBitmapsAndSurfaces) {
  // Two opposite corners are the key. Picture access takes x first, unlike At, so the value 1 in
  // row 0, column 1 is read as At(1, 0).
  std::vector<uint8_t> f = {0, 1, 2, 0};
  s.Expand(0, 0, 0, 2, 2, f.data(), pal.data(), 0);
  Tzu_PlainPic bmp;
  bmp.SetSize(3, 3);
  bmp.Fill(0x1111);
  // With true the key pixels leave the bitmap alone; with false they are copied as 0.
  s.CopyToBitmap(bmp, true);
  EXPECT_EQ(bmp.At(0, 0), 0x1111);
  EXPECT_EQ(bmp.At(1, 0), pal[1]);
  s.CopyToBitmap(bmp, false);
  EXPECT_EQ(bmp.At(0, 0), 0);

  Tzu_PlainPic pic;
  pic.SetSize(10, 10);
  pic.Fill(0x2222);
  TObject tag;
  LastHoveredObject = nullptr;
  RoleHitX = 6;
  RoleHitY = 5; // frame pixel (1, 0): opaque
  s.DrawToPicture(5, 5, &tag, true, pic);
  EXPECT_EQ(pic.At(5, 5), 0x2222);
  EXPECT_EQ(pic.At(6, 5), pal[1]);
  EXPECT_EQ(LastHoveredObject, &tag);
  LastHoveredObject = nullptr;
  RoleHitX = 5; // a key pixel: no hover
  s.DrawToPicture(5, 5, &tag, true, pic);
  EXPECT_EQ(LastHoveredObject, nullptr);

  TDirectDrawSurface surface(10, 10);
  surface.Fill(0x3333);
  // The right and bottom edges of the clip are exclusive, so column 9 stays untouched, and (8, 8)
  // is a key pixel.
  s.DrawToSurface(8, 8, surface, TRect{0, 0, 9, 9}); // clipped to 9 x 9
  EXPECT_EQ(surface.Pixel(8, 8), 0x3333);
  EXPECT_EQ(surface.Pixel(9, 8), 0x3333);
  s.DrawToSurface(8, 8, surface, TRect{}); // no clip
  EXPECT_EQ(surface.Pixel(9, 8), pal[1]);
  Display555 = true; // a 5-5-5 screen takes converted pixels
  s.DrawToSurface(0, 0, surface, TRect{});
  // The flag is global, so it is put back before the checks and cannot reach a later draw.
  Display555 = false;
  EXPECT_EQ(surface.Pixel(1, 0), To555(pal[1]));
  EXPECT_EQ(surface.Pixel(0, 0), 0x3333);
}

TEST_F(WorkSurface, ReadyColoursDrawLikeAnExpandedFrame) {
  // The arguments are mode and tint. Neither the checkerboard of mode 1 nor the table of tint 3
  // counts as plain.
  EXPECT_TRUE(Tselmem8bit::DrawsPlain(0, 0));
  EXPECT_FALSE(Tselmem8bit::DrawsPlain(1, 0));
  EXPECT_FALSE(Tselmem8bit::DrawsPlain(0, 3));
  const std::vector<uint16_t> colours = {0, pal[1], pal[2], 0};
  Tzu_PlainPic pic;
  pic.SetSize(10, 10);
  pic.Fill(0x2222);
  TObject tag;
  LastHoveredObject = nullptr;
  RoleHitX = 6;
  RoleHitY = 5;
  s.DrawColours(5, 5, 2, 2, colours.data(), nullptr, &tag, pic);
  EXPECT_EQ(pic.At(5, 5), 0x2222); // colour 0 is the key
  EXPECT_EQ(pic.At(6, 5), pal[1]);
  EXPECT_EQ(pic.At(5, 6), pal[2]);
  EXPECT_EQ(LastHoveredObject, &tag);
  // Too large for the work surface: nothing, as Expand would draw.
  const std::vector<uint16_t> big(30 * 30, pal[1]);
  std::vector<RowExtent> bigExtents(30);
  // FindRowExtents fills one extent for each row and returns the count that sizes the packed
  // buffer, so it has to run before PackRows.
  std::vector<uint16_t> bigPacked(FindRowExtents(big.data(), 30, 30, 0, bigExtents.data()));
  PackRows(big.data(), 30, 30, bigExtents.data(), bigPacked.data());
  // The frame is built from pointers into the two vectors, which must outlive it.
  const PackedRows bigFrame{bigPacked.data(), bigExtents.data()};
  pic.Fill(0x2222);
  s.DrawColours(0, 0, 30, 30, big.data(), nullptr, nullptr, pic);
  s.DrawColours(0, 0, 30, 30, big.data(), &bigFrame, nullptr, pic);
  EXPECT_EQ(pic.At(0, 0), 0x2222);
}

// The frame drawn straight onto the picture, plain or as the checkerboard,
// from its packed form or from its colours, gives the same pixels and the same
// hover answers as the expanded frame drawn keyed: at both parities of the
// position, cut at every edge, with and without a tint table.
TEST_F(WorkSurface, FramesDrawnStraightMatchTheExpandedFrame) {
  EXPECT_TRUE(Tselmem8bit::DrawsChecker(1, 0));
  EXPECT_TRUE(Tselmem8bit::DrawsChecker(0, 13));
  EXPECT_TRUE(Tselmem8bit::DrawsChecker(0, 35));
  EXPECT_FALSE(Tselmem8bit::DrawsChecker(0, 3));
  EXPECT_FALSE(Tselmem8bit::DrawsChecker(1, -1));
  constexpr int32_t kW = 7, kH = 5;
  std::vector<uint16_t> colours(kW * kH);
  for (size_t i = 0; i < colours.size(); ++i)
    colours[i] = i % 5 == 2 ? 0 : static_cast<uint16_t>(0x1000 + 37 * i);
  // Rows with keyed ends, a keyed inside, none and all keyed.
  colours[0] = colours[kW - 1] = colours[kW] = 0;
  // Row 3, indices 21 to 27, becomes all key.
  std::fill_n(colours.begin() + 3 * kW, kW, 0);
  std::vector<RowExtent> extents(kH);
  std::vector<uint16_t> packed(FindRowExtents(colours.data(), kW, kH, 0, extents.data()));
  PackRows(colours.data(), kW, kH, extents.data(), packed.data());
  const PackedRows frame{packed.data(), extents.data()};
  // The picture is 16 x 16 and the frame 7 x 5. At x = 9 it just fits, at y = 13 its last two rows
  // are cut, at x = 16 it is wholly outside, and at (-6, -4) only its last pixel lands, on (0, 0).
  struct Case {
    int32_t x, y, mode, tint;
    bool extents;
  } cases[] = {{4, 4, 1, 0, false},  {4, 5, 1, 0, false},  {-3, 2, 1, 0, false},  {2, -2, 1, 0, false},
               {9, 3, 1, 0, false},  {3, 13, 1, 0, false}, {-3, -4, 1, 3, false}, {9, 12, 1, 24, false},
               {5, 4, 1, 13, false}, {4, 4, 1, 35, false}, {4, 4, 1, 40, false},  {4, 4, 1, 0, true},
               {4, 5, 1, 0, true},   {-3, 2, 1, 0, true},  {2, -2, 1, 0, true},   {9, 3, 1, 0, true},
               {3, 13, 1, 0, true},  {-3, -4, 1, 3, true}, {9, 12, 1, 24, true},  {5, 4, 1, 13, true},
               {4, 4, 0, 0, false},  {4, 4, 0, 0, true},   {-3, 2, 0, 0, true},   {2, -2, 0, 0, true},
               {9, 3, 0, 0, true},   {3, 13, 0, 0, true},  {-6, -4, 0, 0, true},  {16, 4, 0, 0, true}};
  for (const Case &c : cases)
    for (int32_t mx = c.x - 1; mx <= c.x + kW; ++mx)
      for (int32_t my : {c.y, c.y + 1, c.y + kH - 1}) {
        Tzu_PlainPic want, got;
        for (Tzu_PlainPic *p : {&want, &got}) {
          p->SetSize(16, 16);
          // Each background pixel has its own value, so a pixel written or shifted by mistake
          // shows up.
          for (int32_t i = 0; i < 16 * 16; ++i)
            p->Pixels[i] = static_cast<uint16_t>(0x0800 + i);
        }
        TObject tag;
        RoleHitX = mx;
        RoleHitY = my;
        LastHoveredObject = nullptr;
        s.Expand(c.x, c.y, c.mode, kW, kH, colours.data(), c.tint);
        s.DrawToPicture(c.x, c.y, &tag, true, want);
        // Both ways of drawing report through the same global, so the first answer is kept before
        // it is cleared.
        const TObject *wantHover = LastHoveredObject;
        LastHoveredObject = nullptr;
        const PackedRows *e = c.extents ? &frame : nullptr;
        // DrawColours takes no tint, which is why the mode 0 cases all have tint 0.
        if (c.mode == 1)
          s.DrawChecker(c.x, c.y, kW, kH, colours.data(), e, c.tint, &tag, got);
        else
          s.DrawColours(c.x, c.y, kW, kH, colours.data(), e, &tag, got);
        const std::string where = std::to_string(c.x) + "," + std::to_string(c.y) + " mode " + std::to_string(c.mode) +
                                  " tint " + std::to_string(c.tint) + " extents " + std::to_string(c.extents) +
                                  " mouse " + std::to_string(mx) + "," + std::to_string(my);
        ASSERT_TRUE(std::equal(want.Pixels, want.Pixels + 16 * 16, got.Pixels)) << where;
        ASSERT_EQ(LastHoveredObject, wantHover) << where;
      }
}
