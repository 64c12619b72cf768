// The composition root of the world's floor: fills the links the world owns
// (world/zu_worldlinks.h) with what the scene, the stage controller and the
// features above it answer. Called once by InstallGameHooks.
#pragma once

namespace zu {

void InstallWorldTables();

} // namespace zu
