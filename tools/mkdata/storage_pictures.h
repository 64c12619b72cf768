// The pictures of the gun loading window: the four corner ornaments and the
// bullet picture beside the gun's name.
#pragma once

#include <string>

namespace zu::mkdata {

bool WriteStoragePictures(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
