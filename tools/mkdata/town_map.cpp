#include "mkdata/town_map.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>

#include "base/le.h"
#include "mkdata/colours.h"
#include "mkdata/farm_village.h"
#include "mkdata/sample.h"
#include "support/map_builders.h"
#include "support/res_builders.h"
#include "world/map/zu_route_points.h"

namespace zu::mkdata {

namespace fs = std::filesystem;

namespace {

constexpr int kW = 40, kH = 30; // tiles
// The town lies in the corner of a larger map: the race map (6457) is drawn
// on the town's ground, and its course reaches 12,624 pixels to the east
// and 9,168 to the south, so the map goes on beyond the town's closed border
// with the plain race course.
constexpr int kMapW = 265, kMapH = 193; // tiles

// Ground codes of the sample.

// A value 0..255 of smooth noise that repeats every 480 x 384 pixels, so
// the textures tile without seams.
int Noise(int32_t x, int32_t y, uint32_t salt, int cell) {
  auto at = [&](int32_t cx, int32_t cy) {
    const int32_t wx = 480 / cell, wy = 384 / cell;
    return static_cast<int>(Hash((cx % wx + wx) % wx, (cy % wy + wy) % wy, salt) & 255);
  };
  const int32_t cx = x / cell, cy = y / cell;
  const double fx = static_cast<double>(x % cell) / cell, fy = static_cast<double>(y % cell) / cell;
  const double a = at(cx, cy), b = at(cx + 1, cy), c = at(cx, cy + 1), d = at(cx + 1, cy + 1);
  const double top = a + (b - a) * fx, bottom = c + (d - c) * fx;
  return static_cast<int>(top + (bottom - top) * fy);
}

uint32_t Grass(int32_t x, int32_t y) {
  const int n = Noise(x, y, 1, 24) / 4 + Noise(x, y, 2, 6) / 8 - 40;
  const int blade = (Hash(x, y, 3) & 15) == 0 ? 25 : 0;
  return Rgb24(62 + n / 2, 128 + n + blade, 48 + n / 3);
}
uint32_t Dirt(int32_t x, int32_t y) {
  const int n = Noise(x, y, 4, 16) / 4 + Noise(x, y, 5, 4) / 8 - 40;
  return Rgb24(124 + n, 96 + n, 62 + n / 2);
}
uint32_t Road(int32_t x, int32_t y) {
  const int n = Noise(x, y, 6, 8) / 6 - 20;
  const int pebble = (Hash(x / 3, y / 3, 7) & 31) == 0 ? -30 : 0;
  return Rgb24(168 + n + pebble, 146 + n + pebble, 108 + n + pebble);
}
uint32_t Stone(int32_t x, int32_t y) {
  // Paving stones of 32 x 24 with dark joints, every other row shifted.
  const int row = y / 24;
  const int xs = x + (row % 2) * 16;
  const bool joint = (y % 24) < 2 || (xs % 32) < 2;
  const int n = Noise(x, y, 8, 12) / 6 + static_cast<int>(Hash(xs / 32, row, 9) & 15) - 20;
  return joint ? Rgb24(70, 70, 72) : Rgb24(150 + n, 148 + n, 140 + n);
}
uint32_t Sand(int32_t x, int32_t y) {
  const int n = Noise(x, y, 10, 12) / 6 + Noise(x, y, 11, 3) / 10 - 25;
  return Rgb24(214 + n, 190 + n, 130 + n);
}
uint32_t WaterPhase(int32_t x, int32_t y, int phase) {
  // Waves that repeat with the texture, moved a third further each phase.
  constexpr double kTau = 6.283185307179586;
  const double u = static_cast<double>(x) / 480, v = static_cast<double>(y) / 384;
  const double w = std::sin(kTau * (u * 8 + phase / 3.0)) + std::sin(kTau * (v * 6 + u * 2 + phase / 3.0));
  const int n = static_cast<int>(w * 14) + Noise(x, y, 12, 24) / 10;
  const bool glint = w > 1.7;
  return glint ? Rgb24(170, 210, 240) : Rgb24(30 + n / 2, 86 + n, 150 + n);
}
uint32_t Water1(int32_t x, int32_t y) { return WaterPhase(x, y, 0); }
uint32_t Water2(int32_t x, int32_t y) { return WaterPhase(x, y, 1); }
uint32_t Water3(int32_t x, int32_t y) { return WaterPhase(x, y, 2); }

// ---- the town's layout ----

bool InLake(int x, int y) {
  const double dx = (x - 29.5) / 5.6, dy = (y - 15.5) / 5.2;
  return dx * dx + dy * dy <= 1.0;
}
bool NearLake(int x, int y) {
  for (int j = -1; j <= 1; ++j)
    for (int i = -1; i <= 1; ++i)
      if (InLake(x + i, y + j))
        return true;
  return false;
}

// The start line of the race: the client sets the seven riders on the
// places 48 pixels apart down the column x 7104, from y 2208 to 2496.
constexpr int kStartLineX = 7104, kStartLineTop = 2208, kStartLineBottom = 2496;

// The race course outside the town: a track of packed earth along the
// route the sample race runs (route 1, from the start line round the map
// and back to it), on grass, widened at the start line so that every rider
// waits on the track.
bool OnCourse(int x, int y) {
  // The tile's middle within a tile and a half of a leg of the route.
  const double px = x * kTile + kTile / 2.0, py = y * kTile + kTile / 2.0;
  if (std::abs(px - kStartLineX) <= 2 * kTile && py >= kStartLineTop - 2 * kTile && py <= kStartLineBottom + 2 * kTile)
    return true;
  for (int32_t i = 1; i <= kRoutePoints; ++i) {
    // The last leg closes the loop from the finish to the first point.
    const bool last = i == kRoutePoints || RoutePoint(1, i + 1).picture == 255;
    const TRoutePoint from = RoutePoint(1, i), to = RoutePoint(1, last ? 1 : i + 1);
    const double ax = from.x, ay = from.y;
    const double dx = to.x - ax, dy = to.y - ay;
    const double len2 = dx * dx + dy * dy;
    const double t = len2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0, 1.0) : 0.0;
    const double ex = ax + t * dx - px, ey = ay + t * dy - py;
    if (ex * ex + ey * ey <= 72.0 * 72.0)
      return true;
    if (last)
      break;
  }
  return false;
}

bool InTown(int x, int y) { return x < kW && y < kH; }

uint8_t GroundOf(int x, int y) {
  if (!InTown(x, y))
    return OnCourse(x, y) ? kDirt : kGrass;
  if (InLake(x, y))
    return kWater;
  if (NearLake(x, y))
    return kSand;
  if (x >= 4 && x <= 13 && y >= 3 && y <= 10)
    return kStone;
  if (y == 7 || y == 8 || x == 16 || x == 17)
    return kRoad;
  if (x >= 2 && x <= 6 && y >= 20 && y <= 24)
    return kDirt;
  return kGrass;
}

// Part ids of the sample catalogue.

struct PartInfo {
  uint32_t id;
  const char *file;
  int32_t w, h, anchorX, anchorY, frames, delay;
};
constexpr PartInfo kParts[] = {
    {kFlower, "Flower01.bmp", 48, 48, 0, 0, 255, 0},
    {kTree, "Tree01.bmp", 96, 144, 24, 96, 255, 0},
    {kHouse, "House01.bmp", 144, 144, 48, 96, 255, 0},
    {kLamp, "Lamp01.bmp", 32, 256, 0, 16, 4, 3},
    {kArch, "Arch01.bmp", 240, 64, 96, 48, 255, 0},
    {kCloud, "Cloud01.bmp", 192, 96, 0, 0, 255, 0},
    {kGate, "Gate01.bmp", 96, 48, 0, 0, 255, 0},
    // The farm village's work parts.
    {kFarmPlotPart, "Farm01.bmp", 96, 48, 0, 0, 255, 0},
    {kWorkTreePart, "WTree01.bmp", 96, 144, 48, 128, 255, 0},
    {kOreRockPart, "Ore01.bmp", 96, 64, 48, 56, 255, 0},
    {kFishWaterPart, "Pond01.bmp", 144, 96, 0, 0, 255, 0},
};

std::vector<std::vector<TDul_Placement>> Lists() {
  std::vector<TDul_Placement> floor, depth, over, top;
  for (int x = 5; x <= 12; x += 7)
    for (int y = 4; y <= 9; y += 5)
      floor.push_back({kFlower, x, y});
  for (int i = 0; i < 6; ++i)
    floor.push_back({kFlower, 20 + i, 3});
  // The door to the ferry village, at the square's north-east corner: a red
  // gate laid over exactly the ground that takes the character through.
  floor.push_back({kGate, 14, 4});
  for (auto [x, y] : {std::pair{2, 13}, {3, 16}, {12, 14}, {20, 20}, {22, 24}, {10, 26}, {34, 4}, {37, 7}, {1, 4}})
    depth.push_back({kTree, x, y});
  for (auto [x, y] : {std::pair{6, 2}, {10, 2}, {20, 10}, {12, 18}})
    depth.push_back({kHouse, x, y});
  for (auto [x, y] : {std::pair{4, 3}, {13, 3}, {4, 10}, {13, 10}})
    depth.push_back({kLamp, x, y});
  over.push_back({kArch, 17, 12});
  top.push_back({kCloud, 9, 16});
  top.push_back({kCloud, 30, 2});
  return {floor, depth, over, top};
}

// Relief (mountains) at the top right and the bottom left.
constexpr uint8_t kMountain = 16; // group 5, column 0
const std::pair<int, int> kMountains[] = {{28, 0}, {31, 0}, {34, 1}, {1, 25}, {4, 26}};
// Coast pieces on the lake's north shore.
constexpr uint8_t kCoast = 13; // group 4, column 0

} // namespace

// An 8-bit picture drawn by a function giving a palette index per pixel.
std::string Picture8(int32_t w, int32_t h, const std::vector<uint32_t> &rgbPalette,
                     const std::function<uint8_t(int32_t, int32_t)> &index) {
  std::vector<uint16_t> palette;
  for (uint32_t c : rgbPalette)
    palette.push_back(To565(c));
  std::vector<uint8_t> idx(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      idx[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = index(x, y);
  return test::BuildPicture8(w, h, w, h, palette, idx);
}

std::string TownMapBody() {
  std::vector<uint8_t> relief(static_cast<size_t>(kMapW * kMapH), 0), coast(static_cast<size_t>(kMapW * kMapH), 0);
  for (auto [x, y] : kMountains)
    relief[static_cast<size_t>(x * kMapH + y)] = kMountain;
  for (int x = 24; x <= 35; x += 3)
    for (int y = 0; y < kH; ++y)
      if (InLake(x, y)) {
        coast[static_cast<size_t>(x * kMapH + y - 1)] = kCoast;
        break;
      }
  const auto lists = Lists();
  // Blocked cells: the lake, the houses, the tree trunks, the mountains,
  // the town's border (the race course beyond it is reached only by the
  // server's move) and the border of the map.
  test::BlockGrid grid;
  for (int x = 0; x < kMapW; ++x)
    for (int y = 0; y < kMapH; ++y)
      if ((InTown(x, y) && (InLake(x, y) || x == kW - 1 || y == kH - 1)) || x == 0 || y == 0 || x == kMapW - 1 ||
          y == kMapH - 1)
        grid.BlockTile(x, y);
  for (const auto &list : lists)
    for (const TDul_Placement &p : list) {
      if (p.PartId == kHouse)
        for (int i = -1; i <= 1; ++i)
          grid.BlockTile(p.Column + i, p.Row);
      if (p.PartId == kTree)
        grid.Block(p.Column * 3 + 1, p.Row * 3 + 2);
    }
  for (auto [x, y] : kMountains)
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 4; ++j)
        grid.BlockTile(x + i, y + j);
  const auto tile = [&](int32_t x, int32_t y) {
    const size_t at = static_cast<size_t>(x * kMapH + y);
    return test::MapTile{GroundOf(x, y), 0, relief[at], coast[at]};
  };
  return test::BuildMapBody(kMapW, kMapH, tile, lists, grid);
}

namespace {

// The edge masks: one column (edge style 0), a row per direction: white
// (the neighbour's ground) near the neighbour's side, black elsewhere.
std::string EdgeMasks() {
  return Picture8(kTile, kTile * 8, {0x000000, 0xFFFFFF}, [](int32_t x, int32_t y) -> uint8_t {
    const int d = y / kTile, py = y % kTile, px = x;
    const int depth = 9 + static_cast<int>(3 * std::sin(px * 0.35 + d)) + static_cast<int>(Hash(px, py, 20) % 3);
    auto corner = [&](int cx, int cy) { return (px - cx) * (px - cx) + (py - cy) * (py - cy) < 14 * 14; };
    bool white = false;
    switch (d) {
    case 7:
      white = corner(0, 0);
      break;
    case 6:
      white = py < depth;
      break;
    case 5:
      white = corner(47, 0);
      break;
    case 4:
      white = px < 9 + static_cast<int>(3 * std::sin(py * 0.35));
      break;
    case 3:
      white = px > 38 + static_cast<int>(3 * std::sin(py * 0.35));
      break;
    case 2:
      white = corner(0, 47);
      break;
    case 1:
      white = py > 47 - depth;
      break;
    default:
      white = corner(47, 47);
      break;
    }
    return white ? 1 : 0;
  });
}

// The coast sheet: 3 columns of 144 pixels; group 4 (rows 432..527) is a
// wet shoreline with reeds along its bottom.
std::string CoastSheet() {
  return Picture8(432, 1488, {0x000000, 0x9C8450, 0x6E6440, 0x3C7830, 0xE8F0F0}, [](int32_t x, int32_t y) -> uint8_t {
    if (y < 432 || y >= 528)
      return 0;
    const int py = y - 432, px = x % 144;
    const int edge = 40 + static_cast<int>(4 * std::sin(px * 0.12));
    if (py >= edge && py < edge + 8)
      return (Hash(px, py, 21) & 3) == 0 ? 4 : 2; // the wet line with foam
    if (py >= edge - 10 && py < edge)
      return (Hash(px, py, 22) & 7) == 0 ? 2 : 1;
    if (py >= edge - 26 && py < edge - 10 && (px % 11 == 3 || px % 17 == 8))
      return 3; // reeds
    return 0;
  });
}

// The relief sheet: group 5 of column 0 (rows 864..1055) is a mountain.
std::string ReliefSheet() {
  return Picture8(432, 2108, {0x000000, 0x786A5A, 0x5A4E42, 0xF0F0F4, 0x8E8070}, [](int32_t x, int32_t y) -> uint8_t {
    if (x >= 144 || y < 864 || y >= 1056)
      return 0;
    const int py = y - 864, half = 70 * py / 180;
    const int dx = x - 72;
    if (py > 180 || dx < -half || dx > half)
      return 0;
    if (py < 40 && (Hash(x, y, 23) & 3) != 0)
      return 3; // snow cap
    if (dx > 0)
      return (Hash(x, y, 24) & 7) == 0 ? 4 : 2; // the shaded side
    return (Hash(x, y, 25) & 7) == 0 ? 4 : 1;
  });
}

std::string PartPicture(uint32_t id) {
  if (id == kFarmPlotPart || id == kWorkTreePart || id == kOreRockPart || id == kFishWaterPart)
    return WorkPartPicture(id);
  switch (id) {
  case kFlower:
    return Picture8(48, 48, {0x000000, 0xE04050, 0xF0D040, 0x3A8A30}, [](int32_t x, int32_t y) -> uint8_t {
      const uint32_t h = Hash(x / 4, y / 4, 30);
      if ((h & 7) == 0)
        return (h & 8) ? 1 : 2;
      return (h & 7) == 1 ? 3 : 0;
    });
  case kTree:
    return Picture8(96, 144, {0x000000, 0x2E6A26, 0x1E4A1A, 0x6A4A2A, 0x47883A}, [](int32_t x, int32_t y) -> uint8_t {
      const double dx = (x - 48) / 44.0, dy = (y - 60) / 58.0;
      if (dx * dx + dy * dy <= 1.0)
        return (Hash(x / 3, y / 3, 31) & 3) == 0 ? 2 : (x < 44 && y < 56) ? 4 : 1;
      if (x >= 42 && x < 54 && y >= 100 && y < 144)
        return 3;
      return 0;
    });
  case kHouse:
    return Picture8(144, 144, {0x000000, 0x8C2A20, 0xD8C8A0, 0x5A3A22, 0x303848, 0xA83828},
                    [](int32_t x, int32_t y) -> uint8_t {
                      if (y < 60) { // the roof
                        const int half = 72 * y / 60 + 8;
                        if (x - 72 >= -half && x - 72 <= half)
                          return (y % 8 == 0) ? 5 : 1;
                        return 0;
                      }
                      if (x < 12 || x >= 132)
                        return 0;
                      if (x >= 60 && x < 84 && y >= 100)
                        return 3; // the door
                      if ((x >= 24 && x < 48 && y >= 76 && y < 98) || (x >= 96 && x < 120 && y >= 76 && y < 98))
                        return 4; // windows
                      return 2;
                    });
  case kLamp: // four frames of 32 x 64, the flame flickering
    return Picture8(32, 256, {0x000000, 0x404040, 0xFFD040, 0xFF8020}, [](int32_t x, int32_t y) -> uint8_t {
      const int frame = y / 64, py = y % 64;
      if (x >= 14 && x < 18 && py >= 20)
        return 1;
      const int r = 5 + (frame % 2) * 2 + (frame == 2 ? 1 : 0);
      const int dx = x - 16, dy = py - 12;
      if (dx * dx + dy * dy <= r * r)
        return dx * dx + dy * dy <= (r - 3) * (r - 3) ? 2 : 3;
      return 0;
    });
  case kArch:
    return Picture8(240, 64, {0x000000, 0xA02820, 0x602018, 0xE0C060}, [](int32_t x, int32_t y) -> uint8_t {
      if (y < 14)
        return (y < 4 || x % 30 == 0) ? 2 : 1;
      if (y >= 20 && y < 30 && x >= 90 && x < 150)
        return 3; // the name board
      if ((x < 14 || x >= 226) && y >= 14)
        return 2;
      return 0;
    });
  case kGate: // red posts and lintel round a dark threshold with a golden step
    return Picture8(96, 48, {0x000000, 0xA02820, 0x3A2A20, 0xE0C060}, [](int32_t x, int32_t y) -> uint8_t {
      if (x < 8 || x >= 88 || y < 6)
        return 1;
      if (y >= 20 && y < 26)
        return 3;
      return 2;
    });
  default: // the clouds
    return Picture8(192, 96, {0x000000, 0xF4F4F8, 0xD8DCE8}, [](int32_t x, int32_t y) -> uint8_t {
      double v = 0;
      for (auto [cx, cy, r] : {std::tuple{60, 56, 34}, {100, 44, 40}, {140, 58, 30}})
        v = std::max(v, 1.0 - std::hypot(x - cx, y - cy) / r);
      if (v <= 0)
        return 0;
      return ((Hash(x, y, 32) & 3) == 0 || v < 0.2) ? 2 : 1;
    });
  }
}

// The part catalogue: the index of 8-byte records and the pack of records.
void Catalogue(std::string &index, std::string &pack) {
  for (const PartInfo &p : kParts) {
    PutU32LE(index, p.id);
    PutU32LE(index, static_cast<uint32_t>(pack.size()));
    std::string r(100, '\0');
    const std::string file = p.file;
    r[0] = static_cast<char>(file.size());
    r.replace(1, file.size(), file);
    PutU32LE(r, p.id);
    PutU16LE(r, static_cast<uint16_t>(p.w));
    PutU16LE(r, static_cast<uint16_t>(p.frames == 255 ? p.h : p.h / p.frames));
    PutU16LE(r, static_cast<uint16_t>(p.anchorX));
    PutU16LE(r, static_cast<uint16_t>(p.anchorY));
    PutU16LE(r, 0);
    PutU16LE(r, static_cast<uint16_t>(p.frames));
    PutU16LE(r, static_cast<uint16_t>(p.delay));
    r.push_back(0);
    r += std::string(5, '\0');
    const int32_t h = p.frames == 255 ? p.h : p.h / p.frames;
    r += std::string(static_cast<size_t>((h / 48 * 3) * (p.w / 48 * 3) + (h / 48) * (p.w / 48)), '\0');
    pack += r;
  }
}

// The ship grid: land blocks ships, the lake is open.
std::string ShipGrid() {
  std::string g(38400, '\0');
  for (int t = 0; t < 640; ++t)
    for (int u = 0; u < 480; ++u)
      if (t >= kW || u >= kH || !InLake(t, u))
        g[static_cast<size_t>(t / 8) * 480 + static_cast<size_t>(u)] |= static_cast<char>(1 << (t % 8));
  return g;
}

} // namespace

bool WriteTownMap(const std::string &clientFolder, std::string &error) {
  const fs::path root(clientFolder);
  const fs::path pic = root / "pic";
  std::string index, pack;
  Catalogue(index, pack);
  std::vector<test::MrgEntry> com = {{"Mt1", ReliefSheet()}, {"Coast", CoastSheet()}};
  for (const PartInfo &p : kParts) {
    std::string name = p.file;
    com.push_back({name.substr(0, name.find('.')), PartPicture(p.id)});
  }
  const bool ok =
      WritePackage((pic / "MapMrg5.mrg").string(), {{"1000", test::LzssEncodeLiterals(TownMapBody(), true)}}) &&
      WritePackage((pic / "Dul_J.mrg").string(), {{"Dirt1", test::BuildJpeg(480, 384, false, Dirt, 90)}}) &&
      WritePackage((pic / "Dul_J5.mrg").string(), {{"Dirt1", test::BuildJpeg(480, 384, false, Dirt, 90)},
                                                   {"Grass1", test::BuildJpeg(480, 384, false, Grass, 90)},
                                                   {"Road1", test::BuildJpeg(480, 384, false, Road, 90)},
                                                   {"StonePlace1", test::BuildJpeg(480, 384, false, Stone, 90)},
                                                   {"Desert1", test::BuildJpeg(480, 384, false, Sand, 90)},
                                                   {"Water1", test::BuildJpeg(480, 384, false, Water1, 90)},
                                                   {"Water2", test::BuildJpeg(480, 384, false, Water2, 90)},
                                                   {"Water3", test::BuildJpeg(480, 384, false, Water3, 90)}}) &&
      WritePackage((pic / "Dul_Com5.mrg").string(), {{"Mask3", EdgeMasks()}}) &&
      WritePackage((pic / "Dul_Com.mrg").string(), com) && test::WriteFileBytes((pic / "Comt2.Pos").string(), index) &&
      test::WriteFileBytes((pic / "S02.pak").string(), pack) &&
      WritePackage((root / "dat" / "SeaBK.mrg").string(), {{"1000", ShipGrid()}});
  if (!ok)
    error = "cannot write the sample town map";
  return ok;
}

} // namespace zu::mkdata
