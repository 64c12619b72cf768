// Digits are drawn as bold seven-segment figures with a dark outline, so
// they read at a glance over any game background; the number board is a
// small wooden plaque with a darker frame and four nails.
#include "mkdata/game_pictures.h"
#include "mkdata/colours.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "mkdata/arcade_pictures.h"
#include "mkdata/hob_tables.h"
#include "mkdata/sample.h"
#include "mkdata/shark_pictures.h"
#include "mkdata/table_games.h"
#include "support/res_builders.h"

namespace zu::mkdata {

namespace {

enum : uint8_t { kClear = 0, kFill, kOutline, kShine, kWoodDark, kWood, kWoodLight, kNail };

// A strip of equal cells, as palette indexes.
struct Strip {
  int32_t cellW, cellH, cells;
  std::vector<uint8_t> idx;

  Strip(int32_t w, int32_t h, int32_t n) : cellW(w), cellH(h), cells(n), idx(static_cast<size_t>(w * h * n), kClear) {}
  int32_t Width() const { return cellW * cells; }
  uint8_t Get(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= Width() || y >= cellH)
      return kClear;
    return idx[static_cast<size_t>(y * Width() + x)];
  }
  void Set(int32_t x, int32_t y, uint8_t v) {
    if (x >= 0 && y >= 0 && x < Width() && y < cellH)
      idx[static_cast<size_t>(y * Width() + x)] = v;
  }
  void Box(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t v) {
    for (int32_t y = y0; y < y1; ++y)
      for (int32_t x = x0; x < x1; ++x)
        Set(x, y, v);
  }
  // Every clear pixel next to a filled one becomes outline.
  void Outline() {
    std::vector<uint8_t> out = idx;
    for (int32_t y = 0; y < cellH; ++y)
      for (int32_t x = 0; x < Width(); ++x)
        if (Get(x, y) == kClear)
          for (int32_t dy = -1; dy <= 1; ++dy)
            for (int32_t dx = -1; dx <= 1; ++dx)
              if (Get(x + dx, y + dy) == kFill || Get(x + dx, y + dy) == kShine)
                out[static_cast<size_t>(y * Width() + x)] = kOutline;
    idx = std::move(out);
  }
};

// Segments a..g of each digit, bit 0 = a.
constexpr uint8_t kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// A seven-segment digit in the cell at `left`, inside a margin; the upper
// half of each segment catches the light.
void Digit(Strip &s, int32_t left, int32_t digit, int32_t margin) {
  const int32_t x0 = left + margin + 1, x1 = left + s.cellW - margin - 1;
  const int32_t y0 = margin, y1 = s.cellH - margin;
  const int32_t t = std::max(3, (x1 - x0) / 4);
  const int32_t ym = (y0 + y1) / 2;
  const uint8_t seg = kSegments[digit];
  auto bar = [&](int32_t ax, int32_t ay, int32_t bx, int32_t by) {
    s.Box(ax, ay, bx, by, kFill);
    s.Box(ax, ay, bx, ay + std::max(1, (by - ay) / 3), kShine);
  };
  if (seg & 0x01)
    bar(x0, y0, x1, y0 + t);
  if (seg & 0x02)
    bar(x1 - t, y0, x1, ym + t / 2);
  if (seg & 0x04)
    bar(x1 - t, ym - t / 2, x1, y1);
  if (seg & 0x08)
    bar(x0, y1 - t, x1, y1);
  if (seg & 0x10)
    bar(x0, ym - t / 2, x0 + t, y1);
  if (seg & 0x20)
    bar(x0, y0, x0 + t, ym + t / 2);
  if (seg & 0x40)
    bar(x0, ym - t / 2, x1, ym + t / 2);
}

std::string DigitStrip(int32_t cellW, int32_t cellH, int32_t first, int32_t count, int32_t margin, uint16_t fill,
                       uint16_t shine, uint16_t outline) {
  Strip s(cellW, cellH, count);
  for (int32_t i = 0; i < count; ++i)
    Digit(s, i * cellW, first + i, margin);
  s.Outline();
  std::vector<uint16_t> palette(256, 0);
  palette[kFill] = fill;
  palette[kShine] = shine;
  palette[kOutline] = outline;
  return test::BuildPicture8(s.Width(), cellH, s.Width(), cellH, palette, s.idx);
}

std::string NumberBoard() {
  Strip s(60, 60, 1);
  s.Box(0, 0, 60, 60, kWoodDark);
  s.Box(3, 3, 57, 57, kWood);
  for (int32_t y = 3; y < 57; y += 7) // the grain
    s.Box(5, y, 55, y + 1, kWoodLight);
  s.Box(3, 3, 57, 4, kWoodLight);
  for (int32_t c : {0, 1})
    for (int32_t r : {0, 1})
      s.Box(5 + c * 48, 5 + r * 48, 7 + c * 48, 7 + r * 48, kNail);
  std::vector<uint16_t> palette(256, 0);
  palette[kWoodDark] = Rgb565(84, 48, 20);
  palette[kWood] = Rgb565(150, 98, 52);
  palette[kWoodLight] = Rgb565(176, 122, 70);
  palette[kNail] = Rgb565(210, 210, 200);
  return test::BuildPicture8(60, 60, 60, 60, palette, s.idx);
}

} // namespace

bool WriteGamePictures(const std::string &clientFolder, std::string &error) {
  // The countdown: ten gold digits of 55 x 55 with a dark red edge.
  const std::string countdown =
      DigitStrip(55, 55, 0, 10, 6, Rgb565(250, 200, 40), Rgb565(255, 240, 150), Rgb565(110, 20, 10));
  // The number board: small white digits 0..9 of 24 x 48 and large yellow
  // ones 1..9 of 48 x 48, both edged in dark blue.
  const std::string small =
      DigitStrip(24, 48, 0, 10, 3, Rgb565(240, 240, 240), Rgb565(255, 255, 255), Rgb565(20, 30, 80));
  const std::string large =
      DigitStrip(48, 48, 1, 9, 6, Rgb565(250, 220, 40), Rgb565(255, 250, 170), Rgb565(20, 30, 80));
  // Named entries rather than temporaries in the calls: the optimiser of
  // the compiler cannot follow the temporaries' lifetimes and warns.
  const std::string board = NumberBoard();
  std::vector<test::MrgEntry> hob{{"Str_Num", countdown}};
  for (test::MrgEntry &t : TableHobEntries())
    hob.push_back(std::move(t));
  for (test::MrgEntry &t : HobTableEntries())
    hob.push_back(std::move(t));
  for (test::MrgEntry &t : SharkGameEntries())
    hob.push_back(std::move(t));
  std::vector<test::MrgEntry> rav{{"Number", small}, {"Number01", large}, {"NumBoard", board}};
  AddArcadeSprites(rav);
  return WritePackageOrError(clientFolder + "/pic/HobGame.mrg", hob, error) &&
         WritePackageOrError(clientFolder + "/pic/RavGame.mrg", rav, error);
}

} // namespace zu::mkdata
