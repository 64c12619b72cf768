#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "base/errors.h"
#include "res/pixels.h"
#include "res/tijl_jpgtobmp.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "support/res_builders.h"

using namespace zu;
using namespace zu::test;

namespace {

// Quadrants of flat colours, so that decoded values are easy to check.
uint32_t Quadrants(int32_t x, int32_t y) {
  if (y < 64)
    return x < 64 ? 0xFF0000 : 0x00FF00;
  return x < 64 ? 0x0000FF : 0xFFFFFF;
}
uint32_t Grey(int32_t, int32_t) { return 0x808080; }

bool Near(const uint8_t *bgr, uint32_t rgb) {
  return std::abs(bgr[2] - static_cast<int>((rgb >> 16) & 255)) < 24 &&
         std::abs(bgr[1] - static_cast<int>((rgb >> 8) & 255)) < 24 &&
         std::abs(bgr[0] - static_cast<int>(rgb & 255)) < 24;
}

std::unique_ptr<Tzu_MrgFile> Package() {
  return Tzu_MrgFile::FromBytes(BuildMrgPackage({{"quad", BuildJpeg(128, 128, false, Quadrants)},
                                                 {"grey", BuildJpeg(16, 8, true, Grey)},
                                                 {"junk", "not a jpeg at all"},
                                                 {"cut", BuildJpeg(128, 128, false, Quadrants).substr(0, 700)}}));
}

} // namespace

TEST(JpgToBmp, DecodesRegionsIntoBgrRows) {
  auto pkg = Package();
  TIJL_JpgToBmp j;
  ASSERT_TRUE(j.Open(pkg->IndexOf("quad"), *pkg));
  EXPECT_EQ(j.Width(), 128);
  EXPECT_EQ(j.Height(), 128);
  struct Case {
    TRect r;
    uint32_t topLeft, bottomRight;
  } cases[] = {
      {{0, 0, 64, 64}, 0xFF0000, 0xFF0000},
      {{64, 64, 128, 128}, 0xFFFFFF, 0xFFFFFF},
      {{40, 40, 104, 104}, 0xFF0000, 0xFFFFFF},
      {{70, 10, 80, 20}, 0x00FF00, 0x00FF00},
  };
  for (const Case &c : cases) {
    const int32_t row = TIJL_JpgToBmp::RowBytes(c.r.Width());
    std::vector<uint8_t> buf(static_cast<size_t>(row * c.r.Height()) + 1, 0xAB);
    ASSERT_TRUE(j.DecodeRegion(buf.data(), c.r));
    // Sample two pixels in from the corners: chroma bleeds at colour edges.
    EXPECT_TRUE(Near(buf.data() + row * 2 + 6, c.topLeft));
    EXPECT_TRUE(
        Near(buf.data() + static_cast<size_t>(row * (c.r.Height() - 3) + 3 * (c.r.Width() - 3)), c.bottomRight));
    EXPECT_EQ(buf.back(), 0xAB); // nothing beyond the rows
  }
  EXPECT_EQ(TIJL_JpgToBmp::RowBytes(64), 192);
  EXPECT_EQ(TIJL_JpgToBmp::RowBytes(10), 32);
}

TEST(JpgToBmp, RegionBeyondThePictureIsBlack) {
  auto pkg = Package();
  TIJL_JpgToBmp j;
  ASSERT_TRUE(j.Open(pkg->IndexOf("quad"), *pkg));
  std::vector<uint8_t> buf(static_cast<size_t>(192 * 64), 0xAB);
  ASSERT_TRUE(j.DecodeRegion(buf.data(), TRect{96, 96, 160, 160}));
  EXPECT_TRUE(Near(buf.data(), 0xFFFFFF));
  EXPECT_EQ(buf[3 * 40], 0);   // column 136 of row 96
  EXPECT_EQ(buf[192 * 40], 0); // row 136
  EXPECT_THROW(j.DecodeRegion(buf.data(), TRect{10, 0, 5, 5}), ERangeError);
}

TEST(JpgToBmp, GreyPicturesComeOutAsBgr) {
  auto pkg = Package();
  TIJL_JpgToBmp j;
  ASSERT_TRUE(j.Open(pkg->IndexOf("grey"), *pkg));
  EXPECT_EQ(j.Channels(), 1);
  std::vector<uint8_t> buf(static_cast<size_t>(TIJL_JpgToBmp::RowBytes(16) * 8));
  ASSERT_TRUE(j.DecodeRegion(buf.data(), TRect{0, 0, 16, 8}));
  EXPECT_TRUE(Near(buf.data() + 3 * 15, 0x808080));
}

TEST(JpgToBmp, BadEntriesLeaveTheDecoderClosed) {
  auto pkg = Package();
  TIJL_JpgToBmp j;
  ASSERT_TRUE(j.Open(pkg->IndexOf("quad"), *pkg));
  EXPECT_FALSE(j.Open(pkg->IndexOf("junk"), *pkg));
  EXPECT_FALSE(j.IsOpen());
  EXPECT_EQ(j.Width(), 128); // keeps the previous size
  std::vector<uint8_t> buf(192 * 64, 0xAB);
  EXPECT_FALSE(j.DecodeRegion(buf.data(), TRect{0, 0, 64, 64}));
  EXPECT_EQ(buf[0], 0xAB);
  EXPECT_FALSE(j.Open(-1, *pkg));
  EXPECT_FALSE(j.Open(pkg->IndexOf("missing"), *pkg));
}

TEST(JpgToBmp, TruncatedDataFailsOrDecodesWithoutGarbageRows) {
  auto pkg = Package();
  TIJL_JpgToBmp j;
  if (!j.Open(pkg->IndexOf("cut"), *pkg))
    return;
  std::vector<uint8_t> buf(static_cast<size_t>(TIJL_JpgToBmp::RowBytes(128) * 128), 0xAB);
  const bool ok = j.DecodeRegion(buf.data(), TRect{0, 0, 128, 128});
  if (!ok) {
    EXPECT_FALSE(j.IsOpen());
    EXPECT_FALSE(j.LastError().empty());
    EXPECT_EQ(buf[0], 0);
  }
}

TEST(JpgToBmp, ErrorTextAndBitmapConversion) {
  EXPECT_EQ(TIJL_JpgToBmp::ErrorText(-5).back(), ')');
  EXPECT_NE(TIJL_JpgToBmp::ErrorText(-5).find("(-5)"), std::string::npos);
  const uint8_t bgr[] = {255, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 0};
  uint16_t out[4] = {};
  TIJL_JpgToBmp::BitmapToRgb565(bgr, 4, 1, 12, out);
  EXPECT_EQ(out[0], 0xFFFF);
  EXPECT_EQ(out[1], 0xF800);
  EXPECT_EQ(out[2], 0x07E0);
  EXPECT_EQ(out[3], 0x001F);
  TIJL_JpgToBmp::BitmapToRgb565(bgr, 4, 1, 12, nullptr);
}

TEST(JpgToBmp, DecodedRowsFeedAPlainPicture) {
  auto pkg = Package();
  TIJL_JpgToBmp j;
  ASSERT_TRUE(j.Open(pkg->IndexOf("quad"), *pkg));
  std::vector<uint8_t> buf(static_cast<size_t>(TIJL_JpgToBmp::RowBytes(120) * 120));
  ASSERT_TRUE(j.DecodeRegion(buf.data(), TRect{0, 0, 120, 120}));
  Tzu_PlainPic p;
  p.SetSize(120, 120);
  p.LoadFromBGR24(buf.data());
  EXPECT_GE(Red565(p.At(0, 0)), 28u);
  EXPECT_LE(Green565(p.At(0, 0)), 6u);
}

namespace {
uint32_t Gradient(int32_t x, int32_t y) {
  return (static_cast<uint32_t>(x & 255) << 16) | (static_cast<uint32_t>(y & 255) << 8) |
         static_cast<uint32_t>((x * y) & 255);
}
} // namespace

TEST(JpgToBmp, TilesMatchTheWholePictureInAnyOrder) {
  const std::string jpeg = BuildJpeg(300, 200, false, Gradient, 80);
  const int32_t row = TIJL_JpgToBmp::RowBytes(300);
  std::vector<uint8_t> whole(static_cast<size_t>(row * 200));
  {
    TIJL_JpgToBmp d;
    ASSERT_TRUE(d.OpenBytes(std::vector<uint8_t>(jpeg.begin(), jpeg.end())));
    ASSERT_TRUE(d.DecodeRegion(whole.data(), TRect{0, 0, 300, 200}));
  }
  // Columns outermost, as the ground asks, then a few out of order.
  std::vector<std::pair<int, int>> order;
  for (int c = 0; c < 5; ++c)
    for (int r = 0; r < 4; ++r)
      order.push_back({c, r});
  order.push_back({4, 0});
  order.push_back({0, 3});
  order.push_back({2, 2});
  // Decoded rows kept: the whole picture, windows of 100 rows, exactly one
  // tile's rows, and less than a tile.
  for (const int32_t rowsKept : {200, 100, 64, 10}) {
    TIJL_JpgToBmp d;
    d.SetRowCacheBytes(int64_t{3} * 300 * rowsKept);
    ASSERT_TRUE(d.OpenBytes(std::vector<uint8_t>(jpeg.begin(), jpeg.end())));
    for (auto [c, r] : order) {
      std::vector<uint8_t> tile(64 * 64 * 3, 0xCD);
      ASSERT_TRUE(d.DecodeRegion(tile.data(), TRect{64 * c, 64 * r, 64 * c + 64, 64 * r + 64}));
      for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
          const int px = 64 * c + x, py = 64 * r + y;
          for (int k = 0; k < 3; ++k) {
            const uint8_t want = px < 300 && py < 200 ? whole[static_cast<size_t>(py * row + 3 * px + k)] : 0;
            ASSERT_EQ(tile[static_cast<size_t>(3 * (64 * y + x) + k)], want)
                << rowsKept << " rows: " << c << "," << r << " at " << x << "," << y;
          }
        }
    }
  }
}

// Data the library has to fill in (cut short, or a corrupt stream it decodes
// past) is counted, for the loaders that must not pass such a picture off as
// the stored one; whole pictures and tiles count nothing.
TEST(JpgToBmp, DamagedDataIsCounted) {
  const std::string whole = BuildJpeg(64, 48, false, Quadrants);
  std::vector<uint8_t> buffer(static_cast<size_t>(TIJL_JpgToBmp::RowBytes(64)) * 48);
  TIJL_JpgToBmp jpeg;
  ASSERT_TRUE(jpeg.OpenBytes(std::vector<uint8_t>(whole.begin(), whole.end())));
  ASSERT_TRUE(jpeg.DecodeRegion(buffer.data(), {0, 0, 64, 48}));
  ASSERT_TRUE(jpeg.DecodeRegion(buffer.data(), {0, 0, 16, 16}));
  EXPECT_EQ(jpeg.DamageWarnings(), 0);
  // Cut halfway into the coded data: the tables before it take most of so
  // small a picture, and a header cut short is refused outright.
  const size_t scan = whole.find("\xFF\xDA");
  ASSERT_NE(scan, std::string::npos);
  const std::string cut = whole.substr(0, scan + (whole.size() - scan) / 2);
  ASSERT_TRUE(jpeg.OpenBytes(std::vector<uint8_t>(cut.begin(), cut.end())));
  ASSERT_TRUE(jpeg.DecodeRegion(buffer.data(), {0, 0, 64, 48}));
  EXPECT_GT(jpeg.DamageWarnings(), 0);
  // A fresh picture starts counting again.
  ASSERT_TRUE(jpeg.OpenBytes(std::vector<uint8_t>(whole.begin(), whole.end())));
  EXPECT_EQ(jpeg.DamageWarnings(), 0);
}

// The straight RGB565 decode of a whole picture gives what the BGR rows
// converted give, a cut picture included (its missing rows black, or the
// same refusal).
TEST(JpgToBmp, DecodeTo565MatchesTheConvertedBgrRows) {
  auto pkg = Package();
  for (const char *name : {"quad", "grey", "cut"}) {
    SCOPED_TRACE(name);
    TIJL_JpgToBmp viaBgr, straight;
    if (!viaBgr.Open(pkg->IndexOf(name), *pkg)) {
      EXPECT_FALSE(straight.Open(pkg->IndexOf(name), *pkg));
      continue;
    }
    ASSERT_TRUE(straight.Open(pkg->IndexOf(name), *pkg));
    const int32_t w = viaBgr.Width(), h = viaBgr.Height(), row = TIJL_JpgToBmp::RowBytes(w);
    std::vector<uint8_t> bgr(static_cast<size_t>(row) * static_cast<size_t>(h));
    const bool ok = viaBgr.DecodeRegion(bgr.data(), TRect{0, 0, w, h});
    // Rows with a spare word each, so that the pitch is not the width.
    const int32_t pitch = 2 * (w + 1);
    std::vector<uint16_t> pixels(static_cast<size_t>(w + 1) * static_cast<size_t>(h), 0xABCD);
    EXPECT_EQ(straight.DecodeTo565(pixels.data(), pitch), ok);
    EXPECT_EQ(straight.IsOpen(), viaBgr.IsOpen());
    EXPECT_EQ(straight.LastError(), viaBgr.LastError());
    EXPECT_EQ(straight.DamageWarnings(), viaBgr.DamageWarnings());
    if (!ok)
      continue;
    std::vector<uint16_t> expected(static_cast<size_t>(w));
    for (int32_t y = 0; y < h; ++y) {
      TIJL_JpgToBmp::BitmapToRgb565(bgr.data() + static_cast<size_t>(row) * static_cast<size_t>(y), w, 1, row,
                                    expected.data());
      const uint16_t *got = pixels.data() + static_cast<size_t>(w + 1) * static_cast<size_t>(y);
      ASSERT_TRUE(std::equal(expected.begin(), expected.end(), got)) << "row " << y;
      EXPECT_EQ(got[w], 0xABCD) << "row " << y;
    }
  }
}
