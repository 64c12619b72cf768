// The sample pictures of the account, recharge, news and game-master
// windows.
#pragma once

#include <string>

namespace zu::mkdata {

// Writes pic\menu10.mrg below the client folder.
bool WriteAccountPictures(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
