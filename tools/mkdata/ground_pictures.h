// The pictures of sample items lying on the map: each item's bag icon on a
// transparent ground, so the map shows around it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zu {
struct ItemRecordFields;
} // namespace zu

namespace zu::mkdata {

// The map picture's name an item record carries (five characters).
std::string GroundPictureName(uint16_t itemId);

// Writes pic\add.mrg below the client folder: the map picture of every item
// of `items` (their icon numbers as the item table gives them), the picture
// of its icon number, which `ownIcons` (the items drawn with an icon of
// their own) or the sample icons hold.
bool WriteGroundPictures(const std::string &clientFolder, const std::vector<ItemRecordFields> &items,
                         const std::vector<ItemRecordFields> &ownIcons, std::string &error);

} // namespace zu::mkdata
