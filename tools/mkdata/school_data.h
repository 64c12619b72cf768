// The player-founded schools' and the own child's sample data: the school
// windows' pictures (button strips, frames, tabs), the child's portraits
// and dat\Simulate.dat, a small book of school help pages with links and an
// example.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace zu::mkdata {

// Three pages: the first links to the other two and ends the walk with its
// third choice; the second carries a four-part example.
std::string SchoolHelpFile();
// The small heads of the portrait table's second row, "hbd10" and "hgd10"
// followed by the look: the own child's portrait (looks 0 to 8) and the
// attribute windows' portrait of an ordinary character (numbers 1 to 5;
// 6 to 16 share the names without a digit). The portrait table reads them
// from the first two picture packages only.
std::vector<std::pair<std::string, std::string>> SmallHeadPictures();
bool WriteSchoolData(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
