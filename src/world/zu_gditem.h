// Items lying on the ground and bodies on the map, as far as the cursor's
// drag and drop reaches them.
// TODO(Tzu_GroundItem, Tzu_Body): drawing, pick-up requests and the managers.
#pragma once

#include <cstdint>

#include "base/tobject.h"
#include "platform/input.h"

namespace zu {

// A world object that goes away leaves no reference in the window manager
// (hover) nor on the cursor (dragged object).
void ForgetWorldObject(const TObject *object);

class Tzu_GroundItem : public TObject {
public:
  ~Tzu_GroundItem() override { ForgetWorldObject(this); }
  uint8_t dragged = 0;
  // Takes a lying item on the cursor.
  void StartDrag();
  // Ends the drag and hands the item to the object under the mouse.
  void Drop(TShiftState shift, int32_t x, int32_t y);
  // Dropped on the own character the item is picked up.
  // TODO(Tzu_GroundItem.DropOnto): the weight check and the pick-up request.
  void DropOnto(TObject *target) { (void)target; }
};

class Tzu_Body : public TObject {
public:
  ~Tzu_Body() override { ForgetWorldObject(this); }
  uint8_t dragged = 0;
  uint8_t status = 0; // a set first status byte refuses the drag
  void StartDrag();
  // TODO(Tzu_Body.Drop): the pick-up of a body dropped on the own character.
  void Drop(TShiftState shift, int32_t x, int32_t y);
};

} // namespace zu
