#include "mkdata/farm_village.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "mkdata/colours.h"
#include "mkdata/sample.h"
#include "mkdata/town_map.h"
#include "support/map_builders.h"
#include "support/res_builders.h"

namespace zu::mkdata {

namespace fs = std::filesystem;

namespace {

constexpr int kFarmW = 24, kFarmH = 18; // tiles

// Ground codes and part ids shared with the sample town's textures and
// catalogue.

// The field under the plots: the tiles of columns 2..11, rows 7..10.
bool InFarmField(int x, int y) { return x >= 2 && x <= 11 && y >= 7 && y <= 10; }

uint8_t FarmGroundOf(int x, int y) {
  if (InFarmField(x, y))
    return kDirt;
  if (y == 13 || x == 12)
    return kRoad;
  return kGrass;
}

std::vector<std::vector<TDul_Placement>> FarmLists() {
  std::vector<TDul_Placement> floor, depth, over, top;
  // The twenty plots come first: a plot's number is its place in the floor
  // list. The pond follows them.
  for (int k = 0; k < 20; ++k)
    floor.push_back({kFarmPlotPart, (kPlotLeft + 96 * (k % 5)) / 48, (kPlotTop + 48 * (k / 5)) / 48});
  floor.push_back({kFishWaterPart, 13, 10});
  for (int x = 17; x <= 20; ++x)
    floor.push_back({kFlower, x, 3});
  // The work tree's trunk stands right of the arrival; the ore rock on the
  // far side of the road, the pond below it.
  depth.push_back({kWorkTreePart, kTreeTrunkX / 48, 5});
  depth.push_back({kOreRockPart, 15, 8});
  for (auto [x, y] : {std::pair{2, 3}, {21, 15}, {3, 15}})
    depth.push_back({kTree, x, y});
  depth.push_back({kHouse, 18, 7});
  return {floor, depth, over, top};
}

std::string MapBody() {
  const auto lists = FarmLists();
  // Blocked: the border, the house and the pond.
  test::BlockGrid grid;
  for (int x = 0; x < kFarmW; ++x)
    for (int y = 0; y < kFarmH; ++y)
      if (x == 0 || y == 0 || x == kFarmW - 1 || y == kFarmH - 1 || (x >= 13 && x <= 15 && y >= 10 && y <= 11))
        grid.BlockTile(x, y);
  for (int i = -1; i <= 1; ++i)
    grid.BlockTile(18 + i, 7);
  return test::BuildMapBody(
      kFarmW, kFarmH, [](int32_t x, int32_t y) { return test::MapTile{FarmGroundOf(x, y)}; }, lists, grid);
}

// A growth stage of a plot, 48 x 48: green shoots that rise with the stage
// (1 just sown .. 5 ripe).
std::string Stage(int stage) {
  return Picture8(48, 48, {0x000000, 0x3C8A2A, 0x7CC850, 0xD8B840}, [stage](int32_t x, int32_t y) -> uint8_t {
    const int height = 6 + stage * 7;
    for (int s = 0; s < 4; ++s) {
      const int cx = 6 + s * 12;
      if (std::abs(x - cx) <= (y > 47 - height / 2 ? 1 : 0) && y >= 47 - height)
        return stage == 5 && y < 47 - height + 6 ? 3 : (Hash(x, y, 40) & 3) == 0 ? 2 : 1;
    }
    return 0;
  });
}

// The rice a plot grows, 24 x 40: golden ears on a stalk.
std::string Rice() {
  return Picture8(24, 40, {0x000000, 0x4A8A30, 0xE8C850}, [](int32_t x, int32_t y) -> uint8_t {
    if (x >= 11 && x <= 12 && y >= 14)
      return 1;
    const double dx = (x - 12) / 8.0, dy = (y - 10) / 10.0;
    return dx * dx + dy * dy <= 1.0 && (Hash(x / 2, y / 2, 41) & 3) != 0 ? 2 : 0;
  });
}

} // namespace

std::string WorkPartPicture(uint32_t partId) {
  switch (partId) {
  case kFarmPlotPart: // tilled soil in furrows, 96 x 48
    return Picture8(96, 48, {0x000000, 0x6A4424, 0x4E301A, 0x8A6034}, [](int32_t x, int32_t y) -> uint8_t {
      if (x < 3 || x >= 93 || y < 3 || y >= 45)
        return 3;
      return (y / 6) % 2 == 0 ? 1 : 2;
    });
  case kWorkTreePart: // a broad oak, 96 x 144, its trunk in the middle
    return Picture8(96, 144, {0x000000, 0x2A6A2A, 0x1A4A1A, 0x704A26, 0x4A9A3A}, [](int32_t x, int32_t y) -> uint8_t {
      const double dx = (x - 48) / 46.0, dy = (y - 56) / 54.0;
      if (dx * dx + dy * dy <= 1.0)
        return (Hash(x / 3, y / 3, 42) & 3) == 0 ? 2 : (x < 40 && y < 50) ? 4 : 1;
      if (x >= 38 && x < 58 && y >= 96)
        return 3;
      return 0;
    });
  case kOreRockPart: // a grey rock with ore veins, 96 x 64
    return Picture8(96, 64, {0x000000, 0x7A7A80, 0x5A5A60, 0xC89040}, [](int32_t x, int32_t y) -> uint8_t {
      const double dx = (x - 48) / 46.0, dy = (y - 40) / 30.0;
      if (dx * dx + dy * dy > 1.0 || y >= 64)
        return 0;
      if ((x + 2 * y) % 23 < 2)
        return 3;
      return x > 52 ? 2 : 1;
    });
  default: // the fishing pond, 144 x 96
    return Picture8(144, 96, {0x000000, 0x2E5AA8, 0x4A7AC8, 0x9A8A5A}, [](int32_t x, int32_t y) -> uint8_t {
      const double dx = (x - 72) / 70.0, dy = (y - 48) / 46.0;
      const double d = dx * dx + dy * dy;
      if (d > 1.0)
        return 0;
      if (d > 0.82)
        return 3;
      return ((y + x / 6) / 5) % 4 == 0 ? 2 : 1;
    });
  }
}

bool WriteFarmVillage(const std::string &clientFolder, std::string &error) {
  const fs::path pic = fs::path(clientFolder) / "pic";
  std::vector<test::MrgEntry> maps{{std::to_string(kFarmScene), test::LzssEncodeLiterals(MapBody(), true)}};
  std::vector<test::MrgEntry> farm;
  for (int stage = 1; stage <= 5; ++stage)
    farm.push_back({"farm" + std::to_string(stage), Stage(stage)});
  farm.push_back({"Rice", Rice()});
  if (!WritePackage((pic / "MapMrg8.mrg").string(), std::move(maps)) ||
      !WritePackage((pic / "Dul_Com.mrg").string(), std::move(farm))) {
    error = "cannot write the farm village";
    return false;
  }
  return true;
}

} // namespace zu::mkdata
