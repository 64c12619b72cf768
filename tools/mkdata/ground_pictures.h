// The pictures of sample items lying on the map: a round token of the
// item's own colour on a transparent ground, so the map shows around it.
#pragma once

#include <cstdint>
#include <string>

namespace zu::mkdata {

// The map picture's name an item record carries (five characters).
std::string GroundPictureName(uint16_t itemId);

// Writes pic\add.mrg (the map pictures of the sample items) below the client
// folder.
bool WriteGroundPictures(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
