// What the battle controller keeps for the event battles: the entry points
// of the battle maps (where a side enters the remembered battle map when a
// window asks for a random one) and the hero battle's picture packages.
#include <utility>
#include <vector>

#include "base/pascal_random.h"
#include "battle/tro.h"
#include "platform/files.h"
#include "res/zu_file.h"

namespace zu {

bool TRO::RandomHqEntryPoint(int32_t side, int32_t &x, int32_t &y) const {
  if (side < 0 || side > 2)
    return false;
  const TBattleMap map = ReadBattleMap(BattleMap);
  // The sides 1 and 2 enter on their own start area (the defenders and the
  // attackers of a headquarters map); side 0 on any start cell.
  std::vector<std::pair<int32_t, int32_t>> cells;
  for (int32_t r = 0; r < map.Side; ++r)
    for (int32_t c = 0; c < map.Side; ++c) {
      const GroundCell &g = map.Cells[static_cast<size_t>(r) * map.Side + static_cast<size_t>(c)];
      if (g.Walkable && g.StartArea != 0 && (side == 0 || g.StartArea == side))
        cells.emplace_back(c, r);
    }
  if (cells.empty())
    return false;
  const auto &pick = cells[static_cast<size_t>(Random(static_cast<int32_t>(cells.size())))];
  x = pick.first;
  y = pick.second;
  return true;
}

void TRO::LoadHeroBattlePictures() {
  const int32_t map = RO_Fight ? RO_Fight->BattleMap : BattleMap;
  if (WarKind != 19 && map != 1736603 && map != 1739900)
    return;
  HeroPictureNames.clear();
  HeroPictures.clear();
  for (const char *name : {"pic\\Twelve.mrg", "pic\\Twelve2.mrg"}) {
    if (!FileExists(DataRoot + name))
      continue;
    Tzu_MrgFile package(DataRoot + name);
    for (int32_t k = 0; k < package.Count; ++k) {
      if (package.GetSize(k) < 0)
        continue;
      HeroPictureNames.push_back(package.NameOf(k));
      HeroPictures.push_back(package.ReadEntry(k));
    }
  }
}

} // namespace zu
