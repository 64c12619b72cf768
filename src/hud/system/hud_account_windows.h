// The end of the account, recharge and game-master windows with the stage
// that showed them.
#pragma once

namespace zu {

// Unregisters and frees every such window that still exists (each clears
// its global), and the bounty-hunter handler.
void FreeAccountWindows();

} // namespace zu
