// The sample pictures of the placed objects beyond the campfire and the
// sand castle: the wish tree with its lights and snowmen, the resource work
// areas (trees, fishing water, ore, seedlings) and the vendor stalls with
// their goods and sign.
#pragma once

#include <string>

namespace zu::mkdata {

// Adds them to pic\ItemNpc1.mrg and pic\ItemNpc2.mrg below the client folder.
bool WritePlacedScenery(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
