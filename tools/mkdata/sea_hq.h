// The sample pictures of the sea headquarters' layout editor: the face of
// its edit window and its add-mode button.
#pragma once

#include <string>

namespace zu::mkdata {

// Adds the edit window's face to pic\menu10.mrg below the client folder.
bool WriteSeaHqPictures(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
