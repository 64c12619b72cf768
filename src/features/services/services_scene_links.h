// What the services (the advanced life skill, the gold stove, gathering
// work) give the scene's tables.
#pragma once

namespace zu {

// Their per-frame steps on the maps and in a mini-game, and the gathering
// work's step.
void RegisterServicesSceneLinks();

} // namespace zu
