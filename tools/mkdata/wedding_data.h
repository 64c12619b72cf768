// The sample data of marriage, weddings, flowers and sky lanterns and of the
// tournament prize window: their window pictures and the items (flowers,
// lanterns and the wedding invitation card).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "data/tables/zu_itemtable.h"

namespace zu::mkdata {

// The pictures by name, the simplified ("s") keys too where the windows
// take them.
std::vector<std::pair<std::string, std::string>> WeddingPictures();

// The flower, lantern and invitation-card items (bag 3).
std::vector<ItemRecordFields> WeddingItemFields();

} // namespace zu::mkdata
