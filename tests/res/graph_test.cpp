/*
 * Checks the 16-bit pictures and the packed 8-bit ones drawn through a palette: where a draw is
 * clipped, which pixels its key leaves out, what a hit test reports and which entries a load
 * accepts or refuses. Most tests fill a small source with known values, draw it onto a background
 * of one colour and compare pixel by pixel, so a wrong offset shows as a wrong value. Hit tests
 * answer through the global LastHoveredObject. The scene picture, its clip and the light map are
 * globals too, so a test that points one at a local or counts on its content must set it first and
 * put it back afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "base/errors.h"
#include "base/le.h"
#include "res/scene_clip.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "res/zu_lightmask.h"
#include "res/zu_mem8bit.h"
#include "support/res_builders.h"
#include "support/scoped_value.h"

using namespace zu;
using namespace zu::test;

namespace {

// A w x h source whose pixel (x, y) is 0x100 + 16y + x, with key pixels (0)
// where given.
void FillSource(Tzu_PlainPic &p, int32_t w, int32_t h) {
  // Values stay distinct up to a width of 16, and none is 0, so nothing in the source looks like a
  // key pixel. In a 10 x 10 source the last pixel (9, 9) is 0x100 + 144 + 9 = 0x199.
  p.SetSize(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      p.Row(y)[x] = static_cast<uint16_t>(0x100 + 16 * y + x);
}

void Fill(Tzu_PlainPic &p, int32_t w, int32_t h, uint16_t v) {
  p.SetSize(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      p.Row(y)[x] = v;
}

// Only its address is used, as the object a hit test is to report.
TObject marker;

} // namespace

// Each case gives the position of a 10 x 10 source on a 20 x 20 picture and the part that must
// land there. At (-5, 12) the source spans columns -5 to 4 and rows 12 to 21, which leaves {0, 12,
// 5, 20}. The INT32_MIN and INT32_MAX positions must draw nothing, though position plus size does
// not fit in 32 bits at the upper end.
TEST(PlainPic, DrawClipsAtEveryEdge) {
  struct Case {
    int32_t x, y;
    TRect drawnOnDest; // where source pixels land
  } cases[] = {
      {-5, -5, {0, 0, 5, 5}}, {15, 15, {15, 15, 20, 20}},   {-5, 12, {0, 12, 5, 20}},
      {20, 0, {0, 0, 0, 0}},  {0, 20, {0, 0, 0, 0}},        {-10, 0, {0, 0, 0, 0}},
      {5, 5, {5, 5, 15, 15}}, {INT32_MIN, 0, {0, 0, 0, 0}}, {INT32_MAX, INT32_MAX, {0, 0, 0, 0}},
  };
  Tzu_PlainPic src;
  FillSource(src, 10, 10);
  for (const Case &c : cases) {
    Tzu_PlainPic dst;
    Fill(dst, 20, 20, 0xEEEE);
    dst.Draw(c.x, c.y, src, false);
    for (int32_t y = 0; y < 20; ++y)
      for (int32_t x = 0; x < 20; ++x) {
        const bool in =
            x >= c.drawnOnDest.Left && x < c.drawnOnDest.Right && y >= c.drawnOnDest.Top && y < c.drawnOnDest.Bottom;
        // The source pixel is the destination less the draw position: with (-5, -5), pixel (0, 0)
        // must hold source (5, 5), 0x155. The subtraction runs only inside the rectangle, so the
        // extreme positions, whose rectangles are empty, never overflow here.
        const uint16_t want = in ? static_cast<uint16_t>(0x100 + 16 * (y - c.y) + (x - c.x)) : 0xEEEE;
        ASSERT_EQ(dst.At(x, y), want) << c.x << "," << c.y << " at " << x << "," << y;
      }
  }
}

TEST(PlainPic, DrawRectCopiesTheRectangleAndClipsItToTheSource) {
  Tzu_PlainPic src, dst;
  FillSource(src, 10, 10);
  Fill(dst, 20, 20, 0);
  // Right and bottom are exclusive: {4, 0, 8, 4} is 4 x 4 pixels, so column 4 and row 4 of the
  // destination stay 0.
  dst.DrawRect(0, 0, src, TRect{4, 0, 8, 4}, false);
  EXPECT_EQ(dst.At(0, 0), src.At(4, 0));
  EXPECT_EQ(dst.At(3, 3), src.At(7, 3));
  EXPECT_EQ(dst.At(4, 0), 0);
  EXPECT_EQ(dst.At(0, 4), 0);
  Fill(dst, 20, 20, 0);
  // Cutting the rectangle's left and top from -3 to 0 moves the destination along with it: source
  // (0, 0) lands at 2 + 3 = 5, not at 2, and source (9, 9) at 14.
  dst.DrawRect(2, 2, src, TRect{-3, -3, 30, 30}, false); // beyond the source: cut to it
  EXPECT_EQ(dst.At(5, 5), src.At(0, 0));
  EXPECT_EQ(dst.At(4, 5), 0);
  EXPECT_EQ(dst.At(14, 14), src.At(9, 9));
  EXPECT_EQ(dst.At(15, 15), 0);
}

// Draws a key candidate, 0x0000, beside a dark grey, 0x0841, onto 0x5555. A result of 0x5555 means
// the pixel was left alone, anything else that it was written. The blits differ in whether they
// heed the source's transparent flag, the caller's flag, both or neither.
TEST(PlainPic, KeyRules) {
  Tzu_PlainPic src;
  src.SetSize(2, 1);
  src.Row(0)[0] = 0x0000;
  src.Row(0)[1] = 0x0841;
  struct Case {
    const char *what;
    bool srcTransparent;
    uint16_t key;
    void (*draw)(Tzu_PlainPic &, const Tzu_PlainPic &);
    // These are destination pixels 0 and 1, not source pixels. Drawn at -1, source pixel 1 lands
    // on destination 0 and destination 1 is not covered. For the additive cases only the second
    // value tells the keys apart, as adding 0x0000 gives 0x5555 anyway; 0x5555 + 0x0841 is 0x5D96.
    uint16_t want0, want1;
  } cases[] = {
      {"draw keyed", true, 0, [](Tzu_PlainPic &d, const Tzu_PlainPic &s) { d.Draw(0, 0, s, true); }, 0x5555, 0x0841},
      {"draw flag only: plain copy", false, 0, [](Tzu_PlainPic &d, const Tzu_PlainPic &s) { d.Draw(0, 0, s, true); },
       0x0000, 0x0841},
      {"draw not asked", true, 0, [](Tzu_PlainPic &d, const Tzu_PlainPic &s) { d.Draw(0, 0, s, false); }, 0x0000,
       0x0841},
      {"tinted always keyed", false, 0, [](Tzu_PlainPic &d, const Tzu_PlainPic &s) { d.DrawTinted(0, 0, s, 0x0001); },
       0x5555, 0x0842},
      {"tinted on its own key", false, 0x0841,
       [](Tzu_PlainPic &d, const Tzu_PlainPic &s) { d.DrawTinted(0, 0, s, 0x0001); }, 0x0001, 0x5555},
      {"additive falls back to key 0", true, 0x0841,
       [](Tzu_PlainPic &d, const Tzu_PlainPic &s) { d.DrawAdditive(0, 0, s, false); }, 0x5555, 0x5D96},
      {"additive own key", true, 0x0841, [](Tzu_PlainPic &d, const Tzu_PlainPic &s) { d.DrawAdditive(0, 0, s, true); },
       0x5555, 0x5555},
      {"alpha 256", true, 0, [](Tzu_PlainPic &d, const Tzu_PlainPic &s) { d.DrawAlpha(0, 0, s, 300, true); }, 0x5555,
       0x0841},
      {"brightness 64", true, 0, [](Tzu_PlainPic &d, const Tzu_PlainPic &s) { d.DrawBrightness(0, 0, s, 64, true); },
       0x5555, 0x0841},
      {"stipple at 0,0", false, 0, [](Tzu_PlainPic &d, const Tzu_PlainPic &s) { d.DrawStipple(0, 0, s); }, 0x5555,
       0x5555},
      {"stipple at 1,0", false, 0, [](Tzu_PlainPic &d, const Tzu_PlainPic &s) { d.DrawStipple(1, 0, s); }, 0x5555,
       0x5555},
      {"stipple tinted at -1,0", false, 0,
       [](Tzu_PlainPic &d, const Tzu_PlainPic &s) { d.DrawStippleTinted(-1, 0, s, 0x0001); }, 0x0842, 0x5555},
  };
  for (const Case &c : cases) {
    // The source is shared by the cases, so flag and key are both set anew for each.
    src.SetTransparent(c.srcTransparent);
    src.SetColorKey(c.key);
    Tzu_PlainPic dst;
    // Three pixels wide, so that the source still fits whole when drawn at 1.
    Fill(dst, 3, 1, 0x5555);
    c.draw(dst, src);
    EXPECT_EQ(dst.At(0, 0), c.want0) << c.what;
    EXPECT_EQ(dst.At(1, 0), c.want1) << c.what;
  }
}

// The checker pattern follows the destination's x + y, not the source's. With the source moved to
// column 1, its pixel (0, 0) falls on (1, 0) and is left out while (1, 0) falls on (2, 0) and
// shows. Layers at different positions therefore leave the same screen pixels free.
TEST(PlainPic, StippleWritesEvenDestinationPixels) {
  Tzu_PlainPic src, dst;
  Fill(src, 4, 2, 0x1111);
  for (int32_t ox : {0, 1}) {
    Fill(dst, 6, 2, 0);
    dst.DrawStipple(ox, 0, src);
    for (int32_t y = 0; y < 2; ++y)
      for (int32_t x = ox; x < ox + 4; ++x)
        EXPECT_EQ(dst.At(x, y), (x + y) % 2 == 0 ? 0x1111 : 0) << ox << ":" << x << "," << y;
  }
}

// A destination never given a size throws instead of drawing nothing, whichever blit is used; an
// empty source is accepted.
TEST(PlainPic, BlitIntoAnUnsizedPictureFails) {
  Tzu_PlainPic src, dst;
  Fill(src, 2, 2, 1);
  EXPECT_THROW(dst.Draw(0, 0, src, false), Exception);
  EXPECT_THROW(dst.DrawAlpha(0, 0, src, 3, false), Exception);
  Tzu_MemSur view; // an empty view is a valid source that draws nothing
  Fill(dst, 2, 2, 9);
  dst.Draw(0, 0, view, false);
  EXPECT_EQ(dst.At(0, 0), 9);
}

// The mouse and the draw position are both in destination coordinates. A picture at (5, 5) with
// the mouse at (6, 6) is tested at its own pixel (1, 1), and with the mouse at 9 it is missed, as
// its columns are 5 to 8. In the last case the mouse lies over an opaque source pixel, but the
// picture is wholly off the destination, so no test is made.
TEST(PlainPic, HitTestsReportTheControlUnderTheMouse) {
  Tzu_PlainPic src, dst;
  Fill(src, 4, 4, 0x1234);
  src.Row(1)[1] = 0; // a key pixel
  src.SetTransparent(true);
  Fill(dst, 20, 20, 0);
  struct Case {
    const char *what;
    int32_t mx, my, x, y;
    bool keyed;
    bool hit;
  } cases[] = {
      {"opaque pixel, keyed", 6, 6, 5, 5, true, true},
      {"key pixel", 6, 6, 5, 5, true, false},
      {"outside", 9, 5, 5, 5, true, false},
      {"plain copy inside", 6, 6, 5, 5, false, true},
      {"plain copy, right edge excluded", 9, 5, 5, 5, false, false},
      {"not drawn: no test", 21, 0, 20, 0, false, false},
  };
  for (const Case &c : cases) {
    // A miss is seen only as this staying null, so it has to be cleared before each draw or the
    // hit before it would still show.
    LastHoveredObject = nullptr;
    // The first two cases share every number; only source pixel (1, 1), opaque here and key
    // otherwise, makes one hit and the other miss.
    if (std::string(c.what) == "opaque pixel, keyed")
      src.Row(1)[1] = 0x1234;
    else
      src.Row(1)[1] = 0;
    dst.DrawWithHitTest(&marker, c.mx, c.my, c.x, c.y, src, c.keyed);
    EXPECT_EQ(LastHoveredObject == &marker, c.hit) << c.what;
  }
  // The rectangle variant tests the whole source in source coordinates.
  src.Row(1)[1] = 0x1234;
  LastHoveredObject = nullptr;
  // The source column is the mouse less the draw position plus the rectangle's left edge: 1 - 0 +
  // 2 = 3 here, and -1 - 0 + 2 = 1 in the next call, which is left of the rectangle.
  dst.DrawRectWithHitTest(&marker, 1, 0, 0, 0, src, TRect{2, 0, 4, 4}, true);
  EXPECT_EQ(LastHoveredObject, &marker); // source (3, 0), drawn at (1, 0)
  LastHoveredObject = nullptr;
  dst.DrawRectWithHitTest(&marker, -1, 0, 0, 0, src, TRect{2, 0, 4, 4}, true);
  EXPECT_EQ(LastHoveredObject, &marker); // source (1, 0): not drawn, yet opaque
  LastHoveredObject = nullptr;
  // The see-through variant answers on the whole silhouette, the pixels
  // the stipple leaves out too, and not on the key.
  dst.DrawStippleWithHitTest(&marker, 0, 0, 0, 0, src);
  EXPECT_EQ(LastHoveredObject, &marker); // an even pixel, not drawn
  LastHoveredObject = nullptr;
  dst.DrawStippleWithHitTest(&marker, 1, 0, 0, 0, src);
  EXPECT_EQ(LastHoveredObject, &marker);
  LastHoveredObject = nullptr;
  // Position (2, 2) is even, where the stipple would draw, so the miss comes from the key alone.
  src.Row(2)[2] = 0;
  dst.DrawStippleWithHitTest(&marker, 2, 2, 0, 0, src);
  EXPECT_EQ(LastHoveredObject, nullptr); // the key
}

// A position outside the picture equals whatever value is asked for, so a test against the key
// treats it as see-through. The odd variant also calls a pixel with even x + y equal without
// regard to its value: (0, 0) passes for 0 although it holds 0x1111, while (1, 0) is really
// compared.
TEST(PlainPic, PixelEqualsAndOdd) {
  Tzu_PlainPic p;
  Fill(p, 2, 2, 0x1111);
  EXPECT_TRUE(p.PixelEquals(-1, 0, 0x1111));
  EXPECT_TRUE(p.PixelEquals(-1, 0, 0x2222));
  EXPECT_FALSE(p.PixelEquals(0, 0, 0));
  EXPECT_TRUE(p.PixelEqualsOdd(0, 0, 0));
  EXPECT_FALSE(p.PixelEqualsOdd(1, 0, 0));
}

// The mask holds 0x0841 where the source is opaque and x + y is even, and 0 elsewhere. Source and
// target must be of one size, or the call returns false.
TEST(PlainPic, ShadowMask) {
  Tzu_PlainPic src, target;
  Fill(src, 2, 2, 0x1234);
  target.SetSize(2, 2);
  EXPECT_TRUE(target.MakeShadowMask(src, target));
  EXPECT_EQ(target.At(0, 0), 0x0841);
  EXPECT_EQ(target.At(1, 0), 0);
  EXPECT_EQ(target.At(0, 1), 0);
  EXPECT_EQ(target.At(1, 1), 0x0841);
  // The target still holds the first mask, so (0, 0) turning to 0 shows that see-through pixels
  // are written too, not skipped.
  src.Row(0)[0] = 0;
  EXPECT_TRUE(target.MakeShadowMask(src, target));
  EXPECT_EQ(target.At(0, 0), 0);
  target.SetSize(3, 2);
  EXPECT_FALSE(target.MakeShadowMask(src, target));
}

// The refused entries are one with 12 of its 16 pixels, one with a negative side, one whose 2^20 x
// 2^20 pixels would wrap to 0 in a 32-bit product, and a name the package lacks.
TEST(PlainPic, LoadsPlainEntriesAndRefusesBadOnes) {
  auto pkg = Tzu_MrgFile::FromBytes(BuildMrgPackage({
      {"a32", BuildPlainPicture(32, 32, MakePixels(32, 32, [](int x, int y) { return x + y; }))},
      {"b32", BuildPlainPicture(32, 32, MakePixels(32, 32, [](int x, int) { return x; }))},
      {"c16", BuildPlainPicture(16, 16, MakePixels(16, 16, [](int, int) { return 5; }))},
      {"short", BuildPlainPicture(4, 4, MakePixels(4, 3, [](int, int) { return 5; }))},
      {"negative", BuildPlainPicture(-4, 4, {})},
      {"huge", BuildPlainPicture(1 << 20, 1 << 20, {})},
  }));
  Tzu_PlainPic p;
  ASSERT_TRUE(p.LoadFromMrg(*pkg, pkg->IndexOf("a32")));
  // Kept to see that a load of the same size writes into the buffer already there. The pixel at
  // (3, 4) goes from 3 + 4 = 7 to 3, so the content did change.
  uint16_t *first = p.Pixels;
  EXPECT_EQ(p.At(3, 4), 7);
  ASSERT_TRUE(p.LoadFromMrg(*pkg, pkg->IndexOf("b32")));
  EXPECT_EQ(p.Pixels, first); // same size: same buffer
  EXPECT_EQ(p.At(3, 4), 3);
  for (const char *bad : {"short", "negative", "huge", "missing"}) {
    EXPECT_FALSE(p.LoadFromMrg(*pkg, pkg->IndexOf(bad))) << bad;
    // A refused load must leave the size of the picture loaded before, so the entry has to be
    // checked before the picture is resized.
    EXPECT_EQ(p.Width, 32) << bad;
  }
  ASSERT_TRUE(p.LoadFromMrg(*pkg, pkg->IndexOf("c16")));
  EXPECT_EQ(p.Width, 16);
  // Pitch counts bytes: 16 pixels of two bytes each.
  EXPECT_EQ(p.Pitch, 32);
}

// A picture in memory and one in a package take the same header checks and
// leave the same picture.
TEST(PlainPic, BytesAndPackageEntriesAcceptTheSamePictures) {
  // The limit is inclusive: a side of kMaxPictureSide loads. One pixel more is refused though all
  // its pixels are present, so it is the side that counts there and not the length of the data.
  const struct {
    const char *what;
    std::string entry;
    bool loads;
  } cases[] = {
      {"whole", BuildPlainPicture(3, 2, MakePixels(3, 2, [](int x, int y) { return 10 * y + x; })), true},
      {"largest side", BuildPlainPicture(kMaxPictureSide, 1, std::vector<uint16_t>(kMaxPictureSide, 4)), true},
      {"short", BuildPlainPicture(4, 4, MakePixels(4, 3, [](int, int) { return 5; })), false},
      {"no width", BuildPlainPicture(0, 4, {}), false},
      {"negative", BuildPlainPicture(-4, 4, {}), false},
      {"side too long", BuildPlainPicture(kMaxPictureSide + 1, 1, std::vector<uint16_t>(kMaxPictureSide + 1, 4)),
       false},
      {"no header", std::string(7, '\0'), false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    auto pkg = Tzu_MrgFile::FromBytes(BuildMrgPackage({{"p", c.entry}}));
    Tzu_PlainPic fromBytes, fromPackage;
    EXPECT_EQ(fromBytes.LoadFromBytes(reinterpret_cast<const uint8_t *>(c.entry.data()), c.entry.size()), c.loads);
    EXPECT_EQ(fromPackage.LoadFromMrg(*pkg, pkg->IndexOf("p")), c.loads);
    for (const Tzu_PlainPic *p : {&fromBytes, &fromPackage}) {
      EXPECT_EQ(p->Loaded, c.loads);
      // A refused picture was never given a size, so it has no last pixel to read.
      if (!c.loads)
        continue;
      EXPECT_EQ(p->Pitch, 2 * p->Width);
      // The last pixel is the one a load that stopped early or used a wrong pitch would get wrong.
      EXPECT_EQ(p->At(p->Width - 1, p->Height - 1), fromBytes.At(p->Width - 1, p->Height - 1));
    }
    EXPECT_EQ(fromPackage.Width, fromBytes.Width);
    EXPECT_EQ(fromPackage.Height, fromBytes.Height);
  }
}

// The input bytes run blue, green, red. Blue goes to the low five bits, green to the middle six
// and red to the top five, so FF 00 00 becomes 0x001F and 00 00 FF becomes 0xF800.
TEST(PlainPic, LoadFromBGR24) {
  Tzu_PlainPic p;
  p.SetSize(4, 1);
  const uint8_t bgr[] = {0xFF, 0, 0, 0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0xFF, 0xFF};
  p.LoadFromBGR24(bgr);
  EXPECT_EQ(p.At(0, 0), 0x001F);
  EXPECT_EQ(p.At(1, 0), 0xF800);
  EXPECT_EQ(p.At(2, 0), 0x07E0);
  EXPECT_EQ(p.At(3, 0), 0xFFFF);
}

// Besides a negative side, a size whose pixel count, 10^10, does not fit in 32 bits must throw,
// and the picture must not count as loaded afterwards.
TEST(PlainPic, SetSizeRefusesImpossibleSizes) {
  Tzu_PlainPic p;
  EXPECT_THROW(p.SetSize(-1, 5), ERangeError);
  EXPECT_THROW(p.SetSize(100000, 100000), ERangeError);
  EXPECT_FALSE(p.Loaded);
}

TEST(FramePictures, AreEightHundredBySixHundred) {
  // Asserted, not expected, because the lines below follow both pointers.
  ASSERT_TRUE(ScenePicture && LightMap);
  EXPECT_EQ(ScenePicture->Width, 800);
  EXPECT_EQ(LightMap->Height, 600);
  EXPECT_EQ(ScenePicture->Pitch, 1600);
}

// A glow stamped into the light map: one the light outshines leaves the
// map flat and the extent of the piece being drawn as it was; one that
// lights the map widens that extent by the glow's area, as its light
// reaches that far. Both add to the area stamped in the frame.
TEST(FramePictures, AGlowWidensThePiecesExtentOnlyWhereItLights) {
  // The glow is centred on the point it is stamped at: 40 x 30 at (400, 300) covers {380, 285,
  // 420, 315}. At brightness 48 it lights a map of 32 but not one of 64, nor one of 48, as an
  // equal light changes nothing.
  Tzu_PlainPic glow;
  glow.SetSize(40, 30);
  glow.Fill(48);
  struct Case {
    uint16_t light;
    bool lit;
  } cases[] = {{64, false}, {48, false}, {32, true}};
  for (const Case &c : cases) {
    LightMap->Fill(c.light);
    LightMapStampedArea = TRect{};
    TRect extent{100, 100, 110, 110};
    // The counter runs on across stamps, so the test compares with its value before the stamp.
    const uint32_t stamps = LightMapStamps;
    {
      // The global points at the local extent for this block only; it must not keep that address
      // once the case ends.
      const ScopedValue<TRect *> writes(ScenePictureWrites, &extent);
      StampLightMask(glow, 400, 300, false);
    }
    const TRect glowArea{380, 285, 420, 315};
    EXPECT_EQ(LightMapStamps, stamps + 1);
    EXPECT_EQ(LightMapStampedArea, glowArea);
    EXPECT_EQ(LightMapHoldsIn(glowArea, c.light), !c.lit) << "light " << c.light;
    EXPECT_TRUE(LightMapHoldsIn(TRect{0, 0, 380, 600}, c.light));
    const TRect drawn{100, 100, 110, 110};
    // When the glow lights the map, the extent becomes the rectangle around both areas, {100, 100,
    // 420, 315}, including the gap between them.
    EXPECT_EQ(extent, c.lit ? UnionRect(drawn, glowArea) : drawn) << "light " << c.light;
  }
  LightMap->Fill(0);
}

// A packed row is a series of pairs, a count and a palette index, and a count of 0 says that the
// rest of the row follows as single indexes. So 01 05 00 01 02 in a row of three is index 5 once,
// then indexes 1 and 2. A run never spills into the next row: 05 01 in a row of two fills that row
// and drops the other three. A row for which the data has run out stays at index 0, which is a
// palette colour and not necessarily black.
TEST(Mem8bit, DecodesRunsRawTailsAndFrames) {
  struct Case {
    const char *what;
    int32_t w, h;
    std::vector<uint16_t> palette;
    std::string packed;
    std::vector<uint16_t> want;
  } cases[] = {
      {"runs", 4, 1, {0x0000, 0xF800}, std::string("\x02\x01\x02\x00", 4), {0xF800, 0xF800, 0, 0}},
      {"raw row", 3, 1, {1, 2, 3}, std::string("\x00\x02\x01\x00", 4), {3, 2, 1}},
      {"run then raw tail", 3, 1, {1, 2, 3, 4, 5, 6}, std::string("\x01\x05\x00\x01\x02", 5), {6, 2, 3}},
      {"exact run needs no marker", 2, 2, {7, 8}, std::string("\x02\x01\x02\x00", 4), {8, 8, 7, 7}},
      {"run crossing the row end is cut", 2, 2, {7, 8}, std::string("\x05\x01\x02\x00", 4), {8, 8, 7, 7}},
      {"index beyond palette is 0", 2, 1, {7}, std::string("\x00\x00\x09", 3), {7, 0}},
      {"short rows keep index 0", 2, 2, {7, 8}, std::string("\x01\x01\x02\x01", 4), {8, 8, 7, 7}},
  };
  for (const Case &c : cases) {
    // The entry is laid out as width, height, frame width, frame height, palette size in bytes,
    // palette, packed size, packed bytes. The frame sizes 0 and 9 are stored as given, not checked
    // against the picture.
    std::string e;
    PutI32LE(e, c.w);
    PutI32LE(e, c.h);
    PutI32LE(e, 0);
    PutI32LE(e, 9);
    PutI32LE(e, static_cast<int32_t>(2 * c.palette.size()));
    for (uint16_t p : c.palette)
      PutU16LE(e, p);
    PutI32LE(e, static_cast<int32_t>(c.packed.size()));
    e += c.packed;
    Tzu_Mem8bit m;
    m.SetTransparent(true);
    // Set before the load, which must keep both the flag and the key.
    m.SetColorKey(0x0007);
    ASSERT_TRUE(m.LoadFromBytes(reinterpret_cast<const uint8_t *>(e.data()), e.size())) << c.what;
    EXPECT_EQ(m.FrameWidth, 0);
    EXPECT_EQ(m.FrameHeight, 9);
    EXPECT_TRUE(m.Transparent);
    EXPECT_EQ(m.ColorKey, 0x0007);
    for (int32_t i = 0; i < c.w * c.h; ++i)
      EXPECT_EQ(m.At(i % c.w, i / c.w), c.want[static_cast<size_t>(i)]) << c.what << " pixel " << i;
  }
}

TEST(Mem8bit, RefusesMalformedHeaders) {
  // Here p is the palette size in bytes, s the packed size the header claims and extra the packed
  // bytes really there. A palette of 514 bytes has 257 colours, one more than an 8-bit index can
  // reach; 100 bytes claimed with 10 present is cut short; the last entry ends after its width.
  auto entry = [](int32_t w, int32_t h, int32_t p, int32_t s, size_t extra) {
    std::string e;
    PutI32LE(e, w);
    PutI32LE(e, h);
    PutI32LE(e, 0);
    PutI32LE(e, 0);
    PutI32LE(e, p);
    // Without the lower bound a negative p would turn into a huge string length.
    e += std::string(static_cast<size_t>(std::max(p, 0)), '\0');
    PutI32LE(e, s);
    return e + std::string(extra, '\0');
  };
  const std::string bad[] = {entry(-1, 1, 2, 0, 0),     entry(1, -1, 2, 0, 0), entry(2, 2, 514, 0, 0),
                             entry(2, 2, 2, 100, 10),   entry(2, 2, 2, -1, 0), entry(9000, 1, 2, 0, 0),
                             std::string("\1\0\0\0", 4)};
  for (const std::string &e : bad) {
    Tzu_Mem8bit m;
    EXPECT_FALSE(m.LoadFromBytes(reinterpret_cast<const uint8_t *>(e.data()), e.size()));
    EXPECT_FALSE(m.Loaded);
  }
}

// Unlike a plain picture, where a width of 0 is refused, a packed one may have a side of 0: it
// counts as loaded, has a pixel pointer that is not null and keeps its frame sizes.
TEST(Mem8bit, PicturesWithoutPixelsLoadEmpty) {
  for (auto [w, h] : {std::pair{0, 0}, std::pair{0, 3}, std::pair{5, 0}}) {
    auto pkg = Tzu_MrgFile::FromBytes(BuildMrgPackage({{"none", BuildPicture8(w, h, 7, 8, {0x1234}, {})}}));
    Tzu_Mem8bit m;
    const int32_t e = pkg->IndexOf("none");
    pkg->Seek(e, 0);
    ASSERT_TRUE(m.LoadFromMrg(*pkg, e)) << w << " x " << h;
    EXPECT_TRUE(m.Loaded);
    EXPECT_NE(m.Pixels, nullptr);
    EXPECT_EQ(m.Width, w);
    EXPECT_EQ(m.Height, h);
    EXPECT_EQ(m.FrameWidth, 7);
    EXPECT_EQ(m.FrameHeight, 8);
  }
}

// The first two rows are one index throughout and the last two change at every pixel, so both long
// runs and unlike neighbours go through the loader.
TEST(Mem8bit, LoadsFromPackageCursorAndViaBuilder) {
  std::vector<uint8_t> ix;
  for (int i = 0; i < 40; ++i)
    ix.push_back(static_cast<uint8_t>(i < 20 ? 1 : i % 3));
  auto pkg = Tzu_MrgFile::FromBytes(BuildMrgPackage({{"bone", BuildPicture8(10, 4, 5, 4, {0, 0x1111, 0x2222}, ix)}}));
  Tzu_Mem8bit m;
  const int32_t e = pkg->IndexOf("bone");
  pkg->Seek(e, 0);
  ASSERT_TRUE(m.LoadFromMrg(*pkg, e));
  void *first = m.Pixels;
  for (int i = 0; i < 40; ++i) {
    const uint16_t colours[3] = {0, 0x1111, 0x2222};
    EXPECT_EQ(m.At(i % 10, i / 10), colours[ix[static_cast<size_t>(i)]]);
  }
  EXPECT_EQ(m.FrameWidth, 5);
  // The load reads from the package's cursor, which the first load moved on, so it has to be put
  // back to the entry's start.
  pkg->Seek(e, 0);
  ASSERT_TRUE(m.LoadFromMrg(*pkg, e));
  (void)first; // a reload replaces the buffer either way
  // Column 10 is just past the ten columns and so equals any value.
  EXPECT_TRUE(m.PixelEquals(10, 0, 0x1111));
  EXPECT_FALSE(m.PixelEquals(0, 0, 0));
}

// A sprite is found by name, read from the entry's start whatever the
// package's cursor, and keyed on 0; a missing or broken entry leaves the
// picture as it was.
TEST(Mem8bit, LoadsASpriteByNameKeyedOnBlack) {
  const std::vector<uint8_t> ix = {1, 0, 2, 1};
  auto pkg = Tzu_MrgFile::FromBytes(BuildMrgPackage(
      {{"flag", BuildPicture8(2, 2, 2, 2, {0, 0x1111, 0x2222}, ix)}, {"torn", std::string("\x05\x00", 2)}}));
  Tzu_Mem8bit m;
  // A key other than 0, so that the load is seen to replace it.
  m.SetColorKey(0x7777);
  pkg->Seek(pkg->IndexOf("flag"), 3); // the cursor left inside the entry
  ASSERT_TRUE(m.LoadSpriteFromMrg(*pkg, "flag"));
  EXPECT_EQ(m.At(0, 0), 0x1111);
  EXPECT_EQ(m.At(1, 1), 0x1111);
  EXPECT_TRUE(m.Transparent);
  EXPECT_EQ(m.ColorKey, 0);

  for (const char *name : {"none", "torn"}) {
    // A new picture for each name, so that its size, flag and key can only have come from the
    // failed load.
    Tzu_Mem8bit other;
    other.SetColorKey(0x7777);
    EXPECT_FALSE(other.LoadSpriteFromMrg(*pkg, name)) << name;
    EXPECT_EQ(other.Width, 0) << name;
    EXPECT_FALSE(other.Transparent) << name;
    EXPECT_EQ(other.ColorKey, 0x7777) << name;
  }
}

// An effect strip that knows where its pixels are is added onto the scene
// as the same strip without that knowledge: frames cut at each screen edge,
// reaching past the corners, under the scene's clip and outside it.
TEST(Mem8bit, AdditiveDrawsThroughTheDrawnRunsMatchThePlainOnes) {
  constexpr int32_t kW = 70, kH = 50, kFrames = 3;
  std::vector<uint8_t> ix(static_cast<size_t>(kW * kH * kFrames));
  // Every other stretch of 32 along a row black, so that the strip is added
  // in runs apart.
  for (size_t i = 0; i < ix.size(); ++i) {
    const size_t x = i % kW, y = i / kW;
    // A row's stretches are columns 0-31, 32-63 and 64-69. On even rows the middle one is black,
    // on odd rows the outer two. The second term, a fixed scramble of the position, makes further
    // holes inside the coloured stretches.
    const bool black = (x / 32 + y) % 2 != 0 || (i * 2654435761u >> 13) % 5 == 0;
    ix[i] = static_cast<uint8_t>(black ? 0 : 1 + (i * 40503u >> 7) % 6);
  }
  const std::vector<uint16_t> palette = {0, 0x0841, 0x2104, 0x8410, 0xF800, 0x07E0, 0x001F};
  auto pkg = Tzu_MrgFile::FromBytes(BuildMrgPackage({{"burst", BuildPicture8(kW, kH * kFrames, kW, kH, palette, ix)}}));
  Tzu_Mem8bit plain, drawn;
  ASSERT_TRUE(plain.LoadSpriteFromMrg(*pkg, "burst"));
  ASSERT_TRUE(drawn.LoadSpriteFromMrg(*pkg, "burst"));
  EXPECT_EQ(plain.Drawn(), nullptr);
  drawn.FindDrawn();
  ASSERT_NE(drawn.Drawn(), nullptr);
  const TRect clip{100, 80, 500, 400};
  // At (-40, -20) the last 30 columns and rows of the frame show, at y = -49 only its last row and
  // at x = 799 only its first column. With the clip, (80, 60) is cut at the left and top, (470,
  // 390) at the right and bottom, and (10, 10) ends at column 79, wholly outside.
  struct Place {
    int32_t x, y;
    const TRect *clip;
  } places[] = {{-40, -20, nullptr}, {770, 580, nullptr}, {-5, 300, nullptr}, {300, -49, nullptr}, {799, 100, nullptr},
                {365, 275, nullptr}, {80, 60, &clip},     {470, 390, &clip},  {10, 10, &clip}};
  Tzu_PlainPic want;
  want.SetSize(800, 600);
  for (int32_t frame = 0; frame < kFrames; ++frame)
    for (const Place &p : places) {
      // The frames are stacked downwards, so frame 2 is rows 100 to 149.
      const TRect source{0, frame * kH, kW, (frame + 1) * kH};
      for (int32_t y = 0; y < 600; ++y)
        for (int32_t x = 0; x < 800; ++x)
          ScenePicture->Row(y)[x] = static_cast<uint16_t>((x * 37 + y * 101) & 0xFFFF);
      ScenePictureClip = p.clip;
      ScenePicture->DrawRectAdditive(p.x, p.y, plain, source, true);
      want.Draw(0, 0, *ScenePicture, false);
      // The background is painted again because an additive draw builds on what is there; on top
      // of the first result the strip would be added twice.
      for (int32_t y = 0; y < 600; ++y)
        for (int32_t x = 0; x < 800; ++x)
          ScenePicture->Row(y)[x] = static_cast<uint16_t>((x * 37 + y * 101) & 0xFFFF);
      ScenePicture->DrawRectAdditive(p.x, p.y, drawn, source, true);
      // Cleared before the results are compared, since the clip is a local and later draws onto
      // the scene must not be cut by it.
      ScenePictureClip = nullptr;
      bool same = true;
      for (int32_t y = 0; y < 600 && same; ++y)
        same = std::equal(want.Row(y), want.Row(y) + 800, ScenePicture->Row(y));
      EXPECT_TRUE(same) << "frame " << frame << " at " << p.x << ", " << p.y << (p.clip ? " clipped" : "");
    }
  // A reload forgets where the old pixels were.
  ASSERT_TRUE(drawn.LoadSpriteFromMrg(*pkg, "burst"));
  EXPECT_EQ(drawn.Drawn(), nullptr);
}

// Every blit clips the same way: at each edge only the covered destination
// pixels may change, and the ones the blit does write are exactly those.
TEST(PlainPic, EveryBlitChangesOnlyTheCoveredPixels) {
  using Blit = void (*)(Tzu_PlainPic &, int32_t, int32_t, const Tzu_PlainPic &);
  // A pixel counts as written when it no longer holds the background 0x2104. A new entry therefore
  // needs arguments that change the colour: the source 0x1082 tinted by 0x0841 gives 0x18C3, and
  // added to the background 0x3186. The rectangle variants take the whole 10 x 10 source, so they
  // cover what the plain ones do.
  struct Op {
    const char *name;
    Blit blit;
    bool stipple;
  } ops[] = {
      {"Draw", [](Tzu_PlainPic &d, int32_t x, int32_t y, const Tzu_PlainPic &s) { d.Draw(x, y, s, true); }, false},
      {"DrawRect",
       [](Tzu_PlainPic &d, int32_t x, int32_t y, const Tzu_PlainPic &s) {
         d.DrawRect(x, y, s, TRect{0, 0, 10, 10}, false);
       },
       false},
      {"DrawTinted",
       [](Tzu_PlainPic &d, int32_t x, int32_t y, const Tzu_PlainPic &s) { d.DrawTinted(x, y, s, 0x0841); }, false},
      {"DrawRectTinted",
       [](Tzu_PlainPic &d, int32_t x, int32_t y, const Tzu_PlainPic &s) {
         d.DrawRectTinted(x, y, s, TRect{0, 0, 10, 10}, 0x0841);
       },
       false},
      {"DrawAdditive",
       [](Tzu_PlainPic &d, int32_t x, int32_t y, const Tzu_PlainPic &s) { d.DrawAdditive(x, y, s, true); }, false},
      {"DrawRectAdditive",
       [](Tzu_PlainPic &d, int32_t x, int32_t y, const Tzu_PlainPic &s) {
         d.DrawRectAdditive(x, y, s, TRect{0, 0, 10, 10}, true);
       },
       false},
      {"DrawAlpha",
       [](Tzu_PlainPic &d, int32_t x, int32_t y, const Tzu_PlainPic &s) { d.DrawAlpha(x, y, s, 200, true); }, false},
      {"DrawRectAlpha",
       [](Tzu_PlainPic &d, int32_t x, int32_t y, const Tzu_PlainPic &s) {
         d.DrawRectAlpha(x, y, s, 200, TRect{0, 0, 10, 10}, true);
       },
       false},
      {"DrawBrightness",
       [](Tzu_PlainPic &d, int32_t x, int32_t y, const Tzu_PlainPic &s) { d.DrawBrightness(x, y, s, 100, true); },
       false},
      {"DrawRectBrightness",
       [](Tzu_PlainPic &d, int32_t x, int32_t y, const Tzu_PlainPic &s) {
         d.DrawRectBrightness(x, y, s, 100, TRect{0, 0, 10, 10}, true);
       },
       false},
      {"DrawStipple", [](Tzu_PlainPic &d, int32_t x, int32_t y, const Tzu_PlainPic &s) { d.DrawStipple(x, y, s); },
       true},
      {"DrawStippleTinted",
       [](Tzu_PlainPic &d, int32_t x, int32_t y, const Tzu_PlainPic &s) { d.DrawStippleTinted(x, y, s, 0x0841); },
       true},
      {"DrawWithHitTest",
       [](Tzu_PlainPic &d, int32_t x, int32_t y, const Tzu_PlainPic &s) {
         d.DrawWithHitTest(nullptr, 0, 0, x, y, s, true);
       },
       false},
  };
  // At (19, 19) and (-9, -9) a single corner pixel remains; at (20, 0), (0, 20) and (-10, 3) the
  // source just misses the picture and nothing may change.
  const int32_t places[][2] = {{-5, -5}, {15, 15}, {-5, 12}, {12, -5}, {19, 19}, {-9, -9}, {20, 0}, {0, 20}, {-10, 3}};
  Tzu_PlainPic src;
  Fill(src, 10, 10, 0x1082);
  src.SetTransparent(true);
  for (const Op &op : ops)
    for (const auto &p : places) {
      Tzu_PlainPic dst;
      Fill(dst, 20, 20, 0x2104);
      op.blit(dst, p[0], p[1], src);
      for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 20; ++x) {
          const bool covered = x >= p[0] && x < p[0] + 10 && y >= p[1] && y < p[1] + 10;
          // A stipple draw at (-5, -5) covers (0, 0) and (1, 0) but writes only the first, whose x
          // + y is even.
          const bool written = covered && (!op.stipple || (x + y) % 2 == 0);
          ASSERT_EQ(dst.At(x, y) != 0x2104, written)
              << op.name << " at " << p[0] << "," << p[1] << " pixel " << x << "," << y;
        }
    }
}
