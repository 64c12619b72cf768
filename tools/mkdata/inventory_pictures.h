// The sample pictures of the inventory window: its two frames (with and
// without the belt-pouch row), the hundred-patch bag button, and the icons
// and previews of the sample items.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zu {
struct ItemRecordFields;
}

namespace zu::mkdata {

// The icon numbers whose pictures are drawn for the sample items.
std::span<const uint16_t> SampleItemIconNumbers();

// Writes pic\rtmenu1.mrg and the item picture package pic\items.mrg below
// the client folder, with the pictures of `ownIcons`, the items that show
// an icon of their own.
bool WriteInventoryPictures(const std::string &clientFolder, const std::vector<ItemRecordFields> &ownIcons,
                            std::string &error);

} // namespace zu::mkdata
