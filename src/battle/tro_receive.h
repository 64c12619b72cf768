// The battle receiver: every battle message of the server (198, 210-251 and
// 253) goes to HandleBattleMessage with its id unchanged. Each message is
// applied to the running battle state completely before the call returns,
// under one guard: an error (a byte read beyond the payload, an index outside
// its table) ends that message where it stands and is discarded. The change
// flags it raises are consumed by the next logic step.
//
// The message families live in src/battle/protocol (tro_receive_*.cpp).
// Payload positions count from 1, after the id byte.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zu {

class TRO_Fight;
struct Human;

void HandleBattleMessage(uint8_t id, const std::string &payload);

// ---- payload fields by 1-based position ----
// A byte beyond the payload raises ERangeError.
uint8_t BattleByteAt(const std::string &payload, std::size_t pos);
// Two and four bytes low byte first; 0 when the payload ends before them.
uint16_t BattleWordAt(const std::string &payload, std::size_t pos);
int32_t BattleInt32At(const std::string &payload, std::size_t pos);

// The NPC slot of a fighter id from 100,000,000 on; ERangeError above 249.
int32_t NpcSlotOfId(int32_t fighterId);

// ---- the roster messages ----
void ReceiveCamps(TRO_Fight &f, const std::string &payload);          // 214
void ReceiveWaitingPlayers(TRO_Fight &f, const std::string &payload); // 219
void ReceiveFighterRecords(TRO_Fight &f, const std::string &payload); // 220
void ReceiveCampJoin(TRO_Fight &f, const std::string &payload);       // 221

// The contests' lists of the scene controller: the first entry of a player's
// fighter id gives its unit type (the pick list of war kind 11) or its unit
// type and rank (the squad list of war kind 13). False when it is not listed.
bool TakePickedUnit(Human &h);
bool TakeSquadUnit(Human &h);

// ---- the timing messages ----
void ReceiveActionTiming(TRO_Fight &f, const std::string &payload); // 213
void ReceiveGoAhead(TRO_Fight &f);                                  // 198
void ReceiveGaugeFull(TRO_Fight &f);                                // 223

// ---- NPC fighters joining and changing ----
void ReceiveNpcJoin(TRO_Fight &f, const std::string &payload);        // 233
void ReceiveOwnedNpcJoin(TRO_Fight &f, const std::string &payload);   // 234
void ReceiveNpcMode(TRO_Fight &f, const std::string &payload);        // 247
void ReceiveOwnedNpcUpdate(TRO_Fight &f, const std::string &payload); // 248
// Whether this client runs the NPC side (235).
void ReceiveClientAi(TRO_Fight &f, const std::string &payload);

// The first player slot below `limit` (and 250) with that fighter id, with
// `present` only a present one; -1 when none.
int32_t FindPlayerSlot(const TRO_Fight &f, int32_t id, int32_t limit, bool present);
// The slot of a present NPC fighter with that id, -1 when the slot holds
// another (ERangeError for a slot above 249).
int32_t FindNpcSlot(const TRO_Fight &f, int32_t id);
// The present fighter with that id: a player over the capacity, an NPC in
// its slot; null when none.
Human *FindBattleFighter(TRO_Fight &f, int32_t id);

// ---- cell markers and small fighter updates ----
void ReceiveCellMarkers(TRO_Fight &f, const std::string &payload);  // 210
void ReceiveListedValues(TRO_Fight &f, const std::string &payload); // 217
void ReceiveActionState(TRO_Fight &f, const std::string &payload);  // 222
void ReceiveExtraValues(TRO_Fight &f, const std::string &payload);  // 224

// ---- placement, leaving and status values ----
void ReceiveStatusValues(TRO_Fight &f, const std::string &payload); // 225
void ReceivePlacement(TRO_Fight &f, const std::string &payload);    // 227
void ReceiveJointAttack(TRO_Fight &f, const std::string &payload);  // 229
void ReceiveLeaving(TRO_Fight &f, const std::string &payload);      // 230
void ReceiveFacings(TRO_Fight &f, const std::string &payload);      // 231
void ReceiveTigerTally(TRO_Fight &f, const std::string &payload);   // 245

// ---- state codes and refusals ----
void ReceiveStateCodes(TRO_Fight &f, const std::string &payload); // 239
void ReceiveRefusal(TRO_Fight &f, const std::string &payload);    // 246
// The floating texts of the state codes: the code-47 art, the arts of
// codes 48-58 and the inner arts with their effect tags of codes 70-83
// (empty for codes without a text).
std::string StateCodeText(uint8_t code);

// ---- moves, actions and life reports ----
void ReceivePlayerMove(TRO_Fight &f, const std::string &payload);  // 211
void ReceiveNpcMove(TRO_Fight &f, const std::string &payload);     // 212
void ReceiveAction(TRO_Fight &f, const std::string &payload);      // 215
void ReceiveLifeReports(TRO_Fight &f, const std::string &payload); // 216

// ---- formations, field items, flight, structures and fort objects ----
void ReceiveFormationEffects(TRO_Fight &f, const std::string &payload); // 226
void ReceiveFormationLaid(TRO_Fight &f, const std::string &payload);    // 236
void ReceiveFormationArts(TRO_Fight &f, const std::string &payload);    // 238
void ReceiveGroundItems(TRO_Fight &f, const std::string &payload);      // 228
void ReceiveItemPickedUp(TRO_Fight &f, const std::string &payload);     // 232
void ReceiveFlightResult(TRO_Fight &f, const std::string &payload);     // 249
// Structures set up with their life (240); a slot that does not hold the
// record's id is skipped.
void ReceiveStructures(TRO_Fight &f, const std::string &payload);
// The siege base (241); one above 1500 is refused.
void ReceiveSiegeBase(TRO_Fight &f, const std::string &payload);
void ReceiveStructureDamage(TRO_Fight &f, const std::string &payload); // 242
void ReceiveTowerShot(TRO_Fight &f, const std::string &payload);       // 243
void ReceiveLagQuery(TRO_Fight &f);                                    // 237
void ReceiveCountdown(TRO_Fight &f, const std::string &payload);       // 244
void ReceiveFortObjects(TRO_Fight &f, const std::string &payload);     // 250
void ReceiveFortDamage(TRO_Fight &f, const std::string &payload);      // 251

// Copies the world character's status bytes of kinds 21-27 (values 0 and 1)
// into the player's status values.
void CopyWorldStatusFlags(TRO_Fight &f, int32_t playerIndex);
// A battle debug line with the local time, into the general log.
void AppendBattleDebugLine(const std::string &text);

} // namespace zu
