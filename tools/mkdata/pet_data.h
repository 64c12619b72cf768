// The sample data of the pet windows: the pet food and the pet species as
// items, and the pictures of the pet window, the growth points window's
// neighbours, the pet shop, the pet trade, the item choice and pet backpack
// window and the money window.
#pragma once

#include <string>
#include <vector>

#include "data/tables/zu_itemtable.h"

namespace zu::mkdata {

// The item records of the pet food (54001..54017) and the pet species
// (52001..52019).
std::vector<ItemRecordFields> PetItemFields();
// Writes the pet windows' pictures into pic\menu4.mrg below the client
// folder.
bool WritePetPictures(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
