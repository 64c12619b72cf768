// Simple shapes in a few colours: jars with coloured labels, throwers, a
// cauldron, birds and cages, a paper gauge and blade, two drinkers with
// bowls and gauges, logs, rocks and a row of spikes, archers and arrows,
// eagles, patients in their beds, angels, a medicine pot and a needle. The
// backgrounds are painted scenes of the same kind: a clearing, a figure
// with acupoints, a courtyard, a gorge, a slope, a tavern, a ward, a valley.
#include "mkdata/arcade_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "mkdata/colours.h"
#include "mkdata/sample.h"

namespace zu::mkdata {

namespace arcade_art {

// Palette indexes shared by every sprite.
enum : uint8_t {
  // Index 0 is what a new Canvas is filled with, so drawing in kNone erases: Mark hollows out its
  // disc that way and Cages opens a door through the bars.
  kNone = 0,
  kBlack,
  kWhite,
  kRed,
  kGreen,
  kBlue,
  kYellow,
  kPurple,
  kBrown,
  kDarkBrown,
  kSkin,
  kGrey,
  kDarkGrey,
  kOrange,
  kCyan,
  kPink,
  kGold,
  kDarkGreen,
  kLightBlue,
  kBone,
  kCount
};

// The slots follow the enum above, and the rest of the 256 stay 0. A new colour needs both an
// index there and a value here, or its pixels come out as 0.
std::vector<uint16_t> Palette() {
  std::vector<uint16_t> p(256, 0);
  p[kBlack] = Rgb565(16, 16, 16);
  p[kWhite] = Rgb565(245, 245, 240);
  p[kRed] = Rgb565(210, 40, 30);
  p[kGreen] = Rgb565(60, 180, 60);
  p[kBlue] = Rgb565(50, 90, 210);
  p[kYellow] = Rgb565(240, 220, 60);
  p[kPurple] = Rgb565(150, 60, 180);
  p[kBrown] = Rgb565(150, 100, 50);
  p[kDarkBrown] = Rgb565(90, 55, 25);
  p[kSkin] = Rgb565(240, 200, 160);
  p[kGrey] = Rgb565(150, 150, 150);
  p[kDarkGrey] = Rgb565(80, 80, 85);
  p[kOrange] = Rgb565(240, 140, 40);
  p[kCyan] = Rgb565(80, 210, 220);
  p[kPink] = Rgb565(240, 150, 180);
  p[kGold] = Rgb565(220, 180, 40);
  p[kDarkGreen] = Rgb565(30, 100, 40);
  p[kLightBlue] = Rgb565(170, 200, 250);
  p[kBone] = Rgb565(230, 225, 200);
  return p;
}

// A sheet of palette indexes on which a sprite's frames are drawn side by side. The shapes end in
// Set, and later ones overwrite earlier ones, so the order of the calls decides what lies on top.
class Canvas {
public:
  Canvas(int32_t w, int32_t h) : w_(w), h_(h), px_(static_cast<size_t>(w) * static_cast<size_t>(h), kNone) {}
  // Pixels outside the sheet are dropped without an error, so shapes may hang over its edges, as
  // the last spike in Spikes does.
  void Set(int32_t x, int32_t y, uint8_t c) {
    if (x >= 0 && y >= 0 && x < w_ && y < h_)
      px_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)] = c;
  }
  // The right and bottom bounds are exclusive: Box(0, 4, 168, 30) fills rows 4 to 29. Bounds that
  // are equal or reversed draw nothing.
  void Box(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t c) {
    for (int32_t y = y0; y < y1; ++y)
      for (int32_t x = x0; x < x1; ++x)
        Set(x, y, c);
  }
  // The radii are inclusive, so a shape is 2 * rx + 1 pixels wide, and a radius of 0 draws
  // nothing. The test runs in 32 bits, which holds while rx * ry is at most 32767; the largest one
  // here, in Mark, is 110 * 110 = 12100.
  void Ellipse(int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint8_t c) {
    for (int32_t y = -ry; y <= ry; ++y)
      for (int32_t x = -rx; x <= rx; ++x)
        if (rx > 0 && ry > 0 && (x * x) * (ry * ry) + (y * y) * (rx * rx) <= (rx * rx) * (ry * ry))
          Set(cx + x, cy + y, c);
  }
  // Stamps a t x t square at each step along the line. An even t leans left and up: t = 4 covers x
  // - 2 to x + 1.
  void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t t, uint8_t c) {
    // One step more than the longer side leaves no gaps between stamps, and keeps n at 1 or more,
    // so that a line of a single point does not divide by zero.
    const int32_t n = std::max(std::abs(x1 - x0), std::abs(y1 - y0)) + 1;
    for (int32_t i = 0; i <= n; ++i) {
      const int32_t x = x0 + (x1 - x0) * i / n, y = y0 + (y1 - y0) * i / n;
      Box(x - t / 2, y - t / 2, x - t / 2 + t, y - t / 2 + t, c);
    }
  }
  // A person seen from the front in a box, arms by `arms` (-1 down .. 1 up).
  void Person(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t robe, int32_t arms = 0) {
    // `head` is a radius, an eighth of the height but at least 4, so small figures still get a
    // face. A figure 220 high gets 27, one 78 high gets 9.
    const int32_t cx = x + w / 2, head = std::max(4, h / 8);
    Ellipse(cx, y + head + 1, head, head, kSkin);
    // Has to follow the skin, as it covers the upper part of the head.
    Box(cx - head, y + 1, cx + head, y + head / 2 + 1, kBlack); // hair
    Box(cx - w / 4, y + 2 * head + 2, cx + w / 4, y + h * 3 / 4, robe);
    Box(cx - w / 4, y + h * 3 / 4, cx - 2, y + h, kDarkBrown);
    Box(cx + 2, y + h * 3 / 4, cx + w / 4, y + h, kDarkBrown);
    // The arms run from the shoulders to the box's sides, and `arms` sets the height of the hands.
    // For h = 220 they end 27 pixels above the shoulder at 1, 36 below it at 0 and 73 + 27 = 100
    // below it at -1.
    const int32_t sy = y + 2 * head + 6, t = std::max(3, w / 12);
    Line(cx - w / 4, sy, x + 2, sy + (h / 3) * (1 - arms) / 2 - h / 8 * arms, t, robe);
    Line(cx + w / 4, sy, x + w - 3, sy + (h / 3) * (1 - arms) / 2 - h / 8 * arms, t, robe);
  }
  // A frame size of 0 stands for the whole sheet. The sprites below are written that way, so the
  // layout of their frames lies only in the coordinates they draw at.
  std::string Picture(int32_t frameW = 0, int32_t frameH = 0) const {
    return test::BuildPicture8(w_, h_, frameW ? frameW : w_, frameH ? frameH : h_, Palette(), px_);
  }
  int32_t W() const { return w_; }
  int32_t H() const { return h_; }

private:
  int32_t w_, h_;
  std::vector<uint8_t> px_;
};

// ---------------------------------------------------------------- JPEGs

// BuildJpeg takes a plain function: the picture being written lives here.
std::vector<uint32_t> g_rgb;
// Row length of g_rgb; the two are set together by Paint::Jpeg and mean nothing apart.
int32_t g_width = 0;
// Reads the picture that Paint::Jpeg stored last. Nothing checks the range: x and y must lie
// inside that picture.
uint32_t At(int32_t x, int32_t y) {
  return g_rgb[static_cast<size_t>(y) * static_cast<size_t>(g_width) + static_cast<size_t>(x)];
}

// The true-colour counterpart of Canvas for the backgrounds, with colours as 0xRRGGBB. The caller
// paints from back to front and ends with Jpeg.
struct Paint {
  // Must stay declared before px: members are initialised in this order, and the size of px is
  // computed from w and h.
  int32_t w, h;
  std::vector<uint32_t> px;
  Paint(int32_t width, int32_t height, uint32_t fill) : w(width), h(height), px(static_cast<size_t>(w * h), fill) {}
  void Set(int32_t x, int32_t y, uint32_t c) {
    if (x >= 0 && y >= 0 && x < w && y < h)
      px[static_cast<size_t>(y * w + x)] = c;
  }
  void Box(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t c) {
    for (int32_t y = y0; y < y1; ++y)
      for (int32_t x = x0; x < x1; ++x)
        Set(x, y, c);
  }
  // Paints full rows from y0 up to but not including y1, where a negative y1 means the bottom of
  // the picture. It overwrites what is there, so it comes before the scenery.
  void Gradient(uint32_t top, uint32_t bottom, int32_t y0 = 0, int32_t y1 = -1) {
    if (y1 < 0)
      y1 = h;
    for (int32_t y = y0; y < y1; ++y) {
      // Dividing by one less than the number of rows gives the last row exactly `bottom`: for rows
      // 0 to 89 the divisor is 89, and row 89 has t = 1. The lower limit of 1 covers a band of a
      // single row.
      const double t = static_cast<double>(y - y0) / std::max(1, y1 - y0 - 1);
      // Each channel is blended by itself, so that a falling one cannot borrow from its neighbour.
      // The result lies between the two ends and therefore stays within 8 bits.
      auto mix = [&](int shift) {
        const int a = (top >> shift) & 0xFF, b = (bottom >> shift) & 0xFF;
        return static_cast<uint32_t>(a + (b - a) * t) << shift;
      };
      Box(0, y, w, y + 1, mix(16) | mix(8) | mix(0));
    }
  }
  // The sum is taken in 64 bits since the backgrounds use larger radii than the sprites, up to 260
  // x 120 in ClearingBG. Unlike the Canvas version, a single radius of 0 draws a straight line.
  void Ellipse(int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint32_t c) {
    for (int32_t y = -ry; y <= ry; ++y)
      for (int32_t x = -rx; x <= rx; ++x)
        if (static_cast<int64_t>(x * x) * ry * ry + static_cast<int64_t>(y * y) * rx * rx <=
            static_cast<int64_t>(rx) * rx * ry * ry)
          Set(cx + x, cy + y, c);
  }
  // A frame of dark wood 11 pixels wide, as the games' edges.
  void Edge(uint32_t c) {
    // The strips overlap at the corners, which is harmless in one colour. The scenes call this
    // last, so that the frame covers scenery running to the border, such as the walls in GorgeBG.
    Box(0, 0, w, 11, c);
    Box(0, h - 11, w, h, c);
    Box(0, 0, 11, h, c);
    Box(w - 11, 0, w, h, c);
  }
  // Copies the pixels to the globals that At reads, then encodes. Each call replaces the picture
  // before it, so two pictures must not be encoded at the same time.
  std::string Jpeg() const {
    g_rgb = px;
    g_width = w;
    return test::BuildJpeg(w, h, false, At, 90);
  }
};

// The bushes are centred on row 80 with a radius of 30, so they hide the hard line at row 90 where
// sky meets grass.
std::string ClearingBG() {
  Paint p(640, 480, 0x5A8A3A);
  p.Gradient(0x87B8E0, 0xC8E0F0, 0, 90);
  p.Box(0, 90, 640, 480, 0x5C8C3C);
  for (int i = 0; i < 9; ++i)
    p.Ellipse(40 + i * 75, 80, 40, 30, 0x2E6030); // bushes
  p.Ellipse(320, 300, 260, 120, 0x8C7048);        // trodden ground
  p.Edge(0x4A3018);
  return p.Jpeg();
}

std::string FigureBG() {
  Paint p(640, 480, 0xE8DCC0);
  p.Gradient(0xF0E6D0, 0xD8C8A0);
  // The figure the acupoints sit on: head, body, arms and legs.
  p.Ellipse(317, 40, 30, 36, 0xE8B890);
  p.Box(272, 80, 362, 300, 0xE8B890);
  // The arms are chains of overlapping discs that go one pixel outwards and half a pixel down per
  // step; the left one ends at (183, 164).
  for (int i = 0; i < 90; ++i) {
    p.Ellipse(272 - i, 120 + i / 2, 14, 14, 0xE8B890);
    p.Ellipse(362 + i, 120 + i / 2, 14, 14, 0xE8B890);
  }
  p.Box(240, 300, 300, 460, 0xE8B890);
  p.Box(335, 300, 395, 460, 0xE8B890);
  p.Box(272, 260, 362, 330, 0x7A4A2A); // a cloth
  p.Edge(0x6A4A2A);
  return p.Jpeg();
}

std::string CourtyardBG() {
  Paint p(640, 480, 0xB8A888);
  // Odd rows start one slab further right, which makes a chequered pattern: row 0 paints from x =
  // 0, row 40 from x = 40, both every 80 pixels.
  for (int y = 0; y < 480; y += 40)
    for (int x = (y / 40) % 2 * 40; x < 640; x += 80)
      p.Box(x, y, x + 40, y + 40, 0xA89878); // paving
  p.Box(0, 0, 640, 30, 0x8A3A2A);            // a roof edge
  p.Edge(0x5A3A20);
  return p.Jpeg();
}

std::string PaperBG() {
  Paint p(640, 480, 0xD8C8A8);
  p.Gradient(0xE0D4B8, 0xB8A080);
  p.Box(230, 180, 620, 470, 0x8A6040); // the table
  // Drawn after the table, since its lower half, from row 180, lies over the table top.
  p.Box(240, 170, 600, 190, 0xF8F8F0); // a stack of paper
  p.Edge(0x5A3A20);
  return p.Jpeg();
}

std::string GorgeBG() {
  Paint p(640, 480, 0x606878);
  p.Gradient(0x7890B0, 0x283040);
  p.Box(0, 0, 40, 480, 0x4A4038);
  p.Box(600, 0, 640, 480, 0x4A4038);
  // The rocks on the left sit 30 rows lower than those on the right, half the spacing, so the two
  // walls do not mirror each other.
  for (int y = 0; y < 480; y += 60) {
    p.Ellipse(20, y + 30, 30, 25, 0x5A5048);
    p.Ellipse(620, y, 30, 25, 0x5A5048);
  }
  p.Edge(0x3A3028);
  return p.Jpeg();
}

std::string SlopeBG() {
  Paint p(640, 480, 0x70A050);
  // Each row is brown from the left up to the diagonal and keeps the green fill beyond it. Down to
  // row 90, where 760 - 120 = 640, the brown takes the full width; at row 479 it ends at x = 122.
  for (int y = 0; y < 480; ++y) {
    const int x = 760 - 4 * y / 3; // the slope's diagonal
    p.Box(0, y, std::clamp(x, 0, 640), y + 1, 0x8A7A50);
  }
  p.Edge(0x4A3018);
  return p.Jpeg();
}

std::string TavernBG() {
  Paint p(640, 480, 0x7A5030);
  p.Gradient(0x8A6040, 0x5A3820);
  p.Box(0, 330, 640, 480, 0x6A4020); // the floor
  p.Box(20, 60, 200, 100, 0xA07850); // a shelf with jars
  for (int i = 0; i < 5; ++i)
    p.Ellipse(40 + i * 35, 45, 14, 18, 0x404060);
  p.Edge(0x3A2010);
  return p.Jpeg();
}

std::string WardBG() {
  Paint p(640, 480, 0xE8E8E0);
  p.Gradient(0xF0F0E8, 0xC8D0C8);
  for (int b = 0; b < 4; ++b) {
    // The beds are unevenly spaced, so their offsets are listed one by one; the left edges come to
    // 44, 212, 352 and 506.
    const int x = 44 + (b == 1 ? 168 : b == 2 ? 308 : b == 3 ? 462 : 0);
    p.Box(x - 5, 300, x + 120, 320, 0x9A7040); // bed frames
  }
  // The ward's floor of dark boards, under the game's yellow rules and its
  // red countdown (from row 396 of the play area).
  p.Box(0, 380, 640, 480, 0x30241A);
  // Dark joints every 14 rows, from 392 to 476, part the boards.
  for (int y = 392; y < 480; y += 14)
    p.Box(0, y, 640, y + 1, 0x1E160F);
  p.Edge(0x5A5040);
  return p.Jpeg();
}

std::string ValleyBG(uint32_t sky, uint32_t rock) {
  Paint p(640, 480, sky);
  p.Gradient(sky, 0xE0E8F0);
  for (int y = 0; y < 480; ++y) {
    // The left wall's edge swings between x = 30 and 90, the right one's between 550 and 610. Sine
    // and cosine with different periods keep the sides from matching.
    const int l = 60 + static_cast<int>(30 * std::sin(y / 40.0)), r = 580 - static_cast<int>(30 * std::cos(y / 50.0));
    p.Box(0, y, l, y + 1, rock);
    p.Box(r, y, 640, y + 1, rock);
  }
  return p.Jpeg();
}

// A jigsaw picture: hills, a sun and a pagoda, in colours by its name.
std::string JigsawPicture(int32_t n) {
  // The sky repeats every five pictures; the sun's place and the left hill's colour tell apart
  // those that share one.
  static const uint32_t kSky[5] = {0x80B0E0, 0xF0B070, 0x90D0C0, 0xC0A0E0, 0xE0E080};
  Paint p(320, 480, kSky[n % 5]);
  // The fade ends at row 240. Below it the plain sky colour from the constructor stays wherever no
  // hill covers it.
  p.Gradient(kSky[n % 5], 0xFFFFFF, 0, 240);
  // The sun moves 37 pixels per picture and wraps at 180: n = 1 puts it at x = 107, n = 5 at 70 +
  // 185 % 180 = 75.
  p.Ellipse(70 + (n * 37) % 180, 80, 30, 30, 0xFFE040);
  // Adds 10 to the red channel per picture. From 0x3A = 58 the last one, n = 14, reaches 198; from
  // n = 20 on the sum would run out of the channel's 8 bits.
  p.Ellipse(80, 420, 160, 120, 0x3A8040 + static_cast<uint32_t>(n * 0x0A0000));
  p.Ellipse(260, 440, 140, 110, 0x2A6030);
  // The roofs widen by 12 pixels per storey, from 40 at the top to 88 at the bottom, round the
  // centre line x = 180.
  for (int i = 0; i < 5; ++i)
    p.Box(140 - i * 6 + 20, 160 + i * 50, 180 + i * 6 + 20, 170 + i * 50, 0x9A3020); // the pagoda's roofs
  // The trunk is drawn over the lower four roofs, which then show on both sides of it; the top
  // roof ends at row 170, where the trunk begins.
  p.Box(170, 170, 190, 420, 0x7A2A18);
  return p.Jpeg();
}

// ---------------------------------------------------------------- sprites

const uint8_t kJarColours[5] = {kGreen, kRed, kBlue, kYellow, kPurple};

// Four frames across and two rows of 60 pixels for each of the five label colours.
std::string Jars() {
  Canvas c(4 * 92, 600);
  for (int32_t n = 0; n < 5; ++n)
    for (int32_t row = 0; row < 2; ++row)
      for (int32_t f = 0; f < 4; ++f) {
        // The colours do not lie on the sheet in the order of kJarColours: from the top they are
        // red, green, yellow, blue and purple. The second blue row, for instance, starts at 360 +
        // 60 = 420.
        const int32_t x = f * 92, y = (n == 0 ? 120 : n == 1 ? 0 : n == 2 ? 360 : n == 3 ? 240 : 480) + row * 60;
        // Even frames shift the jar 2 pixels left and odd ones 2 right, so that it rocks.
        const int32_t tilt = (f % 2) * 4 - 2;
        c.Ellipse(x + 46 + tilt, y + 36, 24, 20, kDarkBrown);
        c.Box(x + 38 + tilt, y + 8, x + 54 + tilt, y + 20, kDarkBrown);
        c.Box(x + 36 + tilt, y + 4, x + 56 + tilt, y + 9, kBlack);
        c.Box(x + 34 + tilt, y + 30, x + 58 + tilt, y + 42, kJarColours[n]);
      }
  return c.Picture();
}

// Five cells of 227 pixels, one thrower in each, told apart by the robe and with the arms raised.
std::string Throwers() {
  Canvas c(5 * 227, 252);
  const uint8_t robes[5] = {kPurple, kDarkGreen, kRed, kBlue, kOrange};
  for (int32_t i = 0; i < 5; ++i)
    c.Person(i * 227 + 60, 20, 110, 220, robes[i], 1);
  return c.Picture();
}

// Five frames 105 pixels apart take the first 525 columns, and the icon has the last 80 to itself.
std::string Cauldron() {
  Canvas c(605, 94);
  // Frame 0 is the quiet brew, darker and without a bubble. In the others the bubble drifts 5
  // pixels right and 1 up per frame.
  for (int32_t f = 0; f < 5; ++f) {
    const int32_t x = f * 105;
    c.Ellipse(x + 52, 55, 48, 36, kDarkGrey);
    c.Ellipse(x + 52, 28, 46, 10, f == 0 ? kDarkGreen : kGreen);
    c.Box(x + 20, 86, x + 30, 94, kBlack);
    c.Box(x + 75, 86, x + 85, 94, kBlack);
    if (f > 0)
      c.Ellipse(x + 40 + f * 5, 14 - f, 6, 6, kGreen); // bubbles
  }
  c.Ellipse(565, 45, 36, 30, kDarkGrey); // the icon
  c.Ellipse(565, 25, 32, 8, kGreen);
  return c.Picture();
}

std::string Hand() {
  Canvas c(7 * 64, 64);
  for (int32_t f = 0; f < 7; ++f) {
    // The hand closes over frames 0 to 4, stays closed in frame 5 and is open again in frame 6.
    // Each step lowers the fingertips by 4 pixels, from row 10 to row 26.
    const int32_t x = f * 64, closed = f == 6 ? 0 : std::min(f, 4);
    c.Ellipse(x + 32, 40, 16, 16, kSkin);
    for (int32_t k = 0; k < 4; ++k)
      c.Box(x + 18 + k * 8, 10 + closed * 4, x + 24 + k * 8, 34, kSkin);
    c.Box(x + 8, 34, x + 18, 40, kSkin);
  }
  return c.Picture();
}

// Serves both the lying and the standing frame strip: the grain runs across the longer side, every
// 6 pixels, and leaves a 2 pixel border along the long edges.
std::string Strips(int32_t w, int32_t h) {
  Canvas c(w, h);
  c.Box(0, 0, w, h, kDarkBrown);
  for (int32_t i = 0; i < std::max(w, h); i += 6)
    w > h ? c.Box(i, 2, i + 2, h - 2, kBrown) : c.Box(2, i, w - 2, i + 2, kBrown);
  return c.Picture();
}

// One row per colour, in cells of 22 pixels. The disc grows from radius 3 to 8, which still fits
// the cell, and the white core goes on last to stay visible.
std::string Acupoints() {
  Canvas c(6 * 22, 66);
  for (int32_t row = 0; row < 3; ++row)
    for (int32_t f = 0; f < 6; ++f) {
      const uint8_t colour = row == 0 ? kYellow : row == 1 ? kGreen : kRed;
      c.Ellipse(f * 22 + 11, row * 22 + 11, 3 + f, 3 + f, colour);
      c.Ellipse(f * 22 + 11, row * 22 + 11, 2, 2, kWhite);
    }
  return c.Picture();
}

// 3 x 5 pixel digits, scaled.
void Digits(Canvas &c, int32_t x, int32_t y, int32_t value, int32_t scale, uint8_t colour) {
  // Each glyph lists its 15 cells row by row from the top left, so cell i lies in column i % 3 and
  // row i / 3.
  static const char *const kGlyphs[10] = {"111101101101111", "010110010010111", "111001111100111", "111001111001111",
                                          "101101111001001", "111100111001111", "111100111101111", "111001001001001",
                                          "111101111101111", "111101111001111"};
  // The text is used to index the glyphs, so the value must not be negative: a minus sign has
  // none. Digits advance by 4 * scale, which leaves one cell between them.
  const std::string text = std::to_string(value);
  for (size_t k = 0; k < text.size(); ++k)
    for (int32_t i = 0; i < 15; ++i)
      if (kGlyphs[text[k] - '0'][i] == '1')
        c.Box(x + static_cast<int32_t>(k) * 4 * scale + (i % 3) * scale, y + (i / 3) * scale,
              x + static_cast<int32_t>(k) * 4 * scale + (i % 3 + 1) * scale, y + (i / 3 + 1) * scale, colour);
}

// The numbers 1 to 11 from left to right, on white in the upper row and on yellow in the lower
// one.
std::string OrderNumbers() {
  Canvas c(11 * 18, 36);
  for (int32_t n = 1; n <= 11; ++n)
    for (int32_t row = 0; row < 2; ++row) {
      const int32_t x = (n - 1) * 18;
      c.Ellipse(x + 9, row * 18 + 9, 8, 8, row == 0 ? kWhite : kYellow);
      // The offsets centre the text on the disc at x + 9: at scale 2 one digit is 6 pixels wide
      // and starts at 7, two digits are 14 wide and start at 2.
      Digits(c, x + (n < 10 ? 7 : 2), row * 18 + 4, n, 2, kRed);
    }
  return c.Picture();
}

std::string Birds() {
  Canvas c(8 * 60, 174);
  for (int32_t row = 0; row < 3; ++row)
    for (int32_t f = 0; f < 8; ++f) {
      // A larger `up` puts the wing tips lower. The beat takes four frames, with tips at rows 12,
      // 17, 22 and 27 of the cell, and runs twice along the row.
      const int32_t x = f * 60, y = row * 58, up = (f % 4) * 5;
      // The top row faces the viewer, the middle one left and the bottom one right; `dir` moves
      // the head and the beak to that side.
      const int32_t dir = row == 1 ? -1 : row == 2 ? 1 : 0;
      c.Ellipse(x + 30, y + 32, 14, 10, kBrown);
      c.Ellipse(x + 30 + dir * 14, y + 24, 7, 7, kBrown);
      c.Box(x + 30 + dir * 20 - 2, y + 23, x + 30 + dir * 20 + 3, y + 26, kOrange);
      c.Line(x + 22, y + 28, x + 6, y + 12 + up, 4, kDarkBrown);
      c.Line(x + 38, y + 28, x + 54, y + 12 + up, 4, kDarkBrown);
    }
  return c.Picture();
}

// One row per cage, with the closed cage on the left and the open one, in brighter bars, on the
// right.
std::string Cages() {
  Canvas c(220, 4 * 116);
  for (int32_t cage = 0; cage < 4; ++cage)
    for (int32_t col = 0; col < 2; ++col) {
      const int32_t x = col * 110, y = cage * 116;
      c.Ellipse(x + 55, y + 12, 50, 10, kGold);
      for (int32_t k = 0; k <= 8; ++k)
        c.Box(x + 6 + k * 12, y + 12, x + 9 + k * 12, y + 108, col == 1 ? kYellow : kGold);
      c.Box(x + 4, y + 104, x + 106, y + 112, kDarkBrown);
      // Has to come after the bars, as the door is a hole cut through them with the empty index.
      if (col == 1)
        c.Box(x + 40, y + 40, x + 70, y + 100, kNone); // the open door
    }
  return c.Picture();
}

// The gauge's frame and its band are separate parts side by side on one sheet, with column 42 left
// empty between them.
std::string Gauge() {
  Canvas c(72, 236);
  c.Box(2, 0, 42, 236, kDarkBrown);
  c.Box(8, 6, 36, 230, kBone);
  c.Box(43, 7, 70, 187, kRed); // the band
  for (int32_t y = 7; y < 187; y += 10)
    c.Box(43, y, 70, y + 2, kOrange);
  return c.Picture();
}

// A pointer with a flat left side: the rows grow from 19 pixels at the top to 37 in the middle,
// row 6, and shrink back to 19.
std::string PaperMarker() {
  Canvas c(37, 13);
  for (int32_t i = 0; i < 13; ++i)
    c.Box(0, i, 37 - std::abs(6 - i) * 3, i + 1, kBlue);
  return c.Picture();
}

// Two kinds of sheet share this layout of frames in a row. With `blade` the big knife is drawn
// alone, otherwise a person holding one.
std::string Cutter(int32_t frames, int32_t w, int32_t h, bool blade) {
  Canvas c(frames * w, h);
  for (int32_t f = 0; f < frames; ++f) {
    const int32_t x = f * w;
    if (blade) {
      // The tip comes down while the handle stays put: with 360 x 300 frames it goes from (320,
      // 40) in frame 0 to (260, 120) in frame 2.
      c.Line(x + 40, h - 40, x + w - 40 - f * 30, 40 + f * 40, 18, kGrey);
      c.Box(x + 20, h - 60, x + 80, h - 20, kDarkBrown);
    } else {
      c.Person(x + w / 3, 10, w / 3, h - 20, kBlue, f % 2 ? 1 : 0);
      c.Box(x + w / 2 + 40, h / 3, x + w / 2 + 110, h / 3 + 10, kGrey); // the blade held
    }
  }
  return c.Picture();
}

// The chips fall 30 rows per frame and wrap at 170, so they stay within the sheet. The factor 37
// scatters them over the height.
std::string Chips() {
  Canvas c(4 * 192, 212);
  for (int32_t f = 0; f < 4; ++f)
    for (int32_t k = 0; k < 8; ++k)
      c.Box(f * 192 + 20 + k * 20, 20 + (k * 37 + f * 30) % 170, f * 192 + 34 + k * 20, 30 + (k * 37 + f * 30) % 170,
            kWhite);
  return c.Picture();
}

std::string Mark(bool good) {
  Canvas c(300, 260);
  // The good mark is a ring: the inner disc is drawn in the empty index and must follow the green
  // one. The bad mark is a cross.
  if (good) {
    c.Ellipse(150, 130, 110, 110, kGreen);
    c.Ellipse(150, 130, 90, 90, kNone);
  } else {
    c.Line(50, 30, 250, 230, 30, kRed);
    c.Line(250, 30, 50, 230, 30, kRed);
  }
  return c.Picture();
}

// Loose parts at fixed places that do not overlap, so each can be redrawn by itself as long as it
// keeps to its area.
std::string Rival() {
  Canvas c(557, 297);
  // The mouth's top stays at row 100 while its height grows from 4 to 10 and 16 pixels.
  for (int32_t f = 0; f < 3; ++f) { // heads, the mouth opening
    c.Ellipse(f * 119 + 60, 80, 45, 55, kSkin);
    c.Box(f * 119 + 45, 100, f * 119 + 75, 104 + f * 6, kRed);
  }
  c.Ellipse(217, 225, 45, 55, kSkin); // the still head
  c.Box(200, 250, 234, 254, kRed);
  c.Box(111, 240, 144, 290, kCyan);      // the bowl's wine
  c.Box(290, 145, 557, 297, kDarkGreen); // the body
  return c.Picture();
}

// The four drinking frames are 193 pixels apart and end before the idle figure at x = 790; the
// small parts are stacked in the columns from 944 on.
std::string Hero() {
  Canvas c(1012, 289);
  for (int32_t f = 0; f < 4; ++f) // swallowing, then the frame after a short drink
    c.Person(f * 193 + 30, 10, 133, 270, kBlue, f < 3 ? 1 : 0);
  c.Person(790, 10, 140, 270, kBlue, 0); // idle
  c.Box(944, 0, 1005, 53, kCyan);        // the bowl's wine
  c.Ellipse(974, 80, 30, 20, kBrown);    // the bowl
  c.Ellipse(978, 140, 30, 30, kSkin);    // empty-bowl faces
  c.Ellipse(978, 208, 30, 30, kPink);
  return c.Picture();
}

std::string WineGauge() {
  Canvas c(69, 236);
  c.Box(0, 0, 40, 236, kDarkBrown);
  c.Box(4, 4, 36, 232, kBone);
  // The wine is 228 rows high, as much as the pale inside of the gauge, rows 4 to 231.
  c.Box(42, 0, 69, 228, kCyan);
  return c.Picture();
}

// The whole log above and the cracked one below, both 26 rows high.
std::string Logs() {
  Canvas c(172, 68);
  c.Box(0, 4, 168, 30, kBrown);
  c.Box(0, 10, 168, 14, kDarkBrown);
  c.Box(0, 38, 172, 64, kOrange);
  c.Box(80, 38, 84, 64, kDarkBrown); // the crack
  return c.Picture();
}

// Frames are stacked downwards, each a pixel narrower on either side than the one before, in
// alternating greys.
std::string Rocks(int32_t w, int32_t h, int32_t frames) {
  Canvas c(w, h * frames);
  for (int32_t f = 0; f < frames; ++f)
    c.Ellipse(w / 2, f * h + h / 2, w / 2 - 2 - f, h / 2 - 2, f % 2 ? kGrey : kDarkGrey);
  return c.Picture();
}

std::string Rock01() {
  Canvas c(221, 282);
  // The red spot moves 20 pixels right per frame. The rock ends at column 184, clear of the broken
  // log that starts at 187.
  for (int32_t f = 0; f < 3; ++f) {
    c.Ellipse(94, f * 94 + 47, 90, 44, kDarkGrey);
    c.Box(40 + f * 20, f * 94 + 20, 60 + f * 20, f * 94 + 30, kRed); // hot spots
  }
  c.Box(187, 0, 221, 172, kBrown); // the broken log
  return c.Picture();
}

std::string Spikes() {
  Canvas c(617, 74);
  c.Box(0, 0, 617, 14, kDarkGrey);
  // Points hang down from the bar: each side moves in by 18 pixels over 60 rows, so a spike is 36
  // wide at row 14 and 2 wide at row 73. The one that starts at x = 612 is cut off by the sheet's
  // edge.
  for (int32_t x = 0; x < 617; x += 36)
    for (int32_t y = 14; y < 74; ++y)
      c.Box(x + (y - 14) * 18 / 60, y, x + 36 - (y - 14) * 18 / 60, y + 1, kGrey);
  return c.Picture();
}

// Six columns of 72 and three rows of 84 pixels. In the upper two rows the arms go up in odd
// frames; in the bottom row only the last two figures raise them.
std::string Jumper() {
  Canvas c(432, 252);
  for (int32_t f = 0; f < 6; ++f) {
    c.Person(f * 72 + 10, 4, 52, 78, kGreen, f % 2);
    c.Person(f * 72 + 10, 88, 52, 78, kGreen, f % 2);
  }
  for (int32_t f = 0; f < 4; ++f)
    c.Person(f * 72 + 10, 172, 52, 78, kGreen, 0);
  c.Person(298, 172, 52, 78, kGreen, 1);
  c.Person(370, 172, 52, 78, kGreen, 1);
  return c.Picture();
}

std::string Archers() {
  Canvas c(648, 216);
  for (int32_t f = 0; f < 6; ++f) {
    c.Person(f * 108 + 24, 10, 60, 90, kRed, 0);
    c.Person(f * 108 + 24, 118, 60, 90, kRed, 1);
    c.Line(f * 108 + 84, 120, f * 108 + 84, 190, 3, kDarkBrown); // the bow
  }
  // The arrow shares the lower row with the archers, so its area is wiped first. This must stay
  // after the loop, which draws the third and fourth figures and a bow into it.
  c.Box(295, 140, 383, 185, kNone);
  c.Line(300, 145, 378, 180, 3, kDarkBrown); // the arrow
  c.Box(372, 176, 383, 185, kGrey);
  return c.Picture();
}

std::string Dodger() {
  Canvas c(648, 360);
  for (int32_t f = 0; f < 6; ++f)
    c.Person(f * 108 + 24, 10, 60, 95, kBlue, f % 2);
  // The figure gets 10 pixels shorter per frame and starts 10 lower, so its feet stay on row 336
  // while it ducks.
  for (int32_t f = 0; f < 4; ++f)
    c.Person(f * 144 + 30, 216 + f * 10, 84, 120 - f * 10, kBlue, -1);
  return c.Picture();
}

std::string Eagles() {
  Canvas c(8 * 160, 320);
  for (int32_t row = 0; row < 2; ++row)
    for (int32_t f = 0; f < 8; ++f) {
      // The offset runs 40, 30, 20, 10, 0, 10, 20, 30, so the wing beat joins up from the last
      // frame to the first. The wings are highest at f = 4, where the offset is 0.
      const int32_t x = f * 160, y = row * 160, up = std::abs(4 - f) * 10, dir = row == 0 ? 1 : -1;
      c.Ellipse(x + 80, y + 80, 40, 18, kDarkBrown);
      c.Ellipse(x + 80 + dir * 44, y + 72, 12, 10, kWhite);
      c.Box(x + 80 + dir * 56 - 4, y + 72, x + 80 + dir * 56 + 4, y + 78, kYellow);
      c.Line(x + 70, y + 76, x + 10, y + 40 + up, 10, kBrown);
      c.Line(x + 90, y + 76, x + 150, y + 40 + up, 10, kBrown);
    }
  return c.Picture();
}

// Three rows of four figures in cells of 62 pixels; the last two of the top row wear purple.
std::string EagleMan() {
  Canvas c(248, 186);
  for (int32_t i = 0; i < 4; ++i) {
    c.Person(i * 62 + 10, 2, 42, 58, i >= 2 ? kPurple : kOrange, 0);
    c.Person(i * 62 + 10, 64, 42, 58, kOrange, 1);
    c.Person(i * 62 + 10, 126, 42, 58, kOrange, i % 2 ? 1 : -1);
  }
  // The icon lies inside the third cell of the middle row, so that spot is emptied after the
  // figures are drawn.
  c.Box(138, 98, 155, 120, kNone);
  c.Ellipse(146, 109, 8, 10, kRed); // the life icon
  return c.Picture();
}

// Six frames stacked downwards; the head rises by one pixel in odd ones. The blanket's colour is
// the only difference between the beds.
std::string Patients(uint8_t blanket) {
  Canvas c(110, 540);
  for (int32_t f = 0; f < 6; ++f) {
    const int32_t y = f * 90;
    c.Box(5, y + 40, 105, y + 80, blanket);
    c.Ellipse(20, y + 45 - f % 2, 12, 12, kSkin);
    c.Box(2, y + 80, 108, y + 88, kBrown);
  }
  return c.Picture();
}

// A single frame put together like those of Patients, with a bone-coloured head. WriteAll gives
// both the same blanket colour for the same bed.
std::string Dead(uint8_t blanket) {
  Canvas c(100, 90);
  c.Box(0, 40, 100, 80, blanket);
  c.Ellipse(15, 45, 12, 12, kBone);
  c.Box(0, 80, 100, 88, kBrown);
  return c.Picture();
}

std::string Angels() {
  Canvas c(75, 7 * 90);
  for (int32_t f = 0; f < 7; ++f) {
    // The wing tips sink by 4 pixels per frame over a cycle of four, so the seven frames hold one
    // full cycle and three steps of the next.
    const int32_t y = f * 90, up = (f % 4) * 4;
    c.Line(20, y + 40, 2, y + 20 + up, 8, kWhite);
    c.Line(55, y + 40, 73, y + 20 + up, 8, kWhite);
    c.Person(20, y + 10, 36, 75, kLightBlue, 1);
    c.Ellipse(38, y + 6, 10, 3, kYellow); // the halo
  }
  return c.Picture();
}

std::string Pot() {
  Canvas c(50, 280);
  for (int32_t f = 0; f < 4; ++f) {
    c.Ellipse(25, f * 70 + 42, 20, 24, kDarkGreen);
    c.Box(17, f * 70 + 10, 33, f * 70 + 20, kBrown);
    // The puff's centre rises as fast as its radius grows, so its lower edge stays at row 9 of the
    // frame, just above the neck.
    c.Ellipse(25, f * 70 + 6 - f, 3 + f, 3 + f, kGreen); // steam
  }
  return c.Picture();
}

std::string Needle() {
  Canvas c(30, 100);
  for (int32_t f = 0; f < 2; ++f) {
    // The second frame leans: its point lies 2 pixels further right.
    c.Line(15, f * 50 + 2, 15 + f * 2, f * 50 + 46, 3, kGrey);
    c.Box(11, f * 50, 19, f * 50 + 6, kGold);
  }
  return c.Picture();
}

std::string Ghosts() {
  Canvas c(80, 540);
  for (int32_t f = 0; f < 6; ++f) {
    c.Ellipse(40, f * 90 + 35, 22, 26, kLightBlue);
    // The hem rises 3 pixels per frame, from 80 to 65, so the ghost gets shorter.
    c.Box(18, f * 90 + 35, 62, f * 90 + 80 - f * 3, kLightBlue);
    c.Box(30, f * 90 + 28, 35, f * 90 + 34, kBlack);
    c.Box(45, f * 90 + 28, 50, f * 90 + 34, kBlack);
  }
  return c.Picture();
}

std::string LifeBar() {
  Canvas c(51, 5);
  c.Box(0, 0, 51, 5, kRed);
  return c.Picture();
}

std::string Preview(int32_t n) {
  Canvas c(120, 180);
  static const uint8_t kSky[5] = {kLightBlue, kOrange, kCyan, kPink, kYellow};
  c.Box(0, 0, 120, 90, kSky[n % 5]);
  c.Box(0, 90, 120, 180, kDarkGreen);
  c.Box(62, 60, 70, 160, kDarkBrown);
  // The sun moves 14 pixels per number and wraps at 70: n = 3 puts it at x = 72.
  c.Ellipse(30 + (n * 14) % 70, 30, 10, 10, kYellow);
  c.Box(0, 0, 120, 3, kDarkBrown);
  c.Box(0, 177, 120, 180, kDarkBrown);
  return c.Picture();
}

// Appends to the caller's list and leaves the entries already there alone. The table ties an
// entry's name to the function that draws it; drawings that need arguments are wrapped in lambdas.
void AddSprites(std::vector<test::MrgEntry> &rav) {
  const std::pair<const char *, std::function<std::string()>> sprites[] = {
      {"Poison01", Jars},
      {"Poison02", Throwers},
      {"Poison03", Cauldron},
      {"Poison04", Hand},
      {"UDframe", [] { return Strips(618, 22); }},
      {"LRframe", [] { return Strips(22, 480); }},
      {"Hit01", Acupoints},
      {"Hit02", OrderNumbers},
      {"Bird01", Birds},
      {"Bird02", Cages},
      {"Cut01", [] { return Mark(false); }},
      {"Cut02", [] { return Mark(false); }},
      {"Cut03", Gauge},
      {"Cut04", [] { return Mark(true); }},
      {"Cut05", Chips},
      {"Cut06", PaperMarker},
      {"WaitCut", [] { return Cutter(4, 390, 260, false); }},
      {"BigCut", [] { return Cutter(3, 360, 300, true); }},
      {"Drink01", Rival},
      {"Drink02", Hero},
      {"WineQty", WineGauge},
      {"trunk", Logs},
      {"rock_01", Rock01},
      {"rock_02", [] { return Rocks(186, 83, 1); }},
      {"rock_03", Spikes},
      {"Jump01", Jumper},
      {"Dodge01", Archers},
      {"Dodge02", Dodger},
  };
  // The sprites are drawn only here, one after the other, and appended in the table's order.
  for (const auto &[name, make] : sprites)
    rav.push_back({name, make()});
}

// Builds the contents of the six packages in memory before the first is written.
bool WriteAll(const std::string &clientFolder, std::string &error) {
  const std::string pic = clientFolder + "/pic/";
  const std::vector<test::MrgEntry> gb{
      {"PoisonBG", ClearingBG()}, {"HitBG", FigureBG()}, {"GrabBird", CourtyardBG()}, {"CutPaper", PaperBG()},
      {"LightJump", GorgeBG()},   {"Dodge", SlopeBG()},  {"DrinkBG", TavernBG()}};
  const std::vector<test::MrgEntry> gb2{
      {"m1", ValleyBG(0x90B8E0, 0x6A6050)}, {"m2", ValleyBG(0xA0C8E8, 0x7A7060)}, {"m3", ValleyBG(0xB8D8F0, 0x8A8070)}};
  // Not const like its neighbours, since the loop below adds the jigsaw pictures.
  std::vector<test::MrgEntry> gb3{{"HosBack", WardBG()}};
  std::vector<test::MrgEntry> previews;
  int32_t n = 0;
  // n counts the pictures row by row from 0 to 14 and gives a picture and its preview the same
  // number: 2Y3 and 2S3 are both drawn with n = 7.
  for (const char *row : {"1", "2", "3"})
    for (const char *col : {"1", "2", "3", "4", "5"}) {
      gb3.push_back({std::string(row) + "Y" + col, JigsawPicture(n)});
      previews.push_back({std::string(row) + "S" + col, Preview(n)});
      ++n;
    }
  const std::vector<test::MrgEntry> game2{{"Eagle", Eagles()}, {"EagleMan", EagleMan()}};
  const std::vector<test::MrgEntry> game3{{"PMLeft", Patients(kPink)},
                                          {"PMMid", Patients(kLightBlue)},
                                          {"PMMRight", Patients(kYellow)},
                                          {"Angel", Angels()},
                                          {"PosCan", Pot()},
                                          {"Sword", Needle()},
                                          {"Ghost", Ghosts()},
                                          {"SKL", Dead(kPink)},
                                          {"SKM", Dead(kLightBlue)},
                                          {"SKR", Dead(kYellow)},
                                          {"LifeBar", LifeBar()}};
  // The chain stops at the first package that fails; those written before it stay on disk.
  return WritePackageOrError(pic + "RavGB.mrg", gb, error) && WritePackageOrError(pic + "RavGB2.mrg", gb2, error) &&
         WritePackageOrError(pic + "RavGB3.mrg", gb3, error) &&
         WritePackageOrError(pic + "RavGame2.mrg", game2, error) &&
         WritePackageOrError(pic + "RavGame3.mrg", game3, error) &&
         WritePackageOrError(pic + "RavGame4.mrg", previews, error);
}

} // namespace arcade_art

// Only adds entries, which the caller still has to write; WriteArcadePictures writes packages of
// its own.
void AddArcadeSprites(std::vector<test::MrgEntry> &ravGame) { arcade_art::AddSprites(ravGame); }

bool WriteArcadePictures(const std::string &clientFolder, std::string &error) {
  return arcade_art::WriteAll(clientFolder, error);
}

} // namespace zu::mkdata
