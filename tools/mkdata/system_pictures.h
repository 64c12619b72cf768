// The sample pictures of the edge buttons, the system menu, the game
// settings window, the music picker, the repair box, the greeting card and
// the storage bag window.
#pragma once

#include <string>

namespace zu::mkdata {

// Writes pic\menu8.mrg below the client folder.
bool WriteSystemPictures(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
