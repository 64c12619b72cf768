// The scene's part of a field battle's hand-over.
#include "base/pascal_random.h"
#include "battle/tro.h"
#include "scene/tdul_draw.h"
#include "scene/zu_scene.h"
#include "world/zu_man.h"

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

void Tzu_SceneCtrl::PrepareFieldBattle(int32_t &target, uint8_t requestKind, uint8_t option5, uint8_t targetSide,
                                       uint8_t option6, uint8_t option7) {
  if (targetSide == 0)
    target += 100000000;
  if (!RO)
    return;
  TRO::TBattleRequest &r = RO->BattleRequest;
  r.RequestKind = requestKind;
  r.Option5 = option5;
  r.TargetSide = targetSide;
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  switch (Kind) {
  case skMap16:
    r.GroundSource = 4;
    if (Dul_Draw && own) {
      Dul_Draw->ChooseBattleGround(static_cast<uint16_t>(own->GetX()), static_cast<uint16_t>(own->GetY()), own->Facing);
      r.GroundValue = Dul_Draw->BattleGround;
    }
    break;
  case skScene20:
    r.GroundSource = 1;
    // TODO(TQI_SceneHandle.NearestArea): the area of the 20-pixel scene at
    // the own position is added; until the loader exists it counts as 0.
    r.GroundValue = SceneNo * 100;
    break;
  case skHeadquartersMap:
    r.GroundSource = 5;
    r.GroundValue = SceneNo;
    break;
  default:
    break;
  }
  if (SceneNo == 1801) {
    r.GroundSource = 8;
    r.GroundValue = 990200;
  }
  r.Option6 = option6;
  r.Option7 = option7;
  r.Seed = Random(113465536);
}

} // namespace zu
