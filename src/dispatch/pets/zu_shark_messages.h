// Message 172's pet-shark sub-codes (14 to 40): the shark record, the care
// window's item answers, the fish arena lobby and the race.
#pragma once

#include <string>

namespace zu {

class TStageHandlers;

// The payload starts with the sub-code byte. True when the sub-code is one
// of the shark's (handled or deliberately dropped).
bool SharkMessageDispatch(TStageHandlers &stage, const std::string &payload);

} // namespace zu
