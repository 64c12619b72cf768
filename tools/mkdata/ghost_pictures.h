// The little ghost's window parts: the portrait frame, the name plate with
// the hunger frame below it, and the hunger bar.
#pragma once

#include <string>

namespace zu::mkdata {

bool WriteGhostPictures(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
