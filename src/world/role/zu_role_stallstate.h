// What the portable stall keeps beside the own character and the control
// bar: the stall's talk lines, the W stall's level and experience, and the
// J stall's open flag, held money and two timers.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zu {

struct TStallTimer {
  int32_t Seconds = 0;
  uint32_t Start = 0;
  uint8_t State = 0; // 1 frozen, 2 running
};

struct TOwnStallState {
  std::array<std::string, 5> TalkLines; // at most 20 bytes each
  uint8_t TalkLineCount = 0;
  uint16_t Level = 0; // W stall, 1..100
  int32_t Exp = 0;
  uint8_t JOpen = 0;
  int32_t JMoney = 0;
  TStallTimer TimerA, TimerB;
};

extern TOwnStallState zu_OwnStall;

} // namespace zu
