// The headquarters building layer's sample data: the building-object files
// (pic\Dul_Kbjs.pkb, pic\dul_Kcbs.pkb, written with the project's catalogue
// masks), the object pictures and cell markers in pic\KComMrg.Mrg, the
// siege effect strips of pic\Tenth.mrg, and the hall floor "1235" (a stone
// hall of 2016 x 1792 with its walls) that the headquarters halls 97xx use.
#pragma once

#include <cstdint>
#include <string>

namespace zu::mkdata {

// The hall floor's size: the grid values are these, the hall's walkable
// cells lie in (62..79, 60..81).
constexpr int32_t kHqHallWidth = 2016, kHqHallHeight = 1792;
// The sample headquarters hall (floor 3).
constexpr uint16_t kHqHallScene = 9701;
// The picture of a kind that has one of its own (walls and beasts aside).
constexpr int32_t HqKindPicture(int32_t kind) { return 1100 + kind; }

bool WriteHqLayerData(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
