// The crafting sample: the tailoring kit, the two materials and the three
// caps of the sample recipes of category 25, and the crafting window's
// automatic-repeat button.
#pragma once

#include <span>
#include <string>

#include "data/tables/zu_itemtable.h"

namespace zu::mkdata {

std::span<const ItemRecordFields> CraftingItemFields();
// The automatic-repeat button (ato001, ato001s) in pic\menu6.mrg.
bool WriteCraftingPictures(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
