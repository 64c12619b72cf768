/*
 * Checks PNG writing and reading by round trips, then the comparison of frame files built on them.
 * Surfaces and RGB pictures are encoded in memory and decoded by stb_image, which serves as the
 * independent reader; the RGB pictures also go through the tests' own decoder.
 * STB_IMAGE_IMPLEMENTATION puts the library's function bodies into this source, so it must stand
 * before the include and in no other source of the same program.
 */
#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include <filesystem>

#include "platform/png_dump.h"
#include "support/png_read.h"
#include "support/process.h"
#include "support/reference_frames.h"

using namespace zu;

TEST(PngDump, DecodesBackToTheSurfaceColours) {
  // Pixel (2, 1) is never set and is expected black, so the test also relies on a new surface
  // being zero.
  TDirectDrawSurface s(3, 2);
  s.SetPixel(0, 0, 0xF800); // red
  s.SetPixel(1, 0, 0x07E0); // green
  s.SetPixel(2, 0, 0x001F); // blue
  s.SetPixel(0, 1, 0xFFFF);
  s.SetPixel(1, 1, 0x8410); // mid grey
  const std::string png = EncodeSurfacePng(s);
  ASSERT_FALSE(png.empty());

  int w = 0, h = 0, n = 0;
  // The last argument asks for three channels whatever the file holds. The buffer belongs to the
  // caller until stbi_image_free.
  unsigned char *rgb = stbi_load_from_memory(reinterpret_cast<const unsigned char *>(png.data()),
                                             static_cast<int>(png.size()), &w, &h, &n, 3);
  ASSERT_NE(rgb, nullptr) << stbi_failure_reason();
  ASSERT_EQ(w, 3);
  ASSERT_EQ(h, 2);
  // The grey 0x8410 holds 16 of 31, 32 of 63 and 16 of 31, which widen to 132, 130, 132; merely
  // shifting the bits up would give 128 for each.
  const unsigned char expected[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 132, 130, 132, 0, 0, 0};
  EXPECT_EQ(std::vector<unsigned char>(rgb, rgb + 18), std::vector<unsigned char>(expected, expected + 18));
  stbi_image_free(rgb);
}

TEST(PngDump, EmptySurfaceGivesNothing) {
  TDirectDrawSurface empty;
  EXPECT_TRUE(EncodeSurfacePng(empty).empty());
  EXPECT_FALSE(WriteSurfacePng(empty, "/nonexistent/x.png"));
}

// The reference pictures of the end-to-end frames are written with row
// filters: any PNG reader reads them as they were, and so does the tests'
// own reader, whatever filter each row took.
TEST(ReferencePictures, FilteredPicturesReadBackAsTheyWere) {
  test::RgbPicture p;
  p.width = 37;
  p.height = 23;
  // A fixed seed makes the noise the same on every run.
  uint32_t state = 7;
  for (int32_t y = 0; y < p.height; ++y)
    for (int32_t x = 0; x < p.width; ++x) {
      // Smooth bands (Sub, Up, Paeth win) beside noise (None wins).
      state = state * 1103515245u + 12345u;
      // Columns 0 to 25 are smooth. Their largest values are 175, 242 and 235, so the bands never
      // wrap within a byte.
      const bool noisy = x > 25;
      p.rgb.push_back(static_cast<uint8_t>(noisy ? state >> 24 : x * 7));
      p.rgb.push_back(static_cast<uint8_t>(noisy ? state >> 16 : y * 11));
      p.rgb.push_back(static_cast<uint8_t>(noisy ? state >> 8 : (x + y) * 5));
    }
  const std::string png = test::EncodeRgbPng(p);
  ASSERT_FALSE(png.empty());
  int w = 0, h = 0, n = 0;
  unsigned char *rgb = stbi_load_from_memory(reinterpret_cast<const unsigned char *>(png.data()),
                                             static_cast<int>(png.size()), &w, &h, &n, 3);
  ASSERT_NE(rgb, nullptr) << stbi_failure_reason();
  EXPECT_EQ(std::vector<uint8_t>(rgb, rgb + 3 * w * h), p.rgb);
  stbi_image_free(rgb);
  test::RgbPicture back;
  ASSERT_TRUE(test::DecodeDumpedPng(png, back));
  EXPECT_EQ(back.width, p.width);
  EXPECT_EQ(back.rgb, p.rgb);
}

// A frame matches its reference while few pixels differ; past the
// tolerance the comparison says where and paints the differences.
TEST(ReferencePictures, AFrameMatchesWithinTheToleranceAndOtherwiseShowsWhere) {
  const std::string folder = test::FreshTestFolder("reference_pictures");
  test::RgbPicture reference;
  reference.width = 100;
  reference.height = 100;
  reference.rgb.assign(3 * 100 * 100, 90);
  const std::string referencePath = folder + "/reference.png", framePath = folder + "/frame.png";
  ASSERT_TRUE(test::WriteFileText(referencePath, test::EncodeRgbPng(reference)));
  // Writes a copy of the reference with the red channel of some pixels raised. A step of 101
  // shares no factor with 10000, so the changed pixels are all different and their number is
  // exactly the one asked for.
  const auto frameWith = [&](int changed, int by) {
    test::RgbPicture f = reference;
    for (int k = 0; k < changed; ++k)
      f.rgb[3 * static_cast<size_t>(k * 101 % 10000)] = static_cast<uint8_t>(90 + by);
    return test::WriteFileText(framePath, test::EncodeRgbPng(f));
  };
  // The tolerance of 0.001 over 10000 pixels allows 10 of them: ten strong changes still match,
  // eleven do not.
  struct Case {
    int changed, by;
    bool matches;
  } cases[] = {{0, 0, true},
               {10, 24, true} /* within the channel's slack */,
               {10, 100, true} /* 0.1% */,
               {11, 100, false},
               {400, 100, false}};
  for (const Case &c : cases) {
    ASSERT_TRUE(frameWith(c.changed, c.by));
    // A difference picture left by an earlier failing case would otherwise pass for one painted by
    // this case.
    std::filesystem::remove(folder + "/frame.diff.png");
    const std::string verdict = test::CompareFrameFiles(framePath, referencePath, 0.001);
    EXPECT_EQ(verdict.empty(), c.matches) << c.changed << " " << c.by << ": " << verdict;
    EXPECT_EQ(std::filesystem::exists(folder + "/frame.diff.png"), !c.matches);
  }
  // A frame file that does not exist must give a verdict too, never count as a match.
  EXPECT_NE(test::CompareFrameFiles(folder + "/none.png", referencePath, 0.001), "");
}
