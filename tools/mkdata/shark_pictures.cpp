// Everything is drawn on a 16-bit surface: the sea in blues with light
// ripples, the sharks as grey-blue, blue, green or red bodies with a fin,
// a tail and an eye facing left, bombs as black balls with a lit fuse, the
// food as a drumstick, a fish and a cut of meat, and the race's gate and
// buoys in wood and red.
#include "mkdata/shark_pictures.h"
#include "mkdata/colours.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "mkdata/pictures.h"
#include "mkdata/sample.h"
#include "platform/surface.h"

namespace zu::mkdata {

namespace {

// Tests every pixel of the bounding box against x*x*ry*ry + y*y*rx*rx <= rx*rx*ry*ry, the ellipse
// equation with its divisions cleared, so nothing is rounded. The 64-bit factor stands first so
// that the whole product is worked out in 64 bits. Both ends count: a radius of 2 covers 5 pixels.
void SharkFillEllipse(TDirectDrawSurface &s, int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint16_t c) {
  for (int32_t y = -ry; y <= ry; ++y)
    for (int32_t x = -rx; x <= rx; ++x)
      if (int64_t{x} * x * ry * ry + int64_t{y} * y * rx * rx <= int64_t{rx} * rx * ry * ry)
        s.SetPixel(cx + x, cy + y, c);
}

// Walks the triangle's bounding box and paints the pixels that lie on the same side of all three
// edges. Points on an edge give zero and count as inside, so the corners themselves are painted.
void SharkTriangle(TDirectDrawSurface &s, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                   uint16_t c) {
  const int32_t minX = std::min({x0, x1, x2}), maxX = std::max({x0, x1, x2});
  const int32_t minY = std::min({y0, y1, y2}), maxY = std::max({y0, y1, y2});
  // The cross product of a-to-b and a-to-p: its sign tells on which side of the edge p lies.
  const auto side = [](int32_t ax, int32_t ay, int32_t bx, int32_t by, int32_t px, int32_t py) {
    return int64_t{bx - ax} * (py - ay) - int64_t{by - ay} * (px - ax);
  };
  for (int32_t y = minY; y <= maxY; ++y)
    for (int32_t x = minX; x <= maxX; ++x) {
      const int64_t a = side(x0, y0, x1, y1, x, y), b = side(x1, y1, x2, y2, x, y), d = side(x2, y2, x0, y0, x, y);
      // Both signs are accepted because callers pass corners in either turning direction:
      // SharkArrow's up and down triangles turn opposite ways, and with one test alone one of them
      // would not be drawn.
      if ((a >= 0 && b >= 0 && d >= 0) || (a <= 0 && b <= 0 && d <= 0))
        s.SetPixel(x, y, c);
    }
}

// The numbers follow the order of kSharks in SharkGameEntries. Red is the default, so 4 has no
// case of its own and any other number also comes out red.
uint16_t SharkBodyColour(int colour) {
  switch (colour) {
  case 1:
    return Rgb565(70, 80, 95);
  case 2:
    return Rgb565(40, 110, 210);
  case 3:
    return Rgb565(40, 160, 80);
  default:
    return Rgb565(200, 50, 40);
  }
}

// A shark facing left in a w x h box at (x, y); the tail swings by `wag`.
void SharkBody(TDirectDrawSurface &s, int32_t x, int32_t y, int32_t w, int32_t h, uint16_t body, int32_t wag) {
  // Nearly all measures are fractions of the box, so one routine serves the 123 x 50 swimmers and
  // the 146 x 100 portrait. At 123 x 50 the body is centred 49 pixels in, with radii 47 and 12.
  // Later shapes paint over earlier ones, so the belly must follow the body.
  const int32_t cy = y + h / 2;
  SharkFillEllipse(s, x + w * 2 / 5, cy, w * 2 / 5 - 2, h / 4, body);
  SharkFillEllipse(s, x + w * 2 / 5, cy + h / 10, w / 3, h / 8, Rgb565(235, 235, 240)); // belly
  // Only the two rear corners take the wag; the front corner stays inside the body, so the tail
  // never comes loose. In a 50-high box the corners lie 16 above and below the middle, and a wag
  // of 4 still keeps them within rows 5 to 45.
  SharkTriangle(s, x + w * 3 / 4 - 4, cy, x + w - 2, cy - h / 3 + wag, x + w - 2, cy + h / 3 + wag, body);
  SharkTriangle(s, x + w / 3, cy - h / 5, x + w / 2, cy - h / 5, x + w / 2 - 2, y + 2, body); // fin
  SharkFillEllipse(s, x + w / 8 + 4, cy - h / 12, 2, 2, Rgb565(10, 10, 10));                  // eye
}

// Draws the frames side by side on one surface. A swimming shark fills the whole frame height,
// while a jumping one is always 50 high in a taller frame, the rest being room for the leap.
std::string SharkStrip(int colour, int32_t frames, int32_t w, int32_t h, bool jump) {
  TDirectDrawSurface s(frames * w, h);
  s.Fill(0);
  for (int32_t f = 0; f < frames; ++f) {
    // Gives 2, 4, -2, -4 and then repeats, so a frame count that is a multiple of four, as the 8
    // and 16 used here, ends on a whole swing.
    const int32_t wag = (f % 4 < 2 ? 1 : -1) * (f % 2 + 1) * 2;
    if (jump) {
      // Up out of the water and down again, with a ring of spray.
      const int32_t lift = static_cast<int32_t>(std::lround(std::sin(3.14159 * f / (frames - 1)) * (h - 50)));
      SharkBody(s, f * w, h - 50 - lift, w, 50, SharkBodyColour(colour), wag);
      for (int32_t k = 0; k < 8; ++k)
        s.SetPixel(f * w + 20 + 11 * k, h - 4 - (k % 2) * 3, Rgb565(220, 240, 255));
    } else {
      SharkBody(s, f * w, 0, w, h, SharkBodyColour(colour), wag);
    }
  }
  return SurfaceSprite8(s);
}

// The sea as frames of w x h: a gradient and ripples that move per frame.
std::string SharkSeaStrip(int32_t frames, int32_t w, int32_t h, uint16_t top, uint16_t bottom, uint16_t ripple,
                          int32_t sandHeight, const std::string &label) {
  TDirectDrawSurface s(frames * w, h);
  const auto channel = [](uint16_t c, int shift, int bits) { return (c >> shift) & ((1 << bits) - 1); };
  for (int32_t y = 0; y < h; ++y) {
    // The first division must round down to make the bands. In a height of 470, row 235 falls in
    // band 6 and t is 128, an even mix; the last band, 11, gives 234, so the bottom colour is
    // approached but not quite reached.
    const int32_t t = (y * 12 / h) * 256 / 12; // a few bands keep the palette small
    // Red, green and blue (5, 6 and 5 bits) are mixed apart, since blending the packed value would
    // carry bits from one channel into the next.
    const int r = (channel(top, 11, 5) * (256 - t) + channel(bottom, 11, 5) * t) / 256;
    const int g = (channel(top, 5, 6) * (256 - t) + channel(bottom, 5, 6) * t) / 256;
    const int b = (channel(top, 0, 5) * (256 - t) + channel(bottom, 0, 5) * t) / 256;
    // Colour 0 is the transparent ground in these sprites, so a band that mixes down to black is
    // raised to 1 to stay solid water.
    const uint16_t c = static_cast<uint16_t>(std::max(1, (r << 11) | (g << 5) | b));
    s.FillRect(Rect(0, y, frames * w, y + 1), c);
  }
  for (int32_t f = 0; f < frames; ++f) {
    for (int32_t k = 0; k < 40; ++k) {
      // The remainders scatter the ripples yet keep each inside its own frame and above the sand:
      // the start is at most w - 31, and the ripple is 18 wide. Each frame moves them 13 to the
      // right, wrapping round; ripple 7 starts at 79, then 92. The width must exceed 30, and the
      // height the sand plus 40.
      const int32_t rx = f * w + (k * 97 + f * 13) % (w - 30), ry = 20 + (k * 53) % (h - sandHeight - 40);
      s.FillRect(Rect(rx, ry, rx + 18, ry + 2), ripple);
    }
    if (sandHeight > 0) {
      s.FillRect(Rect(f * w, h - sandHeight, f * w + w, h), Rgb565(200, 180, 120));
      // Centred on the sand's top edge, so the upper halves break the straight line. The spacing
      // is fixed for 630-pixel frames: the last mound ends at 30 + 572 + 14 = 616.
      for (int32_t k = 0; k < 12; ++k)
        SharkFillEllipse(s, f * w + 30 + 52 * k, h - sandHeight, 14, 5, Rgb565(170, 150, 95));
    }
    if (!label.empty())
      DrawText(s, f * w + 24, 20, label, Rgb565(230, 240, 255));
  }
  return SurfaceSprite8(s);
}

// The border of the field: a rope-brown frame 12 pixels wide around a
// transparent centre.
std::string SharkFieldFrame() {
  TDirectDrawSurface s(630, 470);
  s.Fill(0);
  const uint16_t wood = Rgb565(110, 70, 35), light = Rgb565(170, 120, 60);
  s.FillRect(Rect(0, 0, 630, 12), wood);
  s.FillRect(Rect(0, 458, 630, 470), wood);
  s.FillRect(Rect(0, 0, 12, 470), wood);
  s.FillRect(Rect(618, 0, 630, 470), wood);
  // Dashes of 8 pixels with gaps of 8 run along the middle third of each 12-pixel beam, rows 4 to
  // 7 at the top; the next loop does the same for the sides.
  for (int32_t x = 0; x < 630; x += 16) {
    s.FillRect(Rect(x, 4, x + 8, 8), light);
    s.FillRect(Rect(x, 462, x + 8, 466), light);
  }
  for (int32_t y = 0; y < 470; y += 16) {
    s.FillRect(Rect(4, y, 8, y + 8), light);
    s.FillRect(Rect(622, y, 626, y + 8), light);
  }
  return SurfaceSprite8(s);
}

std::string SharkBomb(int32_t w, int32_t h) {
  TDirectDrawSurface s(w, h);
  s.Fill(0);
  // The ball rests on the bottom row and leaves room above for the fuse. For 28 x 25 the radius is
  // 9 and the ball takes rows 6 to 24; the fuse runs from row 2 through row 6, so it meets the
  // ball at either size.
  const int32_t r = std::min(w, h) / 2 - 3;
  SharkFillEllipse(s, w / 2, h - r - 1, r, r, Rgb565(25, 25, 30));
  SharkFillEllipse(s, w / 2 - r / 3, h - r - 1 - r / 3, 2, 2, Rgb565(160, 160, 170));
  s.FillRect(Rect(w / 2 - 1, 2, w / 2 + 1, h - 2 * r), Rgb565(150, 110, 60));
  SharkFillEllipse(s, w / 2, 2, 2, 2, Rgb565(255, 200, 40));
  return SurfaceSprite8(s);
}

// Each kind has its own picture size. Any kind other than 1 or 2 gives the cut of meat.
std::string SharkFood(int kind) {
  if (kind == 1) { // a drumstick, bone up
    TDirectDrawSurface s(43, 95);
    s.Fill(0);
    SharkFillEllipse(s, 21, 62, 18, 30, Rgb565(170, 90, 40));
    // Drawn after the meat, whose top is row 32, so the bone's end laps over it by two rows.
    s.FillRect(Rect(18, 6, 25, 34), Rgb565(240, 235, 220));
    SharkFillEllipse(s, 16, 6, 5, 5, Rgb565(240, 235, 220));
    SharkFillEllipse(s, 26, 6, 5, 5, Rgb565(240, 235, 220));
    return SurfaceSprite8(s);
  }
  if (kind == 2) { // a fish, head down
    TDirectDrawSurface s(26, 73);
    s.Fill(0);
    SharkFillEllipse(s, 13, 42, 11, 26, Rgb565(220, 150, 60));
    SharkTriangle(s, 13, 14, 2, 2, 24, 2, Rgb565(220, 150, 60));
    SharkFillEllipse(s, 13, 60, 2, 2, Rgb565(10, 10, 10));
    return SurfaceSprite8(s);
  }
  TDirectDrawSurface s(40, 40); // a cut of meat with its fat rim
  s.Fill(0);
  SharkFillEllipse(s, 20, 20, 18, 16, Rgb565(240, 225, 210));
  // Three pixels smaller each way than the ellipse below it, which leaves the pale rim showing.
  SharkFillEllipse(s, 20, 20, 15, 13, Rgb565(190, 40, 50));
  SharkFillEllipse(s, 14, 16, 3, 3, Rgb565(240, 225, 210));
  return SurfaceSprite8(s);
}

// The catcher: a shark seen from behind, its mouth open upward.
std::string SharkCatcher() {
  const int32_t w = 116, h = 136;
  TDirectDrawSurface s(8 * w, h);
  s.Fill(0);
  for (int32_t f = 0; f < 8; ++f) {
    // The wag alternates between -2 and 2 and shifts only the tail's lower corners; the rest of
    // the body is the same in all eight frames.
    const int32_t x = f * w, wag = (f % 2) * 4 - 2;
    SharkFillEllipse(s, x + 50, 80, 34, 50, Rgb565(40, 110, 210));
    SharkFillEllipse(s, x + 50, 30, 28, 14, Rgb565(150, 20, 30)); // the mouth
    // Six teeth hang from row 20 with their points at row 27, painted after the mouth so that they
    // show against it.
    for (int32_t k = 0; k < 6; ++k)
      SharkTriangle(s, x + 26 + 9 * k, 20, x + 30 + 9 * k, 27, x + 34 + 9 * k, 20, Rgb565(250, 250, 250));
    SharkTriangle(s, x + 50, 120, x + 30 + wag, 135, x + 70 + wag, 135, Rgb565(40, 110, 210));
  }
  return SurfaceSprite8(s);
}

// Eight dots on a ring that widens and turns by 0.2 radians a frame, with the label painted last
// so that the dots never hide it.
std::string SharkSheet16(int32_t frames, int32_t w, int32_t h, const std::string &label, uint16_t colour) {
  TDirectDrawSurface s(frames * w, h);
  s.Fill(0);
  for (int32_t f = 0; f < frames; ++f) {
    // At 200 x 120 with 16 frames the radius grows from 8 to 58. The max keeps a single-frame
    // sheet from dividing by zero.
    const int32_t r = 8 + (f * (std::min(w, h) / 2 - 10)) / std::max(1, frames - 1);
    for (int32_t k = 0; k < 8; ++k) {
      const double a = k * 3.14159 / 4 + f * 0.2;
      const int32_t px = f * w + w / 2 + static_cast<int32_t>(std::lround(std::cos(a) * r));
      const int32_t py = h / 2 + static_cast<int32_t>(std::lround(std::sin(a) * r));
      SharkFillEllipse(s, px, py, 4, 4, colour);
    }
    if (!label.empty())
      DrawCaption(s, Rect(f * w, h / 2 - 12, f * w + w, h / 2 + 12), label, Rgb565(255, 255, 255));
  }
  return SurfaceSprite8(s);
}

std::string SharkGate() {
  const int32_t w = 148, h = 296;
  TDirectDrawSurface s(8 * w, h);
  s.Fill(0);
  for (int32_t f = 0; f < 8; ++f) {
    const int32_t x = f * w, open = f * 34; // the bars sink into the sand
    s.FillRect(Rect(x + 4, 0, x + 16, h), Rgb565(120, 80, 40));
    s.FillRect(Rect(x + w - 16, 0, x + w - 4, h), Rgb565(120, 80, 40));
    // The bars' tops drop 34 rows a frame while their feet stay at the bottom edge. In frame 7 the
    // top is at 10 + 238 = 248, so 48 rows still show; the min would leave at least one row if the
    // drop were made larger.
    for (int32_t k = 0; k < 6; ++k)
      s.FillRect(Rect(x + 20 + 20 * k, std::min(h - 1, 10 + open), x + 28 + 20 * k, h), Rgb565(150, 100, 50));
    DrawCaption(s, Rect(x, 0, x + w, 24), "起点", Rgb565(255, 240, 200));
  }
  return SurfaceSprite8(s);
}

std::string SharkBuoy() {
  const int32_t w = 62, h = 61;
  TDirectDrawSurface s(8 * w, h);
  s.Fill(0);
  for (int32_t f = 0; f < 8; ++f) {
    // Gives 0, 3, 3, 0 and repeats, so the buoy rests two frames at each height. Ball, band and
    // caption all add it and must keep doing so to move as one.
    const int32_t bob = (f % 4 < 2 ? f % 2 : 1 - f % 2) * 3;
    SharkFillEllipse(s, f * w + 31, 30 + bob, 26, 26, Rgb565(220, 40, 40));
    s.FillRect(Rect(f * w + 6, 26 + bob, f * w + 56, 34 + bob), Rgb565(250, 250, 250));
    DrawCaption(s, Rect(f * w, 18 + bob, f * w + w, 42 + bob), "终", Rgb565(200, 20, 20));
  }
  return SurfaceSprite8(s);
}

std::string SharkBranch(int32_t w, int32_t h) {
  TDirectDrawSurface s(w, h);
  s.Fill(0);
  // The longer side decides the direction: 113 x 40 lies flat, 40 x 113 stands, and a square would
  // stand too.
  const bool wide = w > h;
  if (wide)
    s.FillRect(Rect(0, h / 2 - 3, w, h / 2 + 3), Rgb565(110, 75, 40));
  else
    s.FillRect(Rect(w / 2 - 3, 0, w / 2 + 3, h), Rgb565(110, 75, 40));
  for (int32_t k = 0; k < 6; ++k) {
    // Leaves step along the stem and alternate 10 pixels to either side. Across a 40-pixel width
    // they reach from 3 to 37, so they stay whole.
    const int32_t px = wide ? 8 + k * (w - 16) / 6 : w / 2 + (k % 2 ? 10 : -10);
    const int32_t py = wide ? h / 2 + (k % 2 ? 10 : -10) : 8 + k * (h - 16) / 6;
    SharkFillEllipse(s, px, py, 7, 5, Rgb565(60, 150, 60));
  }
  return SurfaceSprite8(s);
}

std::string SharkBanner(int32_t frames, int32_t w, int32_t h, const std::string &text, uint16_t face) {
  TDirectDrawSurface s(frames * w, h);
  s.Fill(0);
  for (int32_t f = 0; f < frames; ++f) {
    // Odd frames sit two pixels lower, box and caption together, which makes a strip of several
    // frames shake; a strip of one stands still.
    FramedBox(s, f * w + 4, 4 + (f % 2) * 2, w - 8, h - 12, Rgb565(90, 40, 10), face);
    DrawCaption(s, Rect(f * w, (f % 2) * 2, f * w + w, h - 4), text, Rgb565(255, 255, 255));
  }
  return SurfaceSprite8(s);
}

// The care window: a framed panel with the shark's pool, the name plate,
// the item grid's sunken cells and a track beside them.
std::string SharkCareWindow() {
  TDirectDrawSurface s(534, 420);
  // This box covers the whole surface, so no fill is needed first. The others are laid on top of
  // it and have to come after.
  FramedBox(s, 0, 0, 534, 420, Rgb565(90, 60, 30), Rgb565(225, 205, 160));
  FramedBox(s, 0, 0, 534, 34, Rgb565(90, 60, 30), Rgb565(150, 100, 50));
  DrawCaption(s, Rect(0, 0, 534, 34), "宠物鲨鱼", Rgb565(255, 245, 220));
  FramedBox(s, 40, 42, 250, 130, Rgb565(20, 60, 110), Rgb565(60, 140, 200));
  FramedBox(s, 60, 176, 212, 24, Rgb565(90, 60, 30), Rgb565(60, 45, 30));
  for (int32_t r = 0; r < 3; ++r)
    for (int32_t c = 0; c < 4; ++c)
      FramedBox(s, 75 + 40 * c, 226 + 40 * r, 40, 40, Rgb565(120, 90, 50), Rgb565(190, 170, 130));
  FramedBox(s, 252, 217, 20, 133, Rgb565(120, 90, 50), Rgb565(170, 150, 110));
  FramedBox(s, 300, 180, 200, 170, Rgb565(90, 60, 30), Rgb565(60, 45, 30));
  return SurfacePicture(s);
}

std::string SharkPortrait(int colour) {
  TDirectDrawSurface s(150, 120);
  s.Fill(0);
  SharkBody(s, 2, 10, 146, 100, SharkBodyColour(colour), 0);
  return SurfacePicture(s);
}

std::string SharkFeedSheet() {
  const int32_t w = 340, h = 260;
  TDirectDrawSurface s(16 * w, h);
  s.Fill(0);
  for (int32_t f = 0; f < 16; ++f) {
    // Runs from 20 to 200 over the 16 frames. The body and all three tail corners use the same
    // limited height, so the fish stays in one piece.
    const int32_t drop = 20 + f * 12; // the fish sinks toward the shark
    SharkFillEllipse(s, f * w + 170, std::min(h - 20, drop), 14, 8, Rgb565(220, 150, 60));
    SharkTriangle(s, f * w + 184, std::min(h - 20, drop), f * w + 196, std::min(h - 20, drop) - 8, f * w + 196,
                  std::min(h - 20, drop) + 8, Rgb565(220, 150, 60));
  }
  return SurfacePicture(s);
}

// Ten pixels wider and higher than a frame of SharkFeedSheet. The caption starts at row 236, below
// the fish's lowest point in its own frame, row 208.
std::string SharkFeedBack() {
  TDirectDrawSurface s(350, 270);
  FramedBox(s, 0, 0, 350, 270, Rgb565(20, 60, 110), Rgb565(50, 120, 190));
  DrawCaption(s, Rect(0, 236, 350, 266), "喂食中", Rgb565(255, 255, 255));
  return SurfacePicture(s);
}

std::string SharkArrow(int32_t w, int32_t h, bool up) {
  TDirectDrawSurface s(3 * w, h);
  // The three boxes tile the surface completely, so it is not filled beforehand. Only the middle
  // one has the darker face.
  for (int32_t f = 0; f < 3; ++f) {
    FramedBox(s, f * w, 0, w, h, Rgb565(90, 60, 30), f == 1 ? Rgb565(120, 80, 40) : Rgb565(170, 120, 60));
    if (up)
      SharkTriangle(s, f * w + w / 2, 4, f * w + 4, h - 5, f * w + w - 5, h - 5, Rgb565(255, 245, 220));
    else
      SharkTriangle(s, f * w + w / 2, h - 5, f * w + 4, 4, f * w + w - 5, 4, Rgb565(255, 245, 220));
  }
  return SurfacePicture(s);
}

std::string SharkReadyButton(bool lit) {
  TDirectDrawSurface s(48, 20);
  FramedBox(s, 0, 0, 48, 20, Rgb565(90, 40, 10), lit ? Rgb565(250, 200, 60) : Rgb565(60, 140, 60));
  DrawCaption(s, Rect(0, 0, 48, 20), "准备", Rgb565(255, 255, 255));
  return SurfacePicture(s);
}

} // namespace

// Builds the entries in memory and writes nothing; the caller puts them into a package.
std::vector<test::MrgEntry> SharkGameEntries() {
  std::vector<test::MrgEntry> e;
  e.push_back({"F_S_BF", SharkFieldFrame()});
  e.push_back({"F_S_Shoal",
               SharkSeaStrip(3, 630, 470, Rgb565(90, 190, 230), Rgb565(40, 120, 190), Rgb565(170, 225, 250), 40, "")});
  e.push_back({"F_S_GetBack",
               SharkSeaStrip(1, 630, 470, Rgb565(70, 170, 220), Rgb565(20, 80, 150), Rgb565(150, 210, 240), 60, "")});
  e.push_back({"F_S_Threshold", SharkSeaStrip(3, 630, 470, Rgb565(80, 180, 220), Rgb565(40, 110, 180),
                                              Rgb565(160, 220, 250), 30, "起跑水域")});
  // A sand height of 0 leaves out the sea floor, and the ripples then use the full depth.
  e.push_back({"F_S_Deep",
               SharkSeaStrip(3, 630, 470, Rgb565(30, 80, 150), Rgb565(10, 30, 80), Rgb565(60, 120, 190), 0, "深海")});
  // The race's result lines are written in cyan over the finish's water:
  // a deep blue, on which they read.
  e.push_back({"F_S_destination", SharkSeaStrip(3, 630, 470, Rgb565(30, 80, 150), Rgb565(15, 50, 110),
                                                Rgb565(80, 140, 200), 50, "终点水域")});
  static const char *const kSharks[4] = {"A_S_Black", "A_S_Blue", "A_S_Green", "A_S_Red"};
  // c is both the colour number for SharkBodyColour and, less one, the place in kSharks, so the
  // two orders must stay alike. The "J" entry is the jump: twice the frames, and 110 high to hold
  // the leap.
  for (int c = 1; c <= 4; ++c) {
    e.push_back({kSharks[c - 1], SharkStrip(c, 8, 123, 50, false)});
    e.push_back({std::string(kSharks[c - 1]) + "J", SharkStrip(c, 16, 123, 110, true)});
  }
  e.push_back({"f_S_Bomb", SharkBomb(28, 25)});
  e.push_back({"F_S_BombB", SharkBomb(42, 37)});
  e.push_back({"F_S_Leg", SharkFood(1)});
  e.push_back({"F_S_Fish", SharkFood(2)});
  e.push_back({"F_S_Meet", SharkFood(3)});
  e.push_back({"A_S_Get", SharkCatcher()});
  e.push_back({"A_S_Win", SharkBanner(8, 220, 110, "胜利", Rgb565(220, 160, 30))});
  e.push_back({"A_S_Lost", SharkBanner(1, 220, 110, "失败", Rgb565(90, 90, 110))});
  e.push_back({"A_S_Atk", SharkSheet16(16, 200, 120, "咬", Rgb565(230, 40, 40))});
  e.push_back({"F_S_AniF", SharkBanner(1, 120, 40, "攻击", Rgb565(200, 40, 40))});
  e.push_back({"A_S_Paling", SharkGate()});
  e.push_back({"A_S_EndBall", SharkBuoy()});
  e.push_back({"F_S_Branch1", SharkBranch(154, 176)});
  e.push_back({"F_S_Branch2", SharkBranch(113, 40)});
  e.push_back({"F_S_Branch3", SharkBranch(40, 113)});
  return e;
}

bool WriteSharkPictures(const std::string &clientFolder, std::string &error) {
  std::vector<test::MrgEntry> p;
  p.push_back({"HobF005", SharkCareWindow()});
  static const char *const kLabels[6] = {"训练", "喂食", "游戏", "点数", "改名", "抛弃"};
  // A label's place gives its entry name: the first becomes HobB011, the last HobB016. Reordering
  // the labels would move the texts to other buttons.
  for (int i = 0; i < 6; ++i)
    p.push_back({"HobB01" + std::to_string(i + 1), Button(72, 28, kLabels[i])});
  p.push_back({"HobB017U", SharkArrow(20, 18, true)});
  p.push_back({"HobB017D", SharkArrow(20, 18, false)});
  // The portraits do not follow the colour numbers: HobS1 is green, HobS2 grey, HobS3 blue and
  // HobS4 red.
  p.push_back({"HobS1", SharkPortrait(3)});
  p.push_back({"HobS2", SharkPortrait(1)});
  p.push_back({"HobS3", SharkPortrait(2)});
  p.push_back({"HobS4", SharkPortrait(4)});
  p.push_back({"HobSAni1", SharkFeedSheet()});
  p.push_back({"HobSF1", SharkFeedBack()});
  // Both names of a pair get the same picture; the colour differs only between the HobCk1 and
  // HobCk2 pairs.
  for (const char *name : {"HobCk1", "HobCk1s"})
    p.push_back({name, SharkReadyButton(false)});
  for (const char *name : {"HobCk2", "HobCk2s"})
    p.push_back({name, SharkReadyButton(true)});
  return WriteSharedPictures((std::filesystem::path(clientFolder) / "pic" / "menu10.mrg").string(), std::move(p),
                             error);
}

} // namespace zu::mkdata
