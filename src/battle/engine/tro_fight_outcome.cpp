// How the battle ended for the own fighter, and its report.
#include "battle/engine/tro_fight.h"

namespace zu {

void TRO_Fight::CheckBattleOutcome() {
  // TODO(TRO_Fight.CheckBattleOutcome): the camps and rules decide the own
  // battle state, which is reported after a delay.
}

} // namespace zu
