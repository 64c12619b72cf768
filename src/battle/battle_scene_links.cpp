/*
 * Connects the scene's tables to the running battle, with lambdas that test the globals RO and
 * RO_Fight on every call. Queries about the battle's state go to RO_Fight; ticking, drawing,
 * leaving and requests go to RO, and each lambda checks the pointer it uses.
 */
#include "battle/battle_scene_links.h"

#include "battle/engine/tro_fight.h"
#include "battle/tro.h"
#include "scene/scene_tables.h"

namespace zu {

void RegisterBattleSceneLinks() {
  SceneBattleLinks &links = BattleLinks();
  links.inBattle = [] { return RO_Fight != nullptr; };
  // The campaign, siege and hero battles are drawn unlit.
  links.unlitBattle = [] {
    // Kinds 11, 13, 15 and 19 count on every map, kind 12 only on maps 9601 to 9603: kind 12 is
    // unlit on 9602 but not on 9604.
    return RO_Fight &&
           (RO_Fight->WarKind == 11 || RO_Fight->WarKind == 13 || RO_Fight->WarKind == 15 || RO_Fight->WarKind == 19 ||
            (RO_Fight->WarKind == 12 && RO_Fight->BattleMap >= 9601 && RO_Fight->BattleMap <= 9603));
  };
  links.tickBattle = [] { return RO && RO->TickBattle() != 0; };
  // On false both outputs keep the caller's values.
  links.fight = [](int32_t &warKind, int32_t &battleMap) {
    if (!RO_Fight)
      return false;
    warKind = RO_Fight->WarKind;
    battleMap = RO_Fight->BattleMap;
    return true;
  };
  links.composeBattle = [](TDirectDrawSurface &target) {
    if (RO)
      RO->ComposeBattle(target);
  };
  links.leaveBattle = [] {
    if (RO)
      RO->LeaveBattle();
  };
  links.battleRequest = []() -> TBattleRequest * { return RO ? &RO->BattleRequest : nullptr; };
  links.sendBattleRequest = [](int64_t targetId, int32_t a, int32_t b) {
    if (RO)
      RO->SendBattleRequest(targetId, a, b);
  };
  links.memoryNotEnough = [](bool showMessage) { return RO && RO->MemoryNotEnough(showMessage); };
  // The return type is spelled out because the two returns have different types.
  links.setUp = []() -> std::optional<TBattleSetUpView> {
    if (!RO_Fight)
      return std::nullopt;
    return TBattleSetUpView{RO_Fight->Rules, RO_Fight->WarKind, RO_Fight->BattleMap, RO_Fight->Start};
  };
}

} // namespace zu
