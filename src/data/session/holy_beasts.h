// Data of the stage controller that the holy beast windows read: the beasts
// of the eight organisation headquarters as message 169 reports them
// (index 0 is headquarters 1).
#pragma once

#include <array>
#include <cstdint>

namespace zu {

struct THolyBeast {
  uint8_t Branch = 0; // 0 not upgraded, 1..3
  uint8_t Level = 0;  // 1..5
  int32_t Experience = 0;
  int32_t Appearance = 0; // the figure, from headquarters, branch and level
};

inline std::array<THolyBeast, 8> StageHolyBeasts{};

} // namespace zu
