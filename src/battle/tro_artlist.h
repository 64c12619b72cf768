// The rows of a battle command's option list as the battle screen writes
// them.
#pragma once

#include <cstdint>
#include <string>

namespace zu {

class TRO_Fight;

// The text of a row (1-based) of a command's option list: its number and
// the art, the inner power's options with their way of use; the last row of
// the inner-power and mercenary lists cancels. Empty outside the list.
std::string ArtListRowText(const TRO_Fight &f, uint8_t command, int32_t row);

} // namespace zu
