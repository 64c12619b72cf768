// The battle command sender: every request the client sends about a running
// field battle (ids 210-249) is built here from the battle state and queued
// through the network layer. A caller names the request, a selector (0 the
// own fighter, 1 the NPC fighter in slot `value`, other values for field
// objects) and a value.
#pragma once

#include <cstdint>
#include <string>

namespace zu {

class TRO_Fight;

void SendBattleCommand(uint8_t id, uint8_t selector, int32_t value);
// Request 218: the present NPC fighters (sent under the given id).
void SendNpcFighterList(uint8_t id, uint8_t selector, int32_t value);
// The action requests (215, 222, 232-234, 236, 249) and the hit reports
// (216, 223, 241-243, 246), parts of SendBattleCommand.
void SendBattleAction(TRO_Fight &f, uint8_t id, uint8_t selector, int32_t value);
void SendBattleHitReport(TRO_Fight &f, uint8_t id, uint8_t selector, int32_t value);
// The direct request 236 of the formation effects: the effect id (0 lifts
// the own effect).
void SendFormationEffectRequest(int32_t effectArt);
// What the sender keeps of the own actions for the whole client run: the
// times (local date-time in days) of the last own action request and
// attempt, the refusal of an action sent within the last one's duration
// (the hit report stays silent then) and the gun shot counter.
struct BattleActionSenderState {
  double LastRequest = 0;
  double LastAttempt = 0;
  uint8_t ActionRefused = 0;
  int32_t GunShots = 0;
};
extern BattleActionSenderState BattleActionSender;

// Whether the own fighter may pick up the item on its cell (request 228).
bool BattleItemPickupAllowed();

// The masks of the battle requests: (own role id + battle seed + offset) mod
// modulus, derived the same way by the server. They hide nothing from a
// client that knows the rule; the server must check what it is told (the
// outcome reports above all) against its own view of the battle.
struct BattleMask {
  int32_t offset;
  int32_t modulus;
};
constexpr BattleMask kCellMask{17, 50};
constexpr BattleMask kAimMaskY{29, 100};
constexpr BattleMask kAimMaskX{43, 100};
constexpr BattleMask kIdMask{101, 1000000};
constexpr BattleMask kCountMask{5, 80};
constexpr BattleMask kReportKey{7, 30};
// The mask for the own role id and seed. Inline: the local gateway derives
// the same masks without linking the battle code.
constexpr int32_t BattleMaskValue(const BattleMask &mask, int32_t ownRoleId, int32_t seed) {
  const int64_t v = (int64_t{ownRoleId} + seed + mask.offset) % mask.modulus;
  return static_cast<int32_t>(v < 0 ? v + mask.modulus : v);
}

// The integrity byte that the anti-tamper component would give: this
// client has none, so any byte serves.
constexpr uint8_t kIntegrityByte = 0;

// The report byte of the outcome requests for a report state (229 first
// form, 230 second form); `clearTriggers` tells whether the map event
// pack's pending triggers are to be cleared.
uint8_t OutcomeReportByte(uint8_t id, uint16_t reportState, uint8_t lastStand, int32_t key, bool &clearTriggers);

} // namespace zu
