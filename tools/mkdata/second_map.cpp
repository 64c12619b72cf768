#include "mkdata/second_map.h"

#include <filesystem>
#include <vector>

#include "base/le.h"
#include "support/res_builders.h"

namespace zu::mkdata {

namespace fs = std::filesystem;

namespace {

constexpr int kW = 30, kH = 24; // tiles

// Ground codes and part ids shared with the town's textures and catalogue.
constexpr uint8_t kGrass = 44, kRoad = 20, kStone = 24, kSand = 38, kWater = 80;
constexpr uint32_t kFlower = 100, kTree = 101, kHouse = 102, kLamp = 103;

bool InRiver(int x, int y) { return x >= 20 + (y / 6) && x <= 23 + (y / 6); }

uint8_t GroundOf(int x, int y) {
  if (InRiver(x, y))
    return kWater;
  if (InRiver(x - 1, y) || InRiver(x + 1, y))
    return kSand;
  if (x >= 14 && x <= 19 && y >= 9 && y <= 13)
    return kStone; // the quay
  if (y == 11 || x == 8)
    return kRoad;
  if (y >= 18)
    return kSand;
  return kGrass;
}

struct Placement {
  uint32_t id;
  int32_t column, row;
};

std::vector<std::vector<Placement>> Lists() {
  std::vector<Placement> floor, depth, over, top;
  for (int x = 2; x <= 6; x += 2)
    floor.push_back({kFlower, x, 14});
  for (auto [x, y] : {std::pair{3, 4}, {11, 3}, {5, 19}, {12, 20}, {27, 5}, {28, 16}})
    depth.push_back({kTree, x, y});
  for (auto [x, y] : {std::pair{4, 8}, {12, 8}})
    depth.push_back({kHouse, x, y});
  for (auto [x, y] : {std::pair{14, 9}, {19, 9}})
    depth.push_back({kLamp, x, y});
  return {floor, depth, over, top};
}

void Block(std::string &grid, int32_t c, int32_t r) {
  if (c < 0 || r < 0 || c >= 1928 || r >= 1441)
    return;
  grid[static_cast<size_t>(c / 8) * 1441 + static_cast<size_t>(r)] |= static_cast<char>(0x80 >> (c % 8));
}
void BlockTile(std::string &grid, int tx, int ty) {
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      Block(grid, tx * 3 + i, ty * 3 + j);
}

} // namespace

std::string SecondMapBody() {
  std::string b;
  PutU16LE(b, kW);
  PutU16LE(b, kH);
  b.push_back(static_cast<char>(128 + 1));
  b.push_back(static_cast<char>(128 + 1));
  for (int x = 0; x < kW; ++x)
    for (int y = 0; y < kH; ++y) {
      b.push_back(static_cast<char>(GroundOf(x, y)));
      b += std::string(4, '\0'); // edge style, shown, no relief, no coast
    }
  for (const auto &list : Lists()) {
    PutI32LE(b, static_cast<int32_t>(list.size()));
    for (const Placement &p : list) {
      PutU32LE(b, p.id);
      PutI32LE(b, p.column);
      PutI32LE(b, p.row);
    }
  }
  b += std::string(8, '\0');
  // Blocked: the river, the houses and the border.
  std::string grid(347281, '\0');
  for (int x = 0; x < kW; ++x)
    for (int y = 0; y < kH; ++y)
      if (InRiver(x, y) || x == 0 || y == 0 || x == kW - 1 || y == kH - 1)
        BlockTile(grid, x, y);
  for (const auto &list : Lists())
    for (const Placement &p : list)
      if (p.id == kHouse)
        for (int i = -1; i <= 1; ++i)
          BlockTile(grid, p.column + i, p.row);
  return b + grid;
}

bool WriteSecondMap(const std::string &clientFolder, std::string &error) {
  const fs::path pic = fs::path(clientFolder) / "pic";
  const std::vector<test::MrgEntry> maps{
      {std::to_string(kSecondMapScene), test::LzssEncodeLiterals(SecondMapBody(), true)}};
  if (!test::WriteMrgPackage((pic / "MapMrg6.mrg").string(), maps)) {
    error = "cannot write the second sample map";
    return false;
  }
  return true;
}

} // namespace zu::mkdata
