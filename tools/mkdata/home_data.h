// The sample village with plots and the pictures of the house windows:
// village 21005 (a meadow of 3300 x 2400 pixels with the bare plots marked
// out, a two-floor house on plot 5 and a sold bare plot 19), and the
// windows' backgrounds and buttons.
#pragma once

#include <cstdint>
#include <string>

namespace zu::mkdata {

constexpr int32_t kVillageScene = 21005;
// Where the gateway sets the own character down in the village: below the
// right end of plot 5, so that its house stands right of the chat window
// (which covers the screen's left third) and the sold plot 19 left of the
// side buttons, its name plate clear of the house's front; the free plot 6
// lies a walk further east.
constexpr int32_t kVillageArrivalX = 2335, kVillageArrivalY = 740;

// Writes the village map (21000, which every village shows) into dat\WSG2.dat and pic\SceneBG3.mrg and the house
// windows' pictures into pic\menu8.mrg below the client folder.
bool WriteHomeData(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
