// The pictures of the pet's errand window: its frame with the two item
// grids and the six mode icons.
#pragma once

#include <string>

namespace zu::mkdata {

bool WritePetErrandPictures(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
