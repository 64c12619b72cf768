/*
 * Drags the window by the offset taken at the press: grabbed at x 130 with Left 100 it is 30, so
 * moving to 150 sets Left to 120.
 */
#include "gui/widgets/tmox_floatform.h"

namespace zu {

void Tmox_FloatForm::LeftDown(TShiftState, int32_t x, int32_t y) {
  if (!Movable || !PtInRectXY({Left, Top, Left + Width, Top + Height}, x, y))
    return;
  Dragging = true;
  GrabX = x - Left;
  GrabY = y - Top;
}

void Tmox_FloatForm::LeftUp(TShiftState, int32_t, int32_t) { Dragging = false; }

void Tmox_FloatForm::MouseMove(TShiftState, int32_t x, int32_t y) {
  if (!Dragging)
    return;
  Left = x - GrabX;
  Top = y - GrabY;
}

} // namespace zu
