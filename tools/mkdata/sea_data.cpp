#include "mkdata/sea_data.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iterator>

#include "base/le.h"
#include "mkdata/glow_strips.h"
#include "mkdata/placed_objects.h"
#include "mkdata/sample.h"
#include "mkdata/sea_effects.h"
#include "mkdata/shipyard_harbour.h"
#include "platform/surface.h"
#include "res/tmainrole.h"
#include "support/map_builders.h"
#include "support/sprite_builders.h"

namespace zu::mkdata {

namespace fs = std::filesystem;

namespace {

constexpr int kSeaW = 60, kSeaH = 45; // 48-pixel tiles: 2880 x 2160 pixels
constexpr uint8_t kWaterGround = 80, kSandGround = 38, kGrassGround = 44;

// The open sea's water in its three phases: the maps of the 98xx range
// draw their water with these textures in place of the lakes' and rivers'.
// Long swells a third further each phase, deeper than the town's lake.
uint32_t SeaWater(int32_t x, int32_t y, int phase) {
  constexpr double kTau = 6.283185307179586;
  const double u = static_cast<double>(x) / 480, v = static_cast<double>(y) / 384;
  const double w = std::sin(kTau * (u * 4 + v * 2 + phase / 3.0)) + 0.6 * std::sin(kTau * (v * 5 - u + phase / 3.0));
  const uint32_t h = (static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u) >> 27;
  const int n = static_cast<int>(w * 12) + static_cast<int>(h) - 16;
  if (w > 1.45)
    return 0x8CC0E0; // the crest of a swell
  const auto c = [](int v) { return static_cast<uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
  return c(18 + n / 3) << 16 | c(62 + n) << 8 | c(128 + n);
}
uint32_t SeaWater0(int32_t x, int32_t y) { return SeaWater(x, y, 0); }
uint32_t SeaWater1(int32_t x, int32_t y) { return SeaWater(x, y, 1); }
uint32_t SeaWater2(int32_t x, int32_t y) { return SeaWater(x, y, 2); }

// The island of the sample sea: a round of sand with grass inside.
double IslandDistance(int x, int y) { return std::hypot((x - 40) / 6.0, (y - 12) / 4.0); }

// The sea zone reaches the whole 12,816 x 9,600 of a sea map: beyond the
// sample sea's corner it is open water up to the headquarters' shore at x
// 7,200, where the layout editor opens its view (6,900, 3,700) on both.
constexpr int kZoneW = 267, kZoneH = 200, kZoneShore = 150;

bool InSampleCorner(int x, int y) { return x < kSeaW && y < kSeaH; }
bool ZoneShore(int x, int y) { return !InSampleCorner(x, y) && x >= kZoneShore; }

std::string SeaMapBody(bool zone) {
  const int w = zone ? kZoneW : kSeaW, h = zone ? kZoneH : kSeaH;
  test::BlockGrid grid;
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) {
      // Out in the zone the water is what walking cannot enter, the shore
      // what it can.
      const bool blocked = InSampleCorner(x, y) ? IslandDistance(x, y) <= 1.0 || (zone && x >= 50) : !ZoneShore(x, y);
      if (blocked)
        grid.BlockTile(x, y);
    }
  return test::BuildMapBody(
      w, h,
      [zone](int32_t x, int32_t y) {
        if (!InSampleCorner(x, y))
          return test::MapTile{ZoneShore(x, y) ? kGrassGround : kWaterGround};
        const double d = IslandDistance(x, y);
        if (zone && x >= 50)
          return test::MapTile{kGrassGround};
        return test::MapTile{d <= 0.6 ? kGrassGround : d <= 1.0 ? kSandGround : kWaterGround};
      },
      {{}, {}, {}, {}}, grid);
}

// The ship grid: 640 x 480 tiles, a bit set where ships may not go.
std::string ShipGrid(bool zone) {
  std::string g(38400, '\0');
  const auto block = [&g](int c, int r) {
    g[static_cast<std::size_t>(c / 8) * 480 + r] |= static_cast<char>(1 << (c % 8));
  };
  for (int c = 0; c < 640; ++c)
    for (int r = 0; r < 480; ++r) {
      const bool blocked = zone && !InSampleCorner(c, r)
                               ? c >= kZoneW || r >= kZoneH || ZoneShore(c, r)
                               : c >= kSeaW || r >= kSeaH || IslandDistance(c, r) <= 1.0 || (zone && c >= 50);
      if (blocked)
        block(c, r);
    }
  return g;
}

std::string ShipParts() {
  std::string b;
  struct P {
    uint8_t code;
    const char *name;
    uint8_t durability, slot, load;
    int8_t power;
  } parts[] = {{1, "松木船板", 80, 1, 10, 2},
               {2, "帆布主帆", 60, 2, 0, 5},
               {3, "铁炮", 100, 3, 20, -1},
               // The parts of the sample captain's ship: a mast (category 1),
               // two cannons (2), a cabin (3) and a repair room (5).
               {10, "松木桅杆", 200, 4, 0, 20},
               {20, "红衣大炮", 100, 2, 0, -2},
               {21, "铜炮", 100, 2, 0, -1},
               {30, "货舱", 40, 3, 50, 0},
               {50, "修复室", 60, 5, 0, 0},
               // The sailors' quarters of a ship's middle deck (category 8).
               {80, "水手舱", 40, 6, 30, 0}};
  PutU32LE(b, static_cast<uint32_t>(std::size(parts)));
  for (const P &p : parts) {
    std::string r(54, '\0');
    const std::string name = p.name;
    r[0] = static_cast<char>(p.code);
    r[1] = static_cast<char>(name.size());
    r.replace(2, name.size(), name);
    r[22] = static_cast<char>(p.durability);
    r[50] = static_cast<char>(p.power);
    r[51] = static_cast<char>(p.slot);
    r[52] = static_cast<char>(p.load);
    // The shipyard makes the cargo hold of two pine planks.
    if (p.code == 30) {
      SetU16LE(&r[24], kPinePlank);
      r[26] = 2;
    }
    b += r;
  }
  return b;
}

std::string NpcShips() {
  std::string b;
  const struct {
    int32_t id;
    const char *name;
    uint16_t x, y;
  } ships[] = {{100000013, "海盗船", 1500, 1300}, {100000025, "巡海楼船", 900, 1500}};
  for (const auto &s : ships) {
    const std::string name = s.name;
    PutI32LE(b, s.id);
    b += static_cast<char>(name.size());
    b += name;
    b.append(22 - name.size(), '\0');
    PutU16LE(b, s.x);
    PutU16LE(b, s.y);
  }
  return b;
}

// 360 rows of 31 ascending distances: elevation 15 below 80 pixels, 45 at
// 380 and more.
std::string ThrowTable() {
  std::string b;
  for (int i = 0; i < 360; ++i) {
    std::string text;
    for (int j = 0; j < 31; ++j) {
      char f[8];
      std::snprintf(f, sizeof f, "%3d ", 80 + 10 * j);
      text += f;
    }
    text.resize(123, ' ');
    b += static_cast<char>(123);
    b += text;
  }
  return b;
}

// ---- figures ----

test::SpriteFrame SeaFrame(int w, int h, int lift, const std::function<uint8_t(int, int)> &index) {
  test::SpriteFrame f;
  f.width = static_cast<uint16_t>(w);
  f.height = static_cast<uint16_t>(h);
  f.x = static_cast<int16_t>(-w / 2);
  f.y = static_cast<int16_t>(52 - h + lift);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      f.indexes.push_back(index(x, y));
  return f;
}

// The bow's direction of facing d (0 north, counter-clockwise).
void SeaBow(int d, double &dx, double &dy) {
  static const double kDirs[8][2] = {{0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}};
  const double n = std::hypot(kDirs[d][0], kDirs[d][1]);
  dx = kDirs[d][0] / n;
  dy = kDirs[d][1] / n * 0.6; // the sea is seen from above at a slant
}

// A ship: a brown hull pointed at the bow, a lighter deck, a mast with a
// deep red sail and a red pennant; damaged ships are scorched and smoke.
// The ship's name is written over its point, across the sail and the deck,
// in white (or the war side's orange): a white sail left it unread, and the
// deck is a darker wood on which it reads.
std::string ShipFigure(int size, bool damaged, bool sunk) {
  // 1 dark hull, 2 hull, 3 deck, 4 sail, 5 sail shade, 6 mast, 7 pennant,
  // 8 scorch, 9 smoke, 10 foam.
  const std::vector<uint16_t> palette = {0,
                                         SeaColour({60, 35, 15}),
                                         SeaColour({110, 65, 30}),
                                         SeaColour({150, 105, 60}),
                                         SeaColour({150, 40, 50}),
                                         SeaColour({120, 32, 42}),
                                         SeaColour({60, 40, 30}),
                                         SeaColour({220, 30, 30}),
                                         SeaColour({30, 25, 20}),
                                         SeaColour({120, 120, 120}),
                                         SeaColour({230, 240, 255})};
  // Large enough for its crew: a dragon-class ship (size 2) carries three
  // people standing side by side on its deck.
  const double L = 25.0 + 15.0 * size, W = 10.0 + 6.0 * size, sailH = 30.0 + 18.0 * size;
  const int w = static_cast<int>(2 * L + 8), h = static_cast<int>(sailH + 2 * W + 20);
  const double cx = w / 2.0, cy = h - W - 8;
  // Every size's hull lies the same way round the ship's point, its middle
  // 13 pixels above the frame's origin as the dragon-class ship's, so that
  // the people standing at the point stand on the deck of a small boat as
  // of a large ship: placed by the frame's height, which grows with the
  // sail, a small hull lay some 30 pixels below its crew, on the water.
  const int lift = static_cast<int>(W) + 8 - 65;
  std::vector<test::SpriteFrame> frames;
  for (int d = 0; d < 8; ++d)
    for (int k = 0; k < 8; ++k) {
      double bx = 0, by = 0;
      SeaBow(d, bx, by);
      const double bob = std::sin(k * 0.8) * 1.5;
      frames.push_back(SeaFrame(w, h, lift, [&](int x, int y) -> uint8_t {
        const double px = x + 0.5 - cx, py = y + 0.5 - cy - bob;
        if (sunk) {
          // Only the stern and the mast's top stand above the water.
          const double u = px * bx + py * by;
          if (std::abs(py) < 3 && std::abs(px) < L * 0.6)
            return (x + k) % 5 == 0 ? 10 : 1;
          if (std::abs(px - u * 0.2) < 1.2 && py < 0 && py > -sailH * 0.5)
            return 6;
          return 0;
        }
        // The hull: along u, across v (the v axis flattened by the slant).
        const double u = px * bx + py * by / 0.36, v = (-px * by / 0.6 + py * bx / 0.6 * 0.6);
        const double along = u / L;
        const double halfWidth = W * (along > 0 ? 1 - along * along * 0.9 : 1 - along * along * 0.3);
        const bool inHull = std::abs(along) <= 1.0 && std::abs(v) <= halfWidth;
        if (inHull) {
          if (damaged && ((x * 7 + y * 3) % 11 < 3))
            return 8;
          return std::abs(v) > halfWidth - 2 ? 1 : (std::abs(v) > halfWidth * 0.6 ? 2 : 3);
        }
        // The mast and the sail above the hull's middle.
        if (std::abs(px) < 1.0 && py < 0 && py > -sailH - 4)
          return 6;
        if (py < -4 && py > -sailH && std::abs(px) < (sailH + py) * 0.45 + 3) {
          if (damaged && (x + y) % 4 == 0)
            return 0;
          return px < 0 ? 4 : 5;
        }
        if (py <= -sailH - 2 && py > -sailH - 6 && px > 0 && px < 7)
          return 7;
        if (damaged && py < -sailH * 0.4 && std::hypot(px + 6, py + sailH * 0.7) < 5 + (k % 3))
          return 9;
        if (std::abs(v) < 2 && u < -L && u > -L - 5 && (x + y + k) % 3 == 0)
          return 10; // the wake
        return 0;
      }));
    }
  return test::BuildSpriteEntry(palette, frames);
}

// A sea mine: a dark sphere with spikes and a red cap, bobbing.
std::string MineFigure(int radius) {
  const std::vector<uint16_t> palette = {0, SeaColour({30, 30, 35}), SeaColour({80, 80, 90}), SeaColour({200, 30, 30}),
                                         SeaColour({160, 160, 170})};
  const int s = radius * 2 + 10;
  std::vector<test::SpriteFrame> frames;
  for (int d = 0; d < 8; ++d)
    for (int k = 0; k < 8; ++k)
      frames.push_back(SeaFrame(s, s, 0, [&](int x, int y) -> uint8_t {
        const double px = x + 0.5 - s / 2.0, py = y + 0.5 - s / 2.0 - std::sin(k * 0.8);
        const double r = std::hypot(px, py);
        if (r <= radius)
          return py < -radius * 0.6 && std::abs(px) < 3 ? 3 : (px + py < -radius * 0.5 ? 2 : 1);
        const double a = std::atan2(py, px);
        const double spoke = std::fmod(a + 7 * M_PI, M_PI / 4);
        if (r <= radius + 4 && (spoke < 0.12 || spoke > M_PI / 4 - 0.12))
          return 4;
        return 0;
      }));
  return test::BuildSpriteEntry(palette, frames);
}

// Stone building pieces: a gate of grey blocks with a wooden door (open or
// shut), a round fort with a red flag, a cannon on a stone base; `state` 0
// whole, 1 damaged, 2 ruined.
std::string StoneFigure(char what, int state, bool open) {
  const std::vector<uint16_t> palette = {0,
                                         SeaColour({110, 110, 105}),
                                         SeaColour({150, 150, 140}),
                                         SeaColour({80, 80, 75}),
                                         SeaColour({120, 80, 40}),
                                         SeaColour({210, 30, 30}),
                                         SeaColour({30, 30, 30}),
                                         SeaColour({60, 50, 40})};
  const int w = what == 'b' ? 60 : 90, h = what == 'b' ? 50 : 100;
  std::vector<test::SpriteFrame> frames;
  for (int d = 0; d < 8; ++d)
    for (int k = 0; k < 8; ++k)
      frames.push_back(SeaFrame(w, h, 0, [&](int x, int y) -> uint8_t {
        const bool brick = ((y / 8) % 2 == 0 ? x % 16 : (x + 8) % 16) == 0 || y % 8 == 0;
        const uint8_t stone = brick ? 3 : ((x * 5 + y * 3) % 13 < 6 ? 1 : 2);
        const bool broken =
            state == 2 ? y < h * 0.55 + 10 * std::sin(x * 0.3) : state == 1 && y < 30 && (x * 3 + y) % 7 < 3;
        if (what == 'g') { // gate: two towers and a door between
          if (x < 22 || x >= w - 22) {
            if (broken)
              return 0;
            return (y < 10 && (x / 5) % 2 == 0) ? 0 : stone;
          }
          if (y > 35) {
            if (open || state == 2)
              return y > h - 6 ? 7 : 0;
            return (x % 6 == 0) ? 7 : 4;
          }
          return broken ? 0 : stone;
        }
        if (what == 'f') { // fort: a round tower with a flag
          const double px = x + 0.5 - w / 2.0;
          if (std::abs(px) <= 1 && y < 22 && y > 2 && state < 2)
            return 6;
          if (y >= 3 && y < 12 && px > 1 && px < 18 && state < 2)
            return 5 + (k % 2 == 0 ? 0 : 0);
          if (y >= 22 && std::abs(px) < 35) {
            if (broken)
              return 0;
            if (y > 40 && y < 52 && std::abs(px) < 6)
              return 6; // the loophole
            return (y < 30 && (x / 7) % 2 == 0) ? 0 : stone;
          }
          return 0;
        }
        // battery: a stone base and a black barrel
        if (y >= 28)
          return stone;
        const double px = x + 0.5 - w / 2.0, py = y + 0.5 - 22;
        if (std::hypot(px, py) < 8)
          return 6;
        if (py > -5 && py < 3 && px > 0 && px < 28)
          return 6;
        return 0;
      }));
  return test::BuildSpriteEntry(palette, frames);
}

// ---- effects ----

std::string SeaGlow(int w, int h) {
  std::vector<uint16_t> px(static_cast<size_t>(w * h), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double d = std::hypot((x + 0.5 - w / 2.0) / (w / 2.0), (y + 0.5 - h / 2.0) / (h / 2.0));
      if (d < 1)
        px[static_cast<size_t>(y * w + x)] = static_cast<uint16_t>(std::lround(64 * (1 - d * d)));
    }
  return test::BuildPlainPicture(w, h, px);
}

// The damage digits: 15 x 15 cells of 0..9 from row 30 on, red with a
// yellow edge.
std::string DigitStrip() {
  static const char *const kSeg[10] = {"abcdef", "bc",     "abged", "abgcd",   "fgbc",
                                       "afgcd",  "afgcde", "abc",   "abcdefg", "abcdfg"};
  const int w = 15, h = 180;
  std::vector<uint8_t> idx(static_cast<size_t>(w * h), 0);
  for (int d = 0; d < 10; ++d) {
    const int top = 30 + 15 * d;
    const auto on = [&](char s) { return std::string(kSeg[d]).find(s) != std::string::npos; };
    for (int y = 1; y < 14; ++y)
      for (int x = 2; x < 13; ++x) {
        const bool hit = (on('a') && y <= 2) || (on('g') && y >= 6 && y <= 8) || (on('d') && y >= 12) ||
                         (on('f') && x <= 4 && y <= 7) || (on('b') && x >= 10 && y <= 7) ||
                         (on('e') && x <= 4 && y >= 7) || (on('c') && x >= 10 && y >= 7);
        if (hit)
          idx[static_cast<size_t>((top + y) * w + x)] = (x == 2 || x == 12 || y == 1 || y == 13) ? 2 : 1;
      }
  }
  return test::BuildPicture8(w, h, w, h, {0, SeaColour({230, 30, 20}), SeaColour({250, 220, 60})}, idx);
}

} // namespace

void AddSeaFigures(std::vector<test::MrgEntry> &entries) {
  // Whole ships 20601..20606 by size, damaged 20607..20609, sunk 41094/41095.
  const int sizes[6] = {0, 1, 2, 2, 3, 3};
  for (int k = 0; k < 6; ++k)
    entries.push_back({Tmainrole::FigureEntryName(20601 + k, 1), ShipFigure(sizes[k], false, false)});
  // The ferries of lines 5 and 6 wear 20605, standing at a pier too (a cart
  // stands with action 2).
  entries.push_back({Tmainrole::FigureEntryName(20605, 2), ShipFigure(sizes[4], false, false)});
  entries.push_back({Tmainrole::FigureEntryName(20607, 1), ShipFigure(3, true, false)});
  entries.push_back({Tmainrole::FigureEntryName(20608, 1), ShipFigure(2, true, false)});
  entries.push_back({Tmainrole::FigureEntryName(20609, 1), ShipFigure(0, true, false)});
  entries.push_back({Tmainrole::FigureEntryName(41094, 1), ShipFigure(3, false, true)});
  entries.push_back({Tmainrole::FigureEntryName(41095, 1), ShipFigure(1, false, true)});
  entries.push_back({Tmainrole::FigureEntryName(41193, 1), MineFigure(14)});
  entries.push_back({Tmainrole::FigureEntryName(41194, 1), MineFigure(9)});
  entries.push_back({Tmainrole::FigureEntryName(41195, 1), StoneFigure('g', 0, false)});
  entries.push_back({Tmainrole::FigureEntryName(41196, 1), StoneFigure('g', 0, true)});
  entries.push_back({Tmainrole::FigureEntryName(41197, 1), StoneFigure('g', 1, false)});
  entries.push_back({Tmainrole::FigureEntryName(41198, 1), StoneFigure('g', 1, true)});
  entries.push_back({Tmainrole::FigureEntryName(41199, 1), StoneFigure('g', 2, true)});
  entries.push_back({Tmainrole::FigureEntryName(41200, 1), StoneFigure('b', 0, false)});
  entries.push_back({Tmainrole::FigureEntryName(41201, 1), StoneFigure('f', 0, false)});
  entries.push_back({Tmainrole::FigureEntryName(41202, 1), StoneFigure('f', 1, false)});
  entries.push_back({Tmainrole::FigureEntryName(41203, 1), StoneFigure('f', 2, false)});
}

// The snow pictures and the placed objects' campfire strips share a package.
static std::vector<test::MrgEntry> ItemNpcPictures() {
  std::vector<test::MrgEntry> e = {{"sdrop", SeaBurst(100, 100, 7, {230, 240, 255}, 0.9)},
                                   {"sdman", SeaBurst(60, 60, 4, {230, 240, 255}, 0.9)}};
  AddPlacedObjectPictures(e);
  return e;
}

bool WriteSeaData(const std::string &clientFolder, std::string &error) {
  const fs::path root(clientFolder), dat = root / "dat", pic = root / "pic";
  const std::string map = test::LzssEncodeLiterals(SeaMapBody(false), true);
  const std::string zone = test::LzssEncodeLiterals(SeaMapBody(true), true);
  const bool ok =
      WriteDataFile(dat / "ShipItem.dat", ShipParts(), error) &&
      WriteDataFile(dat / "SerShip.Dat", NpcShips(), error) &&
      WriteDataFile(dat / "snowlen.dat", ThrowTable(), error) &&
      WriteDataFile(dat / "9857.sbk", ShipGrid(true), error) &&
      // The town writes its own ship grid into the same package.
      WritePackage((dat / "SeaBK.mrg").string(),
                   {{std::to_string(kSampleSeaScene), ShipGrid(false)}, {"9857", ShipGrid(true)}}) &&
      WritePackage((pic / "Dul_J5.mrg").string(), {{"water7", test::BuildJpeg(480, 384, false, SeaWater0, 90)},
                                                   {"water8", test::BuildJpeg(480, 384, false, SeaWater1, 90)},
                                                   {"water9", test::BuildJpeg(480, 384, false, SeaWater2, 90)}}) &&
      WritePackage((pic / "MapMrg6.mrg").string(), {{std::to_string(kSampleSeaScene), map}, {"9857", zone}}) &&
      WritePackage((pic / "BWFire.mrg").string(), {{"AFire1", SeaGlow(270, 224)},
                                                   {"AFire2", SeaGlow(250, 210)},
                                                   {"BFire1", SeaGlow(220, 224)},
                                                   {"BFire2", SeaGlow(200, 210)},
                                                   {"CFire1", SeaGlow(214, 114)},
                                                   {"CFire2", SeaGlow(200, 104)}}) &&
      WritePackage((pic / "RavShip.mrg").string(), SeaEffectEntries()) &&
      WritePackage((pic / "RavShip01.mrg").string(), {{"mwood", SeaBurst(248, 247, 6, {160, 110, 60}, 0.7)},
                                                      {"bwood", SeaBurst(320, 320, 8, {160, 110, 60}, 0.7)},
                                                      {"bfire3", SeaBurst(120, 180, 11, {255, 140, 30}, 0.6)},
                                                      {"bfire5", SeaBurst(110, 110, 11, {255, 160, 40}, 0.6)}}) &&
      WritePackage((pic / "ItemNpc1.mrg").string(), ItemNpcPictures()) &&
      WritePackage((pic / "FlashPic02.mrg").string(), {{"613", DigitStrip()}}) &&
      WritePackage((pic / "menu7.mrg").string(), SeaMenuPictures());
  if (!ok && error.empty())
    error = "cannot write the sea data";
  return ok;
}

} // namespace zu::mkdata
