// The pictures and sounds of the small service windows and props: the
// resource radar, the authorised-workers window, the wish editor and
// reader, the material store's labels, the fog of the fog battle, the
// flying arrows and the traps, and the two style pickers.
#pragma once

#include <string>

namespace zu::mkdata {

bool WriteWishRadarData(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
