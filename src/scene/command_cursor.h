// The cursor that the command menu's mode had when it opened a game or a
// set-up window, handed back when that ends.
#pragma once

namespace zu {

// Mode 1 brings the self-practice window back with its cursor; mode 2 the
// automatic work's cursor (restarting the work); mode 3 the kept shape 47,
// else the alchemy furnace with its cursor, else a kept shape 88. The mode
// is 0 afterwards.
void HandBackCommandCursor();

} // namespace zu
