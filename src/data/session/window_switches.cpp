/*
 * Reads and sets the server-kind flags through the window's pointer; a null pointer or a k outside
 * 1..4 reads false and sets nothing.
 */
#include "data/session/window_switches.h"

namespace zu {

bool ServerKindFlag(int k) {
  return GameWindowSwitches && k >= 1 && k <= 4 && GameWindowSwitches->serverKindFlags[static_cast<std::size_t>(k - 1)];
}

void SetServerKindFlag(int k) {
  if (GameWindowSwitches && k >= 1 && k <= 4)
    GameWindowSwitches->serverKindFlags[static_cast<std::size_t>(k - 1)] = true;
}

} // namespace zu
