// The composition root of the links the world and the scene call above
// themselves: the own role's, the characters', the NPCs', the world's
// windows and the scene's.
#pragma once

namespace zu {

// Fills the links (world/role/role_links.h, world/people/man_links.h,
// world/npcs/npc_links.h, world/world_windows.h, scene/scene_links.h);
// InstallGameHooks calls it.
void InstallWorldSceneLinks();

} // namespace zu
