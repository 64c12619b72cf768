#include "world/zu_horse.h"

#include "world/zu_gditem.h"
#include "world/zu_mapctrl.h"

namespace zu {

namespace {
void Forget(TObject *o) {
  ForgetWorldObject(o);
  if (zu_MapCtrl)
    zu_MapCtrl->ForgetObject(o);
}
} // namespace

Tzu_Horse::~Tzu_Horse() { Forget(this); }

int32_t Tzu_Horse::FigureOfKind(uint8_t kind) { return kind <= 5 ? 20581 + kind : 0; }

void Tzu_Horse::SetKind(uint8_t kind) {
  Kind = kind;
  FigureId = FigureOfKind(kind);
  // TODO(Tzu_Horse): the name and values of the horse table.
}

void Tzu_Horse::PlaceAt(int32_t x, int32_t y) {
  X = DestX = x;
  Y = DestY = y;
  Walking = 0;
}

void Tzu_Horse::Stop() {
  DestX = X;
  DestY = Y;
  Walking = 0;
}

void Tzu_Horse::WalkTo(int32_t x, int32_t y) {
  // TODO(Tzu_Horse.WalkTo): the horse's place in the formation and its walk.
  DestX = x;
  DestY = y;
}

void Tzu_Horse::Update() {
  // TODO(Tzu_Horse.Update): the horse's walk step.
}

void Tzu_Horse::Draw(int32_t, int32_t) {
  // TODO(Tzu_Horse.Draw): the horse figure with its name.
}

Tty_Pet::~Tty_Pet() { Forget(this); }

void Tty_Pet::SetKind(uint16_t kind, const std::string &name) {
  Kind = kind;
  Name = name.substr(0, 10);
}

void Tty_Pet::PlaceAt(int32_t x, int32_t y) {
  X = DestX = x;
  Y = DestY = y;
}

void Tty_Pet::WalkTo(int32_t x, int32_t y) {
  DestX = x;
  DestY = y;
}

void Tty_Pet::Stop() {
  DestX = X;
  DestY = Y;
}

void Tty_Pet::Draw(int32_t, int32_t) {
  // TODO(Tty_Pet.Draw): the pet with its overlay.
}

} // namespace zu
