// The little ghost's window parts: the portrait frame, the name plate with
// the hunger frame below it, the hunger bar, and the ghost's figures.
#pragma once

#include <string>
#include <vector>

#include "support/res_builders.h"

namespace zu::mkdata {

// The little ghost's three figures (10550 soul embryo, 10551 growing, 10552
// mature), standing (action 1), for the figure package: the window shows
// the ghost of its stage in the portrait frame.
void AddGhostFigures(std::vector<test::MrgEntry> &entries);

bool WriteGhostPictures(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
