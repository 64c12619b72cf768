// The spot-the-difference game (game 32): two copies of a picture side by
// side, the right one with changed patches; five stages of 3 to 11
// differences, five lives, three hints and 99 seconds for everything.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/rect.h"

namespace zu {

class Tzu_Mem8bit;
class Tzu_PlainPic;
class TRav_Number;

class TBarro_FindError {
public:
  TBarro_FindError();
  ~TBarro_FindError();
  TBarro_FindError(const TBarro_FindError &) = delete;
  TBarro_FindError &operator=(const TBarro_FindError &) = delete;

  struct TPoint32 {
    int32_t X, Y;
  };
  struct TSlot {
    uint8_t Point = 0;
    uint8_t NotFound = 1;
  };
  // 15 puzzles of 20 candidate points, relative to the play area.
  static const TPoint32 kPoints[15][20];
  static constexpr int32_t kRightX = 414, kLeftX = 128, kPictureY = 55;

  std::unique_ptr<Tzu_PlainPic> HelpBackground;
  std::unique_ptr<Tzu_Mem8bit> Base, HintToken, Circle, Cross, Life;
  std::vector<std::unique_ptr<Tzu_Mem8bit>> Markers, Patches;
  std::vector<TSlot> Slots;
  std::vector<uint8_t> FoundList;
  int8_t DifferencesM1 = 0, RemainingM1 = 0, LivesM1 = 4, CrossesM1 = -1, HintsM1 = 2;
  std::array<uint8_t, 20> UsedPoints{};
  std::array<TPoint32, 5> Crosses{};
  std::array<uint16_t, 5> CrossCounters{};
  uint8_t Puzzle = 0, Finished = 0;
  uint32_t StartTime = 0, FinishMark = 0;
  int32_t SecondsLeft = 99;
  TPoint32 HintPos{0, 0};
  uint32_t HintTime = 0;
  uint8_t State = 0; // 0 help, 1 playing, 2 failed, 3 won, 4 time out
  int8_t StageNo = 4, LoadedStage = 0;
  std::array<uint8_t, 16> UsedPuzzles{};
  std::unique_ptr<TRav_Number> Board;

  // The screen box of a slot's patch.
  TRect PatchBox(size_t slot) const;

  void Step();
  void Draw();
  void Press(int32_t x, int32_t y);

private:
  void LoadStage();
};

extern std::unique_ptr<TBarro_FindError> Barro_FindError;

void HookFindError();

} // namespace zu
