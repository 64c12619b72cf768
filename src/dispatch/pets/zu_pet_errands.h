// Message 183's pet errands (33, 34, 40 to 44) and the little ghost (50,
// 51); the payload comes without the sub-code.
#pragma once

#include <cstdint>
#include <string>

namespace zu {

void HandleLittleGhost(uint8_t sub, const std::string &payload);
// False for another sub-code.
bool HandlePetErrandMessage183(uint8_t sub, const std::string &payload);

} // namespace zu
