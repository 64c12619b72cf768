// The arcade game masters: one NPC for each game an NPC can offer. Those of
// the second arcade set stand in the ferry village and run an NPC's game
// command; the others stand in the arcade hall, a scene of their own, and
// run a game with a win and a lose event whose lines praise or comfort the
// player.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/event_builders.h"
#include "support/res_builders.h"

namespace zu::mkdata {

// The arcade hall: a map of 16-pixel cells in the 9000 band (30 x 24 tiles
// of dark slate paving on a ground texture of its own), in pic\MapMrg12.mrg.
constexpr int32_t kArcadeHallScene = 9022;
// The masters' praise and comfort in the sample text list.
constexpr int32_t kArcadeHostWinText = 1391, kArcadeHostLoseText = 1392;

// Appends the village masters' events, effects and objects to a map's
// script; the script already holds `events` events and `effects` effects,
// the objects list its own slots.
void AddArcadeHosts(test::ScriptBuilder &script, int32_t events, int32_t effects,
                    std::vector<test::ObjectSpec> &objects);

// The hall's entries of the NPC and the event packages.
void ArcadeHallEntries(test::MrgEntry &objects, test::MrgEntry &events);

// Writes the hall's map below the client folder.
bool WriteArcadeHallMap(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
