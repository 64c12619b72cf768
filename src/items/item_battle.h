// What the item side tells the field battle.
#pragma once

namespace zu {

// True when the own role fights in synchronised mode: its synchronised-battle
// flag is set and the battle is not of war kind 11.
bool IsSyncBattleMode();

} // namespace zu
