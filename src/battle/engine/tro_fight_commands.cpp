// The command menu, the command checks and the own fighter's requests.
#include "battle/engine/tro_fight.h"

namespace zu {

void TRO_Fight::RecountSkillCommands() {
  // TODO(TRO_Fight.RecountSkillCommands): the arts each command can use.
}

void TRO_Fight::SendOwnHitReport() {
  // TODO(TRO_Fight.SendOwnHitReport): request 223 for the own blow.
}

} // namespace zu
