// Three small animated props: the fog that drifts over one particular
// battle, the flight of eight arrows across the map, and a trap that
// springs once and then reveals the NPC it hid.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "net/qitime.h"
#include "platform/rect.h"
#include "res/zu_mem8bit.h"

namespace zu {

class TDirectDrawSurface;
class Tzu_PlainPic;

class Tmox_MovingPic {
public:
  struct TFog {
    std::unique_ptr<Tzu_Mem8bit> picture;
    int32_t x = 0, y = 0;
  };

  // Scatters the four fogs around the battle view at (ox, oy).
  Tmox_MovingPic(int32_t ox, int32_t oy);

  std::array<TFog, 4> Fogs;
  TqiTime Timer;

  // Every 100 ms the fogs drift by (-5, -2); one that left the top or the
  // left starts again beyond the right and bottom of a w x h surface.
  void Move(int32_t w, int32_t h);
  // Moves, then draws the fogs onto the battle picture, colour-keyed.
  void Draw(TDirectDrawSurface &target, int32_t ox, int32_t oy);
  // Only draws them where they are (the frame loop moves them in its step).
  void DrawFogs(TDirectDrawSurface &target, int32_t ox, int32_t oy) const;
};

class Tmox_MovingArrow {
public:
  struct TArrow {
    std::shared_ptr<Tzu_Mem8bit> picture;
    int32_t x = 0, y = 0;
  };

  // The arrows start at the left and right edges of the view at (cx, cy).
  Tmox_MovingArrow(int32_t cx, int32_t cy);

  std::array<TArrow, 8> Arrows;
  TqiTime Timer;
  uint8_t Alive = 1;

  // Every 10 ms each arrow flies one step; the flight ends once any arrow
  // passes the map's top or left edge.
  void Move();
  void Draw(Tzu_PlainPic &map, int32_t cx, int32_t cy);
};

class Tmox_MovinGjiguan {
public:
  // A trap of kind 1..10 at a map place.
  Tmox_MovinGjiguan(uint8_t kind, int32_t x, int32_t y);

  uint8_t Alive = 1;
  uint8_t Kind = 0;
  TRect FrameRect{};
  int32_t X = 0, Y = 0;
  uint32_t FrameTime = 0;
  std::unique_ptr<Tzu_Mem8bit> Picture;
  uint8_t Frame = 0;

  // The frame's height: 46 for kinds 5 and 6, else 50.
  int32_t FrameHeight() const { return Kind == 5 || Kind == 6 ? 46 : 50; }
  // Steps every 560 ms; the step after the fourth frame ends the trap and
  // shows the scene's effect NPC.
  void Animate();
  void Draw(Tzu_PlainPic &map, int32_t cx, int32_t cy);
};

extern std::unique_ptr<Tmox_MovingPic> mox_MovingPic;
extern std::unique_ptr<Tmox_MovingArrow> mox_MovingArrow;
extern std::unique_ptr<Tmox_MovinGjiguan> mox_MovinGjiguan;

// The battle start of the fog battle (kind 14, value 645600) raises the
// battle's fog flag and makes the fog, once; true when it did.
bool StartBattleFog(uint8_t warKind, int32_t battleValue, int32_t ox, int32_t oy);
// The map props of the scene's drawing step: drawn, and freed once done.
void DrawMapProps(Tzu_PlainPic &map, int32_t cx, int32_t cy);
// The name of a trap kind's picture; empty outside 1..10.
std::string TrapPictureName(uint8_t kind);

} // namespace zu
