// Every test and benchmark program runs with the game's hooks in the
// foundations, as the client does from its start.
#include "shell/startup/game_hooks.h"

namespace {

const bool kInstalled = [] {
  zu::InstallGameHooks();
  return true;
}();

} // namespace
