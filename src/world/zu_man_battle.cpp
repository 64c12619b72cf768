// What the field battle reads of a character on the map.
#include "world/tzu_playermanager.h"
#include "world/zu_man.h"
#include "world/zu_role.h"

namespace zu {

int32_t Tzu_Man::GetMaxLife() const {
  if (IsOwn() && zu_Role)
    return zu_Role->QiMax;
  return Player ? Player->maxLife : 0;
}

} // namespace zu
