// The pictures of the item feature windows: the inlay and strengthening
// window, the zodiac choice window and draw band, and the region maps.
#pragma once

#include <string>

namespace zu::mkdata {

// Writes pic\menu6.mrg (the windows) and pic\smap.mrg (the region maps).
bool WriteJewelPictures(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
