// The portable stalls' messages: message 189 sub-codes 21..33 (the W stall)
// and 41..60 (the J stall), each given the payload after the sub-code.
#pragma once

#include <cstdint>
#include <string>

namespace zu {

class TStageHandlers;

void HandleStallMessageW(TStageHandlers &ctrl, uint8_t subCode, const std::string &payload);
void HandleStallMessageJ(TStageHandlers &ctrl, uint8_t subCode, const std::string &payload);

} // namespace zu
