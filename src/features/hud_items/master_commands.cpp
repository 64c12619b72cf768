// The master-and-apprentice commands at the end of the command menu's
// system tab. The first three open the school help pages, which end in the
// command the player came for (taking apprentices, becoming an apprentice,
// the own school); the next two look up a master and learn from him. The
// last two list the self-founded schools to merge with and the carried
// kinds to remove.
#include "features/hud_items/hud_item_links.h"
#include "features/services/command_lists.h"
#include "features/services/teaching/master_services.h"
#include "features/social/trav_simulate.h"
#include "hud/commands/menu_actions.h"

namespace zu {

namespace {

void RunMasterCommand(int32_t command) {
  switch (command) {
  case 8040:
  case 8041:
  case 8042:
    OpenSimulate(static_cast<uint8_t>(command - 8039));
    return;
  case 8043:
    OpenMasterQueryWays();
    return;
  case 8044:
    StartLearnFromMasterPick();
    return;
  case 8045:
    OpenSchoolMergeList();
    return;
  case 8046:
    OpenItemRemovalList();
    return;
  default:
    return;
  }
}

} // namespace

void RegisterMasterCommands() {
  RegisterMenuAction("master command", [](int32_t command) {
    RunMasterCommand(command);
    return true;
  });
}

} // namespace zu
