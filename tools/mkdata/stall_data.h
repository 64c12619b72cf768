// The sample items and pictures of the portable stalls: the two stall items
// and the buyer's window's vendor frame and divider.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "data/tables/zu_itemtable.h"

namespace zu::mkdata {

std::vector<ItemRecordFields> StallItemFields();
std::vector<std::pair<std::string, std::string>> StallPictures();

} // namespace zu::mkdata
