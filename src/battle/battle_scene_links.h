// What the field battle gives the scene's tables.
#pragma once

namespace zu {

// Whether a battle runs and is drawn unlit, and its tick.
void RegisterBattleSceneLinks();

} // namespace zu
