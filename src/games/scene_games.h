// What the games give the scene: the mini-game classes the scene hosts and
// the counts their ends report, and the dice table.
#pragma once

namespace zu {

// Fills the scene's mini-game and dice tables (scene/minigame_kinds.h,
// scene/scene_tables.h); the scene tables' composition root calls it.
void RegisterSceneGames();

} // namespace zu
