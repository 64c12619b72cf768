// The scene's part of a field battle's hand-over.
#include "battle/tro.h"
#include "scene/zu_scene.h"

namespace zu {

void Tzu_SceneCtrl::Draw(TDirectDrawSurface &target) {
  if (Kind == skFieldBattle && RO)
    RO->DrawBattle(target);
}

void Tzu_SceneCtrl::LeaveBattleState() {
  if (RO)
    RO->LeaveBattle();
}

void Tzu_SceneCtrl::SetUpFieldBattle(int32_t opponent, bool startFlag, uint8_t sideByte, uint8_t opponentMode,
                                     uint8_t battleKind, uint8_t sideOption, uint8_t resultMode, int32_t battleValue,
                                     int32_t battleParam, uint16_t objectIndex) {
  (void)opponent, (void)startFlag, (void)sideByte, (void)opponentMode, (void)sideOption, (void)resultMode,
      (void)battleParam, (void)objectIndex;
  if (!RO_Fight)
    return;
  RO_Fight->WarKind = battleKind;
  RO_Fight->BattleMap = battleValue;
}

void Tzu_SceneCtrl::SetUpEventBattle(int32_t opponent, uint8_t zero, uint16_t effectIndex, int32_t battleParam,
                                     uint8_t sideByte, uint8_t startFlag, int32_t battleValue, uint8_t battleKind,
                                     uint8_t sideOption, uint8_t resultMode, uint8_t opponentMode) {
  (void)opponent, (void)zero, (void)effectIndex, (void)battleParam, (void)sideByte, (void)startFlag, (void)sideOption,
      (void)resultMode, (void)opponentMode;
  if (!RO_Fight)
    return;
  RO_Fight->WarKind = battleKind;
  RO_Fight->BattleMap = battleValue;
}

} // namespace zu
