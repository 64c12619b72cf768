// The sample pictures of the world screen's HUD.
#pragma once

#include <string>

namespace zu::mkdata {

// Writes pic\menu2.mrg below the client folder.
bool WriteHudPictures(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
