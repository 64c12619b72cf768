/*
 * Lookup tables and small readers shared by the ship windows: ship and skill names, sailor
 * minimums, building needs, and the own character's skill levels and money, which read as 0 while
 * there is no role.
 */
#include "features/sea/trav_shipwindows.h"

#include "world/role/zu_role.h"

namespace zu {

const std::array<const char *, 9> ShipKindNames = {"",     "小艇",       "快艇",     "虎级战船", "龙级战船",
                                                   "楼船", "铁甲大战船", "幽灵快艇", "爆炸船"};

const std::array<const char *, 12> BaseSkillNames = {"",     "伐木", "工匠", "织布", "裁缝", "猎人",
                                                     "采矿", "打铁", "铸剑", "农夫", "捕鱼", "厨师"};

const std::array<int32_t, 9> ShipMinSailors = {0, 10, 20, 50, 70, 140, 180, 20, 10};

// No spare slot here, unlike the tables above: kind k is row k - 1, so kind 3 is the row starting
// with 15.
const std::array<TShipBuildRequirement, 6> ShipBuildRequirements = {{
    {5, 44155, 10, 0, 0, 0, 0, 20, 0, 20, 1},
    {8, 44154, 20, 0, 0, 0, 0, 30, 0, 25, 2},
    {15, 44153, 20, 44152, 10, 44019, 20, 40, 10, 30, 4},
    {20, 44153, 30, 44152, 20, 44018, 20, 50, 20, 40, 5},
    {50, 44151, 30, 44169, 10, 44017, 30, 60, 30, 50, 7},
    {80, 44151, 40, 44169, 20, 44016, 30, 70, 40, 60, 7},
}};

std::string ShipKindName(int32_t kind) {
  return kind >= 1 && kind <= 8 ? ShipKindNames[static_cast<std::size_t>(kind)] : std::string();
}

int32_t OwnBaseSkillLevel(int32_t index) {
  if (!zu_Role || index < 1 || index > 11)
    return 0;
  // LifeSkills has no spare slot, so skill 1 is entry 0.
  return zu_Role->LifeSkills[index - 1].Level;
}

uint32_t OwnMoney() { return zu_Role ? static_cast<uint32_t>(zu_Role->Money) : 0; }

} // namespace zu
