// The action ranges: move, skill and area marks on the cells.
#include "battle/engine/tro_fight.h"

namespace zu {

void TRO_Fight::MarkActionRange(uint8_t mode, uint8_t value) {
  // TODO(TRO_Fight.MarkActionRange): the range marks of the current command.
  (void)mode;
  (void)value;
}

} // namespace zu
