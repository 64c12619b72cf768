// The sea: the ship tables, the snowball throw table, the ship figures and
// the sea-zone facilities, the shot and impact pictures, the lantern glows,
// and two small sea maps (9810 and the sea zone 9857) with their ship grids.
#pragma once

#include <string>
#include <vector>

#include "support/res_builders.h"

namespace zu::mkdata {

constexpr int32_t kSampleSeaScene = 9810;

// The ship and facility figures, for the figure package.
void AddSeaFigures(std::vector<test::MrgEntry> &entries);
bool WriteSeaData(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
