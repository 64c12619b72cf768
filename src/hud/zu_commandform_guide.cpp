// The command menu's guide commands: what the school help pages lead to
// once their closing message is confirmed.
#include "features/social/trav_myfactionform.h"
#include "hud/zu_commandform.h"
#include "world/zu_role.h"

namespace zu {

void Tzu_CommandForm::ContinueGuideCommand() {
  const int32_t own = zu_Role ? zu_Role->RoleId : 0;
  // The game's own staff roles take no apprentices and have no master.
  const bool staff = own >= 71 && own <= 400;
  switch (PendingGuideCommand) {
  case 1:
  case 2:
    if (staff)
      return;
    // TODO(TRav_Form.ChooseMasterMenu): the master's menu (1) and the
    // apprentice's pick of a master (2) are not built yet; nothing opens.
    return;
  case 3:
    OpenMyFactionForm();
    return;
  default:
    return;
  }
}

} // namespace zu
