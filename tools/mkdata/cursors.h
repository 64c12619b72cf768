// The sample cursors: one file for every name the client loads from its
// cursor folder, static (.cur) or animated (.ani), so that the game's own
// pointers show instead of the system arrow.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace zu::mkdata {

// File names under "cursor/" with their bytes.
std::vector<std::pair<std::string, std::string>> SampleCursors();

} // namespace zu::mkdata
