// One projectile in flight (a cannon ball, a facility's shell, a snowball or
// a firecracker), one animated impact effect, and the timed progress bar.
#pragma once

#include <cstdint>
#include <memory>

#include "base/tobject.h"
#include "platform/rect.h"

namespace zu {

class Tzu_Mem8bit;

class TRav_Ammunition {
public:
  // Kinds outside the projectile table are range errors.
  TRav_Ammunition(int32_t kind, int32_t elevation, int32_t startX, int32_t startY, int32_t targetX, int32_t targetY,
                  int32_t shooterClass);

  int32_t Number = 0;
  int32_t X = 0, Y = 0;
  int32_t Height = 0;
  int32_t StartX = 0, StartY = 0, TargetX = 0, TargetY = 0;
  int32_t PlaneStartX = 0, PlaneStartY = 0, PlaneTargetX = 0, PlaneTargetY = 0;
  uint32_t StartTime = 0;
  int32_t Speed = 0;
  uint32_t AnimTime = 0;
  uint8_t State = 1; // 1 flying, 4 shell, 0 landed
  uint8_t Facing = 0;
  uint8_t Frame = 0, FrameCount = 4;
  uint16_t FramePeriod = 100;
  uint8_t Kind = 0;
  int32_t Picture1 = -1, Picture2 = -1;
  double HSpeed = 0, VSpeed = 0, SpeedD = 0;
  float CurHeight = 0, Gravity = 0;
  int32_t LandingLine = 0;
  uint8_t Descending = 0;
  uint8_t CreationSide = 7;
  int32_t LineX1 = 0, LineX2 = 0, LineY1 = 0, LineY2 = 0;
  uint8_t Landed = 0;
  int32_t ShadowX = 0, ShadowY = 0;
  uint16_t RowTop = 0, RowBottom = 0;
  uint8_t OwnFlag = 0, NpcFlag = 0, OwnThrow = 0;
  float ShellDistance = 0;
  uint16_t ArcHeight = 0;
  int32_t FrameWidth = 21;
  uint8_t ShooterClass = 1;

  void ChooseSpeed(int32_t elevation, int32_t shooterClass);
  void ChooseFacilitySpeed(int32_t elevation);
  void SetLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  uint8_t SideOfLine(int32_t x, int32_t y) const;
  void SetSpriteRows();
  void Advance();
  void Draw();

private:
  void Land();
  // The flight's divisor (its length on the plane, scaled), kept with the
  // step on the plane it was found for: a shot in flight asks for it every
  // frame, and its square root lay on the way to every position.
  int32_t divisorDx_ = 0, divisorDy_ = 0;
  double divisor_ = -1;
};

// The masking byte of the landing reports (the server takes it off again).
uint8_t SeaReportMask();

// The strip of the impact effects of a kind (1..16 and 21; anything else is
// a range error), decoded once and shared by every effect of that kind
// alive at a time, and by the deck fires, which show the hits' strips.
std::shared_ptr<const Tzu_Mem8bit> SharedEffectStrip(int32_t kind);

class TRav_AmmuFire {
public:
  // Kinds 1..16 and 21; anything else is a range error.
  explicit TRav_AmmuFire(int32_t kind);
  ~TRav_AmmuFire();

  uint8_t Kind = 0;
  int32_t Number = 0;
  int32_t X = 0, Y = 0;
  uint16_t FrameWidth = 0, FrameHeight = 0;
  uint32_t FrameTime = 0, BlinkTime = 0;
  uint8_t Frame = 0, Blink = 0, LastFrame = 0;
  std::shared_ptr<const Tzu_Mem8bit> Strip; // shared by the effects of one kind
  uint8_t Finished = 0;
  int32_t Attached = -1; // ship slot, or character index for kinds 13 and 21
  int32_t OffsetX = 0, OffsetY = 0;
  uint8_t NpcFlag = 0;
  int32_t Owner = -1; // the facility that made it

  void Animate();
  void Draw(int32_t viewX, int32_t viewY);
  // The current frame added onto the scene, without stepping.
  void DrawFrame(int32_t viewX, int32_t viewY);
  void DrawFacilityEffect(int32_t viewX, int32_t viewY);
  void DrawOnSurface(int32_t viewX, int32_t viewY);
  void DrawToScreen(int32_t viewX, int32_t viewY);
  TRect FrameRect() const;
};

class TRav_TimeBar {
public:
  uint16_t FillColour = 0, FrameColour = 0;
  TRect FrameRect{}, Filled{}, Remaining{};
  uint32_t StartTime = 0, Elapsed = 0;
  int16_t Duration = 0;
  uint8_t Kind = 0;
  int32_t Width = 0;
  int32_t Progress = 1;
  int32_t Picture1 = -1, Picture2 = -1;
  int32_t FillStart = 0;
  double Rate = 0;
  uint8_t Finished = 0;

  void Start(uint8_t kind, const TRect &bar, const TRect &frame, uint16_t frameColour, uint16_t fillColour,
             int16_t duration);
  void Layout(const TRect &bar);
  void Advance();
  void Draw();

private:
  int32_t barLeft_ = 0;
};

} // namespace zu
