#include "mkdata/mark_pictures.h"

#include <filesystem>
#include <vector>

#include "platform/surface.h"
#include "support/res_builders.h"

namespace zu::mkdata {

namespace fs = std::filesystem;

namespace {

// Six frames of 80 x 40 side by side: two crossed blades that flash from
// red to yellow and back, on the colour key.
std::string FightMark() {
  TDirectDrawSurface s(480, 40);
  s.Fill(0);
  for (int32_t f = 0; f < 6; ++f) {
    const int32_t glow = f < 3 ? f : 5 - f;
    const uint16_t blade = RGB565(255, static_cast<uint8_t>(60 + 80 * glow), 40);
    const int32_t left = 80 * f;
    for (int32_t i = 0; i < 30; ++i) {
      s.FillRect(Bounds(left + 25 + i, 5 + i, 3, 3), blade);
      s.FillRect(Bounds(left + 52 - i, 5 + i, 3, 3), blade);
    }
    s.FillRect(Bounds(left + 20, 30, 12, 3), RGB565(200, 200, 200));
    s.FillRect(Bounds(left + 48, 30, 12, 3), RGB565(200, 200, 200));
  }
  std::vector<uint16_t> pixels;
  pixels.reserve(480 * 40);
  for (int32_t y = 0; y < 40; ++y)
    for (int32_t x = 0; x < 480; ++x)
      pixels.push_back(s.Pixel(x, y));
  return test::BuildPicture16(480, 40, pixels);
}

} // namespace

std::vector<test::MrgEntry> MarkPictureEntries() { return {{"FGT002", FightMark()}}; }

} // namespace zu::mkdata
