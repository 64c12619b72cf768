/*
 * Keeps a follower's position, destination and step start consistent: placing or stopping it
 * brings them to one point, restarts the step time and ends the walk.
 */
#include "world/zu_car.h"

#include "base/clock.h"
#include "world/zu_gditem.h"
#include "world/zu_mapctrl.h"

namespace zu {

Tzu_Car::~Tzu_Car() {
  ForgetWorldObject(this);
  if (zu_MapCtrl)
    zu_MapCtrl->ForgetObject(this);
}

void Tzu_Car::PlaceAt(int32_t x, int32_t y) {
  X = DestX = StepStartX = x;
  Y = DestY = StepStartY = y;
  StepStartTime = zu_NowTime;
  Walking = 0;
}

void Tzu_Car::Stop() {
  DestX = StepStartX = X;
  DestY = StepStartY = Y;
  StepStartTime = zu_NowTime;
  Walking = 0;
}

// Changes only the destination; the position and the step under way stay.
void Tzu_Car::WalkAfter(int32_t x, int32_t y) {
  DestX = x;
  DestY = y;
}

} // namespace zu
