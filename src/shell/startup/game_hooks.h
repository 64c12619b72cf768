// The game's side of the foundations' hooks: the connection, the request
// builders, the pictures, the fonts and the window manager ask the game
// through hooks they declare, and the game fills them here, once, at
// start-up (before the game window is created; the test programs do the same).
#pragma once

#include <vector>

#include "res/res_hooks.h"

namespace zu {

struct ItemTable;

void InstallGameHooks();

// The look codes of an item table's records 1..count (none for null), as
// the sprite bank reads them.
std::vector<ItemLookEntry> ItemLooksOf(const ItemTable *items);

} // namespace zu
