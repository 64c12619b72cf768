// The battle requests that announce the set-up, positions, facings, camps
// and the outcome; the action requests and the hit reports are built by
// their own parts of the sender.
#include "battle/protocol/battle_sender.h"

#include "base/errors.h"
#include "base/le.h"
#include "base/pascal_random.h"
#include "battle/protocol/battle_codec.h"
#include "battle/tro.h"
#include "items/rules/zu_battlechecks.h"
#include "net/netcommon.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "platform/system.h"
#include "scene/tdul_eventpack.h"
#include "world/role/zu_role.h"

namespace zu {

// Maps the last decimal digit of the report state to a small code and XORs it with the key. With
// key 12, state 21 has digit 1, so request 229 reports 12 and request 230 reports 14 (12 ^ 2). A
// digit without its own branch gets a random code of 4 to 7 for 229 and 3 to 6 for 230, which
// never matches one of the fixed codes 0 to 2.
uint8_t OutcomeReportByte(uint8_t id, uint16_t reportState, uint8_t lastStand, int32_t key, bool &clearTriggers) {
  const int32_t d = reportState % 10;
  const int32_t m = key;
  int32_t report;
  clearTriggers = false;
  if (id == 229) {
    if (d == 1 || d == 6)
      report = m;
    else if (d == 2)
      report = m ^ 1;
    else
      report = (Random(4) + 4) ^ m;
    // Only digits 1 and 6 can reach this with report equal to the key, because the random codes
    // differ from it in at least one bit.
    clearTriggers = report == m && lastStand != 1;
  } else {
    if (d == 1)
      report = m ^ 2;
    else if (d == 2 || d == 3)
      report = m;
    else if (d == 6)
      report = m ^ 1;
    else
      report = (Random(4) + 3) ^ m;
    // Here code 1 comes from digit 6 alone, so that digit is the one that clears the triggers in
    // the 230 form.
    clearTriggers = report == (m ^ 1) && lastStand != 1;
    // Digit 1 in a last stand is reported as the bare key. This must follow the trigger test,
    // which compares the report as first chosen.
    if (lastStand == 1 && report == (m ^ 2))
      report = m;
  }
  return static_cast<uint8_t>(report);
}

// Answers false outside a battle. On the tournament map a missing role object does not block the
// pickup, since the item count is then never asked for.
bool BattleItemPickupAllowed() {
  if (!RO_Fight)
    return false;
  // On that tournament map a fighter already carrying item 58994 picks up
  // nothing.
  if (RO_Fight->WarKind == 14 && RO_Fight->BattleMap == 1739700 && zu_Role && zu_Role->CountItem(58994) > 0)
    return false;
  return true;
}

namespace {

// Without a message sender the request is dropped silently, while the state changes its callers
// made remain.
void Queue(uint8_t id, const std::string &payload) {
  if (zu_MsgSender)
    zu_MsgSender->SendWithId(id, payload);
}

// A fighter of the request: the own fighter for selector 0, the NPC
// fighter in slot `value` for selector 1 (a slot outside 0-249 abandons the
// request).
Human &FighterOf(TRO_Fight &f, uint8_t selector, int32_t value) {
  if (selector == 0)
    return f.Players[0];
  // Any selector other than 0 lands here, not just 1.
  return f.Npcs[value];
}

// XOR with a value of 0 to 49, so applying it twice gives the cell back. With own id 1000 and seed
// 20 the mask is 1037 % 50 = 37, and cell 12 travels as 41.
uint8_t MaskedCell(TRO_Fight &f, uint8_t cell) {
  return static_cast<uint8_t>(cell ^ BattleMaskValue(kCellMask, OwnCharacterId(), f.Seed));
}

void PutTick(std::string &p) { PutU32LE(p, GetTickCount()); }

// Restores the own action interval after the server's go-ahead set it to 1.
void RestoreSpeed(Human &own) {
  if (IsSyncBattleMode() && own.ActionInterval == 1)
    own.ActionInterval = own.BaseInterval;
}

// The direct request of the hero battle: head 209, sub-code 9.
void QueueHeroMove(int32_t id, const Human &h) {
  // The throw comes before anything is queued; SendBattleCommand catches it and the request is
  // abandoned.
  if (id < 0)
    throw ERangeError("negative fighter id on the direct path");
  std::string r = std::string(1, static_cast<char>(209)) + std::string(1, '\x09');
  r += Int32ToRawStr(id);
  r += Int16ToRawStr(h.CellY);
  r += Int16ToRawStr(h.CellX);
  r += static_cast<char>(h.Facing);
  if (zu_Commute)
    zu_Commute->QueueRequest(r);
}

// Selector and value are the wanted row and column here, not a fighter as in most other requests.
void SendOwnMove(TRO_Fight &f, uint8_t selector, int32_t value) {
  if (f.WarKind == 6 || f.WarKind == 10)
    return;
  Human &own = f.Players[0];
  const bool sync = IsSyncBattleMode();
  if (f.WarKind == 19) {
    RestoreSpeed(own);
    // Without the go-ahead a move in war kind 19 falls through to the end, where the last test
    // keeps it from being queued as 211.
    if (sync && own.GoAhead) {
      QueueHeroMove(own.TypeId, own);
      own.GoAhead = 0;
      return;
    }
  }
  uint8_t y = selector, x = static_cast<uint8_t>(value);
  // With this status set, the request names the cell the fighter stands on instead of the wanted
  // one.
  if (own.Status[10] != 0) {
    y = own.CellY;
    x = own.CellX;
  }
  std::string p;
  PutU8(p, y);
  PutU8(p, x);
  PutU8(p, kIntegrityByte);
  PutTick(p);
  // The leap byte is appended only when it is not zero, so the payload is 7 bytes long without it
  // and 8 with it.
  if (const uint8_t leap = f.GetLeapMode())
    PutU8(p, leap);
  RestoreSpeed(own);
  if (f.WarKind != 19 && (!sync || own.GoAhead))
    Queue(211, p);
  // Cleared even if nothing was queued: one go-ahead serves one attempt and is not saved for a
  // later move.
  own.GoAhead = 0;
}

// Unlike the own move, this needs no go-ahead, names the fighter by id and sends its current cell
// masked.
void SendNpcMove(TRO_Fight &f, int32_t value) {
  Human &h = f.Npcs[value];
  if (f.WarKind == 19) {
    QueueHeroMove(h.FighterId, h);
    return;
  }
  std::string p;
  PutI32LE(p, h.FighterId);
  PutU8(p, MaskedCell(f, h.CellY));
  PutU8(p, MaskedCell(f, h.CellX));
  PutU8(p, kIntegrityByte);
  PutTick(p);
  if (h.LeapMode != 0)
    PutU8(p, h.LeapMode);
  Queue(212, p);
}

void SendEscapeCells(TRO_Fight &f) {
  if (f.WarKind == 14 && f.BattleMap == 1739700)
    return;
  std::string p;
  // Only the low 16 bits of the battle id go out here, while request 210 writes it in four bytes.
  PutU16LE(p, RO ? RO->BattleId : 0);
  PutU8(p, kIntegrityByte);
  // GridMax is the last valid index, so both loops include it. The cells are listed column by
  // column, each as row then column, and the request goes out even if no cell qualifies.
  for (int32_t x = 0; x <= f.GridMax; ++x)
    for (int32_t y = 0; y <= f.GridMax; ++y) {
      const GroundCell &g = f.Ground(y, x);
      if (g.Walkable != 0 && g.Escape == 1 && f.IsCellKindUsable(y, x)) {
        PutU8(p, static_cast<uint8_t>(y));
        PutU8(p, static_cast<uint8_t>(x));
      }
    }
  Queue(217, p);
}

void SendPlacement(TRO_Fight &f, uint8_t selector, int32_t value) {
  if (f.JoinMode == 6)
    return;
  switch (f.WarKind) {
  case 19:
  case 23:
  case 24:
  case 25:
  case 26:
  case 28:
  case 31:
    return;
  default:
    break;
  }
  const Human &h = FighterOf(f, selector, value);
  std::string p;
  PutI32LE(p, h.FighterId);
  // The own position goes out in clear and an NPC's masked; this selector test must agree with the
  // one in FighterOf.
  PutU8(p, selector == 0 ? h.CellY : MaskedCell(f, h.CellY));
  PutU8(p, selector == 0 ? h.CellX : MaskedCell(f, h.CellX));
  PutU8(p, h.Facing);
  PutU8(p, kIntegrityByte);
  Queue(227, p);
}

void SendOutcome(TRO_Fight &f, uint8_t id) {
  bool clear = false;
  // The key lies in 0 to 29: own id 1000 and seed 20 give 1027 % 30 = 7. XORed with codes up to 7
  // it still fits the report byte.
  const int32_t key = BattleMaskValue(kReportKey, OwnCharacterId(), f.Seed);
  const uint8_t report = OutcomeReportByte(id, f.ReportBattleState, f.LastStand, key, clear);
  if (clear) {
    if (Dul_Event)
      Dul_Event->ClearTriggers();
  }
  std::string p;
  PutU8(p, report);
  PutU32LE(p, zu_MsgSender ? zu_MsgSender->NextSeq() : 0);
  PutU8(p, kIntegrityByte);
  Queue(id, p);
}

// Picks the payload for each id. A range error thrown by any branch passes through to
// SendBattleCommand.
void Build(TRO_Fight &f, uint8_t id, uint8_t selector, int32_t value) {
  switch (id) {
  case 210: {
    std::string p;
    PutI32LE(p, RO ? RO->BattleId : 0);
    // The side length is sent, not the last index: a GridMax of 99 gives 100.
    PutU8(p, static_cast<uint8_t>(f.GridMax + 1));
    Queue(210, p);
    break;
  }
  case 211:
    SendOwnMove(f, selector, value);
    break;
  case 212:
    SendNpcMove(f, value);
    break;
  case 214: {
    const Human &h = FighterOf(f, selector, value);
    std::string p;
    PutI32LE(p, h.FighterId);
    PutU8(p, h.Camp);
    PutU8(p, kIntegrityByte);
    Queue(214, p);
    break;
  }
  case 217:
    SendEscapeCells(f);
    break;
  case 218:
    if (f.WarKind != 28)
      SendNpcFighterList(id, selector, value);
    break;
  case 219:
    if (f.WarKind != 19 && f.WarKind != 28)
      Queue(219, std::string(1, static_cast<char>(f.EventBattleByte)));
    break;
  case 220:
  case 226:
    Queue(id, "");
    break;
  case 227:
    SendPlacement(f, selector, value);
    break;
  case 228:
    // In war kind 12 on maps 9601 to 9603 no pickup is requested, whatever BattleItemPickupAllowed
    // says.
    if (!(f.WarKind == 12 && f.BattleMap >= 9601 && f.BattleMap <= 9603) && BattleItemPickupAllowed()) {
      std::string p;
      PutU8(p, f.Players[0].CellY);
      PutU8(p, f.Players[0].CellX);
      Queue(228, p);
    }
    break;
  case 229:
  case 230:
    SendOutcome(f, id);
    break;
  case 231: {
    const Human &h = FighterOf(f, selector, value);
    std::string p;
    PutI32LE(p, h.FighterId);
    PutU8(p, h.Facing);
    Queue(231, p);
    break;
  }
  case 235:
    Queue(235, BattleBoolToByte(f.ClientAi != 0) + std::string(1, static_cast<char>(kIntegrityByte)));
    break;
  case 237:
    Queue(237, std::string(1, static_cast<char>(f.LagPeak)));
    break;
  case 238:
    Queue(238, std::string(1, static_cast<char>(kIntegrityByte)));
    break;
  case 245:
    // The selector is itself the payload here and names no fighter.
    Queue(245, std::string(1, static_cast<char>(selector)));
    break;
  case 215:
  case 222:
  case 232:
  case 233:
  case 234:
  case 236:
  case 249:
    SendBattleAction(f, id, selector, value);
    break;
  case 216:
  case 223:
  case 241:
  case 242:
  case 243:
  case 246:
    SendBattleHitReport(f, id, selector, value);
    break;
  default:
    // 213, 221, 224, 225, 239, 240, 244, 247 and 248 send nothing.
    break;
  }
}

} // namespace

void SendNpcFighterList(uint8_t id, uint8_t selector, int32_t value) {
  (void)selector;
  (void)value;
  if (!RO_Fight)
    return;
  TRO_Fight &f = *RO_Fight;
  std::string records;
  uint8_t count = 0;
  for (int32_t i = 0; i < f.NpcCount; ++i) {
    const Human &h = f.Npcs[i];
    // Skipped slots are not counted, so the count byte matches the number of 10-byte records that
    // follow.
    if (!h.Present)
      continue;
    PutI32LE(records, h.FighterId);
    PutU8(records, h.Camp);
    PutU8(records, MaskedCell(f, h.CellY));
    PutU8(records, MaskedCell(f, h.CellX));
    PutU8(records, kIntegrityByte);
    PutU16LE(records, h.PictureIndex);
    ++count;
  }
  const std::string body =
      std::string(1, static_cast<char>(count)) + std::string(1, static_cast<char>(kIntegrityByte)) + records;
  // The sum covers the count, the integrity byte and all records, and is sent ahead of them. Two
  // fighters make a body of 22 bytes and a payload of 26.
  uint32_t sum = 0;
  // The cast keeps bytes above 127 positive where char is signed: 0xC8 must add 200, not take away
  // 56.
  for (char c : body)
    sum += static_cast<uint8_t>(c);
  std::string p;
  PutU32LE(p, sum);
  Queue(id, p + body);
}

// Ids outside 210 to 249, or a call without a battle, do nothing. Only range errors are swallowed,
// and state changed before the throw is not rolled back.
void SendBattleCommand(uint8_t id, uint8_t selector, int32_t value) {
  if (!RO_Fight || id < 210 || id > 249)
    return;
  try {
    Build(*RO_Fight, id, selector, value);
  } catch (const ERangeError &) {
    // A slot or index outside its table abandons the request.
  }
}

} // namespace zu
