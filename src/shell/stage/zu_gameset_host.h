// The per-role settings bound to the running client: the stage controller,
// the connection, the message window and the known players.
#pragma once

#include "data/settings/zu_gameset.h"

namespace zu {

// The one host the game's settings object uses.
Tzu_GameSetHost &ClientGameSetHost();

} // namespace zu
