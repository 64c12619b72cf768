// The sample behaviour records of the NPC fighters.
#pragma once

#include <string>

namespace zu::mkdata {

// Writes rol\Beh.mrg below the client folder: for the sample battle map the
// behaviour records of the first three NPC fighters of a scripted (war kind
// 3) battle there: a guard that holds its place, a hunter that searches
// far, and a fighter that strikes only back.
bool WriteNpcBehaviour(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
