// The gathering's flags as the cursor and the mouse routing reach them.
#include "features/services/tdul_work.h"
#include "gui/gui_hooks.h"

namespace zu {

void BindWorkHooks(GuiGameHooks &h) {
  h.setGatheringActive = [](bool on) {
    if (Dul_Work)
      Dul_Work->Active = on ? 1 : 0;
  };
  h.clearGatheringPending = [] {
    if (Dul_Work)
      Dul_Work->Pending = 0;
  };
}

} // namespace zu
