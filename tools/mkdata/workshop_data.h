// The sample data of the two furnaces: the alchemy furnace with its notes
// window, bars and cursor, the crystal refining furnace with its window,
// button, cursor and the fire and smoke sheets (pic\ItemNpc5.mrg), and the
// items they use: the two furnaces, the alchemy material and products,
// and the crystals.
#pragma once

#include <span>
#include <string>

#include "data/tables/zu_itemtable.h"

namespace zu::mkdata {

std::span<const ItemRecordFields> WorkshopItemFields();
bool WriteWorkshopData(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
