// The sample pictures and items of the headquarters' holy beasts and the
// guardian gods: the beast window, its bar, the god window with its
// buttons and the point window; the god items, offerings, flowers, the
// headquarters necklaces and attribute stones.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "data/tables/zu_itemtable.h"

namespace zu::mkdata {

std::vector<std::pair<std::string, std::string>> HolyBeastPictures();
std::vector<ItemRecordFields> HolyBeastItemFields();

} // namespace zu::mkdata
