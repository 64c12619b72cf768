/*
 * Plays a picture strip frame by frame while moving it along a list of points, both driven by
 * zu_NowTime each time the control is rendered. Frames and path run independently, each with its
 * own start time, running flag and callbacks. A path is cut into straight legs: StartSegment
 * prepares one, and StepPath follows it and starts the next on arrival.
 */
#include "gui/wkit/tw_animation.h"

#include <cmath>

#include "base/clock.h"
#include "base/pmath.h"
#include "gui/gui_canvas.h"

namespace zu {

TW_Animation::TW_Animation(Tzu_GrBasic *owner) : Tzu_GrBasic(owner) {
  Enabled = true;
  Visible = true;
}

void TW_Animation::SetFrames(uint8_t mode, int16_t count, uint32_t interval, const std::vector<int32_t> &pictures) {
  Mode = mode;
  FrameCount = count;
  FrameInterval = interval;
  Pictures = pictures;
  Frames.clear();
  for (int32_t i = 0; i < count; ++i)
    Frames.push_back(static_cast<uint16_t>(i));
  CurrentFrame = 0;
  FrameTime = zu_NowTime;
}

void TW_Animation::SetFrameSequence(const std::vector<uint16_t> &frames) {
  Frames = frames;
  FrameCount = CheckedCast<int16_t>(frames.size());
}

void TW_Animation::RestartFrames() {
  CurrentFrame = Reverse && !Frames.empty() ? static_cast<uint8_t>(Frames.size() - 1) : 0;
  Animating = true;
}

// Prepares the first leg from the present X and Y but does not set Moving; StartMoving does.
void TW_Animation::SetPath(const std::vector<TPoint> &points) {
  Path = points;
  CurrentPoint = 0;
  StartSegment();
}

void TW_Animation::StartMoving() {
  Moving = true;
  StartSegment();
}

void TW_Animation::SetSpeed(uint8_t pixelsPerSecond) {
  Speed = pixelsPerSecond;
  // A new leg from the present position keeps the time already spent from being counted again at
  // the new speed, which would make the picture jump.
  if (Moving)
    StartSegment();
}

void TW_Animation::StartSegment() {
  while (CurrentPoint < Path.size()) {
    const TPoint &t = Path[CurrentPoint];
    const int32_t dx = t.X - X, dy = t.Y - Y;
    MoveStart = zu_NowTime;
    LegStartX = X;
    LegStartY = Y;
    // From (0, 0) to (30, 40) Steps is 50 and the increments are 0.6 and 0.8 per pixel travelled.
    Steps = static_cast<int32_t>(Round(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy)));
    if (Steps == 0) {
      ++CurrentPoint; // a leg of length 0 is skipped
      continue;
    }
    IncX = static_cast<double>(dx) / Steps;
    IncY = static_cast<double>(dy) / Steps;
    if (dx == 0 && dy == 0)
      Direction = 0;
    else if (t.X >= X && t.Y <= Y)
      Direction = 1;
    else if (t.X >= X && t.Y > Y)
      Direction = 2;
    else if (t.X < X && t.Y >= Y)
      Direction = 3;
    else
      Direction = 4;
    return;
  }
  Moving = false; // past the last point
}

// Direction holds the quadrant of the leg, so both coordinates must have reached the target on
// that side.
bool TW_Animation::PassedTarget(int32_t x, int32_t y, const TPoint &t) const {
  switch (Direction) {
  case 1:
    return x >= t.X && y <= t.Y;
  case 2:
    return x >= t.X && y >= t.Y;
  case 3:
    return x <= t.X && y >= t.Y;
  case 4:
    return x <= t.X && y <= t.Y;
  default:
    return true;
  }
}

void TW_Animation::StepFrames() {
  if (!Animating || Frames.empty() || Pictures.empty() || TicksBetween(FrameTime, zu_NowTime) <= FrameInterval)
    return;
  FrameTime = zu_NowTime;
  const int32_t last = static_cast<int32_t>(Frames.size()) - 1;
  const int32_t next = Reverse ? CurrentFrame - 1 : CurrentFrame + 1;
  // At most one frame is advanced per call, however late it comes.
  if (next >= 0 && next <= last) {
    CurrentFrame = static_cast<uint8_t>(next);
    return;
  }
  if (Loop) {
    if (OnLoop)
      OnLoop(ID);
    CurrentFrame = Reverse ? static_cast<uint8_t>(last) : 0;
    return;
  }
  Animating = false;
  if (OnFramesDone)
    OnFramesDone(ID);
}

void TW_Animation::StepPath() {
  if (!Moving || CurrentPoint >= Path.size() || static_cast<int32_t>(zu_NowTime - MoveStart) <= 0)
    return;
  const double travelled =
      static_cast<double>(Round(static_cast<double>(TicksBetween(MoveStart, zu_NowTime)) / 1000.0 * Speed));
  // Counted from the leg's start rather than the last position, so rounding errors do not add up:
  // 250 ms at speed 100 is 25 pixels, or (15, 20) on a leg from (0, 0) to (30, 40).
  const int32_t nx = LegStartX + static_cast<int32_t>(Round(travelled * IncX));
  const int32_t ny = LegStartY + static_cast<int32_t>(Round(travelled * IncY));
  const TPoint target = Path[CurrentPoint];
  if (!PassedTarget(nx, ny, target)) {
    X = nx;
    Y = ny;
    return;
  }
  // Takes the exact point, so an overshoot does not carry into the next leg.
  X = target.X;
  Y = target.Y;
  const int32_t reached = CurrentPoint;
  if (OnPointReached)
    OnPointReached(ID, reached);
  // Moving is still true here; StartSegment clears it afterwards.
  if (reached + 1 == static_cast<int32_t>(Path.size()) && OnPathDone)
    OnPathDone(ID);
  ++CurrentPoint;
  StartSegment();
}

void TW_Animation::Update() {
  if (!Enabled)
    return;
  StepFrames();
  StepPath();
}

void TW_Animation::Paint() {
  if (Mode != 1 || CurrentFrame >= Frames.size() || Pictures.empty())
    return;
  const int32_t f = Frames[CurrentFrame];
  const TPoint o = Origin();
  // Frame 3 at a Width of 32 is cut from x 96 to 128 of the strip.
  GuiCanvas().DrawPictureRect(Pictures[0], true, {f * Width, 0, (f + 1) * Width, Height}, o.X + X, o.Y + Y);
}

void TW_Animation::Render(Tzu_MenuHandler &) {
  if (!Visible)
    return;
  Update();
  Paint();
}

} // namespace zu
