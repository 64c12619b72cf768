// The odd-or-even dice bet (game 21): the player picks odd or even, throws
// two dice and wins when the sum matches; the leave button ends it at any
// moment.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "net/qitime.h"
#include "platform/rect.h"

namespace zu {

class Tzu_Mem8bit;
class Tzu_PlainPic;

class Tmox_OddEvenGame {
public:
  Tmox_OddEvenGame();
  ~Tmox_OddEvenGame();
  Tmox_OddEvenGame(const Tmox_OddEvenGame &) = delete;
  Tmox_OddEvenGame &operator=(const Tmox_OddEvenGame &) = delete;

  static constexpr int32_t kThrowTicks = 13;

  std::unique_ptr<Tzu_PlainPic> Background;
  std::array<std::unique_ptr<Tzu_Mem8bit>, 6> Faces;
  std::array<std::unique_ptr<Tzu_Mem8bit>, 13> ThrowFrames;
  TqiTime ThrowTimer;
  int32_t Frame = 0, Ticks = 0;
  uint8_t ThrowRequested = 0;
  int32_t Die1 = 0, Die2 = 0;
  std::array<int32_t, 4> ChoicePictures{-1, -1, -1, -1}; // odd, odd chosen, even, even chosen
  uint8_t OddChosen = 0, EvenChosen = 0;
  uint8_t Choice = 0; // 0 odd, 1 even
  uint8_t Chosen = 0, Throwing = 0;
  uint32_t FinishMark = 0;
  uint8_t Finished = 0, LeaveRequested = 0;
  TRect ThrowButton{200, 420, 338, 463};
  uint8_t ThrowDown = 0;
  std::unique_ptr<Tzu_Mem8bit> ThrowUp, ThrowPressed;
  TRect LeaveButton{480, 420, 618, 463};
  uint8_t LeaveDown = 0;
  std::unique_ptr<Tzu_Mem8bit> LeaveUp, LeavePressed;

  void Draw();
  void Press(int32_t x, int32_t y);
};

extern std::unique_ptr<Tmox_OddEvenGame> mox_OddEvenGame;

void HookOddEven();

} // namespace zu
