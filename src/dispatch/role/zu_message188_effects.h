// Message 188's timed item effects and point values (sub-codes 91, 92, 94,
// 95, 98 and 99); each payload comes without its sub-code.
#pragma once

#include <cstdint>
#include <string>

namespace zu {

void ApplyElementPill(const std::string &payload);
void SetExchangePoints(const std::string &payload);
void StartStoneRefiningCursor();
void ApplyTimedItemEffect(const std::string &payload);
void SetDoublePracticeExpiry(const std::string &payload);
void ReportEffectTimeLeft(const std::string &payload);
// False for another sub-code.
bool HandleEffectMessage188(uint8_t sub, const std::string &payload);

} // namespace zu
