// The sample village with plots and the pictures of the house windows:
// village 21005 (a meadow of 3300 x 2400 pixels with the bare plots marked
// out and the houses of the plots the gateway lists with one), and the
// windows' backgrounds and buttons.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zu::mkdata {

constexpr int32_t kVillageScene = 21005;
// The plots of the village whose houses its ground shows: the village's
// picture is the same for every player, so the gateway lists each of them
// with a two-floor house for every account (the own plot of one account is
// a neighbour's house for the others), and the plots it sells are bare.
constexpr std::array<uint8_t, 4> kVillageHousePlots{5, 6, 7, 9};
// Where the gateway sets the own character down in the village: right of
// the door of plot 5, so that its house stands right of the chat window
// (which covers the screen's left third) and the sold plot 19 left of the
// side buttons, its name plate clear of the house's front; the free plot 1
// lies north-east, two walks away past the sold one.
constexpr int32_t kVillageArrivalX = 2335, kVillageArrivalY = 740;

// Writes the village map (21000, which every village shows) into dat\WSG2.dat and pic\SceneBG3.mrg and the house
// windows' pictures into pic\menu8.mrg below the client folder.
bool WriteHomeData(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
