// The marks drawn over characters: the fight mark's six frames.
#pragma once

#include <string>

namespace zu::mkdata {

// Writes pic\menu10.mrg.
bool WriteMarkPictures(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
