// The sample pictures the table games and the arcade games share: the
// countdown's digit strip in pic\HobGame.mrg and the number board's two
// digit strips and its plaque in pic\RavGame.mrg.
#pragma once

#include <string>

namespace zu::mkdata {

bool WriteGamePictures(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
