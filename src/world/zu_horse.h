// A character's horse and pet on the map, as far as the characters move,
// keep and draw them.
#pragma once

#include <cstdint>
#include <string>

#include "base/tobject.h"

namespace zu {

class Tzu_Man;

class Tzu_Horse : public TObject {
public:
  explicit Tzu_Horse(Tzu_Man *owner) : Owner(owner) {}
  ~Tzu_Horse() override;

  // The figure id of a horse kind 0..5 (20581..20586; 0 outside).
  static int32_t FigureOfKind(uint8_t kind);
  void SetKind(uint8_t kind);
  void SetName(const std::string &name) { Name = name.substr(0, 10); }
  void PlaceAt(int32_t x, int32_t y);
  // Destination := position; not walking.
  void Stop();
  // Ridden: animation state 3.
  void SetRidden() { State = 3; }
  void WalkTo(int32_t x, int32_t y);
  void Update();
  void Draw(int32_t vx, int32_t vy);
  // TODO(Tzu_Horse.ToggleRide, Tzu_Horse.RightClick): mounting from the
  // horse and its menu.
  void ToggleRide() { ++rideToggles; }
  void RightClick() {}

  Tzu_Man *Owner = nullptr;
  uint8_t Kind = 0;
  std::string Name;
  int32_t FigureId = 0;
  int32_t Value32 = 0;
  uint16_t Food = 0;
  uint8_t State = 0;
  int32_t X = 0, Y = 0;
  int32_t DestX = 0, DestY = 0;
  uint8_t Walking = 0;
  int32_t rideToggles = 0;
};

class Tty_Pet : public TObject {
public:
  explicit Tty_Pet(Tzu_Man *owner) : Owner(owner) {}
  ~Tty_Pet() override;

  void SetKind(uint16_t kind, const std::string &name);
  void PlaceAt(int32_t x, int32_t y);
  void WalkTo(int32_t x, int32_t y);
  void Stop();
  // TODO(Tty_Pet.Update): the pet's walk; it holds no entry until then.
  void Update() {}
  int32_t EntryCount() const { return 0; }
  void Draw(int32_t vx, int32_t vy);

  Tzu_Man *Owner = nullptr;
  uint16_t Kind = 0;
  std::string Name;
  uint8_t StayA = 0, StayB = 0;
  int32_t X = 0, Y = 0;
  int32_t DestX = 0, DestY = 0;
};

} // namespace zu
