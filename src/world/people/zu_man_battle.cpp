// What the field battle reads of a character on the map.
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

int32_t Tzu_Man::GetMaxLife() const {
  if (IsOwn() && zu_Role)
    return zu_Role->QiMax;
  return Player ? Player->maxLife : 0;
}

} // namespace zu
