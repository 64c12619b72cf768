// The travel leap's sample data: the rising glow ("179" in pic\KongFu3.mrg,
// written with the children's glow), the two landing bursts ("242" in
// pic\KongFu4.mrg, "002" in pic\KongFu.mrg) and the travel table
// data\travel.ini with the names of the ways of travel and the 75
// destinations.
#pragma once

#include <string>

namespace zu::mkdata {

// 150 x 150, 15 frames: a ring of light widening under the character.
std::string LeapRiseGlow();
bool WriteTravelData(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
