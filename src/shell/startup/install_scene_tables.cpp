#include "shell/startup/install_scene_tables.h"

#include "features/npc_commands/npc_commands.h"

namespace zu {

void InstallSceneTables() { RegisterNpcCommands(); }

} // namespace zu
