// The landing of blows: a fighter strikes in action phase 2 (a plain attack
// starts there, an art reaches it once its wind-up has played). The frame's
// animation step moves phases 1 and 3 on by itself but holds phase 2 until
// the battle screen has played the strike, so the controller lands it here:
// the hit reports this client owes go out and the action moves on to phase 3,
// which the animation step then closes.
#include <algorithm>

#include "battle/engine/tro_fight.h"
#include "battle/protocol/battle_sender.h"
#include "battle/tro.h"
#include "items/rules/zu_actiontiming.h"

namespace zu {

namespace {

constexpr int32_t kStepMs = 75; // one animation step

// Whether the frame's logic step has already reported the own action with
// request 223, so that the landing blow must not report it again.
bool OwnActionReported(const TRO_Fight &f, const Human &own) {
  const bool structureBattle = f.WarKind == 11 || f.WarKind == 13 || f.WarKind == 15 ||
                               (f.WarKind == 12 && f.BattleMap >= 9601 && f.BattleMap <= 9603);
  return structureBattle || own.Action == 3;
}

// The animation steps a strike takes: the action's playing time (at least one
// step), for the own fighter the time its sender worked out when it fired.
int32_t StrikeSteps(const TRO_Fight &f, const Human &h, bool own) {
  const int32_t ms = own && f.LastActionDurationMs > 0 ? f.LastActionDurationMs : ActionDurationMs(h.ArtId, 10);
  return std::max<int32_t>(1, (ms + kStepMs - 1) / kStepMs);
}

} // namespace

void TRO::LandBlows() {
  if (!RO_Fight)
    return;
  TRO_Fight &f = *RO_Fight;
  for (int32_t k = 0; k < 500; ++k) {
    const bool npc = k >= 250;
    const int32_t slot = npc ? k - 250 : k;
    Human &h = npc ? f.Npcs[static_cast<size_t>(slot)] : f.Players[static_cast<size_t>(slot)];
    int32_t &started = StrikeStarted[static_cast<size_t>(k)];
    if (!h.Present || h.Fallen || h.ActionPhase != 2 || h.Action == 0) {
      started = -1;
      continue;
    }
    const bool own = !npc && slot == 0;
    if (started < 0)
      started = f.AnimTicks;
    if (f.AnimTicks - started < StrikeSteps(f, h, own))
      continue;
    started = -1;
    if (own) {
      if (OwnBlowReported == BattleActionSender.LastAttempt) {
        h.ActionPhase = 3;
        continue;
      }
      OwnBlowReported = BattleActionSender.LastAttempt;
      if (!OwnActionReported(f, h))
        SendBattleCommand(216, 0, 0);
      if (f.StructureCount > 0)
        SendBattleCommand(242, 0, 0);
      if (f.FortObjectCount > 0)
        SendBattleCommand(246, 0, 0);
    } else if (npc && f.ClientAi) {
      // The NPC side runs on this client: its blows are reported here too.
      if (h.Action != 3)
        SendBattleCommand(216, 1, slot);
      if (f.StructureCount > 0)
        SendBattleCommand(242, 1, slot);
      if (f.FortObjectCount > 0)
        SendBattleCommand(246, 1, slot);
    }
    h.ActionPhase = 3;
  }
}

} // namespace zu
