// Weather: a layer of falling particles drawn over the scene picture (snow,
// rain, leaves, petals, maple leaves, ice, flames and the "Twelve" signs),
// plus the pieces a mini-game window bursts at a point of the screen. A
// manager owns the particles of one weather kind, their pictures and a sway
// curve; every drawn frame it moves the particles and draws them.
//
// Two managers exist, each in its own global and created on demand: the
// scene weather (kinds 1 to 9) and the second manager of the bursting pieces
// (kind 10).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "res/zu_mem8bit.h"

namespace zu {

// The server's current weather setting (messages that report the weather
// write it; the scene change starts it where the scene allows it).
struct TWeatherSetting {
  uint8_t Kind = 0;
  uint8_t Strength = 0;
};
extern TWeatherSetting CurrentWeather;

// Scenes that snow by themselves in the snowing periods, and how hard (0 for
// the other scenes).
bool SceneHasWeather(uint16_t scene);
uint8_t SceneWeatherStrength(uint16_t scene);
// The periods 0, 1, 5, 6, 7 and 11 of the game day let scene weather fall.
bool WeatherPeriodAllowed();
// Whether the scene controller's scene lets a weather kind of the server
// fall.
bool SceneAllowsWeather(uint8_t kind);
// Starts or stops the scene weather of a scene by its list, the period and
// the controller's weather switch.
void ApplySceneWeather(uint16_t scene);

class TW_WeatherElement {
public:
  // One frame of the particle: the fall along the curve (of the manager that
  // owns the particle), the wrap around the view and the landing.
  void Step(const std::vector<double> &curve, int32_t viewX, int32_t viewY, uint32_t now, bool fastFall);
  void LandStep(int32_t viewX, int32_t viewY, uint32_t now);

  uint8_t Strength = 0;
  uint8_t Landing = 0;
  uint32_t LandTime = 0;
  uint8_t Kind = 0;
  int32_t BaseX = 0, BaseY = 0;
  int32_t X = 0, Y = 0;
  int32_t Group = 0;
  int32_t Sway = 0;
  int32_t Drop = 0;
  uint8_t PictureGroup = 0;
  uint8_t Frame = 0;
  uint32_t StartTime = 0;
  uint32_t Period = 150;
  uint8_t Active = 1;
};

class TW_WeatherManager {
public:
  static constexpr int32_t kCurveSize = 1001;

  void Start(uint8_t kind, uint8_t strength);
  void Build(uint8_t strength, uint8_t kind);
  void RunFrame();
  // The frame's step of the weather (started or ended with the scene's
  // weather, the particles moved), without drawing.
  void Step();
  void MoveAll();
  // The particles where they are, onto the scene picture.
  void DrawAll();
  // Kind 10 only: the hundred pieces of group 1 (0..99) or 2 (100..199)
  // start again around (x, y).
  void Burst(uint8_t group, int32_t x, int32_t y);

  std::string PackagePath;
  std::vector<TW_WeatherElement> Particles;
  std::vector<std::vector<std::unique_ptr<Tzu_Mem8bit>>> Pictures; // [group][frame]
  std::vector<double> Curve;
  uint8_t Kind = 0;
  uint8_t SceneFlag = 0;
};

// The scene weather and the second manager (the bursting pieces).
extern std::unique_ptr<TW_WeatherManager> W_WeatherManager;
extern std::unique_ptr<TW_WeatherManager> W_PieceWeatherManager;

// The picture entry name of a weather kind's group (0..) and frame (0..);
// empty for a kind outside 1..10.
std::string WeatherPictureName(uint8_t kind, int32_t group, int32_t frame);

} // namespace zu
