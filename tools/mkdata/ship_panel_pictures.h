// The pictures of the windows aboard a ship (control panel, crew popup, job
// allotment, boarding invitation).
#pragma once

#include <string>

namespace zu::mkdata {

bool WriteShipPanelPictures(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
