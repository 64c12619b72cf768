// The sample marker pictures of the race map's routes.
#pragma once

#include <string>

namespace zu::mkdata {

// Writes pic\Aspect.mrg below the client folder: the finish arch (picture 0,
// three 162 x 95 frames) and the twelve checkpoint pennants (pictures 1..12,
// five 102 x 68 frames each), all waving.
bool WriteRaceMarkers(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
