// The sample field of 20-pixel cells: scene 1234, a meadow of 1200 x 900
// pixels with a path, a pond, trees, a turning windmill, a campfire and a
// shimmer over the pond. Its record lies in two scene data packages, an old
// one without elements in dat\WSG.dat and the current one in dat\WSG2.dat,
// so the newer package must win. dat\WSG.dat also holds a 16-column record
// (scene 15) and the first contest arena (17152).
#pragma once

#include <cstdint>
#include <string>

namespace zu::mkdata {

constexpr int32_t kFieldScene = 1234;
// Where the gateway sets the own character down on the field.
constexpr int32_t kFieldArrivalX = 520, kFieldArrivalY = 560;
// Where the field's wolf stands (its trigger object), east of the arrival.
constexpr int32_t kFieldWolfX = 640, kFieldWolfY = 560;

// Writes dat\WSG.dat, dat\WSG2.dat, pic\Scene5.mrg, pic\ScenePic.mrg and the
// ground in pic\SceneBG3.mrg below the client folder.
bool WriteFieldScene(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
