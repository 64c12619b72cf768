#include "mkdata/race_course.h"

#include <cmath>
#include <filesystem>
#include <vector>

#include "support/map_builders.h"
#include "support/res_builders.h"
#include "world/zu_route_points.h"

namespace zu::mkdata {

namespace fs = std::filesystem;

namespace {

constexpr int kW = 264, kH = 192; // tiles
constexpr int kTile = 48;

// Ground codes and part ids shared with the town's textures and catalogue.
constexpr uint8_t kGrass = 44, kStone = 24, kSand = 38;
constexpr uint32_t kFlower = 100, kTree = 101;

uint32_t Hash(int32_t x, int32_t y, uint32_t salt) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + salt * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// The ground of every tile: grass, the sand of the course and the paddock
// round the start, and the stone start line.
std::vector<uint8_t> Ground() {
  std::vector<uint8_t> g(static_cast<size_t>(kW * kH), kGrass);
  auto set = [&](int x, int y, uint8_t v) {
    if (x >= 0 && y >= 0 && x < kW && y < kH)
      g[static_cast<size_t>(x * kH + y)] = v;
  };
  // Each route's track, three tiles wide, from checkpoint to checkpoint.
  for (int32_t route = 1; route <= kRouteCount; ++route) {
    for (int32_t point = 1; point < kRoutePoints; ++point) {
      const TRoutePoint a = RoutePoint(route, point), b = RoutePoint(route, point + 1);
      if (a.picture == 255 || b.picture == 255)
        break;
      const double length = std::hypot(b.x - a.x, b.y - a.y);
      const int steps = static_cast<int>(length / (kTile / 2)) + 1;
      for (int s = 0; s <= steps; ++s) {
        const double t = static_cast<double>(s) / steps;
        const int tx = static_cast<int>((a.x + (b.x - a.x) * t) / kTile);
        const int ty = static_cast<int>((a.y + (b.y - a.y) * t) / kTile);
        for (int j = -1; j <= 1; ++j)
          for (int i = -1; i <= 1; ++i)
            set(tx + i, ty + j, kSand);
      }
    }
  }
  // The paddock of the start and the start line behind the riders.
  const int sx = kRaceStartX / kTile, sy = kRaceStartY / kTile;
  for (int x = sx - 8; x <= sx + 8; ++x)
    for (int y = sy - 7; y <= sy + 7; ++y)
      set(x, y, kSand);
  for (int y = sy - 4; y <= sy + 4; ++y)
    set(sx - 1, y, kStone);
  return g;
}

// Whether any tile within `r` of (x, y) is not grass.
bool NearCourse(const std::vector<uint8_t> &g, int x, int y, int r) {
  for (int j = -r; j <= r; ++j)
    for (int i = -r; i <= r; ++i) {
      const int u = x + i, v = y + j;
      if (u >= 0 && v >= 0 && u < kW && v < kH && g[static_cast<size_t>(u * kH + v)] != kGrass)
        return true;
    }
  return false;
}

std::vector<std::vector<TDul_Placement>> Lists(const std::vector<uint8_t> &g) {
  std::vector<TDul_Placement> floor, depth, over, top;
  // Trees scattered over the grassland on a loose grid, clear of the track;
  // flowers at the track's edge here and there.
  for (int gx = 2; gx < kW - 2; gx += 5)
    for (int gy = 3; gy < kH - 2; gy += 5) {
      const uint32_t h = Hash(gx, gy, 11);
      const int x = gx + static_cast<int>(h % 3), y = gy + static_cast<int>((h >> 4) % 3);
      if (x >= kW - 2 || y >= kH - 2)
        continue;
      if (!NearCourse(g, x, y, 3) && (h >> 8) % 10 < 7)
        depth.push_back({kTree, x, y});
      else if (!NearCourse(g, x, y, 0) && NearCourse(g, x, y, 2) && (h >> 12) % 4 == 0)
        floor.push_back({kFlower, x, y});
    }
  return {floor, depth, over, top};
}

} // namespace

std::string RaceCourseBody() {
  const std::vector<uint8_t> g = Ground();
  const auto lists = Lists(g);
  // Blocked: the border and the tree trunks; the whole course stays open.
  test::BlockGrid grid;
  for (int x = 0; x < kW; ++x)
    for (int y = 0; y < kH; ++y)
      if (x == 0 || y == 0 || x == kW - 1 || y == kH - 1)
        grid.BlockTile(x, y);
  for (const TDul_Placement &p : lists[1])
    grid.Block(p.Column * 3 + 1, p.Row * 3 + 2);
  return test::BuildMapBody(
      kW, kH, [&](int32_t x, int32_t y) { return test::MapTile{g[static_cast<size_t>(x * kH + y)]}; }, lists, grid);
}

bool WriteRaceCourse(const std::string &clientFolder, std::string &error) {
  const fs::path pic = fs::path(clientFolder) / "pic";
  const std::vector<test::MrgEntry> maps{
      {std::to_string(kRaceCourseScene), test::LzssEncodeLiterals(RaceCourseBody(), true)}};
  if (!test::WriteMrgPackage((pic / "MapMrg7.mrg").string(), maps)) {
    error = "cannot write the race course";
    return false;
  }
  return true;
}

} // namespace zu::mkdata
