// The composition root of the scene's tables: the features, games and
// battle fill what the scene calls of them.
#pragma once

namespace zu {

// Fills the scene's tables (scene/scene_tables.h); InstallGameHooks calls it.
void InstallSceneTables();

} // namespace zu
