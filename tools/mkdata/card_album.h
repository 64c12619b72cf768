// The card album's two data files (the sets and the bonuses for completed
// sets), its sample cards, and the pictures of the album and of the
// cross-server lobby and seat window.
#pragma once

#include <string>
#include <vector>

#include "data/tables/zu_itemtable.h"

namespace zu::mkdata {

// The sample cards 16101..16105 (item use kind 44).
std::vector<ItemRecordFields> CardAlbumItemFields();

bool WriteCardAlbumData(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
