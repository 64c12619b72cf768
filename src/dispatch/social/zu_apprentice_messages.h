// Master and apprentice: the handlers of message 185's sub-codes 12..30.
#pragma once

#include <cstdint>
#include <string>

namespace zu {

class TStageHandlers;

// The routine of the sub-code, given the payload after the sub-code.
void HandleApprenticeMessage(TStageHandlers &ctrl, uint8_t subCode, const std::string &payload);

} // namespace zu
