// The sample pictures of the safe-trade and NPC shop windows: their faces
// with the item wells, the confirm buttons and the number box; and the
// stable window's face.
#pragma once

#include <string>

namespace zu::mkdata {

// Writes pic\menu9.mrg below the client folder.
bool WriteTradePictures(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
