// Sky lanterns: a lantern launched by a player rises from its launch point,
// hovers and rises again for 50 or 60 seconds, lighting the dark scene
// around it, with a figure on the ground below, the wish title in red and
// the player's name in yellow. The manager holds every lantern in a fixed
// array of 2000 slots; the frame's step moves them around the map view's
// drawing, which only draws them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace zu {

class Tty_AirLight {
public:
  Tty_AirLight();
  void Reset();
  void Init(int32_t itemKind, const std::string &title, int32_t titleColour, const std::string &name,
            int32_t nameColour, uint32_t launchTime, int32_t x, int32_t y, uint16_t scene);
  // Before the frame is drawn: the phase and the rise, and the screen
  // points of the view the frame draws.
  void StepBeforeDraw(int32_t viewX, int32_t viewY);
  // The figure and its glow where the step placed them.
  void DrawRisen() const;
  // After the frame was drawn: the ground figure for the height reached,
  // the end of the lifetime (Alive 0) and the animation frame.
  void StepAfterDraw();
  // The lifetime is over: the lantern goes after this frame.
  bool Expired() const;
  void DrawLight() const;
  void StampGlow(uint8_t mask, int32_t cx, int32_t cy) const;
  void DrawGround(int32_t viewX, int32_t viewY) const;
  void DrawTexts() const;

  int32_t Rise = 0;
  int32_t GlowX = 0, GlowY = 0;
  int32_t FigureX = 0, FigureY = 0;
  int32_t GroundX = 0, GroundY = 0;
  int32_t GroundFigure = 0;
  int32_t X = 0, Y = 0;
  uint8_t Phase = 1;
  uint8_t GlowMask = 0;
  int32_t GroundDrop = 0;
  int32_t RiseLimit = 250;
  int32_t Figure = 0;
  uint16_t Scene = 0;
  uint8_t Alive = 0;
  uint8_t Action = 1;
  uint8_t Frame = 0;
  uint8_t Direction = 0;
  std::string Title;
  std::string Name;
  int32_t TitleColour = 0;
  int32_t NameColour = 0;
  uint32_t LaunchTime = 0;
  uint32_t HoverStart = 0;
  uint32_t HoverTime = 10000;
  uint32_t Lifetime = 60000;
  uint32_t FrameTime = 0;
  uint32_t FrameStep = 80;

private:
  // Whether the lantern belongs to the scene the own character is on.
  bool OnOwnScene() const;
};

class Tty_AirLightManager {
public:
  static constexpr int32_t kSlots = 2000;

  // Adds a lantern in the first empty slot 0..UsedCount (slot 0 when all
  // 2000 are taken, replacing its lantern).
  void Launch(const std::string &name, int32_t itemKind, uint16_t scene, uint32_t launchTime, int32_t x, int32_t y,
              const std::string &title);
  // A frame of every lantern: StepAll, DrawAllRisen, StepAllAfterDraw.
  void UpdateAll(int32_t viewX, int32_t viewY);
  void StepAll(int32_t viewX, int32_t viewY);
  void DrawAllRisen() const;
  void StepAllAfterDraw();
  void DrawAll(int32_t viewX, int32_t viewY) const;
  void DrawAllTexts() const;

  int32_t UsedCount = 0;
  std::array<std::unique_ptr<Tty_AirLight>, kSlots> Lights;
};

extern std::unique_ptr<Tty_AirLightManager> ty_AirLightManager;

} // namespace zu
