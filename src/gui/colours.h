// The RGB565 colours that windows name for their texts, frames and marks.
#pragma once

#include <cstdint>

namespace zu::colours {

constexpr uint16_t kWhite = 0xFFFF, kYellow = 0xFFE0, kRed = 0xF800, kGreen = 0x07E0, kCyan = 0x07FF, kBlue = 0x001F,
                   kNearBlack = 0x0841;

} // namespace zu::colours
