// What the self-practice window adds to the window manager and the cursor:
// the repeat of the practice click, the press that stops it, the presses
// it takes while open and the end of a pending joint practice.
#include "features/growth/trav_drillwugon.h"
#include "gui/gui_hooks.h"
#include "gui/manager/tzu_cursor.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"

namespace zu {

namespace {

bool InsideDrillWindow(TObject *hover) {
  auto *w = dynamic_cast<Tzu_GrBasic *>(hover);
  return w && Rav_DrillWugon && (w == Rav_DrillWugon.get() || Rav_DrillWugon->Contains(w));
}

bool DialogUp() { return (zu_MessageForm && zu_MessageForm->Visible) || (zu_OKCancelForm && zu_OKCancelForm->Visible); }

} // namespace

void BindDrillWugonHooks(GuiGameHooks &h) {
  h.repeatPractice = [] { RepeatDrillClick(); };
  h.practiceWindowOpen = [] { return Rav_DrillWugon != nullptr; };
  h.stopPractice = [] {
    if (Rav_DrillWugon)
      Rav_DrillWugon->stopped = 1;
  };
  h.practiceSwallowsPress = [](TObject *hover) {
    if (!Rav_DrillWugon || InsideDrillWindow(hover) || DialogUp())
      return false;
    // A mini-game that marked the cursor takes its presses itself.
    return !(zu_Cursor && zu_Cursor->CommandKind == 1);
  };
  h.practiceModalChanged = [](TObject *window) {
    if (!Rav_DrillWugon || !zu_OKCancelForm || !zu_CommandForm || window == zu_MessageForm)
      return;
    const int32_t partner = zu_CommandForm->PendingCommandValue;
    if (partner != 0 && zu_OKCancelForm->Tag == partner)
      Rav_DrillWugon->CloseAndFree();
  };
}

} // namespace zu
