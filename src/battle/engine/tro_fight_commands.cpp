// The command menu, the command checks and the own fighter's requests.
#include "battle/engine/tro_fight.h"

namespace zu {

void TRO_Fight::RecountSkillCommands() {
  // TODO(TRO_Fight.RecountSkillCommands): the arts each command can use.
}

void TRO_Fight::CancelPendingCommand() {
  // TODO(TRO_Fight.CancelPendingCommand): the command bar's own reaction.
  CurrentCommand.PendingPath.fill(0);
}

void TRO_Fight::SendOwnHitReport() {
  // TODO(TRO_Fight.SendOwnHitReport): request 223 for the own blow.
}

void TRO_Fight::InitCommandMenu() {
  // TODO(TRO_Fight.InitCommandMenu): the 34 commands named and enabled by
  // war kind, and their buttons from the button files.
}

void TRO_Fight::RememberRepeatCommand(uint8_t remember) {
  // TODO(TRO_Fight.RememberRepeatCommand): a gun being aimed keeps its
  // command, and the continuous-action setting remembers the command for
  // the next full gauge.
  if (remember)
    Players[0].Gauge = 0;
  CurrentCommand.CurrentPath[0] = 0;
}

} // namespace zu
