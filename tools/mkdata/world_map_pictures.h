// The sample world map: the pieces of the world picture, its arrows, the
// city icon and the markers, and the flashing overlays' data file with its
// picture.
#pragma once

#include <string>

namespace zu::mkdata {

// Writes pic\menu3.mrg (the world map's pictures), dat\SingleFlashPic.dat and
// pic\SingleFlash.mrg below the client folder.
bool WriteWorldMapPictures(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
