// Drawn on 16-bit surfaces with the sample font, then stored as JPEGs or
// 8-bit sprites: a wooden board with two wells, glass balls in seven
// colours and a grey stone, bursts of light; a bare back with the strokes
// of a character to carve, a golden needle, bees, a snake, a centipede and
// a spider; a courtyard with a catcher in a blue robe and falling people,
// bubbles and boxes; a rocky maze lit by fire, a small man, a red toad and
// bats; an arena with two swordsmen, their life bars, arrow slots and
// blood; a yard with a man holding a needle-sword, flies and a score panel.
#include "mkdata/arcade_games3.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "games/arcade/tty_carvebee.h"
#include "mkdata/arcade_palette.h"
#include "mkdata/paint_kit.h"
#include "mkdata/pictures.h"
#include "mkdata/sample.h"
#include "platform/surface.h"
#include "support/res_builders.h"

namespace zu::mkdata {

namespace arcade3 {

using S = TDirectDrawSurface;

using namespace arcade_palette;
const uint16_t kGrey = Rgb565(130, 130, 135);

using paint::Box;
using paint::Gradient;
using paint::Oval;
using paint::Ring;
using paint::Shade;
using paint::Stroke;

// The backdrops in this set go through here, so one JPEG setting covers them all. Figures and
// props use SurfaceSprite8 instead.
std::string Jpeg(const S &s) { return paint::SurfaceJpeg(s, 88); }

// A framed plate with a caption on it, kept as an 8-bit sprite. An empty label leaves the plate
// bare.
std::string Labelled8(int32_t w, int32_t h, const std::string &label, uint16_t face, uint16_t ink = 0) {
  S s(w, h);
  s.Fill(0);
  FramedBox(s, 0, 0, w, h, Rgb565(250, 210, 90), face);
  // An ink of 0 means "not given" and picks the pale cream, so a caller cannot ask for colour
  // value 0 as the ink.
  if (!label.empty())
    DrawCaption(s, Bounds(0, 0, w, h), label, ink ? ink : Rgb565(255, 245, 210));
  return SurfaceSprite8(s);
}

// A person seen from the front in a box of w x h; `arms` raises the arms
// (-1 down, 0 out, 1 up), `lean` shifts the body sideways.
void Person(S &s, int32_t x, int32_t y, int32_t w, int32_t h, uint16_t robe, int32_t arms = 0, int32_t lean = 0) {
  // head is a radius, so the head takes 2 * head rows. The floor of 4 keeps it visible on small
  // figures: a height of 90 gives 10, while 36 gives just 4.
  const int32_t cx = x + w / 2 + lean, head = std::max(4, h / 9);
  // The trunk starts below the head and stops at three quarters of the height, where the legs take
  // over. In a 60 x 90 box the head radius is 10, so the trunk runs from row 22 for 45 rows and
  // the legs start at row 67.
  Box(s, cx - w / 4, y + 2 * head + 2, w / 2, h * 3 / 4 - 2 * head - 2, robe);
  Box(s, cx - w / 4 + 1, y + h * 3 / 4, w / 4 - 2, h / 4, kDarkWood);
  Box(s, cx + 1, y + h * 3 / 4, w / 4 - 2, h / 4, kDarkWood);
  // sy is the shoulder row and t the arm thickness, held to at least 3 pixels so that narrow
  // figures keep their arms.
  const int32_t sy = y + 2 * head + 6, t = std::max(3, w / 10);
  // Row of both hands. With a height of 90 and y at 0 the shoulders are at row 26, so raised hands
  // lie at row 2, spread ones at 37 and lowered ones at 56.
  const int32_t hand = arms > 0 ? y + 2 : arms < 0 ? sy + h / 3 : sy + h / 8;
  // The arms start from the leaning trunk but end at fixed places near the edges of the box. A
  // lean therefore stretches one arm and shortens the other, and the hands stay inside the box.
  Stroke(s, cx - w / 4, sy, x + 3, hand, robe, t);
  Stroke(s, cx + w / 4, sy, x + w - 4, hand, robe, t);
  Oval(s, x + 4, hand, t / 2 + 1, t / 2 + 1, kSkin);
  Oval(s, x + w - 5, hand, t / 2 + 1, t / 2 + 1, kSkin);
  // Painted from back to front: the head covers the shoulders, the hair covers the top of the
  // head, and the eyes come last. The eyes sit on row y + head, below the hair even at the
  // smallest radius, where the hair fills rows 1 to 3 and the eyes are on row 4.
  Oval(s, cx, y + head + 1, head, head, kSkin);
  Box(s, cx - head, y + 1, 2 * head, head / 2 + 1, kHair);
  s.SetPixel(cx - head / 2, y + head, kBlack);
  s.SetPixel(cx + head / 2, y + head, kBlack);
}

// ---- the falling-ball duel ------------------------------------------------

const uint16_t kBallColours[8] = {0,
                                  Rgb565(220, 50, 40),
                                  Rgb565(50, 110, 230),
                                  Rgb565(60, 190, 70),
                                  Rgb565(240, 210, 40),
                                  Rgb565(170, 70, 210),
                                  Rgb565(250, 140, 30),
                                  Rgb565(60, 210, 220)};

// The background of the ball duel: two wells side by side, a small box for the next ball at either
// edge, and a box for the seconds between the wells at the bottom. Balls and numbers are not
// painted here.
std::string BallBoard() {
  S s(640, 480);
  Gradient(s, 0, 480, Rgb565(120, 70, 30), Rgb565(70, 40, 20));
  for (int32_t side = 0; side < 2; ++side) {
    // Inner left edge of a well. Eight columns of 25 pixels, the width of a Ball cell, make 200,
    // so the wells cover x 70 to 269 and 367 to 566.
    const int32_t left = side == 0 ? 70 : 367;
    // The frame reaches six pixels beyond the playing area on every side: 200 + 12 = 212 wide and
    // 375 + 12 = 387 high. The area itself starts at row 38 and holds 15 rows of 25.
    FramedBox(s, left - 6, 32, 212, 387, Rgb565(230, 190, 90), Rgb565(30, 24, 36));
    for (int32_t c = 1; c < 8; ++c)
      Box(s, left + 25 * c, 38, 1, 375, Rgb565(44, 38, 52));
    DrawCaption(s, Bounds(left, 420, 200, 22), side == 0 ? "我方" : "对手", kWhite);
  }
  FramedBox(s, 6, 60, 40, 40, Rgb565(230, 190, 90), Rgb565(30, 24, 36));
  FramedBox(s, 595, 60, 40, 40, Rgb565(230, 190, 90), Rgb565(30, 24, 36));
  // The captions are wider than the boxes above them but share their centres: 0 + 26 and 6 + 20
  // are both 26, and 589 + 26 and 595 + 20 are both 615. Move a box and its caption together.
  DrawCaption(s, Bounds(0, 104, 52, 18), "下一个", kWhite);
  DrawCaption(s, Bounds(589, 104, 52, 18), "下一个", kWhite);
  FramedBox(s, 275, 438, 101, 26, Rgb565(230, 190, 90), Rgb565(40, 30, 20));
  DrawCaption(s, Bounds(275, 410, 101, 24), "秒数", kWhite);
  return Jpeg(s);
}

// A ball of 25 x 25 over its empty place, stacked.
std::string Ball(uint16_t colour, bool stone) {
  // Two cells of 25 x 25, one below the other. The centres are at rows 12 and 37, exactly one cell
  // apart, so the two looks line up when one replaces the other.
  S s(25, 50);
  s.Fill(0);
  if (stone) {
    Oval(s, 12, 12, 11, 11, kGrey);
    Stroke(s, 6, 8, 12, 14, Rgb565(90, 90, 95), 2);
    Stroke(s, 14, 6, 18, 16, Rgb565(90, 90, 95), 2);
  } else {
    // The shaded disc goes first, then the plain colour one pixel up and to the left, then the
    // white spot. In another order the larger discs would hide the smaller ones.
    Oval(s, 12, 12, 11, 11, Shade(colour, 70));
    Oval(s, 11, 11, 9, 9, colour);
    Oval(s, 8, 8, 3, 3, kWhite);
  }
  // The lower half: the same ball in a light ring (a new, still loose ball).
  const uint16_t face = stone ? kGrey : colour;
  // The stone's cracks are drawn in the upper cell alone; down here a stone differs from a ball
  // just by its grey face.
  Oval(s, 12, 37, 10, 10, Shade(face, 85));
  Oval(s, 9, 34, 3, 3, kWhite);
  Ring(s, 12, 37, 12, 2, Rgb565(250, 250, 220));
  return SurfaceSprite8(s);
}

// Six frames of a growing burst of light, 140 x 150 each, stacked.
std::string Burst(uint16_t colour) {
  S s(140, 900);
  s.Fill(0);
  for (int32_t f = 0; f < 6; ++f) {
    // The radius grows from 8 in frame 0 to 53 in frame 5. Around (70, 88) the largest burst
    // reaches x 17 to 123 and rows 35 to 141, so it stays within its 140 x 150 cell and does not
    // touch the next frame.
    const int32_t cx = 70, cy = 150 * f + 88, r = 8 + 9 * f;
    for (int32_t k = 0; k < 8; ++k) {
      const double a = k * 3.14159 / 4;
      // Eight rays, 45 degrees apart. The shade value falls by 10 a frame, from 100 to 50, so the
      // burst fades as it spreads; the ring follows the same steps from 90 down to 40.
      Stroke(s, cx, cy, cx + static_cast<int32_t>(r * std::cos(a)), cy + static_cast<int32_t>(r * std::sin(a)),
             Shade(colour, 100 - 10 * f), 3);
    }
    Ring(s, cx, cy, r, 3, Shade(colour, 90 - 10 * f));
  }
  return SurfaceSprite8(s);
}

// ---- the needle-carving game ----------------------------------------------

// A bare back (drawn at (10, 0)) with the character's strokes inked on it
// and the six checkpoints marked in red.
std::string CarvingBack() {
  // The rectangles are read from Tty_CarveBee when the picture is made, so after a change to its
  // path or checkpoints this package has to be written again for the ink to match.
  S s(800, 600);
  Gradient(s, 0, 600, Rgb565(70, 50, 40), Rgb565(40, 28, 22));
  Oval(s, 360, 330, 330, 300, Rgb565(215, 170, 130));
  Oval(s, 360, 330, 310, 285, kSkin);
  // The game's own strokes and checkpoints (screen coordinates), so the
  // picture shows the path the game judges.
  for (const TRect &r : Tty_CarveBee::Path())
    Box(s, r.Left - 10, r.Top, r.Right - r.Left, r.Bottom - r.Top, Rgb565(60, 40, 60));
  // Painted after the strokes, so the red stays on top where a checkpoint lies on the path. Both
  // loops take 10 off the x, because the picture itself is placed 10 pixels to the right on the
  // screen.
  for (const TRect &r : Tty_CarveBee::CheckpointRects())
    Box(s, r.Left - 10, r.Top, r.Right - r.Left, r.Bottom - r.Top, kRed);
  FramedBox(s, 640, 240, 150, 140, Rgb565(230, 190, 90), Rgb565(40, 30, 24));
  return Jpeg(s);
}

// The bee of one direction (0..7, clockwise from up) with its wings open
// or shut, in a cell of w x h.
void Bee(S &s, int32_t x, int32_t y, int32_t w, int32_t h, int32_t dir, bool open) {
  const int32_t cx = x + w / 2, cy = y + h / 2;
  // Quarter turns are taken off because angle 0 points right while direction 0 is up, and rows
  // grow downwards. Direction 2 gives angle 0, so dx is 14 and dy is 0: the head points right.
  const double a = dir * 3.14159 / 4 - 3.14159 / 2;
  const int32_t dx = static_cast<int32_t>(14 * std::cos(a)), dy = static_cast<int32_t>(14 * std::sin(a));
  // (-dy, dx) is the heading turned by a right angle, so the wings sit on either side of the body.
  // For direction 2 they lie 7 rows below and above the centre, then move up by 8 when open or 2
  // when shut. They are drawn before the body, which covers their roots.
  Oval(s, cx - dy / 2, cy + dx / 2 - (open ? 8 : 2), 8, open ? 10 : 5, Rgb565(220, 230, 250));
  Oval(s, cx + dy / 2, cy - dx / 2 - (open ? 8 : 2), 8, open ? 10 : 5, Rgb565(220, 230, 250));
  Oval(s, cx, cy, 13, 10, Rgb565(240, 200, 40));
  // The stripes are upright in every direction; the turn of the bee shows in its wings and head
  // alone.
  Stroke(s, cx - 4, cy - 9, cx - 4, cy + 9, kBlack, 3);
  Stroke(s, cx + 4, cy - 9, cx + 4, cy + 9, kBlack, 3);
  Oval(s, cx + dx, cy + dy, 5, 5, kBlack);
}

// Cells of 80 x 70 in two rows of eight. The upper row holds directions 0 to 3 and the lower row 4
// to 7, with two neighbouring cells for one direction, wings open and then shut. Column 5 of the
// lower row is thus direction 4 + 5 / 2 = 6 with shut wings.
std::string BeeSheet() {
  S s(640, 140);
  s.Fill(0);
  for (int32_t c = 0; c < 8; ++c) {
    Bee(s, 80 * c, 0, 80, 70, c / 2, c % 2 == 0);
    Bee(s, 80 * c, 70, 80, 70, 4 + c / 2, c % 2 == 0);
  }
  return SurfaceSprite8(s);
}

// Four cells of 60 x 60, all facing right, in which just the wings change. The caption goes on
// after the bee, over the bottom 16 rows of the cell.
std::string ClockBee() {
  S s(240, 60);
  s.Fill(0);
  for (int32_t f = 0; f < 4; ++f) {
    Bee(s, 60 * f, 0, 60, 60, 2, f % 2 == 0);
    DrawCaption(s, Bounds(60 * f, 44, 60, 16), "时", kWhite);
  }
  return SurfaceSprite8(s);
}

// The thin shaft starts at the upper left corner and the thick grip ends at the lower right, so
// the point is at about (1, 1) of the sprite.
std::string Needle() {
  S s(110, 60);
  s.Fill(0);
  Stroke(s, 1, 1, 52, 40, Rgb565(250, 220, 90), 2);
  Oval(s, 55, 41, 8, 6, kGold);
  Stroke(s, 58, 43, 100, 56, Rgb565(180, 120, 40), 5);
  return SurfaceSprite8(s);
}

// Six pieces of 40 pixels in a row, in the order of kWord. A disc of radius 18 around the middle
// of its piece leaves a gap of about two pixels at the sides, so neighbours do not run together.
std::string WordPieces() {
  S s(240, 42);
  s.Fill(0);
  const char *const kWord[6] = {"精", "忠", "报", "国", "万", "古"};
  for (int32_t i = 0; i < 6; ++i) {
    Oval(s, 40 * i + 20, 20, 18, 18, Rgb565(60, 30, 40));
    DrawCaption(s, Bounds(40 * i, 0, 40, 40), kWord[i], Rgb565(250, 220, 90));
  }
  return SurfaceSprite8(s);
}

// A creature, four frames across and eight directions down, 64 x 64 each.
std::string Creature(int32_t kind) {
  S s(256, 512);
  s.Fill(0);
  // Kind 1 is green, kind 2 a red-brown, and anything else takes the dark colour meant for kind 3.
  const uint16_t body = kind == 1 ? Rgb565(60, 160, 60) : kind == 2 ? Rgb565(170, 60, 40) : Rgb565(50, 50, 60);
  for (int32_t d = 0; d < 8; ++d)
    for (int32_t f = 0; f < 4; ++f) {
      const int32_t cx = 64 * f + 32, cy = 64 * d + 32;
      const double a = d * 3.14159 / 4 - 3.14159 / 2;
      // Unit vector of the heading, with the same turn as in Bee: direction 0 is up and the
      // directions go on clockwise.
      const double ux = std::cos(a), uy = std::sin(a);
      // Kind 3 is a round body with eight legs. The legs ignore the direction and swing by 0.2
      // radians on odd frames; the red spot, 8 pixels out along the heading, is what shows where
      // it faces. The continue skips the jointed body used by the other kinds.
      if (kind == 3) {
        Oval(s, cx, cy, 9, 9, body);
        for (int32_t k = 0; k < 8; ++k) {
          const double b = k * 3.14159 / 4 + (f % 2) * 0.2;
          Stroke(s, cx, cy, cx + static_cast<int32_t>(20 * std::cos(b)), cy + static_cast<int32_t>(20 * std::sin(b)),
                 body, 2);
        }
        Oval(s, cx + static_cast<int32_t>(8 * ux), cy + static_cast<int32_t>(8 * uy), 4, 4, kRed);
        continue;
      }
      // Seven joints along the heading, from 12 pixels ahead of the centre (k = 0) to 12 behind it
      // (k = 6), with a darker one for the head.
      for (int32_t k = 0; k < 7; ++k) {
        // A sideways shift of up to 4 pixels. Because k and f are added, joint 0 in frame 1 takes
        // the shift joint 1 had in frame 0, about 3.7, so the bend runs towards the head as the
        // frames advance.
        const double wave = std::sin((k + f) * 1.2) * 4;
        const int32_t x = cx + static_cast<int32_t>((12 - 4 * k) * ux - wave * uy);
        const int32_t y = cy + static_cast<int32_t>((12 - 4 * k) * uy + wave * ux);
        Oval(s, x, y, kind == 1 ? 4 : 3, kind == 1 ? 4 : 3, k == 0 ? Shade(body, 70) : body);
        // Only kind 2 has legs: a thin line across the joint, 6 pixels to either side at a right
        // angle to the heading.
        if (kind == 2)
          Stroke(s, x - static_cast<int32_t>(6 * uy), y + static_cast<int32_t>(6 * ux),
                 x + static_cast<int32_t>(6 * uy), y - static_cast<int32_t>(6 * ux), kGold, 1);
      }
    }
  return SurfaceSprite8(s);
}

// ---- the catching game ------------------------------------------------------

std::string Courtyard() {
  S s(640, 480);
  Gradient(s, 0, 300, Rgb565(120, 170, 230), Rgb565(200, 220, 240));
  Box(s, 0, 60, 640, 40, Rgb565(150, 40, 30));
  for (int32_t x = 20; x < 640; x += 120)
    Box(s, x, 100, 14, 220, Rgb565(160, 50, 35));
  // The ground has to follow the posts. They run down to row 319 and the ground starts at row 300,
  // so it covers their feet.
  Box(s, 0, 300, 640, 180, Rgb565(190, 170, 130));
  for (int32_t x = 0; x < 640; x += 40)
    Box(s, x, 300, 1, 180, Rgb565(160, 140, 100));
  DrawCaption(s, Bounds(220, 20, 200, 30), "接人比赛", kWhite);
  return Jpeg(s);
}

// Catcher frames: 0-1 standing, 2-5 walking right, 6-9 walking left, 10
// catching, 60 x 90 each.
std::string Catcher(int32_t n) {
  S s(60, 90);
  s.Fill(0);
  // The body tilts 3 pixels towards the side it walks to; standing and catching frames stay
  // upright.
  const int32_t lean = n >= 2 && n <= 5 ? 3 : n >= 6 && n <= 9 ? -3 : 0;
  // Frame 10 raises both arms. In the others even frames lower them and odd frames spread them,
  // which makes the steps differ: frame 3 leans right with arms out, frame 6 leans left with arms
  // down.
  Person(s, 0, 0, 60, 90, Rgb565(40, 80, 170), n == 10 ? 1 : (n % 2 ? 0 : -1), lean);
  return SurfaceSprite8(s);
}

// A falling figure, 40 x 48: a person with flailing arms (frames 0-3),
// saved (a smile and a halo) or fallen (lying).
std::string Faller(int32_t frame) {
  S s(40, 48);
  s.Fill(0);
  // Frame 5 is the fallen one, drawn lying at the bottom of the cell with its caption above.
  // Frames 0 to 4 share the standing figure: odd ones throw the arms up, and frame 4 changes the
  // robe to green and adds the golden ring.
  if (frame == 5) {
    Box(s, 2, 34, 36, 10, Rgb565(170, 80, 60));
    Oval(s, 6, 36, 5, 5, kSkin);
    DrawCaption(s, Bounds(0, 4, 40, 24), "死", kRed);
  } else {
    Person(s, 6, 2, 28, 44, frame == 4 ? Rgb565(60, 170, 80) : Rgb565(200, 120, 60), frame % 2 ? 1 : 0);
    if (frame == 4)
      Ring(s, 20, 6, 8, 2, kGold);
  }
  return SurfaceSprite8(s);
}

// The other variants' figures: a falling bundle, a bubble, a broken one.
std::string Thing(int32_t kind, uint16_t colour, const std::string &label) {
  // The same 40 x 48 cell as Faller. Kind 0 is a box hanging on a short string, kind 1 a ring
  // around a disc, and any other value the two broken halves.
  S s(40, 48);
  s.Fill(0);
  if (kind == 0) {
    FramedBox(s, 4, 8, 32, 32, Shade(colour, 60), colour);
    Stroke(s, 20, 0, 20, 8, kDarkWood, 2);
  } else if (kind == 1) {
    Ring(s, 20, 24, 18, 2, Rgb565(200, 230, 255));
    Oval(s, 20, 24, 10, 10, colour);
  } else {
    Box(s, 2, 36, 16, 10, colour);
    Box(s, 22, 38, 16, 8, Shade(colour, 70));
  }
  // The label lies over the same rows, 12 to 35, for every kind and is drawn last so that the
  // shape does not hide it.
  if (!label.empty())
    DrawCaption(s, Bounds(0, 12, 40, 24), label, kWhite);
  return SurfaceSprite8(s);
}

// ---- the fire-toad maze -------------------------------------------------------

const char *const kMaze[48] = {
    "################################################################",
    "################################################################",
    "################################################################",
    "################################################################",
    "################################################################",
    "#######################################################.########",
    "###...........##########################..................######",
    "................#########.##########..........................##",
    ".................#######......##..........################......",
    "......#.##...#.......#...............######......###########....",
    ".......#########....................#..............##########...",
    "..........#######........###########......#..........########...",
    "#...........#########.#############....##########.......####....",
    "###....#......#####################....##########...............",
    "#########........##################....##############........###",
    "###.....##..................########....########################",
    "##...........................########..................#########",
    "##..........####..#.............######....................######",
    "##......####################......##.##...................######",
    "##.......#####################.......#################....######",
    "###.......###..########...######....##.##############....#######",
    "#####..................................#########......##########",
    "#######................................######.........##########",
    "########......#........##.#..#####...######.......#....##.######",
    "########.....####################.....##......########.....#####",
    "########.............#......####...##.##.....########.......####",
    "#########..##......................#####.....########.........##",
    "##############......................#######....############....#",
    "############################.####.....#.####...................#",
    "####.......##################.#.###.......#####................#",
    "#.................####.###.........###......###############...##",
    "#.....................................###....##############....#",
    "#...........................######.......##..############......#",
    "#....#.########......##..############..........########.....####",
    "#.....#################...#############.##.....#######....######",
    "##.....################................#.....#.#######....######",
    "##......##.......#.........................############.....####",
    "####.....................................#############.........#",
    "#####............#.....#############################...........#",
    "#####.....##########################################...........#",
    "######....#############################################.......##",
    "######....######################################################",
    "######....######################################################",
    "#######....#####################################################",
    "#######....#####################################################",
    "#######......###################################################",
    "########.....###################################################",
    "########......##################################################",
};

// The maze lit by fire; the three backgrounds flicker.
std::string Maze(int32_t flicker) {
  // A tile is 10 pixels, so 48 rows of 64 characters fill the picture. The loops do not check the
  // length of a row, so a kMaze line must not be shorter than 64 characters.
  S s(640, 480);
  for (int32_t r = 0; r < 48; ++r)
    for (int32_t c = 0; c < 64; ++c) {
      const bool wall = kMaze[r][c] == '#';
      // Grain from 0 to 19, worked out from the tile's place and the flicker, so the picture comes
      // out the same on every run. The brightest sum below is 200 + 19, well inside a colour
      // channel.
      const int32_t v = (r * 7 + c * 13 + flicker * 5) % 20;
      const uint16_t colour = wall ? Rgb565(70 + v, 40 + v / 2, 30) : Rgb565(200 + v, 150 + v, 90 + flicker * 10);
      Box(s, 10 * c, 10 * r, 10, 10, colour);
      // Flames stand on wall tiles along every seventh diagonal, and the flicker moves them by one
      // tile: in row 0 they start at column 0, then 6, then 5. A flame stays inside its own tile,
      // otherwise the tiles painted later would cut it.
      if (wall && (r + c + flicker) % 7 == 0)
        Oval(s, 10 * c + 5, 10 * r + 4, 3, 4, Rgb565(250, 120 + 40 * flicker, 20));
    }
  return Jpeg(s);
}

// The small man: four frames across, rows up, left, down, right.
std::string Walker(bool squat) {
  // Cells of 45 x 45. The squatting sheet has one column instead of four but keeps the four rows,
  // with the same figure in all of them.
  S s(squat ? 45 : 180, 180);
  s.Fill(0);
  const int32_t frames = squat ? 1 : 4;
  for (int32_t d = 0; d < 4; ++d)
    for (int32_t f = 0; f < frames; ++f) {
      const int32_t x = 45 * f, y = 45 * d;
      if (squat) {
        Oval(s, x + 19, y + 28, 12, 10, Rgb565(40, 90, 170));
        Oval(s, x + 19, y + 16, 7, 7, kSkin);
        continue;
      }
      // Odd frames of the left and right rows lean one pixel the way the man walks; up and down
      // rows stay straight. The extra foot below jumps 6 pixels between even and odd frames.
      Person(s, x + 8, y + 2, 24, 36, Rgb565(40, 90, 170), 0, (f % 2) * (d == 1 ? -1 : d == 3 ? 1 : 0));
      Box(s, x + 12 + (f % 2) * 6, y + 34, 4, 4, kDarkWood);
    }
  return SurfaceSprite8(s);
}

// The man lying down in a single cell of the Walker size, with a red cross above him made of two
// crossing strokes.
std::string Fallen() {
  S s(45, 45);
  s.Fill(0);
  Box(s, 4, 26, 34, 10, Rgb565(40, 90, 170));
  Oval(s, 8, 30, 6, 6, kSkin);
  Stroke(s, 30, 10, 38, 18, kRed, 3);
  Stroke(s, 38, 10, 30, 18, kRed, 3);
  return SurfaceSprite8(s);
}

// Two changes give four frames: the body is one pixel taller on odd frames, and frames 2 and 3 add
// an orange spot above the head.
std::string Toad(int32_t f) {
  S s(30, 26);
  s.Fill(0);
  Oval(s, 15, 15, 13, 9 + (f % 2), Rgb565(220, 60, 30));
  Oval(s, 9, 8, 4, 4, Rgb565(250, 200, 40));
  Oval(s, 21, 8, 4, 4, Rgb565(250, 200, 40));
  s.SetPixel(9, 8, kBlack);
  s.SetPixel(21, 8, kBlack);
  if (f >= 2)
    Oval(s, 15, 2, 3, 2, Rgb565(250, 160, 30));
  return SurfaceSprite8(s);
}

// Four cells of 60 pixels. Rows grow downwards, so a lift of 6 on even frames puts the wing tips
// low, at row 22, and -8 on odd frames puts them high, at row 8. The tips end 26 pixels from the
// centre, inside the cell.
std::string Bats() {
  S s(240, 35);
  s.Fill(0);
  for (int32_t f = 0; f < 4; ++f) {
    const int32_t cx = 60 * f + 30, lift = (f % 2) ? -8 : 6;
    Oval(s, cx, 17, 7, 8, Rgb565(60, 40, 70));
    Stroke(s, cx - 6, 16, cx - 26, 16 + lift, Rgb565(80, 50, 90), 4);
    Stroke(s, cx + 6, 16, cx + 26, 16 + lift, Rgb565(80, 50, 90), 4);
    s.SetPixel(cx - 2, 14, kRed);
    s.SetPixel(cx + 2, 14, kRed);
  }
  return SurfaceSprite8(s);
}

// ---- the quick-blade duel -------------------------------------------------------

std::string Arena() {
  S s(640, 480);
  Gradient(s, 0, 280, Rgb565(60, 40, 80), Rgb565(160, 110, 90));
  Box(s, 0, 280, 640, 200, Rgb565(110, 80, 60));
  for (int32_t x = 0; x < 640; x += 64)
    Box(s, x, 280, 1, 200, Rgb565(90, 64, 48));
  // Only the empty frames of the life bars belong to the background; the bars are sprites of their
  // own, made by LifeBar.
  FramedBox(s, 6, 20, 290, 30, Rgb565(230, 190, 90), Rgb565(30, 20, 20));
  FramedBox(s, 351, 20, 290, 30, Rgb565(230, 190, 90), Rgb565(30, 20, 20));
  DrawCaption(s, Bounds(200, 440, 240, 30), "快刀比试", kWhite);
  return Jpeg(s);
}

// Five segments, 54 pixels apart and up to 52 wide. The last starts at 216, so w must be greater
// than that; both widths in use, 269 and 270, leave it whole, and a smaller one would trim it.
std::string LifeBar(int32_t w, uint16_t colour) {
  S s(w, 18);
  s.Fill(0);
  for (int32_t k = 0; k < 5; ++k)
    FramedBox(s, 54 * k, 0, std::min(52, w - 54 * k), 18, Shade(colour, 60), colour);
  return SurfaceSprite8(s);
}

// A swordsman, 150 x 200: standing, striking (two frames) or hit.
std::string Swordsman(bool right, int32_t pose) {
  S s(150, 200);
  s.Fill(0);
  const uint16_t robe = right ? Rgb565(40, 60, 150) : Rgb565(150, 40, 40);
  // When hit (pose 3) the fighter drops his arms and leans 10 pixels away from his opponent: to
  // the right for the right-hand man, to the left for the other.
  Person(s, 40, 20, 70, 170, robe, pose == 3 ? -1 : 0, pose == 3 ? (right ? 10 : -10) : 0);
  // The blade starts on the side facing the opponent. The right-hand man holds it at x 42 and
  // strikes to the left, the other at 108 and strikes to the right.
  const int32_t hx = right ? 42 : 108, dir = right ? -1 : 1;
  // From pose 0 to 2 the blade swings from nearly upright to nearly level, as its tip moves out
  // from 10 to 70 pixels and down from row 10 to row 70. Pose 3 matches no branch and shows no
  // blade.
  if (pose == 0)
    Stroke(s, hx, 60, hx + dir * 10, 10, Rgb565(220, 220, 230), 3);
  else if (pose == 1)
    Stroke(s, hx, 60, hx + dir * 40, 20, Rgb565(220, 220, 230), 3);
  else if (pose == 2)
    Stroke(s, hx, 60, hx + dir * 70, 70, Rgb565(240, 240, 250), 4);
  return SurfaceSprite8(s);
}

// Makes two different pictures: with strip, a row of eight filled slots 71 pixels apart; without
// it, two cells of 50 x 50, a hollow frame and then a ring.
std::string Slots(bool strip) {
  if (strip) {
    S s(545, 50);
    s.Fill(0);
    for (int32_t i = 0; i < 8; ++i)
      FramedBox(s, 71 * i, 0, 50, 50, Rgb565(120, 100, 60), Rgb565(40, 32, 24));
    return SurfaceSprite8(s);
  }
  S s(100, 50);
  s.Fill(0);
  // The frame is drawn line by line, one pixel further in on the second pass, because FramedBox
  // would also fill the inside.
  for (int32_t t = 0; t < 2; ++t) {
    Box(s, 0, t, 50, 1, Rgb565(230, 190, 90));
    Box(s, 0, 49 - t, 50, 1, Rgb565(230, 190, 90));
    Box(s, t, 0, 1, 50, Rgb565(230, 190, 90));
    Box(s, 49 - t, 0, 1, 50, Rgb565(230, 190, 90));
  }
  Ring(s, 75, 25, 22, 3, Rgb565(250, 250, 120));
  return SurfaceSprite8(s);
}

// Three cells of 188 pixels with 10, 16 and 22 drops, darker from cell to cell. The remainders
// scatter the drops without a random generator: drop 1 of the first cell lies at 94 + 37 - 60 = 71
// and 102 + 53 - 60 = 95. Offsets run from -60 to 59, so the drops keep inside their cell.
std::string BloodCells() {
  S s(564, 204);
  s.Fill(0);
  for (int32_t c = 0; c < 3; ++c)
    for (int32_t k = 0; k < 10 + 6 * c; ++k)
      Oval(s, 188 * c + 94 + ((k * 37) % 120) - 60, 102 + ((k * 53) % 120) - 60, 4 + k % 5, 3 + k % 4,
           Rgb565(200 - 20 * c, 20, 20));
  return SurfaceSprite8(s);
}

// ---- the fly-stabbing game ------------------------------------------------------

std::string FlyYard() {
  S s(800, 600);
  Gradient(s, 0, 380, Rgb565(150, 200, 240), Rgb565(230, 230, 210));
  Box(s, 0, 380, 800, 220, Rgb565(150, 130, 90));
  // Planks of 60 pixels with gaps of 20 through which the sky shows; they end at row 380, just
  // where the ground begins.
  for (int32_t x = 0; x < 800; x += 80)
    Box(s, x, 300, 60, 80, Rgb565(120, 90, 60));
  return Jpeg(s);
}

std::string FlyCells() {
  S s(181, 45);
  s.Fill(0);
  // The cells are not equally wide: they start at 0, 45, 91 and 135, so the starts come from a
  // table and not from k * 45.
  const int32_t lefts[4] = {0, 45, 91, 135};
  for (int32_t k = 0; k < 4; ++k) {
    const int32_t cx = lefts[k] + 22, cy = 24;
    // Cells 0 and 1 face left, 2 and 3 face right, and the wings are open in the first of either
    // pair. The wing is set 8 pixels behind the body, opposite the head.
    const bool open = k % 2 == 0, right = k >= 2;
    Oval(s, cx + (right ? -8 : 8), cy - (open ? 12 : 6), 8, open ? 9 : 4, Rgb565(210, 220, 240));
    Oval(s, cx, cy, 10, 7, Rgb565(40, 50, 40));
    Oval(s, cx + (right ? 9 : -9), cy - 1, 5, 5, Rgb565(150, 30, 30));
  }
  return SurfaceSprite8(s);
}

// The man under the flies, 440 x 340: at rest, or stabbing left, up or
// right with a long needle-sword.
std::string FlyMan(int32_t pose) {
  S s(440, 340);
  s.Fill(0);
  // The man stands in the same place in all four pictures, so changing the pose does not make him
  // jump. Only the upward stab raises his arms.
  Person(s, 150, 120, 120, 220, Rgb565(120, 60, 140), pose == 2 ? 1 : 0, 0);
  // (hx, hy) is the grip and (tx, ty) the point of the weapon. Pose 1 goes from (154, 150) to (5,
  // 45), pose 3 from (266, 150) to (400, 45), pose 2 from (210, 122) to (180, 45), and at rest it
  // points up to (240, 40).
  const int32_t hx = pose == 1 ? 154 : pose == 3 ? 266 : 210, hy = pose == 2 ? 122 : 150;
  const int32_t tx = pose == 1 ? 5 : pose == 3 ? 400 : pose == 2 ? 180 : 240, ty = pose == 0 ? 40 : 45;
  Stroke(s, hx, hy, tx, ty, Rgb565(230, 230, 240), 3);
  return SurfaceSprite8(s);
}

// Two marks side by side, a small one around x 18 and a larger one with a white ring around x 57.
std::string Splats() {
  S s(77, 36);
  s.Fill(0);
  Oval(s, 18, 18, 10, 10, Rgb565(250, 230, 120));
  Oval(s, 57, 18, 16, 16, Rgb565(250, 200, 60));
  Ring(s, 57, 18, 17, 2, kWhite);
  return SurfaceSprite8(s);
}

// The caption takes just the top rows and leaves the lower part of the panel empty.
std::string ScorePanel() {
  S s(220, 60);
  s.Fill(0);
  FramedBox(s, 0, 0, 220, 60, Rgb565(230, 190, 90), Rgb565(40, 30, 24));
  DrawCaption(s, Bounds(0, 2, 220, 20), "刺死苍蝇", kWhite);
  return SurfaceSprite8(s);
}

// Draws the pictures and sorts them into thirteen packages under pic. The entry names are what
// ties a picture to its use, so renaming one here has to go together with the code that loads it.
bool WriteAll(const std::string &clientFolder, std::string &error) {
  const std::string pic = clientFolder + "/pic/";
  std::vector<test::MrgEntry> gb3{{"MB000", BallBoard()}, {"QKBG", Arena()}, {"FlyBG", FlyYard()}};
  std::vector<test::MrgEntry> game3;
  // Colours 1 and 2 become MB001 and MB002, but from 3 on the number is one higher, MB004 to
  // MB008, so MB003 is left out.
  for (uint8_t c = 1; c <= 7; ++c)
    game3.push_back(
        {c <= 2 ? "MB00" + std::to_string(c) : "MB00" + std::to_string(c + 1), Ball(kBallColours[c], false)});
  // The bursts MB011 to MB014 take colours 2 to 5.
  for (int32_t k = 1; k <= 4; ++k)
    game3.push_back({"MB01" + std::to_string(k), Burst(kBallColours[k + 1])});
  for (int32_t k = 1; k <= 3; ++k)
    game3.push_back({"CB00" + std::to_string(k), Creature(k)});
  // The QKP names are the left-hand fighter in red (right is false), the QKN names the right-hand
  // one in blue. The two Defe entries are the hit pose.
  std::vector<test::MrgEntry> game4{{"MB010", Ball(kGrey, true)},
                                    {"QKLeft", LifeBar(269, Rgb565(200, 50, 40))},
                                    {"QKRight", LifeBar(270, Rgb565(50, 90, 200))},
                                    {"QKPStop", Swordsman(false, 0)},
                                    {"QKNStop", Swordsman(true, 0)},
                                    {"QKInBG", Slots(true)},
                                    {"QKIN", Slots(false)},
                                    {"QKPAtck1", Swordsman(false, 1)},
                                    {"QKPAtck2", Swordsman(false, 2)},
                                    {"QKNDefe", Swordsman(true, 3)},
                                    {"QKNAtck1", Swordsman(true, 1)},
                                    {"QKNAtck2", Swordsman(true, 2)},
                                    {"QKPDefe", Swordsman(false, 3)},
                                    {"QKBlood", BloodCells()},
                                    {"FlyLR", FlyCells()},
                                    {"FlyMan", FlyMan(0)},
                                    {"FlyManL", FlyMan(1)},
                                    {"FlyManU", FlyMan(2)},
                                    {"FlyManR", FlyMan(3)},
                                    {"FlyHit", Splats()},
                                    {"FlyShow", ScorePanel()}};
  std::vector<test::MrgEntry> catchMp;
  // Names count from 1 and have three digits: frame 0 is 001, frame 8 is 009, and from frame 9 on
  // a single zero goes in front, giving 010 and 011.
  for (int32_t n = 0; n <= 10; ++n)
    catchMp.push_back({(n <= 8 ? "00" : "0") + std::to_string(n + 1), Catcher(n)});
  // The place in this list is the frame number passed to Faller, so Safe must stay at 4 and Dead
  // at 5.
  const char *const kFallers[6] = {"00", "01", "02", "03", "Safe", "Dead"};
  for (int32_t f = 0; f < 6; ++f)
    catchMp.push_back({kFallers[f], Faller(f)});
  // Bee4, the needle, is not in this list; it goes into RavGame2.mrg with the word pieces.
  std::vector<test::MrgEntry> catchPic{{"Bee1", ClockBee()},
                                       {"Bee2", BeeSheet()},
                                       {"Bee3", Labelled8(120, 60, "失败", kRed)},
                                       {"Bee5", Labelled8(60, 30, "蜇", kRed)},
                                       {"Bee6", Labelled8(60, 30, "出界", Rgb565(200, 120, 30))}};
  std::vector<test::MrgEntry> toadPic;
  for (int32_t f = 0; f < 4; ++f)
    toadPic.push_back({"Toad0" + std::to_string(f), Toad(f)});
  toadPic.push_back({"ManWalk", Walker(false)});
  toadPic.push_back({"ManSquat", Walker(true)});
  toadPic.push_back({"Fall", Fallen()});
  toadPic.push_back({"bat", Bats()});
  // The chain stops at the first package that fails and returns false; packages written before it
  // stay on disk. The lists above are already drawn by now, while pictures named inside the chain,
  // such as the mazes, are drawn only when their turn comes.
  return WritePackageOrError(pic + "RavGB3.mrg", std::move(gb3), error) &&
         WritePackageOrError(pic + "RavGame3.mrg", std::move(game3), error) &&
         WritePackageOrError(pic + "RavGame4.mrg", std::move(game4), error) &&
         WritePackageOrError(pic + "RavGB2.mrg", {{"BeeBg", CarvingBack()}}, error) &&
         WritePackageOrError(pic + "RavGame2.mrg", {{"Bee4", Needle()}, {"BeeWord", WordPieces()}}, error) &&
         WritePackageOrError(pic + "CatchPic.mrg", std::move(catchPic), error) &&
         WritePackageOrError(pic + "CatchMan.mrg", {{"CatchMan", Courtyard()}}, error) &&
         WritePackageOrError(pic + "CatchMp.mrg", std::move(catchMp), error) &&
         WritePackageOrError(pic + "ItemNpc1.mrg",
                             {{"sdown", Thing(0, Rgb565(200, 150, 60), "")},
                              {"sbubble", Thing(1, Rgb565(80, 200, 120), "")},
                              {"sbroken1", Thing(2, Rgb565(200, 150, 60), "")}},
                             error) &&
         WritePackageOrError(pic + "ItemNpc2.mrg",
                             {{"sdown2", Thing(0, Rgb565(90, 140, 210), "")},
                              {"sbubble", Thing(1, Rgb565(80, 200, 120), "")},
                              {"kbroken1", Thing(2, Rgb565(90, 140, 210), "")}},
                             error) &&
         WritePackageOrError(pic + "KongFu9.mrg",
                             {{"951", Thing(0, Rgb565(160, 60, 60), "书")},
                              {"952", Thing(1, Rgb565(160, 60, 60), "书")},
                              {"953", Thing(2, Rgb565(160, 60, 60), "")}},
                             error) &&
         WritePackageOrError(pic + "ToadBG.mrg", {{"BG01", Maze(0)}, {"BG02", Maze(1)}, {"BG03", Maze(2)}}, error) &&
         WritePackageOrError(pic + "ToadPic.mrg", std::move(toadPic), error);
}

} // namespace arcade3

// The one function of this set declared in the header. The painters have short, common names and
// external linkage, so the arcade3 namespace keeps them from clashing with others at link time.
bool WriteArcadeGamesThree(const std::string &clientFolder, std::string &error) {
  return arcade3::WriteAll(clientFolder, error);
}

} // namespace zu::mkdata
