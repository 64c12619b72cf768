// One placed piece of a diamond building layer, the record both the home
// furniture layer and the headquarters layer keep.
#pragma once

#include <cstdint>

namespace zu {

// One object record of a building layer: the footprint covers x - FootX + 1 .. x by
// y - FootY + 1 .. y. In a siege battle the item code is the structure's NPC
// type, the kind its number and y, x its row and column.
struct TFurnitureRec {
  uint16_t ItemCode = 0;
  uint16_t Kind = 0; // 1..162; 0 = free slot
  uint16_t X = 0, Y = 0;
  uint8_t Layer = 0;
  uint8_t State = 0; // 0 intact; 1 and 2 destroyed; 3 and 4 damaged
  int32_t FootX = 0, FootY = 0;
  int32_t HeightClass = 0;
};
// In the home layer the item code (the group there) stays 0, the layer byte
// tells whether the piece blocks walking (1) and the footprint is the kind's
// extent; the height class is not used.

} // namespace zu
