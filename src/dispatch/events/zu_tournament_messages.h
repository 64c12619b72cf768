// Message 169/7: the tournament prize choice of the three best of a class.
#pragma once

#include <string>

namespace zu {

// The fields after the sub-code: class byte, result byte, then the current
// choice as 16-bit item ids (at most eight are read).
void OnTournamentPrizeMessage(const std::string &fields);

} // namespace zu
