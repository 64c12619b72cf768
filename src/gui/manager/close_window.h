// The common end of a window held in one global: it leaves the modal lock
// and the window manager's register, the global lets go of it, and it is
// freed after the frame, since the call may come from one of its own
// buttons. Without a window manager (tools, some tests) it is freed at once.
#pragma once

#include <memory>

#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_grbasic.h"

namespace zu {

namespace close_window_detail {
inline void LeaveManager(Tzu_GrBasic *w) {
  if (zu_MenuHandler) {
    zu_MenuHandler->SetModal(false, w);
    zu_MenuHandler->UnregisterForm(w);
  }
}
inline void FreeAfterFrame(Tzu_GrBasic *w) {
  if (zu_MenuHandler)
    zu_MenuHandler->QueueFree(w);
  else
    delete w;
}
} // namespace close_window_detail

// A global that does not own the window: it is cleared when it holds `w`,
// and `w` is freed either way.
template <class W> void CloseAndFreeWindow(Tzu_GrBasic *w, W *&global) {
  close_window_detail::LeaveManager(w);
  if (global == w)
    global = nullptr;
  close_window_detail::FreeAfterFrame(w);
}

// A global that owns the window: `w` is freed only when the global holds it
// (nothing else owns it to free it twice). Nothing of `w` may be touched
// after this call.
template <class W> void CloseAndFreeWindow(Tzu_GrBasic *w, std::unique_ptr<W> &global) {
  close_window_detail::LeaveManager(w);
  if (global.get() == w)
    close_window_detail::FreeAfterFrame(global.release());
}

} // namespace zu
