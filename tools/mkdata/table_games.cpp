// Everything is drawn on a 16-bit surface with the sample font and then
// stored as an 8-bit paletted sprite, as the tables read them: a wooden Go
// board with its grid and star points, black and white stones, the Chinese
// chess board with its river and palaces and round pieces named in red and
// black, and mahjong tiles showing their number and suit.
#include "mkdata/table_games.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "mkdata/colours.h"
#include "mkdata/paint_kit.h"
#include "mkdata/pictures.h"
#include "mkdata/sample.h"
#include "platform/surface.h"

namespace zu::mkdata {

namespace {

// Steps along the longer axis and scales the other by integer division, so the line has no gaps
// and ends exactly on (x1, y1). From (0, 0) to (4, 2) the y values are 0, 0, 1, 1, 2. A line of no
// length has n = 0 and draws one dot, the tests on n avoiding a division by zero. A width above 1
// grows to the right and down from the path, not evenly around it.
void Line(TDirectDrawSurface &s, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t c, int32_t width = 1) {
  const int32_t n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  for (int32_t i = 0; i <= n; ++i) {
    const int32_t x = x0 + (n ? (x1 - x0) * i / n : 0), y = y0 + (n ? (y1 - y0) * i / n : 0);
    s.FillRect(Bounds(x, y, width, width), c);
  }
}

// Fills the pixels whose distance from the centre is at most r, so the disc is 2r + 1 pixels
// across: radius 9 covers 19 pixels, from cx - 9 to cx + 9.
void Disc(TDirectDrawSurface &s, int32_t cx, int32_t cy, int32_t r, uint16_t c) {
  for (int32_t y = -r; y <= r; ++y)
    for (int32_t x = -r; x <= r; ++x)
      if (x * x + y * y <= r * r)
        s.SetPixel(cx + x, cy + y, c);
}

using paint::Ring;

// Wood: a warm board with a faint grain.
void Wood(TDirectDrawSurface &s, int32_t x, int32_t y, int32_t w, int32_t h) {
  s.FillRect(Bounds(x, y, w, h), Rgb565(214, 168, 96));
  for (int32_t k = y + 3; k < y + h; k += 9)
    s.FillRect(Bounds(x, k, w, 1), Rgb565(200, 152, 84));
}

// The side panel of every two-player board: dark lacquer with gold edges.
void SidePanel(TDirectDrawSurface &s, int32_t x, int32_t w, int32_t h) {
  FramedBox(s, x, 0, w, h, Rgb565(200, 160, 60), Rgb565(60, 28, 20));
}

// The Go and five-in-a-row boards: 19 x 19 lines on wood, star points, a
// title and the side panel.
std::string GoBoard(const std::string &title, uint16_t felt) {
  TDirectDrawSurface s(537, 487);
  s.Fill(felt);
  Wood(s, 12, 24, 420, 420);
  FramedBox(s, 12, 24, 420, 420, Rgb565(120, 80, 40), Rgb565(214, 168, 96));
  // The framed box has filled the board with one flat colour, so the grain is laid again one pixel
  // inside its edge, which keeps the brown border visible.
  Wood(s, 13, 25, 418, 418);
  // Points lie 21 pixels apart from (32, 55), so the last line is at 32 + 378 = 410 across and 55
  // + 378 = 433 down. Whatever places stones on this picture has to use the same origin and step.
  for (int32_t i = 0; i < 19; ++i) {
    Line(s, 32, 55 + 21 * i, 32 + 21 * 18, 55 + 21 * i, Rgb565(40, 28, 16));
    Line(s, 32 + 21 * i, 55, 32 + 21 * i, 55 + 21 * 18, Rgb565(40, 28, 16));
  }
  // Star points are the 4th, 10th and 16th lines counted from zero, which gives x = 95, 221 and
  // 347 and y = 118, 244 and 370.
  for (int32_t c : {3, 9, 15})
    for (int32_t r : {3, 9, 15})
      Disc(s, 32 + 21 * c, 55 + 21 * r, 3, Rgb565(40, 28, 16));
  DrawText(s, 150, 4, title, Rgb565(250, 230, 160), 16);
  SidePanel(s, 436, 101, 487);
  return SurfaceSprite8(s);
}

// The two stones side by side: black (colour 1) and white (colour 2).
std::string Stones() {
  TDirectDrawSurface s(40, 20);
  s.Fill(0);
  // Each stone is 19 pixels wide in a 20-pixel cell: black covers columns 0 to 18, white 20 to 38.
  // The black is slightly lighter than 0 so that it differs from the ground the surface was filled
  // with.
  Disc(s, 9, 9, 9, Rgb565(20, 20, 24));
  Disc(s, 7, 6, 2, Rgb565(110, 110, 120));
  // The grey disc is one pixel larger in radius than the white one over it and stays visible as a
  // thin rim.
  Disc(s, 29, 9, 9, Rgb565(120, 120, 120));
  Disc(s, 29, 9, 8, Rgb565(244, 244, 240));
  Disc(s, 27, 6, 2, Rgb565(255, 255, 255));
  return SurfaceSprite8(s);
}

std::string PointMarker() {
  TDirectDrawSurface s(24, 24);
  s.Fill(0);
  // Two nested square outlines make a border two pixels thick. The second pass starts at 1 and is
  // 22 pixels long, with its far sides at 22.
  for (int32_t i = 0; i < 2; ++i) {
    s.FillRect(Bounds(i, i, 24 - 2 * i, 1), Rgb565(240, 40, 40));
    s.FillRect(Bounds(i, 23 - i, 24 - 2 * i, 1), Rgb565(240, 40, 40));
    s.FillRect(Bounds(i, i, 1, 24 - 2 * i), Rgb565(240, 40, 40));
    s.FillRect(Bounds(23 - i, i, 1, 24 - 2 * i), Rgb565(240, 40, 40));
  }
  return SurfaceSprite8(s);
}

// A board button of three 86 x 48 frames: lit (under the mouse), at rest,
// pressed.
std::string BoardButton(const std::string &label) {
  TDirectDrawSurface s(258, 48);
  s.Fill(0);
  const uint16_t faces[3] = {Rgb565(200, 60, 40), Rgb565(150, 40, 30), Rgb565(100, 24, 18)};
  for (int32_t f = 0; f < 3; ++f) {
    FramedBox(s, 86 * f + 2, 4, 82, 40, Rgb565(240, 200, 90), faces[f]);
    // The comparison counts as 0 or 1, so in the pressed frame the label moves one pixel right and
    // down while the face stays put.
    DrawCaption(s, Bounds(86 * f + 2 + (f == 2), 4 + (f == 2), 82, 40), label, Rgb565(255, 240, 200));
  }
  return SurfaceSprite8(s);
}

// ---- Chinese chess ----

constexpr int32_t kChessX[9] = {269, 316, 363, 411, 460, 507, 553, 603, 650};
constexpr int32_t kChessY[10] = {6, 51, 96, 145, 194, 244, 290, 337, 387, 434};

std::string ChessBoard() {
  TDirectDrawSurface s(540, 487);
  s.Fill(Rgb565(70, 40, 24));
  Wood(s, 0, 0, 440, 487);
  const uint16_t ink = Rgb565(60, 30, 16);
  // The tables are unevenly spaced, so lines are placed by lookup and not by a fixed step. The
  // added 21 and 23 are half the 43 x 47 size of a piece's picture, rounded down. The first file
  // is at 269 - 260 + 21 = 30 and the first row at 6 + 23 = 29; the last ones are at 411 and 457.
  auto px = [](int32_t c) { return kChessX[c] - 260 + 21; };
  auto py = [](int32_t r) { return kChessY[r] + 23; };
  for (int32_t r = 0; r < 10; ++r)
    Line(s, px(0), py(r), px(8), py(r), ink);
  // Files are drawn in two halves, rows 0 to 4 and 5 to 9, which leaves the river open between y
  // 217 and 267. Only the two outer files are joined across it afterwards.
  for (int32_t c = 0; c < 9; ++c) {
    Line(s, px(c), py(0), px(c), py(4), ink);
    Line(s, px(c), py(5), px(c), py(9), ink);
  }
  Line(s, px(0), py(4), px(0), py(5), ink);
  Line(s, px(8), py(4), px(8), py(5), ink);
  // The palace diagonals span files 3 to 5, in rows 0 to 2 at the top and 7 to 9 at the bottom.
  Line(s, px(3), py(0), px(5), py(2), ink);
  Line(s, px(5), py(0), px(3), py(2), ink);
  Line(s, px(3), py(7), px(5), py(9), ink);
  Line(s, px(5), py(7), px(3), py(9), ink);
  DrawText(s, px(1), py(4) + 10, "楚 河", ink, 16);
  DrawText(s, px(5) + 10, py(4) + 10, "汉 界", ink, 16);
  SidePanel(s, 442, 98, 487);
  return SurfaceSprite8(s);
}

// A piece: a round ivory disc with a coloured ring and its name.
std::string ChessPiece(const std::string &name, uint16_t colour) {
  TDirectDrawSurface s(43, 47);
  s.Fill(0);
  // The brown disc sits two pixels lower than the ivory one drawn over it, so only its lower rim
  // shows, as the piece's thickness.
  Disc(s, 21, 24, 20, Rgb565(90, 60, 30));
  Disc(s, 21, 22, 20, Rgb565(240, 222, 180));
  Ring(s, 21, 22, 17, 2, colour);
  DrawCaption(s, Bounds(5, 6, 33, 33), name, colour);
  return SurfaceSprite8(s);
}

std::string ChessMarker() {
  TDirectDrawSurface s(47, 55);
  s.Fill(0);
  Ring(s, 23, 28, 23, 3, Rgb565(60, 230, 90));
  return SurfaceSprite8(s);
}

// The river's names in simplified characters, on a strip of the board's
// wood that covers the board's own names.
std::string RiverOverlay() {
  TDirectDrawSurface s(360, 30);
  // The wood covers the whole strip, so no fill is needed before it.
  Wood(s, 0, 0, 360, 30);
  DrawText(s, 40, 6, "楚 河", Rgb565(150, 30, 20), 16);
  DrawText(s, 250, 6, "汉 界", Rgb565(150, 30, 20), 16);
  return SurfaceSprite8(s);
}

// ---- mahjong ----

const char *const kNumbers[9] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};
const char *const kHonours[7] = {"东", "南", "西", "北", "中", "发", "白"};

// One face of a tile family (0 characters, 1 bamboo, 2 dots, 3 honours, 4
// flowers) drawn upright (21 x 32) or lying (28 x 24).
void TileFace(TDirectDrawSurface &s, int32_t x, int32_t family, int32_t face, bool upright) {
  // These sizes are repeated in TileSheet, which spaces and cuts the faces by them; a change to
  // one has to be made in both.
  const int32_t w = upright ? 21 : 28, h = upright ? 32 : 24;
  FramedBox(s, x, 0, w, h, Rgb565(90, 110, 90), Rgb565(246, 242, 226));
  s.FillRect(Bounds(x + 1, h - 4, w - 2, 3), Rgb565(60, 150, 90));
  const uint16_t ink = family == 0   ? Rgb565(30, 30, 120)
                       : family == 1 ? Rgb565(20, 120, 40)
                       : family == 2 ? Rgb565(30, 80, 170)
                                     : Rgb565(180, 30, 30);
  std::string top, bottom;
  // Faces count from 1, hence the - 1 in the lookups. The number families accept 1 to 9 and the
  // honours 1 to 7; a larger face would read past the array. Flowers print their number instead,
  // so they have no table to outrun.
  if (family <= 2) {
    top = kNumbers[face - 1];
    bottom = family == 0 ? "万" : family == 1 ? "条" : "筒";
  } else if (family == 3) {
    top = kHonours[face - 1];
  } else {
    top = "花";
    bottom = std::to_string(face);
  }
  // An upright tile puts the suit below the number, a lying one puts it to the right. An honour
  // leaves the second text empty, and its single character then gets the whole face above the
  // green strip. The 6 taken off the height keeps the texts clear of that strip.
  if (upright) {
    DrawCaption(s, Bounds(x + 1, 1, w - 2, bottom.empty() ? h - 6 : 14), top, ink);
    if (!bottom.empty())
      DrawCaption(s, Bounds(x + 1, 14, w - 2, 14), bottom, ink);
  } else {
    DrawCaption(s, Bounds(x + 1, 1, bottom.empty() ? w - 2 : 14, h - 6), top, ink);
    if (!bottom.empty())
      DrawCaption(s, Bounds(x + 14, 1, 13, h - 6), bottom, ink);
  }
}

std::string TileSheet(int32_t family, bool upright) {
  // Honours have 7 faces, flowers 8 and the number suits 9, so an upright suit sheet is 21 * 9 =
  // 189 pixels wide and an upright honours sheet 147. Face f starts at w * (f - 1).
  const int32_t faces = family == 3 ? 7 : family == 4 ? 8 : 9;
  const int32_t w = upright ? 21 : 28, h = upright ? 32 : 24;
  TDirectDrawSurface s(w * faces, h);
  s.Fill(0);
  for (int32_t f = 1; f <= faces; ++f)
    TileFace(s, w * (f - 1), family, f, upright);
  return SurfaceSprite8(s, w, h);
}

std::string TileBack(int32_t w, int32_t h) {
  TDirectDrawSurface s(w, h);
  s.Fill(0);
  FramedBox(s, 0, 0, w, h, Rgb565(30, 80, 50), Rgb565(60, 150, 90));
  s.FillRect(Bounds(2, 2, w - 4, 2), Rgb565(120, 200, 140));
  return SurfaceSprite8(s);
}

// The same two nested outlines as in PointMarker, for any size and colour; the inside keeps the 0
// of the fill.
std::string HoverFrame(int32_t w, int32_t h, uint16_t colour) {
  TDirectDrawSurface s(w, h);
  s.Fill(0);
  for (int32_t i = 0; i < 2; ++i) {
    s.FillRect(Bounds(i, i, w - 2 * i, 1), colour);
    s.FillRect(Bounds(i, h - 1 - i, w - 2 * i, 1), colour);
    s.FillRect(Bounds(i, i, 1, h - 2 * i), colour);
    s.FillRect(Bounds(w - 1 - i, i, 1, h - 2 * i), colour);
  }
  return SurfaceSprite8(s);
}

// A bottom-bar button of two 50 x 30 frames: enabled and greyed.
std::string BarButton(const std::string &label) {
  TDirectDrawSurface s(100, 30);
  s.Fill(0);
  FramedBox(s, 1, 1, 48, 28, Rgb565(250, 210, 90), Rgb565(170, 40, 30));
  DrawCaption(s, Bounds(1, 1, 48, 28), label, Rgb565(255, 240, 200));
  FramedBox(s, 51, 1, 48, 28, Rgb565(140, 140, 140), Rgb565(80, 80, 80));
  DrawCaption(s, Bounds(51, 1, 48, 28), label, Rgb565(160, 160, 160));
  return SurfaceSprite8(s, 50, 30);
}

std::string ClaimBanner(const std::string &label) {
  TDirectDrawSurface s(64, 40);
  s.Fill(0);
  FramedBox(s, 0, 0, 64, 40, Rgb565(255, 220, 80), Rgb565(200, 30, 30));
  DrawCaption(s, Bounds(0, 0, 64, 40), label, Rgb565(255, 250, 200));
  return SurfaceSprite8(s);
}

std::string MjTable() {
  TDirectDrawSurface s(538, 500);
  s.Fill(Rgb565(20, 90, 50));
  for (int32_t y = 0; y < 500; y += 4)
    s.FillRect(Bounds(0, y, 538, 1), Rgb565(24, 100, 56));
  FramedBox(s, 110, 128, 300, 220, Rgb565(40, 120, 70), Rgb565(24, 104, 58));
  return SurfaceSprite8(s);
}

// Faces for the portraits: a head with hair, two frames (eyes open and
// closed).
std::string MjPortrait(bool female, int32_t n) {
  TDirectDrawSurface s(52, 26);
  s.Fill(0);
  // The number n changes only the hair, red for women and blue for men. Both stay within a colour
  // byte for the numbers used: 60 + 20 * 5 = 160 and 30 + 25 * 4 = 130.
  const uint16_t hair = female ? Rgb565(60 + 20 * n, 30, 40) : Rgb565(30, 30, 30 + 25 * n);
  for (int32_t f = 0; f < 2; ++f) {
    const int32_t x = 26 * f;
    Disc(s, x + 13, 14, 11, Rgb565(240, 200, 160));
    // Hair comes after the head so that it covers the crown; a woman's side locks then reach down
    // over the cheeks.
    s.FillRect(Bounds(x + 3, 2, 20, 6), hair);
    if (female)
      s.FillRect(Bounds(x + 2, 6, 4, 16), hair), s.FillRect(Bounds(x + 20, 6, 4, 16), hair);
    if (f == 0) {
      s.FillRect(Bounds(x + 8, 13, 2, 3), Rgb565(20, 20, 20));
      s.FillRect(Bounds(x + 16, 13, 2, 3), Rgb565(20, 20, 20));
    } else {
      s.FillRect(Bounds(x + 7, 14, 4, 1), Rgb565(20, 20, 20));
      s.FillRect(Bounds(x + 15, 14, 4, 1), Rgb565(20, 20, 20));
    }
    s.FillRect(Bounds(x + 11, 19, 5, 1), Rgb565(180, 60, 60));
  }
  return SurfaceSprite8(s, 26, 26);
}

std::string DiceFaces() {
  TDirectDrawSurface s(168, 28);
  s.Fill(0);
  static const int32_t pips[6][6][2] = {{{14, 14}},
                                        {{8, 8}, {20, 20}},
                                        {{7, 7}, {14, 14}, {21, 21}},
                                        {{8, 8}, {20, 8}, {8, 20}, {20, 20}},
                                        {{8, 8}, {20, 8}, {14, 14}, {8, 20}, {20, 20}},
                                        {{8, 7}, {20, 7}, {8, 14}, {20, 14}, {8, 21}, {20, 21}}};
  for (int32_t d = 0; d < 6; ++d) {
    FramedBox(s, 28 * d + 1, 1, 26, 26, Rgb565(120, 120, 120), Rgb565(250, 250, 250));
    // Die d shows d + 1 pips, so only the filled pairs of its row are read. The unused pairs are
    // zero and would put stray dots in the frame's corner. The one and the four are red, the
    // others black.
    for (int32_t p = 0; p <= d; ++p)
      Disc(s, 28 * d + pips[d][p][0], pips[d][p][1], 2, d == 0 || d == 3 ? Rgb565(210, 20, 20) : Rgb565(20, 20, 20));
  }
  return SurfaceSprite8(s, 28, 28);
}

std::string TurnArrows(uint16_t colour) {
  TDirectDrawSurface s(200, 50);
  s.Fill(0);
  // Columns: 0 up, 50 down, 100 left, 150 right. The tables show the way
  // the turn passes on (the own seat below: right); the quick-blade duel
  // draws its arrows with them.
  for (int32_t i = 0; i < 16; ++i) {
    // Each step draws a line two pixels shorter, from 32 down to 2, so sixteen steps form a
    // triangle. The up arrow has its base on row 40 and its tip on row 25; the down arrow runs
    // from row 10 to its tip on the same row 25. The left and right ones use columns in the same
    // way, 140 to 125 and 160 to 175.
    s.FillRect(Bounds(9 + i, 40 - i, 32 - 2 * i, 1), colour);
    s.FillRect(Bounds(59 + i, 10 + i, 32 - 2 * i, 1), colour);
    s.FillRect(Bounds(140 - i, 9 + i, 1, 32 - 2 * i), colour);
    s.FillRect(Bounds(160 + i, 9 + i, 1, 32 - 2 * i), colour);
  }
  return SurfaceSprite8(s);
}

std::string Labelled(int32_t w, int32_t h, const std::string &label, uint16_t face) {
  TDirectDrawSurface s(w, h);
  s.Fill(0);
  FramedBox(s, 0, 0, w, h, Rgb565(250, 210, 90), face);
  // An empty label gives a plain framed panel, which the dice ground and the large form below use.
  if (!label.empty())
    DrawCaption(s, Bounds(0, 0, w, h), label, Rgb565(255, 245, 210));
  return SurfaceSprite8(s);
}

std::string DiceButton() {
  TDirectDrawSurface s(116, 28);
  s.Fill(0);
  FramedBox(s, 0, 0, 58, 28, Rgb565(250, 210, 90), Rgb565(190, 40, 30));
  DrawCaption(s, Bounds(0, 0, 58, 28), "掷骰", Rgb565(255, 245, 210));
  FramedBox(s, 58, 0, 58, 28, Rgb565(140, 140, 140), Rgb565(80, 80, 80));
  DrawCaption(s, Bounds(58, 0, 58, 28), "掷骰", Rgb565(170, 170, 170));
  return SurfaceSprite8(s, 58, 28);
}

std::string DrawnArrow() {
  TDirectDrawSurface s(168, 27);
  s.Fill(0);
  for (int32_t f = 0; f < 6; ++f) {
    // The arrow sinks and rises again: dy is 0, 1, 2, 3, 2, 1 over the six frames, so the sequence
    // repeats without a jump. At the lowest position the tip is on row 10 + 3 + 9 = 22, still
    // inside the 27-pixel frame.
    const int32_t dy = f < 3 ? f : 6 - f;
    for (int32_t i = 0; i < 10; ++i)
      s.FillRect(Bounds(28 * f + 4 + i, 10 + dy + i, 20 - 2 * i, 1), Rgb565(255, 220, 40));
    s.FillRect(Bounds(28 * f + 11, dy, 6, 10), Rgb565(255, 220, 40));
  }
  return SurfaceSprite8(s, 28, 27);
}

// The dark variant changes only the skin; n changes only the hair. The head is drawn before the
// hair and the features, which would otherwise be covered by it.
std::string Portrait(bool female, int32_t n, bool dark) {
  TDirectDrawSurface s(65, 64);
  s.Fill(0);
  FramedBox(s, 0, 0, 65, 64, Rgb565(200, 160, 60), Rgb565(40, 60, 90));
  const uint16_t skin = dark ? Rgb565(200, 150, 110) : Rgb565(245, 210, 170);
  Disc(s, 32, 30, 18, skin);
  const uint16_t hair = female ? Rgb565(90 + 25 * n, 30, 50) : Rgb565(30, 30, 40 + 30 * n);
  s.FillRect(Bounds(14, 8, 37, 10), hair);
  if (female) {
    s.FillRect(Bounds(12, 14, 6, 30), hair);
    s.FillRect(Bounds(47, 14, 6, 30), hair);
  }
  s.FillRect(Bounds(24, 28, 4, 4), Rgb565(20, 20, 20));
  s.FillRect(Bounds(38, 28, 4, 4), Rgb565(20, 20, 20));
  s.FillRect(Bounds(28, 40, 10, 2), Rgb565(180, 60, 60));
  s.FillRect(Bounds(10, 50, 45, 13), female ? Rgb565(200, 80, 120) : Rgb565(60, 100, 160));
  return SurfaceSprite8(s);
}

// A player's card on the side panel of the two-player boards: the tables
// draw it at the name's place after the panel's texts, and the portrait on
// it, so it covers the name, the score and the caption lines (which the
// tables lay over one another) and the player reads the name over the
// portrait and the score over the card's head, as their tooltips. 80 x 92:
// from the name's line to below the portrait in every panel of the Go,
// five-in-a-row and chess tables.
std::string StatusFrame() {
  TDirectDrawSurface s(80, 92);
  s.Fill(0);
  FramedBox(s, 0, 0, 80, 92, Rgb565(200, 160, 60), Rgb565(92, 44, 30));
  s.FillRect(Bounds(3, 3, 74, 1), Rgb565(150, 110, 50));
  DrawCaption(s, Bounds(0, 4, 80, 18), "棋 手", Rgb565(236, 200, 120));
  return SurfaceSprite8(s);
}

} // namespace

// These entries are returned for the caller to put in a package, unlike the pictures
// WriteTablePictures stores itself. The literal 0 before the number gives two-digit names, such as
// man01, as long as n stays below 10.
std::vector<test::MrgEntry> TableHobEntries() {
  std::vector<test::MrgEntry> e{{"F_status", StatusFrame()}};
  for (int32_t n = 1; n <= 4; ++n) {
    e.push_back({"man0" + std::to_string(n), Portrait(false, n, false)});
    e.push_back({"bman0" + std::to_string(n), Portrait(false, n, true)});
  }
  for (int32_t n = 1; n <= 5; ++n) {
    e.push_back({"woman0" + std::to_string(n), Portrait(true, n, false)});
    e.push_back({"bwoman0" + std::to_string(n), Portrait(true, n, true)});
  }
  return e;
}

std::vector<test::MrgEntry> TableFightPicEntries() { return {{"arrow1", DrawnArrow()}}; }

bool WriteTablePictures(const std::string &clientFolder, std::string &error) {
  std::vector<test::MrgEntry> e;
  e.push_back({"BWBG1", GoBoard("围 棋", Rgb565(60, 28, 20))});
  e.push_back({"BWBG2", GoBoard("五 子 棋", Rgb565(30, 50, 70))});
  e.push_back({"BWSel", PointMarker()});
  e.push_back({"BWChess", Stones()});
  const struct {
    const char *name, *label;
  } buttons[] = {{"chess3", "认输"}, {"chess2", "求和"}, {"BWHand", "虚手"}, {"BWStop", "中止"}};
  // The name with an s added gets an identical strip, since one strip already holds all three
  // states.
  for (const auto &b : buttons) {
    e.push_back({b.name, BoardButton(b.label)});
    e.push_back({std::string(b.name) + "s", BoardButton(b.label)});
  }
  e.push_back({"ChessBg", ChessBoard()});
  const char *const red[7] = {"帅", "仕", "相", "车", "马", "炮", "兵"};
  const char *const black[7] = {"将", "士", "象", "车", "马", "炮", "卒"};
  // Numbers 1 to 7 are the red pieces and 8 to 14 the black ones in the same rank order, so 8
  // takes black[0], the general, and is named chess008. The three-digit padding is part of the
  // name; chess015, added after the loop, is the marker.
  for (int32_t k = 1; k <= 14; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "chess%.3d", k);
    e.push_back(
        {name, k <= 7 ? ChessPiece(red[k - 1], Rgb565(200, 20, 20)) : ChessPiece(black[k - 8], Rgb565(20, 20, 20))});
  }
  e.push_back({"chess015", ChessMarker()});
  e.push_back({"chess1", RiverOverlay()});
  e.push_back({"mjtable", MjTable()});
  const char *const families[5] = {"won", "sol", "ton", "zei", "wha"};
  // The position in families is the family number TileFace expects, so the two orders must agree.
  // Views 1 and 3 get upright tiles, 2 and 4 lying ones: 1won holds upright characters and 2won
  // lying ones.
  for (int32_t v = 1; v <= 4; ++v)
    for (int32_t f = 0; f < 5; ++f)
      e.push_back({std::to_string(v) + families[f], TileSheet(f, v == 1 || v == 3)});
  // Pictures 2, 4 and 7 are lying backs and 1, 3, 5 and 6 upright ones. The last two are hover
  // frames instead, and 9 has the exact size of an upright tile.
  for (int32_t b = 1; b <= 9; ++b) {
    std::string picture;
    if (b == 2 || b == 4 || b == 7)
      picture = TileBack(28, 24);
    else if (b == 8)
      picture = HoverFrame(26, 26, Rgb565(255, 230, 60));
    else if (b == 9)
      picture = HoverFrame(21, 32, Rgb565(255, 230, 60));
    else
      picture = TileBack(21, 32);
    e.push_back({std::to_string(b) + "mj", picture});
  }
  const struct {
    const char *name, *alt, *label;
  } bar[] = {{"tin", "tinBG", "听"}, {"hu", nullptr, "胡"},    {"gang", "gangBG", "杠"},        {"pen", nullptr, "碰"},
             {"eat", nullptr, "吃"}, {"fang", "fangGB", "放"}, {"mjleave", "mjleaveBG", "离开"}};
  for (const auto &b : bar) {
    e.push_back({b.name, BarButton(b.label)});
    // A null alt means the button has no second name; it must be tested before use, because a
    // string cannot be built from a null pointer. Where there is one, it gets the same two-frame
    // picture.
    if (b.alt)
      e.push_back({b.alt, BarButton(b.label)});
  }
  const struct {
    const char *name, *alt, *label;
  } banners[] = {{"eat2", nullptr, "吃!"},
                 {"pen2", nullptr, "碰!"},
                 {"gang2", "gang2BG", "杠!"},
                 {"tin2", "tin2BG", "听!"},
                 {"hu2", nullptr, "胡!"}};
  for (const auto &b : banners) {
    e.push_back({b.name, ClaimBanner(b.label)});
    if (b.alt)
      e.push_back({b.alt, ClaimBanner(b.label)});
  }
  for (int32_t n = 1; n <= 4; ++n)
    e.push_back({"male" + std::to_string(n), MjPortrait(false, n)});
  for (int32_t n = 1; n <= 5; ++n)
    e.push_back({"female" + std::to_string(n), MjPortrait(true, n)});
  e.push_back({"mjstart", Labelled(50, 30, "继续", Rgb565(40, 120, 60))});
  e.push_back({"mjstartBG", Labelled(50, 30, "继续", Rgb565(40, 120, 60))});
  // Matches the 50 x 30 size of the continue button and of one bar button frame, so it fits around
  // either.
  e.push_back({"mjkuang", HoverFrame(50, 30, Rgb565(255, 240, 80))});
  e.push_back({"kuangdice", Labelled(180, 120, "", Rgb565(30, 70, 40))});
  e.push_back({"mjdice", DiceButton()});
  e.push_back({"mjdiceGB", DiceButton()});
  e.push_back({"dice", DiceFaces()});
  e.push_back({"mjform2", Labelled(290, 190, "", Rgb565(40, 30, 24))});
  e.push_back({"QKOarr", TurnArrows(Rgb565(255, 210, 40))});
  e.push_back({"QKBarr", TurnArrows(Rgb565(250, 120, 30))});
  e.push_back({"LiPai01", Labelled(28, 28, "庄", Rgb565(180, 30, 30))});
  e.push_back({"LiPai02", Labelled(28, 28, "庄", Rgb565(180, 30, 30))});
  const std::string path = clientFolder + "/pic/RavGame4.mrg";
  // The entries are moved into the call, so e must not be used after it. The error text is set
  // only on failure and is otherwise left as the caller passed it.
  if (WritePackage(path, std::move(e)))
    return true;
  error = "cannot write " + path;
  return false;
}

} // namespace zu::mkdata
