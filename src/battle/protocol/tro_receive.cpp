// The receiver's entry: the shared step, the dispatch by id and its guard.
#include "battle/tro_receive.h"

#include <cstdio>
#include <exception>

#include "base/datetime.h"
#include "base/errors.h"
#include "battle/protocol/battle_codec.h"
#include "battle/tro.h"
#include "data/tfilelog.h"

namespace zu {

// Positions count from 1, as in the payload layouts, so position 1 is payload[0]. This reader is
// the strict one: position 0 or one past the end throws, which ends the message in
// HandleBattleMessage. The word and integer readers below return 0 there instead, so a handler
// that must have a whole record reads a byte of it first.
uint8_t BattleByteAt(const std::string &payload, std::size_t pos) {
  if (pos < 1 || pos > payload.size())
    throw ERangeError("battle payload of " + std::to_string(payload.size()) + " bytes read at " + std::to_string(pos));
  return static_cast<uint8_t>(payload[pos - 1]);
}

// Only the start is checked. A start outside the payload gives 0, while one on the last byte hands
// BattleReadWord a view of a single byte, because substr shortens at the end.
uint16_t BattleWordAt(const std::string &payload, std::size_t pos) {
  return pos >= 1 && pos <= payload.size() ? BattleReadWord(std::string_view(payload).substr(pos - 1, 2)) : 0;
}

int32_t BattleInt32At(const std::string &payload, std::size_t pos) {
  return pos >= 1 && pos <= payload.size() ? BattleReadInt32(std::string_view(payload).substr(pos - 1, 4)) : 0;
}

// The digits above the lowest five, less the hundred millions, name the slot: 100700012 %
// 100000000 is 700012, and divided by 100000 that is 7. Many ids share a slot, so callers still
// compare the full id with the fighter found there. 125000000 would give 250, one past the table,
// and throws.
int32_t NpcSlotOfId(int32_t fighterId) {
  const int32_t slot = (fighterId % 100000000) / 100000;
  if (slot < 0 || slot > 249)
    throw ERangeError("NPC slot " + std::to_string(slot) + " of fighter " + std::to_string(fighterId));
  return slot;
}

// The clock time goes behind the text, padded to two digits each. Without a GeneralLog the line is
// dropped.
void AppendBattleDebugLine(const std::string &text) {
  char time[32] = "";
  const TimeParts local = DecodeTime(Now());
  std::snprintf(time, sizeof time, "%02u:%02u:%02u", unsigned{local.hour}, unsigned{local.min}, unsigned{local.sec});
  if (GeneralLog)
    GeneralLog->WriteLine("battle: " + text + " " + time, true);
}

namespace {

// The ids stand in no numeric order, so look through the whole switch before adding one. 198, 223
// and 237 are handled without their payload; the other handlers read theirs themselves and may
// throw halfway through.
void Dispatch(TRO_Fight &f, uint8_t id, const std::string &payload) {
  switch (id) {
  case 198:
    ReceiveGoAhead(f);
    break;
  case 211:
    ReceivePlayerMove(f, payload);
    break;
  case 212:
    ReceiveNpcMove(f, payload);
    break;
  case 213:
    ReceiveActionTiming(f, payload);
    break;
  case 214:
    ReceiveCamps(f, payload);
    break;
  case 215:
    ReceiveAction(f, payload);
    break;
  case 216:
    ReceiveLifeReports(f, payload);
    break;
  case 219:
    ReceiveWaitingPlayers(f, payload);
    break;
  case 220:
    ReceiveFighterRecords(f, payload);
    break;
  case 221:
    ReceiveCampJoin(f, payload);
    break;
  case 223:
    ReceiveGaugeFull(f);
    break;
  case 233:
    ReceiveNpcJoin(f, payload);
    break;
  case 234:
    ReceiveOwnedNpcJoin(f, payload);
    break;
  case 235:
    ReceiveClientAi(f, payload);
    break;
  case 247:
    ReceiveNpcMode(f, payload);
    break;
  case 226:
    ReceiveFormationEffects(f, payload);
    break;
  case 228:
    ReceiveGroundItems(f, payload);
    break;
  case 232:
    ReceiveItemPickedUp(f, payload);
    break;
  case 236:
    ReceiveFormationLaid(f, payload);
    break;
  case 237:
    ReceiveLagQuery(f);
    break;
  case 238:
    ReceiveFormationArts(f, payload);
    break;
  case 240:
    ReceiveStructures(f, payload);
    break;
  case 241:
    ReceiveSiegeBase(f, payload);
    break;
  case 242:
    ReceiveStructureDamage(f, payload);
    break;
  case 243:
    ReceiveTowerShot(f, payload);
    break;
  case 244:
    ReceiveCountdown(f, payload);
    break;
  case 249:
    ReceiveFlightResult(f, payload);
    break;
  case 250:
    ReceiveFortObjects(f, payload);
    break;
  case 251:
    ReceiveFortDamage(f, payload);
    break;
  case 248:
    ReceiveOwnedNpcUpdate(f, payload);
    break;
  case 210:
    ReceiveCellMarkers(f, payload);
    break;
  case 217:
    ReceiveListedValues(f, payload);
    break;
  case 222:
    ReceiveActionState(f, payload);
    break;
  case 224:
    ReceiveExtraValues(f, payload);
    break;
  case 225:
    ReceiveStatusValues(f, payload);
    break;
  case 227:
    ReceivePlacement(f, payload);
    break;
  case 229:
    ReceiveJointAttack(f, payload);
    break;
  case 230:
    ReceiveLeaving(f, payload);
    break;
  case 231:
    ReceiveFacings(f, payload);
    break;
  case 239:
    ReceiveStateCodes(f, payload);
    break;
  case 245:
    ReceiveTigerTally(f, payload);
    break;
  case 246:
    ReceiveRefusal(f, payload);
    break;
  default: // 199-209, 218 and 252 and above carry nothing for the battle
    break;
  }
}

} // namespace

// Messages that arrive while no fight exists are dropped. MessageSeen must go up before Dispatch,
// because the handlers of 241 and 244 set it back to 0; raising it afterwards would undo that.
void HandleBattleMessage(uint8_t id, const std::string &payload) {
  if (!RO_Fight)
    return;
  TRO_Fight &f = *RO_Fight;
  // The flags that earlier messages of this frame raised stay up until the
  // logic step has seen them.
  f.MessageSeen = 1;
  try {
    Dispatch(f, id, payload);
  } catch (const std::exception &) {
    // The message ends where it failed; what it changed before stays.
  }
}

} // namespace zu
