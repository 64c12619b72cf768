// The headquarters building layer's sample data: the building-object files
// (pic\Dul_Kbjs.pkb, pic\dul_Kcbs.pkb, written with the project's catalogue
// masks), the object pictures and cell markers in pic\KComMrg.Mrg to
// pic\KComMrg4.Mrg, the siege effect strips of pic\Tenth.mrg, the hall floor
// "1235" (a stone hall of 2016 x 1792 with its walls) that the headquarters
// halls 97xx use, and the first altar "9606". The courtyards 9601..9605 stand
// on the sample field "1234".
#pragma once

#include <cstdint>
#include <string>

namespace zu::mkdata {

// The hall floor's size: the grid values are these, the hall's walkable
// cells lie in (62..79, 60..81).
constexpr int32_t kHqHallWidth = 2016, kHqHallHeight = 1792;
// The sample headquarters hall (floor 3).
constexpr uint16_t kHqHallScene = 9701;
// The first altar (floor 12): a scene of 6816 x 4576 whose rows of cells
// (x 74..166, y 87..122) lie in its upper 5900 x 2432 pixels, which the
// ground picture covers.
constexpr uint16_t kHqAltarScene = 9606;
constexpr int32_t kHqAltarWidth = 6816, kHqAltarHeight = 4576;
constexpr int32_t kHqAltarGroundWidth = 5900, kHqAltarGroundHeight = 2432;
// The picture of a kind that has one of its own (walls and beasts aside).
constexpr int32_t HqKindPicture(int32_t kind) { return 1100 + kind; }

bool WriteHqLayerData(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
