// Drawn on 16-bit surfaces with the sample font, then stored as JPEGs or
// 8-bit sprites: painted scenes (meadows, a river with two banks, a road,
// a hall, a waterfall over a pond, an orchard), people in coloured robes
// with a name character on the chest, assassins in black, dice, cakes,
// fish, fruit, bees and flowers, and buttons with their Chinese labels.
#include "mkdata/arcade_games2.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <vector>

#include "mkdata/arcade_palette.h"
#include "mkdata/paint_kit.h"
#include "mkdata/pictures.h"
#include "mkdata/sample.h"
#include "platform/surface.h"
#include "support/res_builders.h"

namespace zu::mkdata {

namespace arcade2 {

using S = TDirectDrawSurface;

using namespace arcade_palette;

using paint::Box;
using paint::Gradient;
using paint::Oval;
using paint::Ring;
using paint::Shade;
using paint::Stroke;

// A standing person in a box of w x h: head, hair, robe, sleeves, legs; a
// name character on the chest when given; `right` turns the face.
void Person(S &s, int32_t x, int32_t y, int32_t w, int32_t h, uint16_t robe, const std::string &mark = "",
            bool right = false, int32_t arms = 0) {
  // All sizes follow from the box, so one routine serves figures from 46 x 96 up to 150 x 260.
  // With h = 96 the head radius is 10, the robe covers rows 22 to 71 and the legs rows 72 to 95.
  // The floor of 4 keeps a head on very small figures.
  const int32_t cx = x + w / 2, head = std::max(4, h / 9);
  Box(s, cx - w / 4, y + 2 * head + 2, w / 2, h * 3 / 4 - 2 * head - 2, robe);
  Box(s, cx - w / 4 + 1, y + h * 3 / 4, w / 4 - 2, h / 4, kDarkWood);
  Box(s, cx + 1, y + h * 3 / 4, w / 4 - 2, h / 4, kDarkWood);
  // Both sleeves start at shoulder height. Their outer ends hang h / 4 below it for arms = 0,
  // level with it for 1 and h / 2 below it for -1, which is how callers get a raised or a struck
  // pose from the same figure.
  const int32_t sy = y + 2 * head + 6, t = std::max(3, w / 10);
  Stroke(s, cx - w / 4, sy, x + 3, sy + h / 4 - arms * h / 4, robe, t);
  Stroke(s, cx + w / 4, sy, x + w - 4, sy + h / 4 - arms * h / 4, robe, t);
  // The head goes on after the robe and sleeves so that it covers them, then the hair over its
  // top, then the eye. The eye's side is the only thing that `right` changes.
  Oval(s, cx, y + head + 1, head, head, kSkin);
  Box(s, cx - head, y + 1, 2 * head, head / 2 + 1, kHair);
  s.SetPixel(cx + (right ? head / 2 : -head / 2), y + head, kBlack);
  // The mark is drawn last, since the robe would otherwise hide it. Its box is as wide as the robe
  // and at most 16 rows high, or h / 4 on a small figure.
  if (!mark.empty())
    DrawCaption(s, Bounds(cx - w / 4, y + 2 * head + 4, w / 2, std::min(16, h / 4)), mark, kWhite);
}

// The painted scenes all end here, so they share one JPEG setting; sprites go through
// SurfaceSprite8 instead.
std::string Jpeg(const S &s) { return paint::SurfaceJpeg(s, 88); }

// (x, y) is the middle of the crown, not the top of the tree: the trunk runs from there down by
// `size` and the crown, drawn later, covers its upper half. With size 80 the crown reaches 40 rows
// above y and the trunk ends 80 rows below it.
void Tree(S &s, int32_t x, int32_t y, int32_t size, uint16_t leaves) {
  Box(s, x - size / 8, y, size / 4, size, kDarkWood);
  Oval(s, x, y, size / 2 + 4, size / 2, leaves);
  Oval(s, x - size / 4, y + size / 6, size / 3, size / 3, Shade(leaves, 85));
}

// The pressed look has a darker rim and face, and its caption is centred in a box moved 2 pixels
// right and down, so the label seems to sink. Both looks keep the same w x h, so one can replace
// the other in place.
std::string Button(int32_t w, int32_t h, const std::string &label, uint16_t face, bool pressed) {
  S s(w, h);
  s.Fill(0);
  FramedBox(s, 0, 0, w, h, pressed ? Rgb565(120, 90, 40) : Rgb565(250, 210, 90), pressed ? Shade(face, 70) : face);
  DrawCaption(s, Bounds(pressed ? 2 : 0, pressed ? 2 : 0, w, h), label, Rgb565(255, 245, 210));
  return SurfaceSprite8(s);
}

// Unlike Button, this gives a 16-bit picture through SurfacePicture, and the chosen look keeps its
// caption in place and shows the choice by colour and a double frame.
std::string Button16(int32_t w, int32_t h, const std::string &label, uint16_t face, bool chosen) {
  S s(w, h);
  s.Fill(0);
  FramedBox(s, 0, 0, w, h, chosen ? Rgb565(255, 240, 80) : Rgb565(120, 90, 40), chosen ? Rgb565(200, 60, 40) : face);
  // The second frame lies 2 pixels inside the first, so each side loses 2 and the size drops by 4.
  if (chosen)
    FramedBox(s, 2, 2, w - 4, h - 4, Rgb565(255, 240, 80), Rgb565(200, 60, 40));
  DrawCaption(s, Bounds(0, 0, w, h), label, Rgb565(255, 245, 210));
  return SurfacePicture(s);
}

// ---------------------------------------------------------------- dolls

// A meadow or garden of one of 18 looks.
std::string DollGround(int32_t n) {
  S s(640, 480);
  // The remainders give each meadow its own green: n % 5 and n % 7 together repeat only after 35
  // numbers, so 1 to 18 never share a pair. For n = 18 the colour is (91, 154, 50).
  const uint16_t grass = Rgb565(70 + 7 * (n % 5), 130 + 6 * (n % 7), 50 + 5 * (n % 3));
  Gradient(s, 0, 480, Shade(grass, 110), Shade(grass, 80));
  // Places come from multiples of i and n taken modulo the picture size, not from a random source,
  // so each run paints the same picture. For i = 1, n = 1 the patch lies at (128, 70).
  for (int32_t i = 0; i < 40; ++i) {
    const int32_t x = (i * 97 + n * 31) % 640, y = (i * 53 + n * 17) % 480;
    Oval(s, x, y, 18 + i % 9, 10 + i % 5, Shade(grass, 70 + (i % 4) * 10));
  }
  // The remainder plus offset keeps the crown centres within columns 10 to 629 and rows 20 to 419.
  for (int32_t i = 0; i < 6; ++i)
    Tree(s, (i * 131 + n * 47) % 620 + 10, (i * 89 + n * 23) % 400 + 20, 40 + (i * 7) % 20, Shade(grass, 60));
  for (int32_t i = 0; i < 60; ++i)
    Oval(s, (i * 71 + n * 13) % 640, (i * 37 + n * 29) % 480, 2, 2,
         i % 2 ? Rgb565(240, 220, 80) : Rgb565(230, 120, 150));
  return Jpeg(s);
}

// A press counts only in the 6 x 10 box at the picture's top-left corner,
// so the doll is drawn small enough for its head and body to lie in that
// box: a click on the doll itself, its face or its middle, finds it.
std::string Doll(uint16_t clay) {
  S s(7, 13);
  s.Fill(0);
  // The head takes rows 0 to 6 and the body rows 7 to 9, which uses up the ten rows of the click
  // box; the legs start at row 10, below it. Making the head or body taller would push part of the
  // doll out of reach.
  Oval(s, 3, 3, 3, 3, clay);
  Box(s, 1, 7, 5, 3, Shade(clay, 85));
  Box(s, 1, 10, 2, 3, Shade(clay, 70));
  Box(s, 4, 10, 2, 3, Shade(clay, 70));
  s.SetPixel(2, 3, kBlack);
  s.SetPixel(4, 3, kBlack);
  return SurfaceSprite8(s);
}

// ---------------------------------------------------------------- river

std::string Mist() {
  S s(640, 480);
  Gradient(s, 0, 480, Rgb565(200, 210, 225), Rgb565(150, 165, 185));
  for (int32_t i = 0; i < 14; ++i)
    Oval(s, (i * 113) % 640, 40 + (i * 67) % 420, 90, 22, Rgb565(215, 222, 232));
  return Jpeg(s);
}

std::string RiverBanks() {
  S s(800, 600);
  Gradient(s, 0, 600, Rgb565(60, 120, 190), Rgb565(40, 90, 160));
  for (int32_t i = 0; i < 30; ++i)
    Box(s, (i * 83) % 720, 70 + (i * 41) % 140, 40, 2, Rgb565(150, 190, 235));
  // The near bank below and the far bank above to the right, their shores
  // running down to the east between the places the game stands its people
  // on: the near one (where the raft sets off) straight below the raft and
  // then falling, the far one under its people's feet. The picture stands
  // 80 pixels right of the screen's edge, the people at screen places.
  for (int32_t x = 0; x < 800; ++x) {
    // The shore formulas use screen columns, so the picture's 80-pixel offset is added first. If
    // the picture is placed elsewhere, this number must follow or the people no longer stand on
    // the shores.
    const int32_t screenX = x + 80;
    // The far shore drops one row for every two columns. At x = 0 it gives (80 - 380) / 2 + 125 =
    // -25, above the picture, so no far bank is drawn there; it first shows at x = 51, where it is
    // 1.
    const int32_t far = (screenX - 380) / 2 + 125;
    // The near shore stays level at row 215 up to x = 290 and then falls at the same slope as the
    // far one. From there on the two stay 95 rows apart: at x = 799 they are at 374 and 469.
    const int32_t near = std::max(215, (screenX - 380) / 2 + 220);
    if (far > 0) {
      Box(s, x, 0, 1, far, Rgb565(110, 160, 70));
      Box(s, x, far, 1, 6, Rgb565(190, 170, 110));
    }
    Box(s, x, near, 1, 600 - near, Rgb565(90, 150, 60));
    Box(s, x, near, 1, 6, Rgb565(190, 170, 110));
  }
  // Both captions stand on grass: the near shore is still at row 215 over these columns, with its
  // sand ending above 225, and the far shore is at row 285 or lower where the second caption
  // stands, below its last row.
  DrawCaption(s, Bounds(90, 225, 120, 20), "此岸", Rgb565(250, 240, 200));
  DrawCaption(s, Bounds(620, 240, 120, 20), "彼岸", Rgb565(250, 240, 200));
  return Jpeg(s);
}

// Colours and name characters are paired by index, 0 to 7, in the order of the numbered role
// pictures, so both tables must be reordered together. HitScene also takes its robes from here,
// entry 5 for Hit2 and entry 2 for Hit3.
const uint16_t kRobes[8] = {Rgb565(40, 80, 190),   Rgb565(40, 40, 40),   Rgb565(130, 130, 140), Rgb565(230, 120, 160),
                            Rgb565(230, 120, 160), Rgb565(140, 60, 170), Rgb565(50, 140, 70),   Rgb565(50, 140, 70)};
const char *const kMarks[8] = {"侠", "盗", "师", "女", "女", "母", "男", "男"};

// The left-facing and right-facing pictures of a role differ only in the eye, as Person does not
// mirror the rest.
std::string RiverPerson(int32_t i, bool right) {
  S s(50, 100);
  s.Fill(0);
  Person(s, 2, 2, 46, 96, kRobes[i], kMarks[i], right);
  return SurfaceSprite8(s);
}

std::string Raft() {
  S s(220, 130);
  s.Fill(0);
  // Logs are 17 wide on a pitch of 19, which leaves gaps of 2; the eleventh ends before column
  // 212. They lie in the lowest rows of the picture, leaving the space above them free except for
  // the pole.
  for (int32_t i = 0; i < 11; ++i)
    Box(s, 5 + 19 * i, 95, 17, 30, i % 2 ? kWood : Shade(kWood, 85));
  Box(s, 5, 105, 210, 4, kDarkWood);
  Stroke(s, 200, 60, 215, 125, kDarkWood, 4); // the pole
  return SurfaceSprite8(s);
}

// Two frames side by side, each half the width: first both sleeves raised, then both struck down.
// The weapon is drawn only in the second half.
std::string HitScene(int32_t w, int32_t h, uint16_t robe) {
  S s(w, h);
  s.Fill(0);
  const int32_t half = w / 2;
  Person(s, 6, 10, half - 20, h - 12, robe, "", true, 1);
  Person(s, half + 6, 10, half - 20, h - 12, robe, "", true, -1);
  Stroke(s, half + half - 18, 30, half + half - 2, 70, kGold, 4);
  return SurfaceSprite8(s);
}

std::string Bang(int32_t w, int32_t h, const std::string &label) {
  S s(w, h);
  s.Fill(0);
  // Twelve rays, one every 30 degrees. Dividing by 2.2 instead of 2 ends them short of the edge:
  // with w = 60 the longest reaches 27 pixels from the centre at 30. The red oval then covers
  // their inner ends and leaves the tips.
  for (int32_t a = 0; a < 12; ++a) {
    const double t = a * 3.14159 / 6;
    Stroke(s, w / 2, h / 2, w / 2 + static_cast<int32_t>(std::cos(t) * w / 2.2),
           h / 2 + static_cast<int32_t>(std::sin(t) * h / 2.2), Rgb565(250, 200, 40), 3);
  }
  Oval(s, w / 2, h / 2, w / 3, h / 3, kRed);
  DrawCaption(s, Bounds(0, 0, w, h), label, kWhite);
  return SurfaceSprite8(s);
}

// The smaller oval over the larger one leaves a gold rim 3 pixels wide. WriteAll paints the same
// button once more as a 16-bit picture, so a change of looks belongs in both places.
std::string RoundButton(const std::string &label) {
  S s(42, 42);
  s.Fill(0);
  Oval(s, 21, 21, 20, 20, Rgb565(250, 210, 90));
  Oval(s, 21, 21, 17, 17, Rgb565(170, 50, 40));
  DrawCaption(s, Bounds(0, 0, 42, 42), label, kWhite);
  return SurfaceSprite8(s);
}

// ---------------------------------------------------------------- ambush

std::string Road() {
  S s(800, 600);
  Gradient(s, 0, 260, Rgb565(120, 170, 220), Rgb565(210, 220, 230));
  // The hills are drawn column by column, each from its ridge down to row 260, where the road
  // begins. The two remainders move the ridge between rows 154 and 199, giving a jagged line
  // without stored data.
  for (int32_t x = 0; x < 800; ++x) {
    const int32_t ridge = 170 + ((x * 7) % 90) / 3 - ((x * 13) % 50) / 3;
    Box(s, x, ridge, 1, 260 - ridge, Rgb565(100, 120, 110));
  }
  Box(s, 0, 260, 800, 340, Rgb565(150, 120, 80));
  for (int32_t i = 0; i < 8; ++i)
    Tree(s, 60 + 100 * i, 200, 50, Rgb565(40, 100, 50));
  return Jpeg(s);
}

// Frames 0 to 2 are meant to be shown in a circle. Per frame the road marks move 27 pixels on a
// pitch of 80 and the stones 15 on a pitch of 45, so after three frames the stones are exactly,
// and the marks within a pixel, where they began. Starting at i = -1 fills the left edge as things
// move right.
std::string MovingGround(int32_t frame) {
  S s(800, 600);
  Gradient(s, 0, 341, Rgb565(160, 130, 85), Rgb565(120, 95, 60));
  Box(s, 0, 0, 800, 6, Rgb565(90, 130, 60));
  for (int32_t i = -1; i < 12; ++i)
    Box(s, 80 * i + 27 * frame, 160, 44, 8, Rgb565(230, 220, 190)); // road marks that run by
  for (int32_t i = -1; i < 20; ++i)
    Oval(s, 45 * i + 15 * frame, 300, 6, 3, Rgb565(100, 80, 50));
  return Jpeg(s);
}

// An assassin in black, the sword raised (up) or struck down; in a box.
void Assassin(S &s, int32_t x, int32_t y, int32_t w, int32_t h, int32_t pose, bool dart) {
  // The pose goes on to Person as the sleeves' height, so arms and sword agree: above 0 the sword
  // points up, and at 0 or below it points down to the left. With `dart` a short grey bar replaces
  // the sword in each pose.
  Person(s, x, y, w, h, kBlack, "", false, pose);
  Box(s, x + w / 2 - w / 9, y + h / 9, 2 * w / 9, h / 20 + 2, kRed); // the mask
  if (dart)
    Box(s, x, y + h / 3, w / 5, 6, Rgb565(180, 180, 190));
  else if (pose > 0)
    Stroke(s, x + 6, y + h / 3, x + 2, y - h / 6 + 10, Rgb565(220, 220, 230), 4);
  else
    Stroke(s, x + 6, y + h / 3, x - w / 3 + 8, y + h * 2 / 3, Rgb565(220, 220, 230), 4);
}

std::string AssassinFrame(int32_t kind, int32_t f) {
  // Frames 1-4 come closer; frame 5 holds the wind-up and the strike side
  // by side, the figure where its hit box lies.
  static const TRect kHits[3] = {{245, 40, 376, 155}, {245, 80, 359, 206}, {60, 80, 263, 204}};
  // Width and height of one half of the fifth frame, by kind. The picture is twice as wide: for
  // kind 0 it is 842 x 215.
  static const int32_t kHalf[3][2] = {{421, 215}, {404, 266}, {323, 264}};
  // The four approach frames grow by 25 x 35 each, from 65 x 95 to 140 x 200, and the figure fills
  // the whole picture, so growth alone makes him come closer.
  if (f < 5) {
    const int32_t w = 40 + 25 * f, h = 60 + 35 * f;
    S s(w, h);
    s.Fill(0);
    Assassin(s, 0, 0, w, h, 0, kind == 2);
    return SurfaceSprite8(s);
  }
  const int32_t hw = kHalf[kind][0], hh = kHalf[kind][1];
  S s(2 * hw, hh);
  s.Fill(0);
  // The same rectangle places the figure in both halves, shifted by one half's width for the
  // strike: for kind 0 the left edges are 245 and 421 + 245 = 666. Moving a figure without its
  // rectangle would part the drawing from the place where a hit counts.
  const TRect &r = kHits[kind];
  Assassin(s, r.Left, r.Top, r.Width(), r.Height(), 1, kind == 2);
  Assassin(s, hw + r.Left, r.Top, r.Width(), r.Height(), -1, kind == 2);
  return SurfaceSprite8(s);
}

// The hero in blue: a picture of w x h whose right half (or all, `whole`)
// shows him in a pose.
std::string Hero(int32_t w, int32_t h, int32_t pose, bool whole, bool twoFrames = false) {
  S s(w, h);
  s.Fill(0);
  const uint16_t robe = Rgb565(40, 80, 190);
  // This form ignores `pose` and `whole`: it puts a lowered and a raised pose in two halves, the
  // second 4 rows lower at the head but with its feet on the same row.
  if (twoFrames) {
    Person(s, 60, 10, 150, 250, robe, "侠", true, 0);
    Person(s, w / 2 + 60, 14, 150, 246, robe, "侠", true, 1);
    return SurfaceSprite8(s);
  }
  // Without `whole` the figure goes in the right half and the left half stays unpainted.
  const int32_t x0 = whole ? 0 : w / 2, fw = whole ? w : w / 2;
  // The hero is at most 260 high and stands on the bottom edge. In a picture 478 high he starts at
  // row 218; in one 228 high he is shrunk to 228 and starts at row 0.
  const int32_t ph = std::min(h, 260), py = h - ph;
  Person(s, x0 + 60, py, 150, ph, robe, "侠", true, pose);
  // Only the half-picture form has the long sword. It starts near the right hand and ends 20
  // pixels before the picture's edge, high for a pose above 0 and low otherwise.
  if (!whole)
    Stroke(s, x0 + 200, py + 80, x0 + fw - 20, py + (pose > 0 ? 10 : ph - 40), Rgb565(230, 230, 240), 6);
  return SurfaceSprite8(s);
}

std::string Dart() {
  S s(132, 32);
  s.Fill(0);
  // Two frames of 66 pixels; only the tail stroke differs, pointing up to row 8 in the first and
  // down to row 24 in the second, which makes the dart seem to spin.
  for (int32_t f = 0; f < 2; ++f) {
    Stroke(s, 66 * f + 8, 16, 66 * f + 58, 16, Rgb565(190, 190, 200), 4);
    Stroke(s, 66 * f + 8, 16, 66 * f + 20, 8 + 16 * f, Rgb565(120, 120, 130), 3);
  }
  return SurfaceSprite8(s);
}

std::string Blood() {
  S s(288, 94);
  s.Fill(0);
  // Two frames of 144 pixels with the same spots but other radii. Centres lie at most at column
  // 119 and radii reach at most 17, so a spot ends by column 136 and does not run into the next
  // frame.
  for (int32_t f = 0; f < 2; ++f)
    for (int32_t i = 0; i < 9; ++i)
      Oval(s, 144 * f + 30 + (i * 37) % 90, 20 + (i * 23) % 55, 10 + (i + f * 3) % 8, 7, Rgb565(190, 20, 20));
  return SurfaceSprite8(s);
}

// ---------------------------------------------------------------- inner force

std::string Hall() {
  S s(800, 600);
  Gradient(s, 0, 420, Rgb565(120, 40, 30), Rgb565(80, 25, 20));
  for (int32_t i = 0; i < 7; ++i)
    Box(s, 100 + 110 * i, 40, 18, 380, Rgb565(160, 50, 30)); // pillars
  Box(s, 0, 420, 800, 180, Rgb565(150, 105, 60));
  for (int32_t i = 0; i < 16; ++i)
    Box(s, 50 * i, 420, 2, 180, Rgb565(110, 75, 40));
  DrawCaption(s, Bounds(330, 10, 200, 24), "练功堂", kGold);
  return Jpeg(s);
}

std::string ForcePerson(int32_t i, bool fallen) {
  // i runs from 0 to 5, taking red from 60 up to 210 and blue from 200 down to 75, so both stay
  // valid colour values. Many more people would need smaller steps.
  const uint16_t robe = Rgb565(60 + 30 * i, 90, 200 - 25 * i);
  if (!fallen) {
    S s(110, 150);
    s.Fill(0);
    Person(s, 22, 0, 64, 150, robe);
    return SurfaceSprite8(s);
  }
  // The fallen person has a picture of another size, 150 x 70 instead of 110 x 150, and is built
  // from boxes because Person can only draw someone upright.
  S s(150, 70);
  s.Fill(0);
  Box(s, 30, 20, 90, 26, robe);
  Oval(s, 18, 33, 14, 14, kSkin);
  Box(s, 120, 24, 28, 8, kDarkWood);
  Box(s, 120, 36, 28, 8, kDarkWood);
  return SurfaceSprite8(s);
}

// 17 frames of 35 x 35: a full blue circle that empties step by step.
std::string ForceCircles() {
  S s(35 * 17, 35);
  s.Fill(0);
  for (int32_t d = 0; d < 17; ++d) {
    const int32_t cx = 35 * d + 17, cy = 17;
    Ring(s, cx, cy, 16, 3, Rgb565(250, 230, 120));
    for (int32_t y = -13; y <= 13; ++y)
      for (int32_t x = -13; x <= 13; ++x) {
        // 169 is 13 squared: the filling stops at radius 13, inside the yellow ring.
        if (x * x + y * y > 169)
          continue;
        // Passing x first and -y second measures the angle from the top and clockwise, as on a
        // clock, since rows grow downwards.
        const double a = std::atan2(static_cast<double>(x), static_cast<double>(-y));
        // atan2 gives negative angles for the left half, so a full circle is added there; `turn`
        // then runs from 0 at the top to just under 1.
        const double turn = (a < 0 ? a + 2 * 3.14159265 : a) / (2 * 3.14159265);
        // Frame d leaves out the first d sixteenths. At d = 0 the circle is full, at d = 4 the
        // upper right quarter is gone, and at d = 16 nothing passes, as `turn` stays below 1. That
        // is why 16 steps need 17 frames.
        if (turn * 16 >= d)
          s.SetPixel(cx + x, cy + y, Rgb565(60, 140, 255));
      }
  }
  return SurfaceSprite8(s);
}

std::string Meditator() {
  S s(100, 150);
  s.Fill(0);
  // The figure is drawn standing first; the box in the robe's colour then covers the lower part of
  // its legs, so the order matters.
  Person(s, 10, 10, 80, 120, Rgb565(230, 230, 230), "我");
  Box(s, 5, 120, 90, 25, Rgb565(230, 230, 230)); // crossed legs
  return SurfaceSprite8(s);
}

std::string Swirl() {
  S s(128, 63);
  s.Fill(0);
  // Two frames of 64 pixels with rings of radius 28, 20 and 12. Comparing k % 2 with f swaps the
  // two colours between the frames, so the rings seem to pulse when shown in turn.
  for (int32_t f = 0; f < 2; ++f)
    for (int32_t k = 0; k < 3; ++k)
      Ring(s, 64 * f + 31, 31, 28 - 8 * k, 3, k % 2 == f ? Rgb565(120, 200, 255) : Rgb565(250, 250, 255));
  return SurfaceSprite8(s);
}

// ---------------------------------------------------------------- cakes

std::string CakeTable() {
  S s(640, 480);
  Gradient(s, 0, 480, Rgb565(170, 115, 60), Rgb565(120, 80, 40));
  for (int32_t i = 0; i < 24; ++i)
    Box(s, 0, 20 * i, 640, 1, Rgb565(140, 95, 50));
  DrawCaption(s, Bounds(440, 440, 180, 24), "烧饼摊", Rgb565(255, 240, 200));
  return Jpeg(s);
}

// A cake sprite whose cake lies where the cells are (125..190, 135..180).
std::string Cake(int32_t look) {
  S s(200, 190);
  s.Fill(0);
  // Looks 1 to 6 only darken the crust, from (212, 154, 70) to (172, 124, 70).
  const uint16_t crust = Rgb565(220 - 8 * look, 160 - 6 * look, 70);
  // The darker oval is drawn first and 2 rows lower, so its rim shows as the cake's side. It spans
  // columns 124 to 190 and rows 136 to 180, which is what ties the picture to the cells.
  Oval(s, 157, 158, 33, 22, Shade(crust, 80));
  Oval(s, 157, 156, 31, 20, crust);
  // The remainders keep the seeds within columns 135 to 178 and rows 146 to 163, a rectangle whose
  // corners still lie on the crust.
  for (int32_t i = 0; i < 14; ++i)
    s.SetPixel(135 + (i * 7 + look * 3) % 44, 146 + (i * 5) % 18, Rgb565(250, 240, 210)); // sesame
  return SurfaceSprite8(s);
}

std::string OpenCake() {
  S s(120, 80);
  s.Fill(0);
  Oval(s, 40, 45, 35, 25, Rgb565(210, 150, 70));
  Oval(s, 85, 40, 30, 22, Rgb565(200, 140, 60));
  // The pale filling goes on last, over the seam where the two halves meet.
  Oval(s, 62, 44, 10, 20, Rgb565(250, 230, 190));
  return SurfaceSprite8(s);
}

std::string Labelled8(int32_t w, int32_t h, const std::string &label, uint16_t face, uint16_t ink = 0xFFFF) {
  S s(w, h);
  s.Fill(0);
  FramedBox(s, 0, 0, w, h, Rgb565(250, 210, 90), face);
  DrawCaption(s, Bounds(0, 0, w, h), label, ink);
  return SurfaceSprite8(s);
}

// ---------------------------------------------------------------- differences

// The picture of puzzle n at (x, y): sky, hills, a house, trees.
uint16_t PuzzlePixel(int32_t n, int32_t x, int32_t y) {
  // Each pixel is worked out from n, x and y alone, with nothing stored, so PuzzleBase and Patch
  // get equal colours for equal places. Any change here reaches both. The tests run from front to
  // back and the first that fits decides: sky, wall, roof, tree, then ground.
  const int32_t horizon = 150 + (n * 13) % 60;
  if (y < horizon)
    return Rgb565(110 + n * 5, 170, 230 - n * 3);
  // The house hangs on the horizon. For n = 1 the horizon is row 163, so the wall covers columns
  // 97 to 186 and rows 203 to 272, with the roof in the 30 rows above.
  const int32_t hx = 60 + (n * 37) % 120, hy = horizon + 40;
  if (x >= hx && x < hx + 90 && y >= hy && y < hy + 70)
    return (x - hx) % 30 < 4 ? kDarkWood : Rgb565(220, 200, 160);
  // The roof is a triangle: each row down allows 2 more pixels to either side of the house's
  // middle, starting from none in the top row.
  if (x >= hx - 10 && x < hx + 100 && y >= hy - 30 && y < hy && std::abs(x - hx - 45) < (y - hy + 30) * 2)
    return Rgb565(160, 50, 40);
  const int32_t tx = 40 + (n * 53) % 200, ty = 300 + (n * 7) % 50;
  // 900 is 30 squared, the radius of the round tree top, compared without taking a root.
  if ((x - tx) * (x - tx) + (y - ty) * (y - ty) < 900)
    return Rgb565(40, 120, 50);
  // Dividing x + y by 40 gives diagonal bands 40 pixels wide whose green is 150 or 160 in turn.
  return Rgb565(80 + (n * 11) % 40, 150 + ((x + y) / 40) % 2 * 10, 70);
}

std::string PuzzleBase(int32_t n) {
  S s(280, 400);
  for (int32_t y = 0; y < 400; ++y)
    for (int32_t x = 0; x < 280; ++x)
      s.SetPixel(x, y, PuzzlePixel(n, x, y));
  return SurfaceSprite8(s);
}

// The patch of point (px, py): the base under it with something changed.
std::string Patch(int32_t n, int32_t px, int32_t py, int32_t k) {
  S s(20, 20);
  // The points are given in coordinates where the base picture's corner is at (340, 51). A point
  // (400, 151) therefore means the 20 x 20 square starting at (60, 100) of the base.
  const int32_t bx = px - 340, by = py - 51;
  for (int32_t y = 0; y < 20; ++y)
    for (int32_t x = 0; x < 20; ++x)
      s.SetPixel(x, y, PuzzlePixel(n, bx + x, by + y));
  const uint16_t marks[4] = {kRed, kGold, Rgb565(240, 120, 200), Rgb565(60, 60, 220)};
  // The spot has radius 5 in the middle, so a rim of at least 4 pixels still matches the base and
  // the patch's edge does not show. The colour goes round by k: 1 gives gold, 4 gives red.
  Oval(s, 10, 10, 5, 5, marks[k % 4]);
  s.SetPixel(10, 10, kWhite);
  return SurfaceSprite8(s);
}

std::string Icon(int32_t w, int32_t h, const std::string &label, uint16_t face) {
  S s(w, h);
  s.Fill(0);
  Oval(s, w / 2, h / 2, w / 2 - 1, h / 2 - 1, face);
  DrawCaption(s, Bounds(0, 0, w, h), label, kWhite);
  return SurfaceSprite8(s);
}

std::string CircleMark() {
  S s(32, 32);
  s.Fill(0);
  Ring(s, 16, 16, 15, 3, kRed);
  return SurfaceSprite8(s);
}

std::string CrossMark() {
  S s(24, 24);
  s.Fill(0);
  Stroke(s, 3, 3, 20, 20, kRed, 4);
  Stroke(s, 20, 3, 3, 20, kRed, 4);
  return SurfaceSprite8(s);
}

// ---------------------------------------------------------------- dice

std::string DiceTable() {
  S s(800, 600);
  Gradient(s, 0, 600, Rgb565(40, 110, 60), Rgb565(20, 70, 40));
  Box(s, 0, 540, 800, 60, Rgb565(100, 30, 20));
  DrawCaption(s, Bounds(250, 550, 300, 40), "猜单双", kGold);
  Oval(s, 420, 250, 150, 90, Rgb565(30, 90, 50));
  return Jpeg(s);
}

// n is used directly as an index and must be 0 to 6; row 0 is an empty place holder that keeps the
// others at their own number.
void Pips(S &s, int32_t x, int32_t y, int32_t size, int32_t n) {
  FramedBox(s, x, y, size, size, Rgb565(120, 120, 120), kWhite);
  static const int32_t kAt[7][6][2] = {{},
                                       {{2, 2}},
                                       {{1, 1}, {3, 3}},
                                       {{1, 1}, {2, 2}, {3, 3}},
                                       {{1, 1}, {3, 1}, {1, 3}, {3, 3}},
                                       {{1, 1}, {3, 1}, {2, 2}, {1, 3}, {3, 3}},
                                       {{1, 1}, {3, 1}, {1, 2}, {3, 2}, {1, 3}, {3, 3}}};
  // Table entries are quarters of the face. On a die of 40 the pips sit at 10, 20 and 30 with
  // radius 5; on one of 30 at 7, 15 and 22 with radius 4, as the divisions round down.
  for (int32_t i = 0; i < n; ++i)
    Oval(s, x + kAt[n][i][0] * size / 4, y + kAt[n][i][1] * size / 4, size / 10 + 1, size / 10 + 1,
         n == 1 ? kRed : kBlack);
}

std::string Die(int32_t n) {
  S s(40, 40);
  s.Fill(0);
  Pips(s, 0, 0, 40, n);
  return SurfaceSprite8(s);
}

// Throw frame k: a cup tipping over with two dice rolling out.
std::string ThrowFrame(int32_t k) {
  S s(200, 200);
  s.Fill(0);
  // k runs from 0 to 12, so the cup sinks by at most 72 / 3 = 24 rows.
  const int32_t tilt = k * 6;
  Oval(s, 100, 60 + tilt / 3, 50, 40, Rgb565(120, 70, 30));
  Oval(s, 100, 50 + tilt / 3, 42, 30, Rgb565(160, 100, 50));
  // The two faces are always three apart, as 1 and 4 for k = 0, so a frame never shows a double.
  // The faces depend on the frame number alone, not on any throw.
  Pips(s, 40 + 8 * k % 100, 120 + (k % 3) * 10, 30, k % 6 + 1);
  Pips(s, 110 + (5 * k) % 60, 140 - (k % 4) * 8, 30, (k + 3) % 6 + 1);
  return SurfaceSprite8(s);
}

// ---------------------------------------------------------------- waterfall

std::string FishPond() {
  S s(800, 600);
  Gradient(s, 0, 300, Rgb565(150, 190, 230), Rgb565(200, 220, 235));
  Box(s, 0, 120, 800, 200, Rgb565(110, 100, 90)); // the cliff
  for (int32_t i = 0; i < 12; ++i)
    Oval(s, 70 * i, 130 + (i * 23) % 60, 40, 20, Rgb565(90, 85, 80));
  Gradient(s, 320, 500, Rgb565(60, 130, 190), Rgb565(30, 80, 140));
  // The grass starts at row 500 and the caption takes rows 506 to 529, just above row 534 where
  // the last 66 rows begin.
  Box(s, 0, 500, 800, 100, Rgb565(100, 150, 70));
  // The folded control bar's clock panel covers the right of the last 66
  // rows while the game runs: the caption stands on the grass above it.
  DrawCaption(s, Bounds(600, 506, 180, 24), "瀑布水潭", kWhite);
  return Jpeg(s);
}

std::string WaterfallFrames() {
  S s(238, 410 * 4);
  s.Fill(0);
  // Frames stand one under another, and the sprite is stored with the size of one frame. Each
  // frame moves the white streaks 30 rows down, wrapping after 320, so the water falls.
  for (int32_t f = 0; f < 4; ++f) {
    Box(s, 14, 410 * f + 70, 210, 340, Rgb565(120, 180, 230));
    for (int32_t i = 0; i < 40; ++i)
      Box(s, 20 + (i * 29) % 200, 410 * f + 70 + (i * 43 + f * 30) % 320, 3, 24, kWhite);
  }
  return SurfaceSprite8(s, 238, 410);
}

// Draws `frames` pictures under one another on a single surface. The callback gets the frame
// number and the frame's top row, and must add that row to whatever it draws: it works on the
// whole sheet, so forgetting it would put the drawing in frame 0.
std::string Strips(int32_t w, int32_t h, int32_t frames, const std::function<void(S &, int32_t, int32_t)> &frame) {
  S s(w, h * frames);
  s.Fill(0);
  for (int32_t f = 0; f < frames; ++f)
    frame(s, f, h * f);
  return SurfaceSprite8(s, w, h);
}

void FishShape(S &s, int32_t x, int32_t y, int32_t w, int32_t h, int32_t dir, uint16_t body) {
  const int32_t cx = x + w / 2, cy = y + h / 2;
  // Directions 0 and 2 lie flat, the head to the right and to the left; 1 swims down the picture
  // and the remaining value up, as the tail box goes on the opposite side of the body.
  if (dir == 0 || dir == 2) {
    Oval(s, cx, cy, w / 4, h / 6, body);
    const int32_t tail = dir == 0 ? cx - w / 4 : cx + w / 4;
    for (int32_t i = 0; i < h / 5; ++i)
      Box(s, dir == 0 ? tail - i : tail, cy - i, i + 1, 2 * i + 1, Shade(body, 80));
    s.SetPixel(dir == 0 ? cx + w / 6 : cx - w / 6, cy - 2, kBlack);
  } else {
    Oval(s, cx, cy, h / 6 + 2, h / 3, body);
    Box(s, cx - 4, dir == 1 ? cy - h / 3 - 6 : cy + h / 3, 9, 6, Shade(body, 80));
  }
}

std::string BandFish(uint16_t body) {
  S s(119 * 11, 65 * 4);
  s.Fill(0);
  // One row per direction, eleven frames across. Odd frames stand one pixel further right, which
  // is all the movement there is.
  for (int32_t d = 0; d < 4; ++d)
    for (int32_t f = 0; f < 11; ++f)
      FishShape(s, 119 * f + (f % 2), 65 * d, 119, 65, d, body);
  return SurfaceSprite8(s, 119, 65);
}

// ---------------------------------------------------------------- orchard and meadow

std::string Orchard() {
  S s(640, 480);
  Gradient(s, 0, 380, Rgb565(140, 190, 240), Rgb565(210, 230, 240));
  Box(s, 0, 380, 640, 100, Rgb565(110, 160, 70));
  for (int32_t i = 0; i < 5; ++i)
    Tree(s, 70 + 125 * i, 60, 80, Rgb565(50, 130, 50));
  DrawCaption(s, Bounds(480, 440, 150, 24), "果园", kWhite);
  return Jpeg(s);
}

// Cells are 40 wide and x is a cell's left edge. Kind 5, the black one, carries the character for
// poison in place of the leaf that the other kinds get, so a player can tell it apart.
void Fruit(S &s, int32_t x, int32_t kind) {
  static const uint16_t kColours[6] = {Rgb565(220, 30, 30),  Rgb565(250, 150, 30), Rgb565(250, 160, 180),
                                       Rgb565(230, 220, 70), Rgb565(130, 50, 160), Rgb565(40, 40, 40)};
  Oval(s, x + 20, 22, 14, 14, kColours[kind]);
  Box(s, x + 19, 4, 3, 6, kDarkWood);
  if (kind == 5)
    DrawCaption(s, Bounds(x, 8, 40, 28), "毒", kWhite);
  else
    Oval(s, x + 26, 10, 5, 3, Rgb565(60, 160, 60));
}

std::string FruitSheet() {
  S s(480, 410);
  s.Fill(0);
  // The sheet is cut by fixed places: fruit in the top row on a pitch of 40, the juice below, then
  // two rows of walking frames on a pitch of 120. Moving anything here changes what a reader of
  // the sheet finds at the old place.
  for (int32_t k = 0; k < 6; ++k)
    Fruit(s, 40 * k, k);
  Oval(s, 20, 68, 17, 8, Rgb565(230, 100, 80)); // juice on the ground
  const uint16_t robe = Rgb565(200, 120, 40);
  // The upper row faces right and the lower row left, with the basket on the side he faces. f % 2
  // raises and lowers the sleeves from frame to frame.
  for (int32_t f = 0; f < 4; ++f) {
    Person(s, 120 * f + 30, 85, 60, 100, robe, "", true, f % 2);
    Person(s, 120 * f + 30, 195, 60, 100, robe, "", false, f % 2);
    Box(s, 120 * f + 78, 150, 24, 14, kWood); // the basket
    Box(s, 120 * f + 18, 260, 24, 14, kWood);
  }
  // The last figure holds the basket over his head: sleeves raised, the basket drawn afterwards so
  // that it covers his hair.
  Person(s, 30, 305, 60, 100, robe, "", false, 1);
  Box(s, 40, 300, 40, 12, kWood);
  return SurfaceSprite8(s);
}

std::string Meadow() {
  S s(640, 480);
  Gradient(s, 0, 200, Rgb565(150, 200, 240), Rgb565(200, 230, 240));
  Box(s, 0, 160, 640, 320, Rgb565(100, 170, 70));
  for (int32_t i = 0; i < 80; ++i)
    Oval(s, (i * 67) % 640, 180 + (i * 41) % 290, 3, 3, i % 3 ? Rgb565(250, 250, 120) : Rgb565(240, 150, 200));
  DrawCaption(s, Bounds(480, 440, 150, 24), "花田", kWhite);
  return Jpeg(s);
}

void Flower(S &s, int32_t x, int32_t y, bool open, int32_t frame) {
  Box(s, x + 38, y + 50, 4, 50, Rgb565(40, 130, 50));
  Oval(s, x + 30, y + 75, 10, 5, Rgb565(60, 150, 60));
  // A bud returns here, so `frame` matters only for an open flower.
  if (!open) {
    Oval(s, x + 40, y + 42, 10, 14, Rgb565(200, 90, 140));
    return;
  }
  // Frame 1 widens the ring of petals slightly, to a radius of about 13 instead of 12. The step of
  // 1.047 is nearly a sixth of a circle, so six petals close the ring.
  const int32_t r = 24 + 3 * frame;
  for (int32_t a = 0; a < 6; ++a)
    Oval(s, x + 40 + static_cast<int32_t>(std::cos(a * 1.047) * r / 2),
         y + 40 + static_cast<int32_t>(std::sin(a * 1.047) * r / 2), 10, 10, Rgb565(240, 110, 170));
  Oval(s, x + 40, y + 40, 8, 8, Rgb565(250, 220, 60));
}

void BeeShape(S &s, int32_t x, int32_t y, bool right) {
  Oval(s, x + 12, y + 13, 9, 6, Rgb565(240, 200, 40));
  Box(s, x + 9, y + 8, 2, 11, kBlack);
  Box(s, x + 14, y + 8, 2, 11, kBlack);
  Oval(s, x + 10, y + 6, 5, 4, Rgb565(220, 240, 255));
  s.SetPixel(right ? x + 20 : x + 4, y + 12, kBlack);
}

std::string BeeSheet() {
  S s(320, 200);
  s.Fill(0);
  Flower(s, 0, 0, false, 0);
  Flower(s, 0, 100, true, 0);
  Flower(s, 80, 100, true, 1);
  BeeShape(s, 280, 0, false);
  BeeShape(s, 280, 25, true);
  Oval(s, 300, 140, 18, 13, Rgb565(240, 200, 40));
  Box(s, 293, 128, 3, 25, kBlack);
  Box(s, 302, 128, 3, 25, kBlack);
  return SurfaceSprite8(s);
}

// The fixed two digits keep the patch names apart: puzzle 1 with point 11 gives G111 and puzzle 11
// with point 1 gives G1101, while without the zero both would be G111. Holds for numbers from 0 to
// 99.
std::string Two(int32_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Collects the pictures by package, then writes the packages in one chain of &&. The first failure
// skips those after it, and nothing here removes the ones already written. The entry names are the
// link to whoever loads the pictures, so a loop's start and its + 1 matter as much as the drawing.
bool WriteAll(const std::string &clientFolder, std::string &error) {
  const std::string pic = clientFolder + "/pic/";
  std::vector<test::MrgEntry> gb3;
  for (int32_t n = 1; n <= 18; ++n)
    gb3.push_back({"DDBG" + std::to_string(n), DollGround(n)});
  gb3.push_back({"GMIST", Mist()});
  gb3.push_back({"RBG", RiverBanks()});
  gb3.push_back({"KABG", Road()});
  for (int32_t f = 0; f < 3; ++f)
    gb3.push_back({"BGMove" + std::to_string(f + 1), MovingGround(f)});
  gb3.push_back({"IFBG", Hall()});
  gb3.push_back({"cakebg", CakeTable()});

  std::vector<test::MrgEntry> game4{{"DDoll1", Doll(Rgb565(190, 110, 60))},
                                    {"DDoll2", Doll(Rgb565(200, 150, 90))},
                                    {"DDoll3", Doll(Rgb565(150, 140, 130))}};
  for (int32_t i = 0; i < 8; ++i) {
    game4.push_back({"LRole" + std::to_string(i + 1), RiverPerson(i, false)});
    game4.push_back({"RRole" + std::to_string(i + 1), RiverPerson(i, true)});
  }
  game4.push_back({"Hit1", HitScene(148, 111, kBlack)});
  game4.push_back({"Hit2", HitScene(156, 128, kRobes[5])});
  game4.push_back({"Hit3", HitScene(160, 116, kRobes[2])});
  game4.push_back({"RFight", Bang(60, 40, "打")});
  game4.push_back({"RBoat", Raft()});
  game4.push_back({"RPButton", RoundButton("开船")});
  const char *const prefixes[3] = {"Assa", "Assb", "Assc"};
  for (int32_t k = 0; k < 3; ++k)
    for (int32_t f = 1; f <= 5; ++f)
      game4.push_back({prefixes[k] + std::to_string(f), AssassinFrame(k, f)});
  // The sizes hold two halves except in Killer2, which is a single figure. Killer3 and Killer4
  // hold the sword high, Killer5 low.
  game4.push_back({"Killer1", Hero(528, 265, 0, false, true)});
  game4.push_back({"Killer2", Hero(264, 265, 1, true)});
  game4.push_back({"Killer3", Hero(976, 478, 1, false)});
  game4.push_back({"Killer4", Hero(1176, 350, 1, false)});
  game4.push_back({"Killer5", Hero(1236, 228, -1, false)});
  game4.push_back({"HideW", Dart()});
  game4.push_back({"Blooding", Blood()});
  for (int32_t i = 0; i < 6; ++i) {
    game4.push_back({"IFMana" + std::to_string(i + 1), ForcePerson(i, false)});
    game4.push_back({"IFManb" + std::to_string(i + 1), ForcePerson(i, true)});
  }
  game4.push_back({"IFLife", ForceCircles()});
  game4.push_back({"IFMan", Meditator()});
  game4.push_back({"IFRound", Swirl()});
  game4.push_back({"cakeopen", OpenCake()});
  game4.push_back({"miss", Labelled8(90, 40, "没有", Rgb565(90, 90, 90))});
  game4.push_back({"start", Labelled8(100, 44, "开始", Rgb565(40, 130, 60))});
  game4.push_back({"token", Labelled8(80, 50, "令牌", Rgb565(200, 160, 40), kRed)});
  game4.push_back({"tokenGB", Labelled8(80, 50, "令牌", Rgb565(200, 160, 40), kRed)});
  for (int32_t c = 1; c <= 6; ++c)
    game4.push_back({"cake" + std::to_string(c), Cake(c)});
  // Fifteen puzzles with twenty points each, so 300 patches beside the bases. The point table is
  // static, which sets it up once although it stands inside the loops.
  for (int32_t n = 1; n <= 15; ++n) {
    game4.push_back({"GB" + std::to_string(n), PuzzleBase(n)});
    for (int32_t p = 1; p <= 20; ++p) {
      static const int32_t kAt[15][20][2] = {
#include "mkdata/arcade_games2_points.inc"
      };
      // Names count from 1 but the table from 0, hence the - 1. The point number p also picks the
      // colour of the patch's spot.
      game4.push_back({"G" + std::to_string(n) + Two(p), Patch(n, kAt[n - 1][p - 1][0], kAt[n - 1][p - 1][1], p)});
    }
  }
  game4.push_back({"GDO", Icon(30, 30, "令", Rgb565(200, 160, 40))});
  game4.push_back({"GOO", CircleMark()});
  game4.push_back({"GXX", CrossMark()});
  game4.push_back({"GQU", Icon(30, 30, "?", Rgb565(60, 90, 200))});
  game4.push_back({"GCH", Icon(30, 30, "命", kRed)});

  std::vector<test::MrgEntry> gamble2;
  for (int32_t n = 1; n <= 6; ++n)
    gamble2.push_back({std::to_string(n), Die(n)});
  // The prefix makes the frame names 100 to 112, all three digits long, so they cannot meet the
  // die faces 1 to 6 in the same package.
  for (int32_t k = 0; k < 13; ++k)
    gamble2.push_back({(k < 10 ? "10" : "1") + std::to_string(k), ThrowFrame(k)});
  // Both passes store the same two pictures; only the ending of the name differs. The loops for
  // the leave button and the choices work alike.
  for (const char *s : {"", "s"}) {
    gamble2.push_back({std::string("Throw1") + s, Button(138, 43, "掷骰", Rgb565(180, 40, 30), false)});
    gamble2.push_back({std::string("Throw2") + s, Button(138, 43, "掷骰", Rgb565(180, 40, 30), true)});
  }
  std::vector<test::MrgEntry> gamble1;
  for (const char *s : {"", "s"}) {
    gamble1.push_back({std::string("Leavea") + s, Button(138, 43, "离开", Rgb565(60, 90, 150), false)});
    gamble1.push_back({std::string("Leaveb") + s, Button(138, 43, "离开", Rgb565(60, 90, 150), true)});
  }
  std::vector<test::MrgEntry> choices;
  for (const char *s : {"", "s"}) {
    // Odd numbers are the plain look and even ones the chosen look, first for the odd bet, then
    // for the even bet.
    choices.push_back({std::string("gbl001") + s, Button16(70, 45, "单", Rgb565(120, 90, 40), false)});
    choices.push_back({std::string("gbl002") + s, Button16(70, 45, "单", Rgb565(120, 90, 40), true)});
    choices.push_back({std::string("gbl003") + s, Button16(70, 45, "双", Rgb565(120, 90, 40), false)});
    choices.push_back({std::string("gbl004") + s, Button16(70, 45, "双", Rgb565(120, 90, 40), true)});
  }
  {
    // The same drawing as RoundButton, but kept as a 16-bit picture like the other entries of this
    // package.
    S b(42, 42);
    b.Fill(0);
    Oval(b, 21, 21, 20, 20, Rgb565(250, 210, 90));
    Oval(b, 21, 21, 17, 17, Rgb565(170, 50, 40));
    DrawCaption(b, Bounds(0, 0, 42, 42), "开船", kWhite);
    choices.push_back({"RPBtns", SurfacePicture(b)});
  }

  std::vector<test::MrgEntry> catchPic{
      {"WaterFall", WaterfallFrames()},
      {"FishHand", Strips(620, 200, 6,
                          [](S &s, int32_t f, int32_t y) {
                            // Each frame reaches 40 pixels further right and 10 rows higher. The
                            // hand moves by the same steps as the arm's end, so it stays attached.
                            Stroke(s, 0, y + 190, 250 + 40 * f, y + 120 - 10 * f, kSkin, 24);
                            Oval(s, 260 + 40 * f, y + 115 - 10 * f, 20, 16, kSkin);
                          })},
      {"FishKF", Strips(306, 171, 7,
                        [](S &s, int32_t f, int32_t y) {
                          // Frame f shows f + 1 rings, so the wave spreads outwards. The last ring
                          // has radius 12 + 11 * 6 = 78, which fits in the 85 rows on either side
                          // of the centre.
                          for (int32_t k = 0; k <= f; ++k)
                            Ring(s, 153, y + 85, 12 + 11 * k, 3, k % 2 ? Rgb565(120, 220, 255) : kWhite);
                        })},
      {"FishCol", Strips(200, 302, 6,
                         [](S &s, int32_t f, int32_t y) {
                           // The drops spread sideways and rise with the frame number, while the
                           // fish climbs 20 rows a frame.
                           for (int32_t i = 0; i < 12; ++i)
                             Oval(s, 100 + (i - 6) * (6 + 3 * f), y + 260 - (i % 4) * 10 * f, 5, 8, kWhite);
                           FishShape(s, 40, y + 150 - 20 * f, 119, 65, 0, Rgb565(240, 140, 40));
                         })},
      {"EmptyCol", Strips(200, 302, 6,
                          [](S &s, int32_t f, int32_t y) {
                            // The same splash as in FishCol without the fish; the two formulas
                            // should be changed together so that a catch and a miss look alike but
                            // for it.
                            for (int32_t i = 0; i < 12; ++i)
                              Oval(s, 100 + (i - 6) * (6 + 3 * f), y + 260 - (i % 4) * 10 * f, 5, 8, kWhite);
                          })},
      {"FishFar",
       Strips(44, 66, 10,
              [](S &s, int32_t f, int32_t y) { FishShape(s, 0, y, 44, 66, f % 2 ? 1 : 3, Rgb565(240, 140, 40)); })},
      {"FishNear", BandFish(Rgb565(240, 140, 40))},
      {"NearFish2", BandFish(Rgb565(220, 60, 60))},
      {"TableBG", Labelled8(226, 20, "", Rgb565(40, 40, 40))},
      {"Table", Labelled8(236, 34, "", Rgb565(0x20, 0x20, 0x20))},
      {"FishLeft", Icon(36, 36, "近", Rgb565(240, 140, 40))},
      {"FishLeft2", Icon(36, 36, "远", Rgb565(220, 60, 60))},
      {"Cursor",
       Strips(32, 32, 5, [](S &s, int32_t f, int32_t y) { Ring(s, 16, y + 16, 10 + f, 2, Rgb565(250, 250, 250)); })},
      {"Cursor2",
       Strips(32, 32, 5, [](S &s, int32_t f, int32_t y) { Ring(s, 16, y + 16, 10 + f, 3, Rgb565(250, 60, 40)); })},
      {"FishRed", Labelled8(9, 16, "", kRed)},
      {"Yellow", Labelled8(9, 16, "", Rgb565(240, 220, 50))},
      {"green", Labelled8(9, 16, "", Rgb565(60, 200, 60))},
      {"snow", Strips(800, 525, 3,
                      [](S &s, int32_t f, int32_t y) {
                        // Each frame moves every flake 13 pixels right and 37 rows down, wrapping
                        // at the frame's size, so the number of flakes stays the same.
                        for (int32_t i = 0; i < 90; ++i)
                          Oval(s, (i * 97 + f * 13) % 800, y + (i * 61 + f * 37) % 525, 1, 1, kWhite);
                      })},
  };
  // Shared with the dice tables: whichever writes them first gives them.
  return WritePackageOrError(pic + "RavGB3.mrg", std::move(gb3), error) &&
         WritePackageOrError(pic + "RavGame4.mrg", std::move(game4), error) &&
         WriteSharedPictures(pic + "GambleB2.mrg", {{"BG2", DiceTable()}}, error) &&
         WriteSharedPictures(pic + "Gamble1.mrg", std::move(gamble1), error) &&
         WriteSharedPictures(pic + "Gamble2.mrg", std::move(gamble2), error) &&
         WriteSharedPictures(pic + "menu7.mrg", std::move(choices), error) &&
         WritePackageOrError(pic + "CatchBG.mrg", {{"FishBG", FishPond()}}, error) &&
         WritePackageOrError(pic + "CatchPic.mrg", std::move(catchPic), error) &&
         WritePackageOrError(pic + "ga_jpg.mrg", {{"fruit", Orchard()}, {"bee", Meadow()}}, error) &&
         WritePackageOrError(pic + "ga_bmp.mrg", {{"fruit", FruitSheet()}, {"bee", BeeSheet()}}, error);
}

} // namespace arcade2

// A false result can leave some packages written and others not, so the caller should treat the
// folder as incomplete.
bool WriteArcadeGamesTwo(const std::string &clientFolder, std::string &error) {
  return arcade2::WriteAll(clientFolder, error);
}

} // namespace zu::mkdata
