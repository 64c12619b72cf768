// Whether the windows of the in-process client are at rest: no button of a
// standing window still shows the pressed frame of a press (a selected tab
// keeps its state without a press), and the window manager has no hide,
// show or free queued. Tests step frames until it holds after a
// press instead of a fixed number of frames.
#pragma once

#include "base/clock.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"

namespace zu::test {

// A button shows its pressed frame for 250 ms after the press.
inline bool PressShowing(int32_t state, uint32_t pressTime) {
  return state == 1 && TicksBetween(pressTime, zu_NowTime) <= 250;
}

inline bool ButtonPressedIn(const Tzu_GrBasic *w, int depth = 0) {
  if (!w || !w->Visible || depth > 8)
    return false;
  if (const auto *b = dynamic_cast<const Tzu_Button *>(w); b && PressShowing(b->State, b->PressTime))
    return true;
  if (const auto *d = dynamic_cast<const Tzu_DragButton *>(w); d && PressShowing(d->State, d->PressTime))
    return true;
  for (int32_t i = 0; i < w->Children.Count(); ++i)
    if (ButtonPressedIn(w->Children.Get(i), depth + 1))
      return true;
  return false;
}

inline bool WindowsAtRest() {
  if (!zu_MenuHandler)
    return true;
  const Tzu_MenuHandler &m = *zu_MenuHandler;
  if (!m.HideQueue.empty() || !m.ShowQueue.empty() || !m.FreeQueue.empty())
    return false;
  for (int32_t i = 0; i < m.Forms.Count(); ++i)
    if (ButtonPressedIn(m.Forms.Get(i)))
      return false;
  return true;
}

} // namespace zu::test
