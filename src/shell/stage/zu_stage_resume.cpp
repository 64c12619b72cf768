// The activity-resume record: what the own character was doing when the
// connection dropped, kept so that the client can go on after it logged in
// again by itself.
#include "base/le.h"
#include "data/settings/zu_gameset.h"
#include "features/growth/trav_drillwugon.h"
#include "shell/stage/zu_stage.h"
#include "world/role/zu_role.h"

namespace zu {

bool Tzu_StageCtrl::SaveActivityForResume() {
  // The automatic-work fields and tool are copied when the work starts
  // (the own character's work click); the further work value is the tool.
  if (zu_Role)
    resume.savedWord = zu_Role->AutoWorkToolId;
  // The kinds of work (types 2 to 8) are left out: they read the own work
  // state 5 with the character's action flag, a pending work command of the
  // cursor, and the advanced-skill object's working phase, gathering state,
  // resume kind, ready flag and material entries, and nothing gives those
  // states their values (the advanced-skill object keeps an action mode
  // only). Only the practice below is resumed.
  // A practice that runs with the automatic refill goes on after the new
  // login.
  if (Rav_DrillWugon && Rav_DrillWugon->stopped == 0 && Rav_DrillWugon->autoRefill) {
    resume.activityType = 1;
    resume.drillRunning = 1;
    resume.drillAutoRefill = 1;
    return true;
  }
  return activityToResume ? activityToResume() : false;
}

void Tzu_StageCtrl::ClearSelfMadeWugonState() {
  auto shortcuts = resume.shortcuts;
  resume = TActivityResume{};
  resume.shortcuts = shortcuts;
}

void Tzu_StageCtrl::RestoreShortcutLayout() {
  // A slot: item id (0-1), item value (2-3), quality (4).
  for (const auto &page : resume.shortcuts)
    for (const auto &slot : page) {
      const uint16_t itemId = GetU16LE(&slot[0]);
      if (itemId != 0)
        PutItemOnShortcutBar(itemId, GetU16LE(&slot[2]), slot[4]);
    }
}

void Tzu_StageCtrl::PutItemOnShortcutBar(uint16_t itemId, uint16_t itemValue, uint8_t quality) {
  if (!zu_Role)
    return;
  const int32_t bag = Tzu_Role::BagOfItem(itemId);
  if (bag < 1 || bag > 4)
    return;
  for (int32_t i = 0; i < zu_Role->UsedCount[bag]; ++i) {
    const TRoleItemEntry &e = zu_Role->Bags[bag][i];
    if (e.ItemId == itemId && e.Value == itemValue && e.Extra == quality && e.State == 0) {
      zu_Role->PutOnShortcutBar(bag, i);
      return;
    }
  }
}

void Tzu_StageCtrl::PutItemsOnShortcutBar(uint16_t itemId, int32_t count) {
  if (count < 1 || !zu_Role)
    return;
  Tzu_GameSet *set = zu_GameSet.get();
  const uint16_t shownPage = set ? set->shortcutSlotPage : 0;
  const int32_t bag = Tzu_Role::BagOfItem(itemId);
  if (bag >= 1 && bag <= 4) {
    int32_t put = 0;
    for (int32_t i = 0; i < zu_Role->UsedCount[bag] && put < count; ++i) {
      const TRoleItemEntry &e = zu_Role->Bags[bag][i];
      if (e.ItemId != itemId || !(e.StateOnly() == 0 || (bag == 3 && e.StateOnly() == 4)))
        continue;
      if (zu_Role->PutOnShortcutBar(bag, i) == 0 && e.StateOnly() != 20)
        break; // the bar is full
      ++put;
    }
  }
  // Putting may have turned the pages: the shown page comes back.
  if (set) {
    zu_Role->StoreShortcutPage();
    set->shortcutSlotPage = shownPage;
    zu_Role->LoadShortcutPage();
  }
}

void Tzu_StageCtrl::RestoreActivityFields() {
  if (!zu_Role)
    return;
  RestoreRoleWorkFields(*zu_Role, resume.workFields);
  zu_Role->AutoWorkToolId = resume.heldTool;
}

} // namespace zu
