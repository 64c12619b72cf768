// The NPC side's turns, when this client runs them.
#include "battle/engine/tro_fight.h"

namespace zu {

void TRO_Fight::RunNpcTurn(int32_t index) {
  // TODO(TRO_Fight.RunNpcTurn): the NPC's target choice and action.
  (void)index;
}

bool TRO_Fight::NpcActsThisStep(int32_t index) const {
  // TODO(TRO_Fight.NpcActsThisStep): whether the NPC may act now.
  (void)index;
  return false;
}

void TRO_Fight::CheckNpcEscaped(int32_t index) {
  // TODO(TRO_Fight.CheckNpcEscaped): a fleeing NPC on its escape cell.
  (void)index;
}

void TRO_Fight::BuildNpcAiProfile(int32_t index) {
  // TODO(TRO_Fight.BuildNpcAiProfile): the NPC's behaviour record.
  (void)index;
}

void TRO_Fight::SendNpcHitReport(int32_t index) {
  // TODO(TRO_Fight.SendNpcHitReport): request 223 for the NPC's blow.
  (void)index;
}

} // namespace zu
