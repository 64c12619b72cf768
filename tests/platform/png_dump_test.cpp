#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include "platform/png_dump.h"

using namespace zu;

TEST(PngDump, DecodesBackToTheSurfaceColours) {
  TDirectDrawSurface s(3, 2);
  s.SetPixel(0, 0, 0xF800); // red
  s.SetPixel(1, 0, 0x07E0); // green
  s.SetPixel(2, 0, 0x001F); // blue
  s.SetPixel(0, 1, 0xFFFF);
  s.SetPixel(1, 1, 0x8410); // mid grey
  const std::string png = EncodeSurfacePng(s);
  ASSERT_FALSE(png.empty());

  int w = 0, h = 0, n = 0;
  unsigned char *rgb = stbi_load_from_memory(reinterpret_cast<const unsigned char *>(png.data()),
                                             static_cast<int>(png.size()), &w, &h, &n, 3);
  ASSERT_NE(rgb, nullptr) << stbi_failure_reason();
  ASSERT_EQ(w, 3);
  ASSERT_EQ(h, 2);
  const unsigned char expected[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 132, 130, 132, 0, 0, 0};
  EXPECT_EQ(std::vector<unsigned char>(rgb, rgb + 18), std::vector<unsigned char>(expected, expected + 18));
  stbi_image_free(rgb);
}

TEST(PngDump, EmptySurfaceGivesNothing) {
  TDirectDrawSurface empty;
  EXPECT_TRUE(EncodeSurfacePng(empty).empty());
  EXPECT_FALSE(WriteSurfacePng(empty, "/nonexistent/x.png"));
}
