// The find-the-cake game (game 22): 24 sesame cakes, one hiding a token,
// five tries; a five-second introduction, then the clock runs out at 105 s
// after the start.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "games/table/vextime.h"
#include "platform/rect.h"

namespace zu {

class Tzu_Mem8bit;
class Tzu_PlainPic;

class TVEX_WantCake {
public:
  TVEX_WantCake();
  ~TVEX_WantCake();
  TVEX_WantCake(const TVEX_WantCake &) = delete;
  TVEX_WantCake &operator=(const TVEX_WantCake &) = delete;

  std::unique_ptr<Tzu_PlainPic> Background;
  VEXTime MissTimer, IntroTimer, TokenTimer, EndTimer;
  std::unique_ptr<Tzu_Mem8bit> OpenCake, MissMark, StartMark, Token;
  int32_t ShuffleCount = 1;
  std::array<std::unique_ptr<Tzu_Mem8bit>, 6> Cakes;
  std::array<TRect, 24> Cells{};
  uint8_t TriesLeft = 5;
  uint8_t State = 0; // 0 playing, 2 over
  uint32_t StartTime = 0;
  int32_t Limit = 105;
  uint8_t Introduction = 1, TokenShown = 1;
  uint8_t MissPending = 0, MissShown = 0, Clickable = 0, OverText = 0, Found = 0;

  // Cell k (1..24) of column i, row j: k = 4i + j + 1.
  static TRect CellOf(int32_t k);

  void Draw();
  void Press(int32_t button, int32_t x, int32_t y);
};

extern std::unique_ptr<TVEX_WantCake> VEX_WantCake;

void HookWantCake();

} // namespace zu
