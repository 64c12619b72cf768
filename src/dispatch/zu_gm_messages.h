// The handlers of the game-master lock lists and the bounty-hunter licence.
#pragma once

#include <cstdint>
#include <string>

namespace zu {

// The text of a lock reason 1..12; other codes give nullptr.
const char *LockReasonText(int32_t code);
// Message 156: 7-byte records (role id, reason, minutes left) into the
// locked-players window.
void HandleLockedPlayers(const std::string &payload);
// Message 154: sub-code 4 brings the reason texts and 9-byte records.
void HandleDiceOrLockListMessage(const std::string &payload);
// Message 116: the licence result; the bounty-hunter handler goes.
void HandleHunterLicenceResult(const std::string &payload);

} // namespace zu
