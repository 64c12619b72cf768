#include "gui/widgets/tzu_addbutton.h"

namespace zu {

void Tzu_AddButton::SetAddEnabled(bool on) {
  SetEnabled(on);
  if (pressedPaints == 0)
    State = on ? 0 : 2;
}

void Tzu_AddButton::LeftDown(TShiftState, int32_t, int32_t) {
  if (!Enabled)
    return;
  State = 1;
  pressedPaints = 2;
  // Either handler: the attribute, supply and special-skill windows give
  // their buttons a plain click handler, role creation one that takes the id.
  if (OnClick)
    OnClick();
  if (OnClickId)
    OnClickId(ID);
}

void Tzu_AddButton::Paint() {
  DrawFrame(true);
  if (pressedPaints > 0 && --pressedPaints == 0)
    State = Enabled ? 0 : 2;
}

} // namespace zu
