// The backgrounds and buttons of the auction house (its main window, its
// bid and consign buttons and the rank pop-up) and of the stored-value card
// list, written into pic\menu10.mrg below the client folder.
#pragma once

#include <string>

namespace zu::mkdata {

bool WriteBankPictures(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
