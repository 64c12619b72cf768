// The activity message's holy beast and guardian god parts (message 169):
// the headquarters beasts (48, 50, 51) and which god follows and which
// possesses each character on the map (184, 185). Payloads come without the
// sub-code byte.
#pragma once

#include <cstdint>
#include <string>

namespace zu {

class TStageHandlers;

// 48: triples (headquarters 1..8, branch 0..3, level) until the end.
void ApplyHolyBeastRecords(TStageHandlers &stage, const std::string &payload);
// 50 and 51: two 32-bit values, the second the experience of the beast of
// the headquarters the own character stands in.
void ApplyHolyBeastExperience(TStageHandlers &stage, const std::string &payload);
// 184 and 185: pairs (character id, god kind) for the follower (184) or the
// possessing god (185) of characters on the map.
void ApplyGuardianGodLinks(uint8_t subCode, const std::string &payload);

} // namespace zu
