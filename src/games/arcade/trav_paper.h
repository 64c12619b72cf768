// The paper cutting game (games 6, 26, 51 and 63): a marker runs up and down
// a gauge while the button is held; releasing it cuts, and the cut succeeds
// only inside the target band, which narrows from the top after each sheet.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/rect.h"

namespace zu {

class Tzu_Mem8bit;
class Tzu_PlainPic;
class TRav_Number;

// The gauge of the running paper game.
struct TPaperGauge {
  TRect Band{43, 7, 70, 187}; // the slice of "Cut03" drawn as the band
  uint16_t BandTop = 0, BandBottom = 0;
  int32_t MarkerX = 77, MarkerY = 118, StartY = 118;
  int32_t Locked = 0; // 0: a release will be judged
  bool MovingUp = false;
  uint16_t Speed = 8;
  uint32_t MarkerClock = 0;
};
extern TPaperGauge PaperGauge;

class TRav_Paper {
public:
  TRav_Paper(int32_t difficulty, int32_t number);
  ~TRav_Paper();
  TRav_Paper(const TRav_Paper &) = delete;
  TRav_Paper &operator=(const TRav_Paper &) = delete;

  int32_t Number = 6;
  int32_t Difficulty = 1;
  std::unique_ptr<Tzu_PlainPic> Background;
  int32_t SheetsLeft = 10;
  // Two parts that must add up to the sheets cut.
  double ScorePartA = 0.0, ScorePartB = 0.1;
  uint16_t Shrink = 16;
  int32_t WaitFrame = 1, BladeFrame = 1, ChipFrame = 1;
  uint32_t WaitClock = 0, BladeClock = 0, ChipClock = 0, EndMoment = 0, SecondsClock = 0;
  int16_t Seconds = 62;
  bool Cutting = false, Failed = false, Held = false, Started = false;
  std::unique_ptr<Tzu_Mem8bit> UDframe, LRframe, Cut03, Cut06, WaitCut, BigCut, Cut05, FailPicture, Cut04;
  std::unique_ptr<TRav_Number> Board;

  // The sheets the two parts add up to.
  int32_t ScoreParts() const;

  void Step();
  void Draw();

private:
  void Fail();
  void Finish();
};

extern std::unique_ptr<TRav_Paper> Rav_Paper;

void HookPaper();

} // namespace zu
