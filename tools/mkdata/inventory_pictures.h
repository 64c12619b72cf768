// The sample pictures of the inventory window: its two frames (with and
// without the belt-pouch row), the hundred-patch bag button, and the icons
// and previews of the sample items.
#pragma once

#include <string>

namespace zu::mkdata {

// Writes pic\rtmenu1.mrg and the item picture package pic\items.mrg below
// the client folder.
bool WriteInventoryPictures(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
