#include "mkdata/zone_layer_data.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "base/pstring.h"
#include "features/homes/building_objects.h"
#include "mkdata/colours.h"
#include "mkdata/home_layer_data.h"
#include "mkdata/paint_kit.h"
#include "mkdata/pictures.h"
#include "mkdata/sample.h"
#include "platform/surface.h"
#include "support/res_builders.h"
#include "support/scene20_builders.h"

namespace zu::mkdata {

namespace fs = std::filesystem;

namespace {

using namespace paint;

// What a piece is, which decides how it is drawn.
enum class HqShape {
  StoneWall,
  WoodWall,
  Gate,
  Tower,
  Bed,
  Cabinet,
  LockedCabinet,
  Table,
  Chair,
  Screen,
  Banner,
  Vase,
  Candle,
  Pillar,
  ArrowTower,
  FireTower,
  IceTower,
  PoisonTower,
  Shrine,
  Painting,
  Flat,
  Crate
};

struct HqLook {
  int32_t height; // pixels above the floor; 0 lies flat
  uint16_t top, left, right;
  HqShape shape;
};

// The look of a kind: walls of stone and wood, towers, gates, banners,
// beds, cabinets, tables, chairs, carpets, screens, vases.
HqLook HqKindLook(int32_t kind) {
  const uint16_t wood = RGB565(150, 95, 50), dark = RGB565(105, 62, 30), light = RGB565(190, 135, 80);
  const uint16_t stone = RGB565(170, 170, 165), stoneDark = RGB565(120, 120, 118), stoneLight = RGB565(205, 205, 200);
  if (kind == 1 || kind == 12 || kind == 13 || kind == 78)
    return {kind == 1 ? 70 : 110, stoneLight, stone, stoneDark,
            kind == 12 || kind == 13 ? HqShape::Tower
            : kind == 78             ? HqShape::Gate
                                     : HqShape::StoneWall};
  if (kind == 2 || kind == 76)
    return {kind == 2 ? 60 : 90, light, wood, dark, kind == 76 ? HqShape::Gate : HqShape::WoodWall};
  if (kind == 3 || kind == 35) // beds
    return {22, RGB565(190, 40, 50), RGB565(150, 30, 40), RGB565(120, 25, 30), HqShape::Bed};
  if (kind >= 72 && kind <= 74) // cabinets
    return {84, light, wood, dark, HqShape::Cabinet};
  if (kind == 80)
    return {84, light, wood, dark, HqShape::LockedCabinet};
  if (kind >= 26 && kind <= 28) // carpets lie flat
    return {0,
            kind == 26   ? RGB565(170, 50, 50)
            : kind == 27 ? RGB565(60, 100, 170)
                         : RGB565(200, 150, 40),
            0, 0, HqShape::Flat};
  if (kind >= 59 && kind <= 64) // tables
    return {34, RGB565(120, 45, 30), RGB565(90, 35, 20), RGB565(70, 28, 16), HqShape::Table};
  if (kind >= 51 && kind <= 58) // chairs
    return {26, RGB565(170, 90, 50), RGB565(120, 60, 30), RGB565(100, 50, 25), HqShape::Chair};
  if (kind >= 38 && kind <= 41) // screens
    return {80, RGB565(220, 200, 150), RGB565(200, 170, 110), RGB565(170, 140, 90), HqShape::Screen};
  if (kind == 42 || kind == 43 || kind == 44 || kind == 45) // banners and flags
    return {100, RGB565(200, 40, 40), RGB565(110, 80, 40), RGB565(90, 60, 30), HqShape::Banner};
  if (kind == 92) // a vase
    return {48, RGB565(60, 170, 110), RGB565(40, 140, 90), RGB565(30, 110, 70), HqShape::Vase};
  if (kind == 91) // a candle
    return {48, RGB565(245, 240, 220), RGB565(200, 160, 60), RGB565(150, 110, 40), HqShape::Candle};
  // The altar's defences and its fixed buildings.
  if (kind == 98 || kind == 155)
    return {70, stoneLight, stone, stoneDark, HqShape::StoneWall};
  if (kind == 99 || kind == 156)
    return {96, RGB565(200, 60, 45), RGB565(170, 45, 35), RGB565(120, 30, 25), HqShape::Pillar};
  if (kind == 100)
    return {120, stoneLight, stone, stoneDark, HqShape::ArrowTower};
  if (kind == 101 || kind == 104)
    return {110, RGB565(240, 120, 60), RGB565(200, 60, 30), RGB565(150, 40, 20), HqShape::FireTower};
  if (kind == 102)
    return {110, RGB565(200, 235, 250), RGB565(120, 180, 230), RGB565(80, 130, 190), HqShape::IceTower};
  if (kind == 103)
    return {100, RGB565(150, 210, 110), RGB565(80, 160, 70), RGB565(50, 110, 50), HqShape::PoisonTower};
  if (kind >= 105 && kind <= 108) // the altar's flagstones lie flat
    return {0, RGB565(190, 180, 150), 0, 0, HqShape::Flat};
  if (kind >= 109 && kind <= 154)
    return {80, RGB565(230, 200, 120), RGB565(170, 60, 45), RGB565(130, 45, 35), HqShape::Shrine};
  if (kind >= 4 && kind <= 32) // paintings and the rest on the walls
    return {70, RGB565(230, 225, 200), RGB565(110, 80, 40), RGB565(90, 60, 30), HqShape::Painting};
  return {40, RGB565(190, 140, 80), RGB565(150, 100, 50), RGB565(110, 70, 35), HqShape::Crate};
}

bool HqInDiamond(int32_t x, int32_t y, int32_t w, int32_t h, int32_t lift) {
  const int32_t cx = w / 2, cy = h - 16 - lift;
  return std::abs(x - cx) * 16 + std::abs(y - cy) * 48 <= 48 * 16;
}

// A triangle pointing up: its tip at (cx, top), its base `half` to either
// side at row `bottom`.
void HqPeak(TDirectDrawSurface &s, int32_t cx, int32_t top, int32_t bottom, int32_t half, uint16_t c) {
  for (int32_t y = top; y <= bottom; ++y) {
    const int32_t hw = bottom == top ? half : half * (y - top) / (bottom - top);
    Box(s, cx - hw, y, 2 * hw + 1, 1, c);
  }
}

// A round body seen from the front: lit on the left, in shade on the right.
void HqColumn(TDirectDrawSurface &s, int32_t cx, int32_t top, int32_t bottom, int32_t half, uint16_t c) {
  for (int32_t x = -half; x <= half; ++x)
    Box(s, cx + x, top, 1, bottom - top, Shade(c, 125 - 55 * (x + half) / std::max(1, 2 * half)));
}

// Stone courses: mortar rows every 10 pixels and staggered joints.
void HqBricks(TDirectDrawSurface &s, int32_t left, int32_t top, int32_t w, int32_t h, uint16_t mortar) {
  for (int32_t y = top; y < top + h; y += 10) {
    Box(s, left, y, w, 1, mortar);
    for (int32_t x = left + ((y - top) / 10 % 2 ? 6 : 0); x < left + w; x += 14)
      Box(s, x, y, 1, std::min(10, top + h - y), mortar);
  }
}

// A tower's body of stone courses with battlements on top.
void HqStoneTower(TDirectDrawSurface &s, int32_t cx, int32_t floor, int32_t height, const HqLook &look) {
  HqColumn(s, cx, floor - height + 8, floor, 20, look.left);
  HqBricks(s, cx - 20, floor - height + 10, 41, height - 10, Shade(look.right, 70));
  Box(s, cx - 24, floor - height + 6, 49, 6, look.top);
  for (int32_t x = cx - 24; x <= cx + 18; x += 12)
    Box(s, x, floor - height, 7, 7, look.top);
}

// The thing itself, standing on the floor point (cx, floor) of its cell.
void HqDrawStanding(TDirectDrawSurface &s, const HqLook &look, int32_t cx, int32_t floor) {
  const uint16_t gold = RGB565(230, 190, 70), ink = RGB565(40, 30, 25);
  const int32_t ht = look.height;
  switch (look.shape) {
  case HqShape::Bed:
    Box(s, cx - 40, floor - 12, 80, 12, RGB565(110, 60, 30));  // the frame
    Box(s, cx - 44, floor - 34, 8, 34, RGB565(90, 48, 24));    // the headboard
    Box(s, cx - 36, floor - 20, 74, 9, look.top);              // the quilt
    Box(s, cx - 36, floor - 20, 74, 2, Shade(look.top, 130));  // its fold
    Oval(s, cx - 28, floor - 22, 8, 5, RGB565(240, 236, 225)); // the pillow
    Box(s, cx - 40, floor - 2, 4, 6, ink), Box(s, cx + 34, floor - 2, 4, 6, ink);
    break;
  case HqShape::Cabinet:
  case HqShape::LockedCabinet: {
    const int32_t top = floor - ht;
    Box(s, cx - 26, top, 52, 6, look.right);          // the cornice
    Box(s, cx - 23, top + 6, 46, ht - 10, look.left); // the body
    for (int32_t d = 0; d < 2; ++d) {                 // two doors with panels
      const int32_t x = cx - 20 + d * 21;
      Box(s, x, top + 10, 19, ht - 18, look.top);
      Box(s, x + 3, top + 14, 13, (ht - 28) / 2, Shade(look.top, 85));
      Box(s, x + 3, top + 18 + (ht - 28) / 2, 13, (ht - 28) / 2 - 4, Shade(look.top, 85));
    }
    Box(s, cx - 1, top + 10, 2, ht - 18, look.right);
    Oval(s, cx - 4, top + ht / 2, 2, 2, gold), Oval(s, cx + 3, top + ht / 2, 2, 2, gold);
    Box(s, cx - 22, floor - 4, 5, 5, look.right), Box(s, cx + 17, floor - 4, 5, 5, look.right);
    if (look.shape == HqShape::LockedCabinet) {
      Ring(s, cx, top + ht / 2 - 8, 6, 2, RGB565(200, 200, 190)); // the shackle
      Box(s, cx - 7, top + ht / 2 - 6, 15, 13, gold);             // the lock
      Box(s, cx - 1, top + ht / 2 - 2, 2, 5, ink);
    }
    break;
  }
  case HqShape::Table:
    Box(s, cx - 38, floor - ht, 76, 6, look.top);            // the board
    Box(s, cx - 38, floor - ht + 6, 76, 3, look.right);      // its edge
    Box(s, cx - 26, floor - ht + 9, 4, ht - 14, look.right); // the back legs
    Box(s, cx + 22, floor - ht + 9, 4, ht - 14, look.right);
    Box(s, cx - 35, floor - ht + 9, 5, ht - 5, look.left); // the front legs
    Box(s, cx + 30, floor - ht + 9, 5, ht - 5, look.left);
    Oval(s, cx + 8, floor - ht - 5, 7, 5, RGB565(230, 230, 220)); // a teapot
    Box(s, cx + 14, floor - ht - 8, 5, 2, RGB565(230, 230, 220));
    break;
  case HqShape::Chair:
    Box(s, cx - 14, floor - ht - 12, 4, ht + 12, look.left); // the back's uprights
    Box(s, cx + 10, floor - ht - 12, 4, ht + 12, look.left);
    Box(s, cx - 16, floor - ht - 14, 32, 4, look.right);      // its top rail
    Box(s, cx - 4, floor - ht - 10, 8, 18, look.top);         // its splat
    Box(s, cx - 18, floor - ht + 8, 36, 5, look.top);         // the seat
    Box(s, cx - 17, floor - ht + 13, 4, ht - 13, look.right); // the front legs
    Box(s, cx + 13, floor - ht + 13, 4, ht - 13, look.right);
    break;
  case HqShape::Screen: {
    for (int32_t p = 0; p < 3; ++p) { // three folding panels, the middle one set back
      const int32_t x = cx - 39 + p * 26, drop = p == 1 ? 4 : 0;
      Box(s, x, floor - ht + drop, 26, ht - 4, look.right);
      Box(s, x + 3, floor - ht + drop + 3, 20, ht - 12, look.top);
      Box(s, x + 2, floor - 4 + drop, 3, 6, ink), Box(s, x + 21, floor - 4 + drop, 3, 6, ink);
    }
    // A plum branch across the panels.
    Stroke(s, cx - 34, floor - 24, cx - 6, floor - 46, ink, 2);
    Stroke(s, cx - 6, floor - 46, cx + 28, floor - 60, ink, 2);
    Stroke(s, cx - 10, floor - 44, cx - 14, floor - 64, ink, 2);
    for (const auto &[x, y] : {std::pair{cx - 26, floor - 32},
                               {cx - 14, floor - 62},
                               {cx + 4, floor - 52},
                               {cx + 20, floor - 58},
                               {cx - 2, floor - 46}})
      Oval(s, x, y, 3, 3, RGB565(230, 90, 120));
    break;
  }
  case HqShape::Banner: {
    Box(s, cx - 22, floor - ht, 4, ht, RGB565(90, 60, 30));     // the pole
    Oval(s, cx - 20, floor - ht, 4, 4, gold);                   // its knob
    Box(s, cx - 22, floor - ht + 6, 44, 3, RGB565(90, 60, 30)); // the cross bar
    const int32_t top = floor - ht + 9, bottom = floor - 24;
    for (int32_t y = top; y < bottom; ++y) { // the cloth, cut into two tails below
      const int32_t cut = y > bottom - 12 ? (y - (bottom - 12)) * 2 : 0;
      Box(s, cx - 18, y, 40, 1, look.top);
      if (cut > 0)
        Box(s, cx + 2 - cut / 2, y, cut, 1, 0);
    }
    Box(s, cx - 18, top, 2, bottom - top, gold), Box(s, cx + 20, top, 2, bottom - top, gold);
    Ring(s, cx + 2, top + (bottom - top) / 2 - 6, 11, 3, gold); // the sign in gold
    Stroke(s, cx - 4, top + (bottom - top) / 2 - 6, cx + 8, top + (bottom - top) / 2 - 6, gold, 2);
    Stroke(s, cx + 2, top + (bottom - top) / 2 - 12, cx + 2, top + (bottom - top) / 2, gold, 2);
    Box(s, cx - 28, floor - 6, 16, 6, RGB565(120, 120, 118)); // the stone foot
    break;
  }
  case HqShape::Vase:
    Oval(s, cx, floor - 18, 15, 18, look.left);                                     // the belly
    Oval(s, cx - 4, floor - 22, 6, 9, look.top);                                    // its sheen
    Box(s, cx - 15, floor - 24, 30, 3, RGB565(240, 240, 230));                      // a white band
    Box(s, cx - 6, floor - ht + 4, 12, 12, look.right);                             // the neck
    Oval(s, cx, floor - ht + 4, 9, 3, look.top);                                    // the lip
    Stroke(s, cx, floor - ht + 2, cx - 6, floor - ht - 14, RGB565(60, 120, 40), 2); // a sprig
    Oval(s, cx - 7, floor - ht - 15, 4, 3, RGB565(230, 90, 120));
    break;
  case HqShape::Candle:
    Oval(s, cx, floor - 3, 14, 4, look.left);                // the stand's foot
    Box(s, cx - 2, floor - 30, 4, 28, look.left);            // its stem
    Oval(s, cx, floor - 30, 10, 3, look.right);              // the dish
    Box(s, cx - 4, floor - ht - 2, 8, ht - 28, look.top);    // the candle
    Oval(s, cx, floor - ht - 8, 4, 7, RGB565(250, 150, 40)); // the flame
    Oval(s, cx, floor - ht - 6, 2, 4, RGB565(255, 240, 150));
    break;
  case HqShape::Pillar:
    Box(s, cx - 15, floor - 10, 30, 10, RGB565(150, 150, 145));  // the stone base
    HqColumn(s, cx, floor - ht + 10, floor - 10, 10, look.left); // the red shaft
    Box(s, cx - 16, floor - ht + 2, 32, 8, gold);                // the capital
    Box(s, cx - 18, floor - ht - 2, 36, 5, look.right);
    break;
  case HqShape::Tower:
    HqStoneTower(s, cx, floor, ht, look);
    break;
  case HqShape::ArrowTower:
    HqStoneTower(s, cx, floor, ht - 14, look);
    HqPeak(s, cx, floor - ht - 6, floor - ht + 14, 28, RGB565(120, 40, 30)); // its roof
    for (int32_t y = floor - ht + 36; y < floor - 20; y += 30)               // arrow slits
      Box(s, cx - 2, y, 4, 14, ink), Box(s, cx - 6, y + 5, 12, 3, ink);
    break;
  case HqShape::FireTower:
    HqStoneTower(s, cx, floor, ht - 20, look);
    Oval(s, cx, floor - ht + 22, 18, 7, RGB565(70, 60, 55)); // the brazier
    Oval(s, cx, floor - ht + 6, 14, 16, look.right);         // its flames
    Oval(s, cx - 2, floor - ht + 8, 9, 12, look.top);
    Oval(s, cx - 2, floor - ht + 12, 4, 7, RGB565(255, 235, 120));
    break;
  case HqShape::IceTower:
    HqStoneTower(s, cx, floor, ht - 20, look);
    HqPeak(s, cx, floor - ht - 12, floor - ht + 20, 12, look.top); // ice crystals on top
    HqPeak(s, cx - 14, floor - ht + 2, floor - ht + 20, 7, look.left);
    HqPeak(s, cx + 14, floor - ht + 2, floor - ht + 20, 7, look.right);
    break;
  case HqShape::PoisonTower:
    HqStoneTower(s, cx, floor, ht - 20, look);
    Oval(s, cx, floor - ht + 20, 19, 9, RGB565(50, 50, 45)); // the cauldron
    Oval(s, cx, floor - ht + 14, 15, 3, look.top);           // its brew
    for (const auto &[x, y, r] :
         {std::array{cx - 6, floor - ht + 6, 4}, {cx + 5, floor - ht, 5}, {cx, floor - ht - 8, 3}})
      Ring(s, x, y, r, 2, look.left); // rising bubbles
    break;
  case HqShape::Shrine: {
    Box(s, cx - 36, floor - 10, 72, 10, RGB565(200, 195, 180)); // the stone steps
    Box(s, cx - 30, floor - 16, 60, 6, RGB565(220, 215, 200));
    Box(s, cx - 24, floor - ht + 30, 48, ht - 46, Shade(look.top, 80)); // the hall's wall
    Box(s, cx - 26, floor - ht + 28, 6, ht - 44, look.left);            // red pillars
    Box(s, cx + 20, floor - ht + 28, 6, ht - 44, look.left);
    Box(s, cx - 9, floor - 40, 18, 24, ink);                    // the door
    HqPeak(s, cx, floor - ht, floor - ht + 28, 44, look.right); // the tiled roof
    Box(s, cx - 46, floor - ht + 26, 92, 4, gold);              // its eaves
    Oval(s, cx, floor - ht, 4, 4, gold);
    break;
  }
  case HqShape::Painting:
    Box(s, cx - 20, floor - 6, 4, 6, look.right), Box(s, cx + 16, floor - 6, 4, 6, look.right);
    Box(s, cx - 22, floor - ht, 44, 4, look.left);          // the rod
    Box(s, cx - 18, floor - ht + 4, 36, ht - 14, look.top); // the scroll
    Box(s, cx - 22, floor - 10, 44, 4, look.left);
    HqPeak(s, cx - 4, floor - ht + 18, floor - 22, 14, RGB565(90, 110, 100)); // ink mountains
    HqPeak(s, cx + 8, floor - ht + 28, floor - 22, 9, RGB565(130, 150, 140));
    Oval(s, cx + 9, floor - ht + 14, 3, 3, RGB565(200, 60, 40)); // the sun
    break;
  default: // a crate
    Box(s, cx - 20, floor - ht, 40, ht, look.left);
    Box(s, cx - 20, floor - ht, 40, 3, look.right), Box(s, cx - 20, floor - 3, 40, 3, look.right);
    Stroke(s, cx - 18, floor - ht + 3, cx + 18, floor - 4, look.right, 3);
    Stroke(s, cx + 18, floor - ht + 3, cx - 18, floor - 4, look.right, 3);
    break;
  }
}

// An isometric block of one cell: the walls and gates, which run along
// the cells' edges, with their stone courses, planks or doorway.
void HqDrawBlock(TDirectDrawSurface &s, const HqLook &look, int32_t w, int32_t h) {
  const int32_t cx = w / 2, base = h - 16;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const int32_t edge = x <= cx ? base + (x * 16) / cx : base + ((w - x) * 16) / cx;
      uint16_t c = 0;
      if (y <= edge && y >= edge - look.height) {
        c = x <= cx ? look.left : look.right;
        const int32_t up = edge - y; // pixels above the block's foot
        if (look.shape == HqShape::WoodWall || look.shape == HqShape::Gate) {
          if (x % 9 == 0)
            c = Shade(c, 70); // plank seams
        } else if (up % 10 == 0 || (x + (up / 10 % 2 ? 7 : 0)) % 14 == 0) {
          c = Shade(c, 75); // mortar
        }
        if (look.shape == HqShape::Gate && std::abs(x - cx / 2) < 11 && up < look.height * 2 / 3)
          c = up > look.height * 2 / 3 - 4 ? RGB565(200, 160, 60) : RGB565(50, 32, 20); // the doorway
      }
      if (HqInDiamond(x, y, w, h, look.height))
        c = look.top;
      if (c != 0)
        s.SetPixel(x, y, c);
    }
}

// The picture of a piece of one cell: a block for the walls and gates,
// otherwise the thing itself (a cabinet, a tower, a banner ...) over its
// shadow on the cell; carpets and flagstones lie flat.
std::string HqPiecePicture(int32_t kind) {
  const HqLook look = HqKindLook(kind);
  const int32_t w = 96, h = 32 + look.height + 2;
  TDirectDrawSurface s(w, h);
  s.Fill(0);
  const int32_t cx = w / 2, base = h - 16;
  if (look.shape == HqShape::Flat) {
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x)
        if (HqInDiamond(x, y, w, h, 0)) // a golden border round the carpet
          s.SetPixel(x, y,
                     !HqInDiamond(x, y + 4, w, h, 0) || !HqInDiamond(x, y - 4, w, h, 0) ? RGB565(230, 200, 90)
                                                                                        : look.top);
  } else if (look.shape == HqShape::StoneWall || look.shape == HqShape::WoodWall || look.shape == HqShape::Gate) {
    HqDrawBlock(s, look, w, h);
  } else {
    Oval(s, cx, base, 34, 11, RGB565(52, 46, 40)); // the shadow on the cell
    HqDrawStanding(s, look, cx, base);
  }
  return SurfaceSprite8(s);
}

// The hall's ground: flagstones on the hall's cells, red-plastered walls
// along the two back edges, dark outside. The stones are dark slate: the
// chat window's coloured lines lie on the floor without a ground of their
// own and faded into light grey stones.
uint32_t HqHallGround(int32_t px, int32_t py) {
  const auto [fx, fy] = FloorCellAt(px, py, kHqHallWidth, kHqHallHeight);
  constexpr auto rgb = Rgb24;
  if (fx >= 62 && fx < 80 && fy >= 60 && fy < 82) {
    const bool seam = fx - std::floor(fx) < 0.06 || fy - std::floor(fy) < 0.06;
    const int shade = (static_cast<int>(fx) + static_cast<int>(fy)) % 2 ? 8 : 0;
    return seam ? rgb(52, 50, 46) : rgb(88 + shade, 85 + shade, 80 + shade);
  }
  if ((fx >= 61 && fx < 62 && fy >= 60 && fy < 82) || (fy >= 59 && fy < 60 && fx >= 62 && fx < 80))
    return rgb(150, 50, 40);
  return rgb(34, 28, 24);
}

// Whether a cell of the first altar (9606) is one the altar's rows open.
bool HqAltarCell(int32_t x, int32_t y) {
  if (y >= 87 && y <= 105)
    return x >= 74 && x <= y + 61;
  if (y >= 106 && y <= 118)
    return x >= 74 && x <= 272 - y;
  static constexpr int32_t kTail[4][2] = {{105, 153}, {107, 152}, {109, 151}, {110, 150}};
  if (y >= 119 && y <= 122)
    return x >= kTail[y - 119][0] && x <= kTail[y - 119][1];
  return false;
}

// The altar's ground: red-brown flagstones on its rows, the beast's dais
// of pale stone, dark earth around.
uint32_t HqAltarGround(int32_t px, int32_t py) {
  const auto [fx, fy] = FloorCellAt(px, py, kHqAltarWidth, kHqAltarHeight);
  constexpr auto rgb = Rgb24;
  const int32_t x = static_cast<int32_t>(std::floor(fx)), y = static_cast<int32_t>(std::floor(fy));
  if (!HqAltarCell(x, y))
    return rgb(38, 30, 24);
  const bool seam = fx - x < 0.06 || fy - y < 0.06;
  if (x >= 81 && x <= 88 && y >= 100 && y <= 106)
    return seam ? rgb(150, 146, 130) : rgb(214, 208, 186);
  const int shade = (x + y) % 2 ? 10 : 0;
  return seam ? rgb(80, 50, 40) : rgb(150 + shade, 92 + shade, 70 + shade);
}

std::string HqAltarRecord() {
  test::SceneRecordSpec s;
  s.ground = "9606";
  s.width = kHqAltarWidth;
  s.height = kHqAltarHeight;
  s.rows = kHqAltarHeight / 20;
  s.cols = kHqAltarWidth / 20;
  return test::BuildSceneRecord(s);
}

std::string HqHallRecord() {
  test::SceneRecordSpec s;
  s.ground = "1235";
  s.width = kHqHallWidth;
  s.height = kHqHallHeight;
  s.rows = kHqHallHeight / 20;
  s.cols = kHqHallWidth / 20;
  return test::BuildSceneRecord(s);
}

void AddHqEntry(std::vector<test::MrgEntry> &p, const std::string &name, std::string bytes) {
  test::MrgEntry e;
  e.name = name;
  e.data = std::move(bytes);
  p.push_back(std::move(e));
}

// The picture table: walls 1..17, one picture per kind, the beasts.
std::string HqObjectTable() {
  std::string table;
  for (int32_t p = 1; p <= 17; ++p) {
    TPkbObjectRec rec;
    rec.PictureId = static_cast<uint16_t>(p);
    table += EncodePkbObjectRec(rec);
  }
  for (int32_t kind = 1; kind <= 162; ++kind) {
    TPkbObjectRec rec;
    rec.PictureId = static_cast<uint16_t>(HqKindPicture(kind));
    table += EncodePkbObjectRec(rec);
  }
  return table;
}

// The catalogue of the 162 kinds: one cell each, except the gates (three
// cells deep), the towers (two by two) and the beasts and altar buildings.
std::string HqCatalogue() {
  std::vector<std::string> entries{EncodePkbKindEntry(TPkbKindEntry{})};
  for (int32_t kind = 1; kind <= 162; ++kind) {
    TPkbKindEntry e;
    e.Name = "hq" + std::to_string(kind);
    uint8_t fx = 1, fy = 1;
    if (kind == 12 || kind == 13 || (kind >= 105 && kind <= 154))
      fx = fy = 2;
    else if (kind == 75 || kind == 76)
      fy = 3;
    else if (kind == 77 || kind == 78)
      fx = 4, fy = 3;
    else if ((kind >= 93 && kind <= 97) || (kind >= 160 && kind <= 162))
      fx = 3, fy = 2;
    e.FootX = fx;
    e.FootY = fy;
    // The carpets of the halls lie on the floor.
    e.PlacementFlag = kind >= 26 && kind <= 28 ? 7 : 0;
    static constexpr int32_t kBeastPicture[8] = {1001, 1003, 1004, 1002, 1005, 1006, 1007, 1008};
    int32_t picture = HqKindPicture(kind);
    if (kind >= 93 && kind <= 97)
      picture = kBeastPicture[kind - 93];
    else if (kind >= 160)
      picture = kBeastPicture[kind - 155];
    e.Parts.push_back({static_cast<uint16_t>(picture), 0, 0, 0});
    entries.push_back(EncodePkbKindEntry(e));
  }
  return EncodePkbCatalogue(entries);
}

// One strip of the siege effects: `frames` frames of w x h side by side
// (after `lead` pixels), each a plume of fire or poison whose height swells
// and falls along the strip. The plumes are bands of whole boxes, so each
// row packs into long runs.
std::string HqEffectStrip(int32_t w, int32_t h, int32_t frames, int32_t lead, bool poison) {
  TDirectDrawSurface s(lead + w * frames, h);
  s.Fill(0);
  const uint16_t outer = poison ? RGB565(40, 120, 30) : RGB565(150, 40, 10);
  const uint16_t middle = poison ? RGB565(80, 190, 60) : RGB565(220, 110, 20);
  const uint16_t core = poison ? RGB565(170, 240, 120) : RGB565(250, 210, 80);
  for (int32_t n = 0; n < frames; ++n) {
    const int32_t left = lead + w * n, cx = left + w / 2;
    const double swell = 0.55 + 0.4 * std::sin(6.2831853 * n / frames);
    const int32_t top = h - static_cast<int32_t>((h - 8) * swell);
    for (int32_t y = top; y < h; y += 8) {
      // Wide at the foot, a tongue at the tip.
      const double t = static_cast<double>(y - top) / std::max(1, h - top);
      const int32_t hw = std::max(12, static_cast<int32_t>(w / 3 * t) / 12 * 12);
      Box(s, cx - hw, y, 2 * hw, 8, outer);
      Box(s, cx - hw * 2 / 3, y, hw * 4 / 3, 8, middle);
      Box(s, cx - hw / 3, y, hw * 2 / 3, 8, core);
    }
  }
  return SurfaceSprite8(s);
}

// The siege effect pictures "7" to "39": sparks, and the fire and poison
// strips that the defences' effects cut their frames from.
std::vector<test::MrgEntry> HqEffectPictures() {
  std::vector<test::MrgEntry> p;
  for (int32_t n = 7; n <= 39; ++n) {
    std::string bytes;
    if (n >= 36)
      bytes = n == 36 || n == 39 ? HqEffectStrip(192, 130, 17, 7, true) : HqEffectStrip(231, 143, 17, 0, true);
    else if (n >= 30)
      bytes = HqEffectStrip(147, 92, 20, 0, false);
    else if (n >= 24)
      bytes = HqEffectStrip(185, n <= 26 ? 151 : 143, 20, 0, false);
    else
      bytes = HqEffectStrip(48, 48, 1, 0, false);
    AddHqEntry(p, std::to_string(n), std::move(bytes));
  }
  return p;
}

} // namespace

bool WriteHqLayerData(const std::string &clientFolder, std::string &error) {
  const fs::path root(clientFolder);
  // The pictures lie in the four packages the cache looks in: the walls in
  // the third, the halls' furnishings in the second, the courtyards'
  // defences in the first (with the cell markers) and the altars' in the
  // fourth.
  std::array<std::vector<test::MrgEntry>, 4> packages;
  // The walls: the three stone and three wooden pieces, their joined
  // pictures (7 alone, p + 3 and p + 7 the runs) and 17 a wooden corner.
  for (int32_t p = 1; p <= 17; ++p)
    AddHqEntry(packages[2], Format("t%.5d", p), HqPiecePicture(p <= 3 || (p >= 7 && p <= 10) ? 1 : 2));
  for (int32_t kind = 3; kind <= 156; ++kind) {
    if (kind >= 93 && kind <= 97) // the beasts are figures
      continue;
    const std::size_t package = kind >= 98 ? 3 : kind <= 72 ? 1 : 0;
    AddHqEntry(packages[package], Format("t%.5d", HqKindPicture(kind)), HqPiecePicture(kind));
  }
  AddHqEntry(packages[0], "Mark12", BuildingMarkStrip());
  std::vector<test::MrgEntry> scenes, grounds;
  AddHqEntry(scenes, "1235", HqHallRecord());
  AddHqEntry(grounds, "1235", test::BuildJpeg(kHqHallWidth, kHqHallHeight, false, HqHallGround, 85));
  // The altar's cells lie in the upper part of its scene: the ground picture
  // covers only that part.
  AddHqEntry(scenes, "9606", HqAltarRecord());
  AddHqEntry(grounds, "9606", test::BuildJpeg(kHqAltarGroundWidth, kHqAltarGroundHeight, false, HqAltarGround, 70));
  // The altars' layout window saves and loads layouts where the hall's
  // undoes and moves.
  std::vector<test::MrgEntry> windows;
  for (const auto &[name, label] : {std::pair<const char *, const char *>{"Btn_AR", "储存"}, {"Btn_AL", "读取"}}) {
    AddHqEntry(windows, name, Button(57, 20, label));
    AddHqEntry(windows, std::string(name) + "s", Button(57, 20, label));
  }
  fs::create_directories(root / "pic");
  if (!test::WriteFileBytes((root / "pic" / "Dul_Kbjs.pkb").string(), HqObjectTable()) ||
      !WritePackage((root / "pic" / "menu8.mrg").string(), std::move(windows)) ||
      !test::WriteFileBytes((root / "pic" / "dul_Kcbs.pkb").string(), HqCatalogue()) ||
      !WritePackage((root / "pic" / "KComMrg.Mrg").string(), std::move(packages[0])) ||
      !WritePackage((root / "pic" / "KComMrg2.Mrg").string(), std::move(packages[1])) ||
      !WritePackage((root / "pic" / "KComMrg3.Mrg").string(), std::move(packages[2])) ||
      !WritePackage((root / "pic" / "KComMrg4.Mrg").string(), std::move(packages[3])) ||
      !WritePackage((root / "pic" / "Tenth.mrg").string(), HqEffectPictures()) ||
      !WritePackage((root / "dat" / "WSG3.dat").string(), std::move(scenes)) ||
      !WritePackage((root / "pic" / "SceneBG4.mrg").string(), std::move(grounds))) {
    error = "cannot write the headquarters layer's data";
    return false;
  }
  return true;
}

} // namespace zu::mkdata
