// The clay-doll search (game 23): six stages of 3 to 18 small dolls hidden
// in a picture, each stage opened by a ten-second rest; every doll of the
// stage must be clicked before its time runs out.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/rect.h"

namespace zu {

class Tzu_Mem8bit;
class Tzu_PlainPic;

class Tmox_FindDirtDollGame {
public:
  Tmox_FindDirtDollGame();
  ~Tmox_FindDirtDollGame();
  Tmox_FindDirtDollGame(const Tmox_FindDirtDollGame &) = delete;
  Tmox_FindDirtDollGame &operator=(const Tmox_FindDirtDollGame &) = delete;

  struct TDollSlot {
    TRect Hit;
    uint8_t Found = 0;
  };

  static constexpr int32_t kRestMs = 10000;

  std::unique_ptr<Tzu_PlainPic> Background;
  std::array<std::unique_ptr<Tzu_Mem8bit>, 3> Dolls;
  std::array<TDollSlot, 18> Slots{};
  std::array<uint8_t, 6> BackgroundNumbers{};
  std::array<uint8_t, 18> Kinds{};
  uint16_t LastX = 0, LastY = 0;
  std::array<uint8_t, 6> StageFlags{};
  uint8_t AllFound = 0;
  uint8_t FoundThisStage = 0, FoundTotal = 0;
  uint32_t EndMark = 0, StageStart = 0;
  uint8_t Clickable = 0, EndPause = 0, Resting = 0;

  // The highest stage reached, 1..6.
  int32_t Stage() const;
  static int32_t DollsOf(int32_t stage) { return 3 * stage; }
  static uint32_t LimitOf(int32_t stage);

  // Draws and runs the timing; the game may end inside.
  void Draw();
  void Press(int32_t x, int32_t y);

private:
  void LoadBackground(int32_t stage);
  void PlaceDoll(int32_t i);
  void StampLight(int32_t kind, int32_t x, int32_t y);
};

extern std::unique_ptr<Tmox_FindDirtDollGame> mox_FindDirtDollGame;

void HookFindDirtDoll();

} // namespace zu
