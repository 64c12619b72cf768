// The generated window sheets suit the text their windows write on them:
// where a window writes light text straight onto its sheet the sheet is dark
// there, where it writes dark text it is light, and a sheet shared by both
// kinds keeps every colour legible. A sheet of the same name written by two
// generators takes the first one's pixels, so the check reads the pictures
// back through the client's own picture database.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/surface.h"
#include "res/tzu_cachepicdb.h"
#include "res/zu_file.h"
#include "support/sample_menu_pictures.h"

using namespace zu;

namespace {

double SheetChannel(int32_t value, int32_t max) {
  const double c = static_cast<double>(value) / max;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double SheetLuminance(double r, double g, double b) { return 0.2126 * r + 0.7152 * g + 0.0722 * b; }

double SheetLuminance565(uint16_t c) {
  return SheetLuminance(SheetChannel(c >> 11, 31), SheetChannel((c >> 5) & 63, 63), SheetChannel(c & 31, 31));
}

// The luminance of a region's mean colour.
double SheetRegionLuminance(TDirectDrawSurface &s, const TRect &r) {
  double red = 0, green = 0, blue = 0;
  int64_t n = 0;
  const SurfaceView v = s.View();
  for (int32_t y = r.Top; y < r.Bottom; ++y)
    for (int32_t x = r.Left; x < r.Right; ++x, ++n) {
      const uint16_t c = v.row(y)[x];
      red += SheetChannel(c >> 11, 31);
      green += SheetChannel((c >> 5) & 63, 63);
      blue += SheetChannel(c & 31, 31);
    }
  return n == 0 ? 0 : SheetLuminance(red / n, green / n, blue / n);
}

double SheetContrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

TEST(SampleSheets, TextColoursReadOnTheSheetsTheirWindowsWriteOn) {
  test::SampleMenuPictures pictures("sample_sheets");
  Tzu_CachePicDB *db = pictures.Db();
  ASSERT_NE(db, nullptr);
  constexpr uint16_t kWhite = 0xFFFF, kYellow = 0xFFE0, kBlue = 0x001F, kInk = 0x0841, kMagenta = 0xF81F,
                     kCyan = 0x07FF;
  const struct {
    const char *sheet;
    TRect region; // where the text lies, in the sheet
    std::vector<uint16_t> colours;
  } cases[] = {
      // The school notes' title list and the clan battle's fighter and role lists.
      {"merc02", {80, 80, 500, 330}, {kWhite, kYellow}},
      // The school members window's values and headings.
      {"teach01", {160, 50, 640, 150}, {kWhite, kYellow}},
      // The school notes' memo: its blue captions and dark text.
      {"teach04", {10, 10, 275, 85}, {kBlue, kInk}},
      // The list sheet: dark list rows, and the child-visit window's blue
      // labels and white values in the same rows.
      {"lote02", {10, 10, 240, 300}, {kInk, kBlue, kWhite}},
      // The small list sheet: dark list rows, and the clan battle shop's
      // dark names, blue captions and white prices.
      {"amuse21", {10, 30, 340, 200}, {kInk, kBlue, kWhite}},
      // The prize groups, the prize exchange and the art settings: dark
      // rows and blue captions.
      {"ash005", {10, 40, 590, 390}, {kInk, kBlue}},
      // The chat window's white system line where it crosses the prize
      // exchange and the art settings (both at (150, 60)), and their orange
      // titles.
      {"ash005", {3, 14, 130, 30}, {kWhite, 0xFC00}},
      // The large list sheet: the mercenary window's yellow labels and
      // white values, the stable's and the member list's rows.
      {"alf001", {80, 90, 500, 330}, {kWhite, kYellow}},
      // The entry frame of the table owner's note and of the school notes,
      // whose memos write white, and the school members' magenta feature
      // values.
      {"amuse22", {10, 10, 248, 94}, {kWhite, kMagenta}},
      // The wish egg's yellow prompt across its top.
      {"flw001", {18, 5, 190, 30}, {kYellow}},
      // The large sheet: the month card's white labels, cyan links and
      // points and yellow notes, the school members' dark title over white
      // rows, and the gun loading's blue labels.
      {"lote06", {170, 20, 532, 216}, {kWhite, kCyan}},
      {"lote06", {34, 260, 554, 420}, {kCyan, kYellow, kBlue}},
      {"lote06", {20, 20, 550, 400}, {kInk, kWhite, kBlue}},
  };
  for (const auto &c : cases) {
    const int32_t index = db->IndexOfName(c.sheet);
    ASSERT_GE(index, 0) << c.sheet;
    TDirectDrawSurface s(800, 600);
    s.Fill(0);
    db->Draw(index, s, 0, 0, false);
    const double sheet = SheetRegionLuminance(s, c.region);
    for (uint16_t colour : c.colours)
      EXPECT_GE(SheetContrast(sheet, SheetLuminance565(colour)), 2.5) << c.sheet << " colour " << std::hex << colour;
  }
}

} // namespace
