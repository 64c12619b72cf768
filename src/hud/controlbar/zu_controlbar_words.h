// The control bar's 24 slot words (crafting counts four of them per
// holy-beast recipe).
#pragma once

#include <array>
#include <cstdint>

namespace zu {

// No message that fills them is given, so they keep their zero start values
// and the crafting limit on holy-beast recipes never refuses.
inline std::array<uint16_t, 24> ControlBarSlotWords{};

} // namespace zu
