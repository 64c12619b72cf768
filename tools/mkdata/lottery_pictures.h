// The pictures of the lotto, the slot machine and the amusement hall
// (pic\menu3.mrg): the ticket window's tabs, number strip and buttons, the
// drawing machine and its balls, the slot machine's face and lever, and the
// hall with its tables, seats' faces and buttons.
#pragma once

#include <string>

namespace zu::mkdata {

bool WriteLotteryPictures(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
