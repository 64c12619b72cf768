// The player-founded schools' and the own child's sample data: the school
// windows' pictures (button strips, frames, tabs), the child's portraits
// and dat\Simulate.dat, a small book of school help pages with links and an
// example.
#pragma once

#include <string>

namespace zu::mkdata {

// Three pages: the first links to the other two and ends the walk with its
// third choice; the second carries a four-part example.
std::string SchoolHelpFile();
bool WriteSchoolData(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
