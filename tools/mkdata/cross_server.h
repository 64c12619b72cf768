// The cross server's arena hall: scene 15044, the map a character lands on
// when the server moves it to the cross server, a courtyard of 20-pixel
// cells where the envoy (NPC 41246) opens the lobby of cross-server battles
// and the quartermaster (NPC 41247) the queries of the cross-server contest.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/tables/zu_npctable.h"

namespace zu::mkdata {

constexpr int32_t kCrossHallScene = 15044;
// Where the server sets the character down, and where the two NPCs stand
// (north and east of it, each a short walk away).
constexpr int32_t kCrossHallArrivalX = 500, kCrossHallArrivalY = 460;
constexpr int32_t kCrossEnvoyNpc = 41246, kCrossEnvoyX = 500, kCrossEnvoyY = 300;
constexpr int32_t kCrossQuartermasterNpc = 41247, kCrossQuartermasterX = 660, kCrossQuartermasterY = 440;

// The two NPCs' records of the second NPC table (their names as the second
// file writes them).
std::vector<NpcTableRecord> CrossHallNpcRecords();

// Writes the hall's scene record (dat\WSG2.dat), its ground
// (pic\SceneBG3.mrg) and its NPCs (pic\NpcMrg2.mrg, pic\EvtMrg2.mrg).
bool WriteCrossHall(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
