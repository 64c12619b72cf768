// The reward and event windows' sub-codes of messages 50, 169 and 184: the
// poke board, the online-time slot machine, the treasure-box board and its
// ranking, the clan battle's war gold, the cross-server ranking, the
// champion contest and the treasure map.
#pragma once

#include <cstdint>
#include <string>

namespace zu {

class TStageHandlers;

// Message 50 (payload from the sub-code byte); false for another sub-code.
bool HandleTreasureReply50(uint8_t sub, const std::string &p);
// Message 169 (the payload after the activity byte); false for another.
bool HandleChampionMessage169(TStageHandlers &stage, uint8_t activity, const std::string &rest);
// Message 184 (payload from the sub-code byte); false for another.
bool HandleTreasureMessage184(uint8_t sub, const std::string &p);

} // namespace zu
