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

// ---- moves, actions and life reports ----
void ReceivePlayerMove(TRO_Fight &f, const std::string &payload);  // 211
void ReceiveNpcMove(TRO_Fight &f, const std::string &payload);     // 212
void ReceiveAction(TRO_Fight &f, const std::string &payload);      // 215
void ReceiveLifeReports(TRO_Fight &f, const std::string &payload); // 216
// The battle debug lines of the life reports are written only with the flag
// set and the own fighter one of these role ids (a local setting; none by
// default).
extern uint8_t BattleDebugFlag;
extern std::array<int32_t, 3> BattleDebugRoleIds;

// Copies the world character's status bytes of kinds 21-27 (values 0 and 1)
// into the player's status values.
void CopyWorldStatusFlags(TRO_Fight &f, int32_t playerIndex);
// A battle debug line with the local time, into the general log.
void AppendBattleDebugLine(const std::string &text);

} // namespace zu
