#include "hud/commands/zu_commandform_helpers.h"
#include "hud/commands/menu_actions.h"

#include <algorithm>

#include "base/le.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/tzu_noteform.h"
#include "scene/zu_scene.h"
#include "world/people/zu_man.h"
#include "world/zu_worldlinks.h"

namespace zu::commandform {

Tzu_Man *Own() { return OwnManOnMap(); }
TObject *UnderMouse() { return zu_MenuHandler ? zu_MenuHandler->Hover : nullptr; }
int32_t CursorShape() { return zu_Cursor ? zu_Cursor->Shape : 0; }
void ResetCursor() {
  if (zu_Cursor)
    zu_Cursor->Reset();
}
int32_t SceneNumber() { return zu_SceneCtrl ? zu_SceneCtrl->SceneNo : 0; }

bool ReservedRole() {
  const int32_t id = OwnRoleId();
  return id >= 71 && id <= 400;
}

bool MerchantValue(int32_t v) { return (v >= 11 && v <= 18) || (v >= 138 && v <= 145); }
bool InnScene(int32_t s) { return OneOf(s, {1309, 1310, 2822, 2823, 3309, 3310, 3320, 3321}); }

bool ContestRunning() {
  // The stage controller's contest flags are left out: no message the
  // client knows tells their sub-code or layout, so no contest is known to
  // run.
  return false;
}

bool OnGhostShip() { return HudQueryOf("on ghost ship") != 0; }

bool AtSea() { return HudQueryOf("at sea") != 0; }

std::string I32(int32_t v) {
  std::string s;
  PutI32LE(s, v);
  return s;
}

} // namespace zu::commandform
