// The sample town: scene 1000, a map of 16-pixel cells (40 x 30 ground tiles
// of 48 pixels) with grass, roads, a stone square, a lake with its sandy
// shore and coast, mountains, blocked cells and ship tiles, and placed parts
// (flowers, trees, houses, lamps, a gate arch and clouds), in the client's
// own formats: the map body, the ground textures, the edge masks, the coast
// and relief sheets, the part pictures and the part catalogue.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zu::mkdata {

// The pixels of a ground tile.
constexpr int kTile = 48;
// Ground codes of the town's textures and part ids of its catalogue, which
// the other sample maps paint with too.
constexpr uint8_t kGrass = 44, kRoad = 20, kStone = 24, kSand = 38, kWater = 80, kDirt = 0;
constexpr uint32_t kFlower = 100, kTree = 101, kHouse = 102, kLamp = 103, kArch = 104, kCloud = 105, kGate = 106;

// An 8-bit picture drawn by a function giving a palette index per pixel
// (the farm village's pictures are drawn so too).
std::string Picture8(int32_t w, int32_t h, const std::vector<uint32_t> &rgbPalette,
                     const std::function<uint8_t(int32_t, int32_t)> &index);

// The bytes of the town's map body (before LZSS), for tests.
std::string TownMapBody();

// Writes pic\MapMrg5.mrg, pic\Dul_J.mrg, pic\Dul_J5.mrg, pic\Dul_Com.mrg,
// pic\Dul_Com5.mrg, pic\Comt2.Pos, pic\S02.pak and dat\SeaBK.mrg below the
// client folder.
bool WriteTownMap(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
