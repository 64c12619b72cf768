/*
 * Builds a 24 x 18 tile map, its objects and the event script that leads out of it. The map body
 * and the object body are encoded and stored in two packages under the same scene number. The exit
 * object carries event 0, which the script defines as a door back to the sample town; that script
 * is returned to the caller and not written here.
 */
#include "mkdata/steward_town.h"

#include <filesystem>
#include <vector>

#include "mkdata/sample.h"
#include "mkdata/town_map.h"
#include "support/event_builders.h"
#include "support/map_builders.h"
#include "support/res_builders.h"

namespace zu::mkdata {

namespace fs = std::filesystem;

namespace {

constexpr int kWalledTownW = 24, kWalledTownH = 18; // tiles

// The square around the steward, and the two roads crossing on it.
bool OnSquare(int x, int y) { return x >= 7 && x <= 15 && y >= 4 && y <= 10; }

uint8_t WalledTownGround(int x, int y) {
  // Tested before the roads, so the crossing at (11, 7) is stone and the roads start at the
  // square's edge.
  if (OnSquare(x, y))
    return kStone;
  if (y == 7 || x == 11)
    return kRoad;
  return kGrass;
}

std::vector<std::vector<TDul_Placement>> WalledTownLists() {
  std::vector<TDul_Placement> floor, depth, over, top;
  for (int x = 2; x <= 5; ++x)
    floor.push_back({kFlower, x, 12});
  for (auto [x, y] : {std::pair{3, 3}, {19, 3}, {4, 15}, {20, 14}, {17, 12}})
    depth.push_back({kTree, x, y});
  for (auto [x, y] : {std::pair{4, 7}, {19, 8}})
    depth.push_back({kHouse, x, y});
  for (auto [x, y] : {std::pair{8, 4}, {15, 4}, {8, 10}, {15, 10}})
    depth.push_back({kLamp, x, y});
  return {floor, depth, over, top};
}

std::string WalledTownBody() {
  const auto lists = WalledTownLists();
  // Blocked: the border and the houses.
  test::BlockGrid grid;
  for (int x = 0; x < kWalledTownW; ++x)
    for (int y = 0; y < kWalledTownH; ++y)
      if (x == 0 || y == 0 || x == kWalledTownW - 1 || y == kWalledTownH - 1)
        grid.BlockTile(x, y);
  // Index 1 is the depth list, so this depends on the order in which WalledTownLists returns its
  // four lists. A house closes three tiles of its own row: the one at (4, 7) blocks columns 3 to 5
  // of row 7. Trees and lamps block nothing.
  for (const TDul_Placement &p : lists[1])
    if (p.PartId == kHouse)
      for (int i = -1; i <= 1; ++i)
        grid.BlockTile(p.Column + i, p.Row);
  return test::BuildMapBody(
      kWalledTownW, kWalledTownH, [](int32_t x, int32_t y) { return test::MapTile{WalledTownGround(x, y)}; }, lists,
      grid);
}

} // namespace

std::string WalledTownEvents() {
  test::ScriptBuilder script;
  script.Event({}, {0});
  script.Effect(test::ScriptBuilder::Door(1000, kTownRoadEndX, kTownRoadEndY, 2));
  return script.Body();
}

bool WriteStewardTown(const std::string &clientFolder, std::string &error) {
  const fs::path pic = fs::path(clientFolder) / "pic";
  // The steward has no event of his own: his click opens the talk panel.
  const std::vector<test::ObjectSpec> objects = {
      test::Object(0, kStewardX / kTile, kStewardY / kTile, kStewardNpc, 2, 48, 64, {}, "战场总管"),
      test::Object(1, kWalledTownExitX, kWalledTownExitY, 0, 0, 48, 48, {0})};
  const std::vector<test::MrgEntry> maps{
      {std::to_string(kStewardScene), test::LzssEncodeLiterals(WalledTownBody(), true)}};
  const std::vector<test::MrgEntry> npcs{
      {std::to_string(kStewardScene), test::LzssEncodeLiterals(test::BuildObjectBody("steward Map", objects), true)}};
  // The map goes first, and a failure there skips the objects. If only the objects fail, the new
  // map package stays on disk.
  if (!WritePackage((pic / "MapMrg7.mrg").string(), maps) || !WritePackage((pic / "NpcMrg3.mrg").string(), npcs)) {
    error = "cannot write the steward's town";
    return false;
  }
  return true;
}

} // namespace zu::mkdata
