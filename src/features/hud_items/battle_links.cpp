// The battle, as the HUD reads it and asks of it.
#include <algorithm>

#include "battle/engine/tro_fight.h"
#include "battle/tro.h"
#include "features/hud_items/hud_item_links.h"
#include "hud/hud_world.h"

namespace zu {

void RegisterHudBattle() {
  HudBattleHooks &h = HudBattle();
  h.controllerExists = [] { return RO != nullptr; };
  h.fighting = [] { return RO_Fight != nullptr; };
  // The battle objects are tested at each call, not at registration, so the hooks follow battles
  // that begin and end later.
  h.sendBattleRequest = [](int64_t targetId, int32_t a, int32_t b) {
    if (RO)
      RO->SendBattleRequest(targetId, a, b);
  };
  h.cancelPendingCommand = [] {
    if (RO_Fight)
      RO_Fight->CancelPendingCommand();
  };
  h.standingFighters = [] {
    std::vector<HudFighter> fighters;
    if (!RO_Fight)
      return fighters;
    TRO_Fight &f = *RO_Fight;
    // The list is rebuilt before its counts and entries are read.
    f.RebuildFighterList();
    // At most 500 entries are read: 300 players and 250 others give 550, cut to 500.
    const int32_t n = std::min(f.PlayerCount + f.NpcCount, 500);
    for (int32_t k = 0; k < n; ++k) {
      const Human &fighter = f.Fighters[k];
      if (fighter.Present && !fighter.Fallen)
        fighters.push_back({fighter.FighterId, fighter.CellX, fighter.CellY, fighter.Name});
    }
    return fighters;
  };
}

} // namespace zu
