#include "scene/command_cursor.h"

#include "features/growth/trav_drillwugon.h"
#include "features/services/tmox_goldstoveform.h"
#include "gui/manager/tzu_cursor.h"
#include "world/role/zu_role.h"

namespace zu {

void HandBackCommandCursor() {
  if (!zu_Cursor)
    return;
  Tzu_Cursor &c = *zu_Cursor;
  switch (c.CommandMode) {
  case 1:
    // The practice window comes back with its practice cursor.
    if (Rav_DrillWugon) {
      Rav_DrillWugon->SetVisible(true);
      c.LoadCursorSlot(45, "cursor\\cur36_02.ani");
      c.SetShape(45);
      c.SetCommandMode(true);
    }
    break;
  case 2:
    if (zu_Role && zu_Role->WorkPhase == 5) {
      if (zu_Role->AutoWorkType >= 2 && zu_Role->AutoWorkType <= 4)
        zu_Role->RestartAutoWork(2);
      if (zu_Role->AutoWorkType >= 1 && zu_Role->AutoWorkType <= 4)
        c.ApplyCursor(22);
    }
    break;
  case 3:
    if (c.Shape == 47) {
      c.ApplyCursor(47);
    } else if (mox_GoldStoveForm) {
      // The alchemy furnace comes back with its cursor.
      c.CommandMode = 0;
      mox_GoldStoveForm->SetVisible(true);
      c.SetShape(Tmox_GoldStoveForm::kCursorSlot);
      c.SetCommandMode(true);
      return;
    } else if (c.Shape == 88) {
      c.ApplyCursor(88);
    }
    break;
  default:
    break;
  }
  c.CommandMode = 0;
}

} // namespace zu
