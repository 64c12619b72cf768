// The walled town of scene 2000, where the battlefield steward (NPC 46004)
// stands on the square and offers the battle choices in his talk panel: a
// small map of 16-pixel cells (24 x 18 ground tiles of 48 pixels) with a
// stone square, roads, houses, trees and lamps of the town's catalogue, and
// its one trigger object, the steward.
#pragma once

#include <cstdint>
#include <string>

namespace zu::mkdata {

constexpr int32_t kStewardScene = 2000;
// The NPC type whose talk panel offers the battle choices there.
constexpr uint16_t kStewardNpc = 46004;
// Where the gateway sets the own character down: near the map's corner, so
// the view stands at (0, 0) and screen pixels are map pixels.
constexpr int32_t kStewardArrivalX = 400, kStewardArrivalY = 300;
// The steward's feet, in map pixels (his tile times 48).
constexpr int32_t kStewardX = 528, kStewardY = 336;

// The north end of the road down the middle (tile (11, 1)) leads back to
// the sample town, onto the east end of its road (tile (36, 8), west of the
// way out at (38, 7) and (38, 8) and clear of the tree at (37, 7)); the
// town's way out sets the character down here, on the tile (11, 2) below it,
// where the view shows him clear of the chat window.
constexpr int32_t kWalledTownArrivalX = 11, kWalledTownArrivalY = 2;
constexpr int32_t kWalledTownExitX = 11, kWalledTownExitY = 1;
constexpr int32_t kTownRoadEndX = 36, kTownRoadEndY = 8;

// The walled town's map events (entry "2000" of the town's event package):
// event 0, the way back to the sample town.
std::string WalledTownEvents();

// Writes pic\MapMrg7.mrg (the map, entry "2000") and pic\NpcMrg3.mrg (its
// trigger objects) below the client folder.
bool WriteStewardTown(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
