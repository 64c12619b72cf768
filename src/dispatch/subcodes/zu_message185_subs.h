// The second-level handlers of message 185: the master-and-apprentice
// routines (sub-codes 12..30) and the safe box's (34..40).
#pragma once

#include <cstdint>
#include <string>

namespace zu {

class TStageHandlers;

// The routine of the sub-code, given the payload after the sub-code.
void HandleMessage185Sub(TStageHandlers &ctrl, uint8_t subCode, const std::string &payload);

} // namespace zu
