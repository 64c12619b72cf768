// The sample pictures and items of the headquarters' holy beasts and the
// guardian gods: the beast window, its bar, the god window with its
// buttons and the point window; the god items, offerings, flowers, the
// headquarters necklaces and attribute stones; the figures of the first
// headquarters' beast (玄武).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "data/tables/zu_itemtable.h"
#include "support/res_builders.h"

namespace zu::mkdata {

std::vector<std::pair<std::string, std::string>> HolyBeastPictures();
std::vector<ItemRecordFields> HolyBeastItemFields();
// The holy beast of the first headquarters (玄武, a tortoise with a snake
// coiled on its shell) as the altar and the beast window draw it (action
// 3): young (41391), and grown in each of its three branches at levels 1 to
// 5 (44001 to 44015), larger a level, its shell tinted by the branch.
void AddHolyBeastFigures(std::vector<test::MrgEntry> &entries);
// The beast food of the sample (bag 4): its group (8004, any branch) in the
// item record's first effect.
void ApplyHolyBeastFood(uint16_t id, ItemTableRecord &record);

} // namespace zu::mkdata
