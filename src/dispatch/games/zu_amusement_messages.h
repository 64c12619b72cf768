// The lotto characters (message 151, sub-codes 11 to 30) and the amusement
// slot machine's replies (message 50, sub-codes 96 to 99).
#pragma once

#include <cstdint>
#include <string>

namespace zu {

class TMessageTable;
class TStageHandlers;

// Message 50: false for a sub-code that is not the slot machine's.
bool HandleAmusementLabaReply50(uint8_t sub, const std::string &p);

// Message 151, sub-codes 11 to 30: the lotto characters, their gift
// exchange and their trade with another player.
void HandleColourBallCardMessage(TStageHandlers &ctrl, const std::string &payload);
void RegisterColourBallHandlers(TMessageTable &table);

} // namespace zu
