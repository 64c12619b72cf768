// What the martial-arts features give the scene's tables.
#pragma once

namespace zu {

// The art names the mini-games' refusals name, the light editor's and the
// light show's scene kinds.
void RegisterGrowthSceneLinks();

} // namespace zu
