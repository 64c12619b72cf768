// The farm village: scene 9501, a farm scene of 16-pixel cells (24 x 18
// ground tiles of 48 pixels) with twenty farm plots, a work tree, an ore
// rock and a fishing pond inside the gathering zones that its scene
// number searches (tree zone 41, mine zone 41, water zone 44), and the
// pictures of the plots' growth stages and of the rice they grow.
#pragma once

#include <cstdint>
#include <string>

namespace zu::mkdata {

// A farm scene (number div 100 = 95) in the 9000 band, which the client
// draws on 16-pixel cells and whose gathering zones start at 41; every
// farm scene draws the map of this one.
constexpr int32_t kFarmScene = 9501;
// Where the gateway sets the own character down: near the map's corner,
// so the view stands at (0, 0) and screen pixels are map pixels.
constexpr int32_t kFarmArrivalX = 400, kFarmArrivalY = 300;
// Where it sets an angler down: south-west of the fishing pond (whose
// picture lies at map (624, 480), 144 x 96, in water zone 44), so that the
// view follows him down and the pond shows above the panels at the
// screen's bottom.
constexpr int32_t kPondArrivalX = 600, kPondArrivalY = 600;
// The work parts of the catalogue: a farm plot, a tree, an ore rock and
// fishing water (the kinds the ground renderer tells apart by part id).
constexpr uint32_t kFarmPlotPart = 3544, kWorkTreePart = 3545, kOreRockPart = 3555, kFishWaterPart = 3558;
// Plot k (1..20) lies at screen (kPlotLeft + 96 (k - 1) mod 5, kPlotTop +
// 48 (k - 1) div 5), 96 x 48 pixels.
constexpr int32_t kPlotLeft = 96, kPlotTop = 336;
// A point on the work tree's trunk within an axe's reach of the arrival.
constexpr int32_t kTreeTrunkX = 432, kTreeTrunkY = 245;

// The picture of a work part of the catalogue (kFarmPlotPart ..).
std::string WorkPartPicture(uint32_t partId);

// Writes pic\MapMrg8.mrg (entry "9501") and the farm pictures of
// pic\Dul_Com.mrg below the client folder.
bool WriteFarmVillage(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
