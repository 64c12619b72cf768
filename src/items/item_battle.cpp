#include "items/item_battle.h"

#include "battle/tro.h"

namespace zu {

bool IsSyncBattleMode() {
  if (!RO_Fight || RO_Fight->WarKind == 11)
    return false;
  // TODO(Tzu_Role): the own role's synchronised-battle flag.
  return false;
}

} // namespace zu
