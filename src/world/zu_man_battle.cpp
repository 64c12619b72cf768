// What the field battle reads of a character on the map.
#include "world/tzu_playermanager.h"
#include "world/zu_man.h"

namespace zu {

int32_t Tzu_Man::GetMaxLife() const {
  // TODO(Tzu_Role): the own character's life maximum is the own role's.
  return Player ? Player->maxLife : 0;
}

} // namespace zu
