// The composition root of the links the battle calls above itself.
#pragma once

namespace zu {

// Fills the battle's links to the features (battle/battle_links.h);
// InstallGameHooks calls it.
void InstallBattleLinks();

} // namespace zu
