// The game window's switches that the floors beneath it read and set: the
// server-kind flags the login reply sets, the four edition switches the NPC
// commands read, the game master's repeat switch and the server variant.
// The game window (shell/startup/tform1.h) holds them and names them as its
// own fields; while no game window exists there are none, and every switch
// reads as off.
#pragma once

#include <array>
#include <cstdint>

namespace zu {

struct TWindowSwitches {
  std::array<bool, 4> serverKindFlags{}; // flags 1..4 at 0..3
  // Switches 1..4 at 0..3: the four state bytes of the game window that the
  // NPC commands read (command 173 needs the third to be 1).
  std::array<uint8_t, 4> editionSwitches{};
  uint8_t gmRepeatEnabled = 0;
  // The server variant where an NPC teaches with a delay: 0 when the window
  // is created, set to 1 by server message 50 sub-code 11 and never cleared.
  uint8_t serverVariantSwitch = 0;
};

// The switches of the game window that exists, or null; the game window
// sets it when it is created and clears it when it is freed.
inline TWindowSwitches *GameWindowSwitches = nullptr;

// The game window's server-kind flag k (1-4), which the login reply sets;
// false while there is no game window.
bool ServerKindFlag(int k);
void SetServerKindFlag(int k);

} // namespace zu
