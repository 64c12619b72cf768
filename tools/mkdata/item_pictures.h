// The sample pictures of the feature-window widget kits and the item
// windows: tabs, scroll parts, list and hint panels, the ceremony
// animation's JPEG frames and its background.
#pragma once

#include <string>

namespace zu::mkdata {

// Writes pic\menu4.mrg (kit and item window pictures), pic\smlanti.mrg (the
// JPEG frames of both ceremonies) and pic\ZavGame4.mrg (their background)
// below the client folder.
bool WriteItemPictures(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
