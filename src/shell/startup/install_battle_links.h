// The composition root of the battle's links: those it calls above itself
// and those the items below it call in it.
#pragma once

namespace zu {

// Fills the battle's links to the features (battle/battle_links.h) and
// the items' links to the battle (items/item_battle_links.h);
// InstallGameHooks calls it.
void InstallBattleLinks();

} // namespace zu
