// The control bar's 24 slot words (crafting counts four of them per
// holy-beast recipe).
#pragma once

#include <array>
#include <cstdint>

namespace zu {

// TODO(Tzu_ControlForm): the message that fills them is not handled yet, so
// they keep their zero start values.
inline std::array<uint16_t, 24> ControlBarSlotWords{};

} // namespace zu
