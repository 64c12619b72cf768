// What the assistant puts into the command menu's table of actions
// (hud/commands/menu_actions.h): the menu stands below the assistant and
// reaches it only by the action's name.
#pragma once

namespace zu {

// Registers "assistant helper" (shows the assistant's helper window).
void RegisterAssistantMenuActions();

} // namespace zu
