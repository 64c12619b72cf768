// Sky lanterns: a lantern launched by a player rises from its launch point,
// hovers and rises again for 50 or 60 seconds, lighting the dark scene
// around it, with a figure on the ground below, the wish title in red and
// the player's name in yellow. The manager holds every lantern in a fixed
// array of 2000 slots; the map view drives them from its drawing.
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
  // The frame step: phase, screen points, the figure and its glow, the
  // lifetime and the animation frame.
  void Update(int32_t viewX, int32_t viewY);
  void DrawLight();
  void StampGlow(uint8_t mask, int32_t cx, int32_t cy);
  void DrawGround(int32_t viewX, int32_t viewY);
  void DrawTexts();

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
  void UpdateAll(int32_t viewX, int32_t viewY);
  void DrawAll(int32_t viewX, int32_t viewY);
  void DrawAllTexts();

  int32_t UsedCount = 0;
  std::array<std::unique_ptr<Tty_AirLight>, kSlots> Lights;
};

extern std::unique_ptr<Tty_AirLightManager> ty_AirLightManager;

} // namespace zu
