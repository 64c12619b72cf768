// A framed window that the player drags around by pressing anywhere inside
// it, when created movable. Derived windows set their own bounds, border and
// pictures and hold no child widgets.
#pragma once

#include <cstdint>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tmox_FloatForm : public Tzu_Form {
public:
  explicit Tmox_FloatForm(bool movable) : Movable(movable) {}

  bool Movable = false;
  bool Dragging = false;
  int32_t GrabX = 0;
  int32_t GrabY = 0;

  // x, y are screen coordinates.
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void LeftUp(TShiftState shift, int32_t x, int32_t y) override;
  void MouseMove(TShiftState shift, int32_t x, int32_t y) override;
};

} // namespace zu
