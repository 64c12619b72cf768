// The sample pictures of the recharge windows: their background, the
// channel buttons, the refresh button and the card-number entry.
#pragma once

#include <string>

namespace zu::mkdata {

// Writes pic\rtmenu1.mrg below the client folder.
bool WriteRechargePictures(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
