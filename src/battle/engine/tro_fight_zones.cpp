// Zones and special cells of the field.
#include "battle/engine/tro_fight.h"

namespace zu {

bool TRO_Fight::IsHqBlockedCell(int32_t row, int32_t col) const {
  // TODO(TRO_Fight.IsHqBlockedCell): the blocked cells of the headquarters
  // maps.
  (void)row;
  (void)col;
  return false;
}

} // namespace zu
