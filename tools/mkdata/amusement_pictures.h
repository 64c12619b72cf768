// The lotto characters' windows and the amusement slot machine: their
// pictures (pic\menu3.mrg), the ring's prize pictures by prize code, and
// the items of the three prize groups with the machine's token.
#pragma once

#include <span>
#include <string>

#include "data/tables/zu_itemtable.h"

namespace zu::mkdata {

std::span<const ItemRecordFields> AmusementItemFields();
bool WriteAmusementPictures(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
