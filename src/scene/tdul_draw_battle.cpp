// The battle background of a field battle on a 16-pixel map: a base by battle
// kind, a terrain step for mountains or water nearby and the ground class
// around the battle tile, or a fixed value beside special floor parts.
#include <array>

#include "scene/tdul_draw.h"

namespace zu {

bool TDul_Draw::NearBattlePart(int32_t column, int32_t row) {
  struct Range {
    int64_t first, last;
    int32_t add;
  };
  static constexpr Range kParts[] = {
      {3250, 3269, 311}, {3270, 3285, 310}, {3286, 3301, 314}, {3302, 3309, 313}, {3310, 3333, 312}};
  for (const TDul_Placement &p : Placements[0]) {
    if (p.Column < column - 1 || p.Column > column + 1 || p.Row < row - 1 || p.Row > row + 1)
      continue;
    for (const Range &r : kParts)
      if (p.PartId >= r.first && p.PartId <= r.last) {
        BattleGround = static_cast<uint16_t>(BattleGround + r.add);
        return true;
      }
  }
  return false;
}

void TDul_Draw::ChooseBattleGround(uint16_t x, uint16_t y, uint8_t battleKind) {
  BattleGround = 10000;
  if (battleKind < 1 || battleKind > 4)
    BattleGround = static_cast<uint16_t>(BattleGround + 1000);
  // The tile, rounded up.
  const int32_t tx = x / kTile + (x % kTile != 0 ? 1 : 0);
  const int32_t ty = y / kTile + (y % kTile != 0 ? 1 : 0);
  if (NearBattlePart(tx, ty))
    return;
  auto inMap = [this](int32_t c, int32_t r) { return c >= 0 && c < MapWidth && r >= 0 && r < MapHeight; };
  int32_t water = 0, relief = 0;
  std::array<int32_t, 5> classes{};
  for (int32_t c = tx - 3; c <= tx + 2; ++c)
    for (int32_t r = ty - 3; r <= ty + 2; ++r)
      if (inMap(c, r) && (CellByte(c, r, 0) == 80 || CellByte(c, r, 0) == 90))
        ++water;
  for (int32_t c = tx - 4; c <= tx + 4; ++c)
    for (int32_t r = ty - 6; r <= ty + 6; ++r)
      if (inMap(c, r) && CellByte(c, r, 3) != 0)
        ++relief;
  for (int32_t c = tx - 5; c <= tx + 5; ++c)
    for (int32_t r = ty - 5; r <= ty + 5; ++r) {
      if (!inMap(c, r))
        continue;
      switch (CellByte(c, r, 0)) {
      case 0:
      case 4:
      case 8:
      case 24:
        ++classes[0];
        break;
      case 12:
        ++classes[1];
        break;
      case 40:
      case 44:
      case 48:
      case 52:
      case 54:
        ++classes[2];
        break;
      case 60:
      case 62:
      case 64:
        ++classes[3];
        break;
      case 30:
      case 34:
      case 38:
        ++classes[4];
        break;
      default:
        break;
      }
    }
  if (relief != 0 && water != 0)
    BattleGround = static_cast<uint16_t>(BattleGround + (relief > water ? 100 : 200));
  else if (relief != 0)
    BattleGround = static_cast<uint16_t>(BattleGround + 100);
  else if (water != 0)
    BattleGround = static_cast<uint16_t>(BattleGround + 200);
  // The first class covering more than 60 % of the 11 x 11 square (the
  // divisor stays 121 at the map's edge).
  for (int32_t k = 0; k < 5; ++k)
    if (classes[static_cast<size_t>(k)] * 100 / 121 > 60) {
      BattleGround = static_cast<uint16_t>(BattleGround + k);
      return;
    }
  BattleGround = static_cast<uint16_t>(BattleGround + 1);
}

} // namespace zu
