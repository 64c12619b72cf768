// A frame animation taken from a strip picture that can, at the same time,
// travel along a path of points at a fixed speed, with events at each point,
// at the path's end and at the end of the frames. The lotto draw window uses
// it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "gui/widgets/tzu_grbasic.h"

namespace zu {

class TW_Animation : public Tzu_GrBasic {
public:
  explicit TW_Animation(Tzu_GrBasic *owner);

  std::vector<TPoint> Path;
  uint16_t CurrentPoint = 0;
  uint32_t FrameInterval = 150;
  uint8_t Mode = 1; // only mode 1 is drawn
  uint32_t FrameTime = 0;
  uint8_t Direction = 0;
  uint32_t MoveStart = 0;
  int32_t Steps = 0;
  double IncY = 0;
  double IncX = 0;
  int32_t LegStartX = 0;
  int32_t LegStartY = 0;
  int16_t FrameCount = 0;
  std::vector<int32_t> Pictures;
  std::vector<uint16_t> Frames;
  uint8_t CurrentFrame = 0;
  bool Animating = false;
  bool Moving = false;
  uint8_t Speed = 10; // pixels per second
  int32_t X = 0;      // position inside the owner's client area
  int32_t Y = 0;
  bool Loop = false;
  bool Reverse = false;
  std::function<void(int32_t id)> OnLoop, OnFramesDone, OnPathDone;
  std::function<void(int32_t id, int32_t point)> OnPointReached;

  void SetX(int32_t x) { X = x; }
  void SetY(int32_t y) { Y = y; }
  // Frame sequence 0 .. count - 1, current frame 0, frame time now.
  void SetFrames(uint8_t mode, int16_t count, uint32_t interval, const std::vector<int32_t> &pictures);
  void SetFrameSequence(const std::vector<uint16_t> &frames);
  void RestartFrames();
  void StartAnimating() { Animating = true; }
  void StopAnimating() { Animating = false; }
  // Current point 0; the first leg begins.
  void SetPath(const std::vector<TPoint> &points);
  // Moving resumes the current leg from where the animation stands.
  void StartMoving();
  void StopMoving() { Moving = false; }
  void SetSpeed(uint8_t pixelsPerSecond);

  void Update() override;
  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  void StartSegment();
  void StepFrames();
  void StepPath();
  bool PassedTarget(int32_t x, int32_t y, const TPoint &target) const;
};

} // namespace zu
