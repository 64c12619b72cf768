// Message 184's shape changes and character states (sub-codes 16, 150,
// 170..173 and 181).
#pragma once

#include <cstdint>
#include <string>

namespace zu {

// The payload is the message without its sub-code; false for another
// sub-code.
bool HandleShapeMessage184(uint8_t sub, const std::string &payload);
// The look a shape-change code stands for: six beast codes become 41087,
// 1..13 the small looks, codes from 10001 the figure of that NPC (0 when the
// NPC table does not hold it).
uint16_t MapShapeCode(uint16_t code);
// The quick point-spending state ends.
void EndQuickPointState();

} // namespace zu
