// The sample pictures: the user-interface pictures the login road and the
// common dialogs name, the news pictures and the login background, drawn
// simply but recognisably (framed panels, three-state buttons with labels).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zu::mkdata {

// A JPEG file of an 800 x 600 picture: a colour gradient with a title.
std::string BackdropJpeg(const std::string &title, uint16_t topColour, uint16_t bottomColour);

// The entries of the main user-interface package (name, picture bytes).
std::vector<std::pair<std::string, std::string>> InterfacePictures();

// Writes pic\menu.mrg, pic\newinfo.mrg and backpic.jpg below the client folder.
bool WritePictures(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
