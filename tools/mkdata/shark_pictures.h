// The sample pictures of the pet shark: the care and points windows'
// pictures in the picture database, and the shark games' sprites and
// backgrounds in pic\HobGame.mrg.
#pragma once

#include <string>
#include <vector>

#include "support/res_builders.h"

namespace zu::mkdata {

std::vector<test::MrgEntry> SharkGameEntries();
bool WriteSharkPictures(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
