/*
 * Runs the registrations that the HUD and the items depend on, then adds the named queries and
 * actions that are answered by Form1 and the recharge windows.
 */
#include "shell/startup/install_hud_item_tables.h"

#include <algorithm>

#include "assistant/assistant_links.h"
#include "features/hud_items/hud_item_links.h"
#include "features/hud_items/item_use_windows.h"
#include "hud/commands/menu_actions.h"
#include "items/hud_item_hooks.h"
#include "shell/recharge/zu_rechargeforms.h"
#include "shell/startup/tform1.h"

namespace zu {

namespace {

// What the HUD and the items ask of the game window and start of the
// recharge windows, which sit above the features.
void RegisterShellLinks() {
  RegisterHudQuery("edition switch on", [](int32_t, int32_t) {
    // One nonzero switch is enough for 1: switches of 0, 0 and 2 give 1, while all zeros, or no
    // Form1, give 0.
    return Form1 && std::any_of(Form1->editionSwitches.begin(), Form1->editionSwitches.end(),
                                [](uint8_t v) { return v != 0; })
               ? 1
               : 0;
  });
  // The cast drops any fraction of the rate, and 0 also stands for having no Form1.
  RegisterHudQuery("frame rate", [](int32_t, int32_t) { return Form1 ? static_cast<int32_t>(Form1->frameRate) : 0; });
  RegisterMenuAction("gm repeat", [](int32_t on) {
    if (Form1)
      Form1->gmRepeatEnabled = static_cast<uint8_t>(on);
    // The action answers true even when there was no Form1 to store the value in.
    return true;
  });
  RegisterMenuAction("recharge choice", [](int32_t) {
    OpenRechargeChoice();
    return true;
  });
}

} // namespace

void InstallHudItemTables() {
  RegisterArtLookup();
  RegisterLifeSkillState();
  RegisterHudBattle();
  RegisterHudWindows();
  RegisterMenuActions();
  RegisterAssistantMenuActions();
  RegisterMasterCommands();
  RegisterItemLinks();
  RegisterItemUseWindows();
  RegisterHudItemHooks();
  RegisterShellLinks();
}

} // namespace zu
