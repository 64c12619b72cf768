/*
 * Picks by the global cursor's CommandMode which window or work gets its cursor back, and does
 * nothing without a cursor object.
 */
#include "scene/command_cursor.h"

#include "gui/manager/tzu_cursor.h"
#include "scene/scene_links.h"
#include "world/role/zu_role.h"

namespace zu {

void HandBackCommandCursor() {
  if (!zu_Cursor)
    return;
  Tzu_Cursor &c = *zu_Cursor;
  switch (c.CommandMode) {
  case 1:
    // The practice window comes back with its practice cursor.
    if (SceneLinks().showPracticeWindow && SceneLinks().showPracticeWindow()) {
      c.LoadCursorSlot(45, "cursor\\cur36_02.ani");
      c.SetShape(45);
      c.SetCommandMode(true);
    }
    break;
  case 2:
    if (zu_Role && zu_Role->WorkPhase == 5) {
      // Types 2 to 4 restart, while type 1 only gets the cursor. The type is read again after the
      // restart, so the cursor follows its value at that point.
      if (zu_Role->AutoWorkType >= 2 && zu_Role->AutoWorkType <= 4)
        zu_Role->RestartAutoWork(2);
      if (zu_Role->AutoWorkType >= 1 && zu_Role->AutoWorkType <= 4)
        c.ApplyCursor(22);
    }
    break;
  case 3:
    if (c.Shape == 47) {
      c.ApplyCursor(47);
    } else if (const std::optional<int32_t> slot =
                   SceneLinks().furnaceCursorSlot ? SceneLinks().furnaceCursorSlot() : std::nullopt) {
      // The alchemy furnace comes back with its cursor.
      c.CommandMode = 0;
      if (SceneLinks().showFurnace)
        SceneLinks().showFurnace();
      c.SetShape(*slot);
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
