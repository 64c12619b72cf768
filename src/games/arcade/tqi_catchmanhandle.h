// The catching game in five variants (14, 47, 48, 52, 60): thirty figures
// drop one by one from five lanes and the player walks a catcher under them
// with the mouse or the arrow keys. Twenty-eight catches succeed; variants 1
// and 4 also tell the server how many were caught.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "net/qitime.h"

namespace zu {

class Tzu_Mem8bit;
class Tzu_PlainPic;

class TQI_CatchManHandle {
public:
  static constexpr int32_t kFigures = 30;

  struct TFigure {
    uint8_t Lane = 1;  // 1..5
    uint8_t Speed = 1; // 1..3
    int32_t X = 0, Y = 0;
    uint8_t State = 0; // 0 falling, 1 caught, 2 on the ground, 3 gone
    std::unique_ptr<TqiTime> FrameTimer, GroundTimer;
    int32_t Frame = 0; // 0..3 falling, 4 caught, 5 on the ground
  };

  explicit TQI_CatchManHandle(uint8_t variant);
  ~TQI_CatchManHandle();
  TQI_CatchManHandle(const TQI_CatchManHandle &) = delete;
  TQI_CatchManHandle &operator=(const TQI_CatchManHandle &) = delete;

  void Step() {}
  void MouseDown(int32_t button, uint16_t shift, int32_t x, int32_t y);
  void MouseUp() {}
  void KeyDown(uint16_t key);
  // Runs and draws the game; it may end inside.
  void Draw();
  void Release();

  // The figure numbered 1..30.
  TFigure &Figure(int32_t n) { return Figures[static_cast<size_t>(n - 1)]; }

  std::unique_ptr<Tzu_PlainPic> Background;
  std::array<std::unique_ptr<Tzu_Mem8bit>, 11> Catcher;
  // The variant's six pictures, which every figure shows: four falling
  // frames, caught, missed.
  std::array<std::unique_ptr<Tzu_Mem8bit>, 6> FigurePictures;
  uint8_t Pose = 1; // 0 walking left, 1 standing, 2 walking right, 3 catching
  int32_t CatcherFrame = 1;
  int32_t CatcherX = 300, CatcherY = 320;
  TqiTime FrameTimer, MoveTimer, NextTimer, CatchTimer;
  int32_t Target = 300;
  int32_t Spawned = 0;
  int32_t Caught = 0;
  std::array<TFigure, kFigures> Figures;
  uint32_t EndTime = 0;
  int32_t Missed = 0;
  uint8_t Variant = 0;
  uint8_t MissLimit = 3;
  int32_t CatcherH = 0, CatcherW = 0;
  int32_t FigureW = 0, FigureH = 0;
  bool Over = false;

private:
  void SetTarget(int32_t x);
  void DrawCatcher();
  void RunFigure(TFigure &f);
  void MoveCatcher();
};

extern std::unique_ptr<TQI_CatchManHandle> QI_CatchManHandle;

void HookCatchMan();

} // namespace zu
