/*
 * Builds a small map of a riverside village in code and writes it as one entry of a map package.
 * The ground is computed tile by tile, while the placed objects come from fixed lists that are
 * used twice, once for drawing and once to block the tiles under the houses. The river test drives
 * both the ground and the blocking, so the water seen and the water that blocks stay in step.
 */
#include "mkdata/second_map.h"

#include <filesystem>
#include <vector>

#include "mkdata/sample.h"
#include "mkdata/town_map.h"
#include "support/map_builders.h"
#include "support/res_builders.h"

namespace zu::mkdata {

namespace fs = std::filesystem;

namespace {

constexpr int kFerryVillageW = 30, kFerryVillageH = 24; // tiles

// Four tiles wide, shifting one tile east every six rows: columns 20 to 23 in row 0, 21 to 24 in
// row 6.
bool InRiver(int x, int y) { return x >= 20 + (y / 6) && x <= 23 + (y / 6); }

// The first match wins, so the order matters: in row 11 the road gives way to the quay, the banks
// and the river.
uint8_t FerryVillageGround(int x, int y) {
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

std::vector<std::vector<TDul_Placement>> FerryVillageLists() {
  std::vector<TDul_Placement> floor, depth, over, top;
  for (int x = 2; x <= 6; x += 2)
    floor.push_back({kFlower, x, 14});
  for (auto [x, y] : {std::pair{3, 4}, {11, 3}, {5, 19}, {12, 20}, {27, 5}, {28, 16}})
    depth.push_back({kTree, x, y});
  for (auto [x, y] : {std::pair{4, 8}, {12, 8}})
    depth.push_back({kHouse, x, y});
  for (auto [x, y] : {std::pair{14, 9}, {19, 9}})
    depth.push_back({kLamp, x, y});
  // The last two lists stay empty but keep their places, as the map body takes four.
  return {floor, depth, over, top};
}

} // namespace

std::string SecondMapBody() {
  const auto lists = FerryVillageLists();
  // Blocked: the river, the houses and the border.
  test::BlockGrid grid;
  for (int x = 0; x < kFerryVillageW; ++x)
    for (int y = 0; y < kFerryVillageH; ++y)
      if (InRiver(x, y) || x == 0 || y == 0 || x == kFerryVillageW - 1 || y == kFerryVillageH - 1)
        grid.BlockTile(x, y);
  // A house blocks three tiles of its own row: the one at column 4 blocks columns 3 to 5 of row 8.
  // Trees and lamps block nothing.
  for (const auto &list : lists)
    for (const TDul_Placement &p : list)
      if (p.PartId == kHouse)
        for (int i = -1; i <= 1; ++i)
          grid.BlockTile(p.Column + i, p.Row);
  return test::BuildMapBody(
      kFerryVillageW, kFerryVillageH, [](int32_t x, int32_t y) { return test::MapTile{FerryVillageGround(x, y)}; },
      lists, grid);
}

bool WriteSecondMap(const std::string &clientFolder, std::string &error) {
  const fs::path pic = fs::path(clientFolder) / "pic";
  const std::vector<test::MrgEntry> maps{
      {std::to_string(kSecondMapScene), test::LzssEncodeLiterals(SecondMapBody(), true)}};
  if (!WritePackage((pic / "MapMrg6.mrg").string(), maps)) {
    error = "cannot write the second sample map";
    return false;
  }
  return true;
}

} // namespace zu::mkdata
