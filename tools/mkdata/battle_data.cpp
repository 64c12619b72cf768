#include "mkdata/battle_data.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "base/le.h"
#include "battle/tro.h"
#include "mkdata/hero_battle.h"
#include "mkdata/sample.h"
#include "support/res_builders.h"

namespace zu::mkdata {

namespace fs = std::filesystem;

namespace {

// 256 x 256 bytes every client of a battle shares.
std::string RandomTable() {
  std::string table(256 * 256, '\0');
  uint32_t state = 20240601;
  for (char &b : table) {
    state = state * 134775813u + 1;
    b = static_cast<char>(state >> 24);
  }
  return table;
}

// The field: every cell whose diamond lies inside the map is walkable; camp
// 1 starts on a short diagonal at the lower left, camp 2 on a band up and
// to the left of it, so that, with the view centred on the own fighter,
// the wild ones stand in the middle of the screen: clear of the chat on
// the left and of the command plates down the right edge. A rocky patch
// blocks the middle and the far corners are escape cells. On the sample
// field camp 1's diagonal has two cells: from its lower two the band of
// camp 2 lay so far up that the wild ones' heads and life bars ran off the
// screen's top edge.
//
// A siege courtyard counts ten start cells for the defenders and twenty for
// the attackers whatever the map holds, and a fighter whose lot falls past
// the cells the map has is never placed: its bands are wide enough for every
// lot (camp 1 on two diagonals, camp 2 on two longer ones), still gathered
// where the view shows the structures around them.
TBattleMap SampleMap(bool siegeCourtyard = false, int ownBandRows = 4) {
  TBattleMap map;
  map.Width = 1600;
  map.Height = 1200;
  map.Side = map.Height / 16 + 1;
  map.Cells.assign(static_cast<size_t>(map.Side) * map.Side, GroundCell{});
  const int originX = map.Width / 2 - 96, originY = -(map.Height / 2);
  for (int r = 0; r < map.Side; ++r)
    for (int c = 0; c < map.Side; ++c) {
      GroundCell &g = map.Cells[static_cast<size_t>(r) * map.Side + c];
      const int x = originX + 48 * (c - r), y = originY + 16 * (c + r);
      if (x < 0 || y < 0 || x + 96 > map.Width || y + 32 > map.Height)
        continue;
      g.Walkable = 1;
      g.StepCost = 1;
      if (siegeCourtyard) {
        if (r >= 41 && r <= 45 && (c == r - 2 || c == r - 3))
          g.StartArea = 1;
        else if (r >= 36 && r <= 45 && (c == r - 5 || c == r - 4))
          g.StartArea = 2;
      } else if (r >= 41 && r < 41 + ownBandRows && c == r - 2) {
        g.StartArea = 1;
      } else if (r >= 39 && r <= 42 && (c == r - 5 || c == r - 4)) {
        g.StartArea = 2;
      }
      if ((r == 38 || r == 39) && (c == 43 || c == 44)) {
        g.Walkable = 0;
        g.StepCost = 99;
      }
      // The lower corner's escape cells lie on the last diagonal the view
      // shows above the control bar when it stands at the field's foot
      // (the bar covers the screen from row 420 down): the field's own last
      // diagonals lay under it, where no click reached them.
      if (c + r == 44 || c + r == 100)
        g.Escape = 1;
    }
  return map;
}

// The spot battle's field: every cell whose diamond lies inside the map is
// walkable; its spots are the map number's, none of the ground's own.
TBattleMap SpotMap() {
  TBattleMap map;
  map.Width = kSpotBattleMapWidth;
  map.Height = kSpotBattleMapHeight;
  map.Side = map.Height / 16 + 1;
  map.Cells.assign(static_cast<size_t>(map.Side) * map.Side, GroundCell{});
  const int originX = map.Width / 2 - 96, originY = -(map.Height / 2);
  for (int r = 0; r < map.Side; ++r)
    for (int c = 0; c < map.Side; ++c) {
      const int x = originX + 48 * (c - r), y = originY + 16 * (c + r);
      if (x < 0 || y < 0 || x + 96 > map.Width || y + 32 > map.Height)
        continue;
      GroundCell &g = map.Cells[static_cast<size_t>(r) * map.Side + c];
      g.Walkable = 1;
      g.StepCost = 1;
    }
  return map;
}

// The command buttons' default places, the client's stock layout of round
// buttons that do not overlap; record 0 names no role.
std::string ButtonFile() {
  std::string out(8, '\0');
  for (int i = 1; i <= 34; ++i) {
    const CommandButtonPlace at = StockCommandButton(i);
    PutI32LE(out, at.X);
    PutI32LE(out, at.Y);
  }
  return out;
}

} // namespace

bool WriteBattleData(const std::string &clientFolder, std::string &error) {
  const fs::path root(clientFolder);
  std::vector<test::MrgEntry> maps;
  maps.push_back(test::MrgEntry{std::to_string(kSampleBattleMap), SampleMap(false, 2).Build()});
  // The first headquarters' courtyard, where the siege battles are fought.
  maps.push_back(test::MrgEntry{"9601", SampleMap(true).Build()});
  // The first hero-battle map.
  maps.push_back(test::MrgEntry{"1700100", SampleMap().Build()});
  maps.push_back(test::MrgEntry{std::to_string(kSpotBattleMap), SpotMap().Build()});
  // The two lots of the hero field: open ground, whose teleport cells the
  // battle knows by the scene.
  for (int scene : {kHeroPortScene, kHeroPortNextScene})
    maps.push_back(test::MrgEntry{std::to_string(scene * 100), SpotMap().Build()});
  const std::string package = test::BuildMrgPackage(std::move(maps));
  return WriteDataFile(root / "FightDat" / "RandomTab.Dat", RandomTable(), error) &&
         WriteDataFile(root / "FightDat" / "BattleMap.mrg", package, error) &&
         WriteDataFile(root / "FightDat" / "Button.dat", ButtonFile(), error) &&
         WriteDataFile(root / "FightDat" / "BtDefine.dat", ButtonFile(), error);
}

} // namespace zu::mkdata
