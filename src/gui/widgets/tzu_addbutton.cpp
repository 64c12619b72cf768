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
  if (OnClickId)
    OnClickId(ID);
}

void Tzu_AddButton::Paint() {
  DrawFrame(true);
  if (pressedPaints > 0 && --pressedPaints == 0)
    State = Enabled ? 0 : 2;
}

} // namespace zu
