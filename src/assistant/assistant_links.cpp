/*
 * Ties a menu action name to toggling the assistant window; Form3 is tested at each call.
 */
#include "assistant/assistant_links.h"

#include "assistant/tform3.h"
#include "hud/commands/menu_actions.h"

namespace zu {

void RegisterAssistantMenuActions() {
  RegisterMenuAction("assistant helper", [](int32_t) {
    if (Form3)
      Form3->ToggleHelperWindow(true);
    return true;
  });
}

} // namespace zu
