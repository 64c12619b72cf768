// The shipyard's pictures: the dock with the ship in work, the empty slot,
// the name plaque, the part-making backdrop, the ship parts in their three
// build stages, the workers at work and the big pictures of the part-making
// window. They go into pic\RavBoat.mrg.
#pragma once

#include <string>

namespace zu::mkdata {

bool WriteShipyardPictures(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
