// A follower: an escort cart, a passenger, a mercenary or a companion figure
// that walks behind a character.
#pragma once

#include <cstdint>
#include <string>

#include "base/tobject.h"

namespace zu {

class Tzu_Man;

class Tzu_Car : public TObject {
public:
  explicit Tzu_Car(Tzu_Man *owner) : Owner(owner) {}
  ~Tzu_Car() override;

  // TODO(Tzu_Car.SetKind): category, figure and name by the kind table.
  void SetKind(uint32_t kind) {
    NameColour = -1;
    Kind = kind;
  }
  void SetName(const std::string &name) { Name = name; }
  std::string GetName() const { return Name; }
  void PlaceAt(int32_t x, int32_t y);
  void Stop();
  // TODO(Tzu_Car.WalkAfter, Tzu_Car.Update, Tzu_Car.Draw): the escort
  // formation, the walk and the figure.
  void WalkAfter(int32_t x, int32_t y);
  void Update() {}
  void Draw(int32_t, int32_t) {}

  Tzu_Man *Owner = nullptr;
  int16_t NameColour = -1;
  uint32_t Kind = 0;
  int32_t Category = 0;
  int32_t Figure = 0;
  std::string Name;
  int32_t X = 0, Y = 0;
  int32_t DestX = 0, DestY = 0;
  uint32_t StepStartTime = 0;
  int32_t StepStartX = 0, StepStartY = 0;
  uint8_t Walking = 0;
  uint8_t Facing = 0;
};

} // namespace zu
