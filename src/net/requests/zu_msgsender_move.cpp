// Movement, item, team and battle requests, with the walk memory and the
// checkpoint race that the walk request drives on the race map.
#include <cmath>
#include <cstdint>
#include <utility>

#include "base/checked_array.h"
#include "base/clock.h"
#include "base/errors.h"
#include "net/net_hooks.h"
#include "net/requests/zu_msgsender.h"
#include "net/requests/zu_msgsender_req.h"

namespace zu {

using msgreq::Request;

namespace {

// SendWalk compares the own scene with this number to choose between the ordinary walk request and
// the race requests.
constexpr int32_t kRaceMap = 6457;
// 30 minutes x 60 seconds x 1000 = 1,800,000 milliseconds.
constexpr uint32_t kHalfHourMs = 1800000;
constexpr int32_t kRouteCount = 4;
constexpr int32_t kRoutePoints = 75;

} // namespace

// Both numbers count from 1, and a value outside the table raises ERangeError. The fallback kind
// 255 matches neither the finish (0) nor a waypoint (1 to 12), so RaceStep does nothing with it.
Tzu_RaceCheckpoint RaceCheckpointAt(int32_t route, int32_t checkpoint) {
  if (route < 1 || route > kRouteCount || checkpoint < 1 || checkpoint > kRoutePoints)
    throw ERangeError("race checkpoint outside the table");
  // Without the route table every point is the empty one.
  return NetHooks().racePoint ? NetHooks().racePoint(route, checkpoint) : Tzu_RaceCheckpoint{0, 0, 255};
}

namespace {

// Gives no value both when the hook is not installed and when the hook itself reports none.
// Callers must handle that case.
std::optional<OwnOnMap> OwnMan() { return NetHooks().ownOnMap ? NetHooks().ownOnMap() : std::nullopt; }

void QueueRaceWalk(int32_t x, int32_t y, int32_t targetX, int32_t targetY) {
  Request(155, {45}).u16(x).u16(y).u16(targetX).u16(targetY).queue();
}

// The race step of a walk on the race map, from the own position (x, y).
void RaceStep(int32_t x, int32_t y, int32_t targetX, int32_t targetY) {
  const OwnRaceProgress race = NetHooks().ownRace ? NetHooks().ownRace() : OwnRaceProgress{};
  if (!race.route || !race.checkpoint || !race.running)
    return;
  // These are references through the hook's pointers, so the assignments below change the race
  // progress where its owner keeps it.
  uint8_t &route = *race.route, &checkpoint = *race.checkpoint, &running = *race.running;
  // Tested here so that RaceCheckpointAt does not raise in the middle of a walk. It also ends the
  // steps once checkpoint 75 has been passed and the counter stands at 76.
  if (route < 1 || route > 4 || checkpoint < 1 || checkpoint > 75)
    return;
  Tzu_RaceCheckpoint cp = RaceCheckpointAt(route, checkpoint);
  if (cp.kind == 0) {
    // For a finish at (1000, 500) the rectangle runs from x 920 to 1242 and from y 440 to 655.
    // Clearing running afterwards keeps the finish from being reported again on the next walk.
    if (Tzu_MsgSender::InRect(cp.x - 80, cp.y - 60, cp.x + 242, cp.y + 155, x, y) && running != 0) {
      QueueRaceWalk(x, y, targetX, targetY);
      Request(155, {43}).queue();
      running = 0;
      msgreq::SystemLine("已到达终点");
    }
  } else if (cp.kind >= 1 && cp.kind <= 12) {
    // A waypoint has a smaller rectangle than the finish: for (1000, 500) it runs from x 920 to
    // 1182 and from y 440 to 628.
    if (Tzu_MsgSender::InRect(cp.x - 80, cp.y - 60, cp.x + 182, cp.y + 128, x, y)) {
      QueueRaceWalk(x, y, targetX, targetY);
      Request(155, {44}).u16(checkpoint).queue();
      msgreq::SystemLine("请前往下一点");
      // Advanced only after the request has taken the number just reached. From here on, walks are
      // tested against the following point.
      checkpoint = static_cast<uint8_t>(checkpoint + 1);
    }
  }
}

// Adds an id and two 16-bit coordinates per entry, without a count. It returns the request so that
// callers can chain queue() onto it.
Request &AppendEntries(Request &r, const std::vector<Tzu_MoveEntry> &entries) {
  for (const Tzu_MoveEntry &e : entries)
    r.u32(e.id).u16(e.x).u16(e.y);
  return r;
}

} // namespace

// The character '*' has the code 42, next to the race sub-codes 43 to 45 used above.
void Tzu_MsgSender::SendRoutePointRequest() { Request(155, {'*'}).queue(); }

// Drops a walk to the target already remembered. Otherwise it works out the distance covered since
// the previous walk, updates the walk memory, and sends either request 6 or, on the race map, the
// race requests. ResetWalkMemory makes a repeated target go out again.
void Tzu_MsgSender::SendWalk(int32_t fromX, int32_t fromY, int32_t targetX, int32_t targetY) {
  if (targetX == lastWalkX && targetY == lastWalkY)
    return;
  const std::optional<OwnOnMap> own = OwnMan();
  int32_t x = own ? own->x : 0;
  int32_t y = own ? own->y : 0;
  int32_t distance = 0;
  // A remembered target of -1 means no earlier walk, and the distance stays 0. Otherwise it runs
  // from the position stored at the last walk to the present one: from (100, 200) to (130, 240)
  // gives 900 + 1600 = 2500, so 50 is sent.
  if (lastWalkX != -1) {
    // Widened before subtracting, so that neither the differences nor their squares overflow 32
    // bits.
    int64_t dx = static_cast<int64_t>(walkFromX) - x;
    int64_t dy = static_cast<int64_t>(walkFromY) - y;
    int64_t square = dx * dx + dy * dy;
    // The distance was computed in 32-bit arithmetic: an overflow, like a
    // distance that does not fit its field, is sent as 20,000.
    if (square > INT32_MAX)
      distance = 20000;
    else
      distance = static_cast<int32_t>(std::sqrt(static_cast<double>(square)));
    if (distance > 0xFFFF)
      distance = 20000;
  }
  // Stores the own position read from the hook, not the caller's fromX and fromY, because the next
  // distance is measured from it. This must follow the calculation above, which still needs the
  // old values.
  walkFromX = x;
  walkFromY = y;
  lastWalkX = targetX;
  lastWalkY = targetY;

  Request walk(6);
  walk.u16(fromX).u16(fromY).u16(targetX).u16(targetY).u16(distance).chk();
  walkCount = walkCount + 1;
  // Every fourth walk that is not a repeat carries an extra byte 2 behind the check byte, which
  // therefore does not cover it. Walks on the race map count too.
  if (walkCount == 4) {
    walkCount = 0;
    walk.u8(2);
  }
  if (!own || own->scene != kRaceMap) {
    walk.queue();
    return;
  }
  // Starting this request clears the shared field writer, so the request 6 laid out above is
  // discarded and must not be queued after this point.
  QueueRaceWalk(fromX, fromY, targetX, targetY);
  RaceStep(x, y, targetX, targetY);
}

// The stored start position is left alone: with lastWalkX at -1, the next SendWalk does not use it
// and sends distance 0.
void Tzu_MsgSender::ResetWalkMemory() {
  lastWalkX = -1;
  lastWalkY = -1;
}

// Does nothing when the position is already the remembered target. Otherwise it makes (x, y) both
// start and target, so the next distance counts from here and a following SendWalk to the same
// spot is dropped as a repeat.
void Tzu_MsgSender::SendStandPosition(int32_t x, int32_t y, int32_t b) {
  if (x == lastWalkX && y == lastWalkY)
    return;
  msgreq::ClearStagePendingWalk();
  lastWalkX = walkFromX = x;
  lastWalkY = walkFromY = y;
  Request(7, {1}).u16(x).u16(y).u8(b).chk().queue();
}

// Unlike SendStandPosition, this neither reads nor changes the walk memory, and it writes no check
// byte.
void Tzu_MsgSender::SendStandWithFollowers(int32_t x, int32_t y, int32_t b,
                                           const std::vector<Tzu_MoveEntry> &followers) {
  Request r(7, {2});
  r.u16(x).u16(y).u8(b);
  AppendEntries(r, followers).queue();
}

void Tzu_MsgSender::SendChangeScene(int32_t scene, int32_t a, int32_t b, int32_t kind) {
  Request r(8);
  r.seq(*this).u16(scene).u16(a).u16(b).u8(kind).chk();
  // The extra byte follows the check byte and is sent only when more than half an hour has passed
  // since the mark. The mark moves only then, so scene changes in between do not postpone it.
  if (TicksBetween(halfHourMark, zu_NowTime) > kHalfHourMs) {
    halfHourMark = zu_NowTime;
    r.u8(1);
  }
  r.queue();
}

void Tzu_MsgSender::SendSceneRequest93(int32_t a, int32_t b, int32_t c, int32_t d) {
  Request(93).u16(a).u16(b).u16(c).u8(d).seq(*this).chk().queue();
}

// The target id comes after the check byte, which covers only the fields before it.
void Tzu_MsgSender::SendUseItem(int32_t itemId, int32_t itemValue, int32_t use1, int32_t use2, int64_t targetId) {
  Request(11).u16(itemId).u16(itemValue).u8(use1).u8(use2).seq(*this).chk().u32(targetId).queue();
}

void Tzu_MsgSender::SendDropItem(int32_t itemId, int32_t itemValue, int32_t quality, int32_t x, int32_t y) {
  Request(13).u16(itemId).u16(itemValue).u8(quality).u16(x).u16(y).queue();
}

void Tzu_MsgSender::SendDropItemData(const std::string &data) { Request(13).raw(data).queue(); }

void Tzu_MsgSender::SendPickUpItem(int32_t itemId, int32_t itemValue, int32_t quality, int32_t x, int32_t y) {
  Request(15).u16(itemId).u16(itemValue).u8(quality).u16(x).u16(y).chk().queue();
}

void Tzu_MsgSender::SendCharacterAction(int64_t targetId, int32_t action, const std::vector<int64_t> &ids) {
  // Tested before the request is started, so a list of 256 ids raises with the field writer
  // untouched. No count is sent with the ids.
  if (ids.size() > 255)
    throw ERangeError("too many characters for one action");
  Request r(17);
  r.u32(targetId).u8(action);
  for (int64_t id : ids)
    r.u32(id);
  r.queue();
}

void Tzu_MsgSender::SendRequest18(int32_t value) { Request(18).u8(value).queue(); }

void Tzu_MsgSender::SendCommandText(const std::string &data) { Request(19).raw(data).queue(); }

void Tzu_MsgSender::SendEquipItem(int32_t slot, int32_t itemId, int32_t itemValue, int32_t quality) {
  Request(21).code(slot).u16(itemId).u16(itemValue).u8(quality).queue();
}

void Tzu_MsgSender::SendUnequip(int32_t slot) { Request(22).u8(slot).queue(); }

void Tzu_MsgSender::SendRoleEntry(int32_t loginKind, const std::string &data) {
  Request(25).u8(loginKind).raw(data).queue();
}

void Tzu_MsgSender::SendRoleName(int32_t slot, const std::string &name) { Request(32).u8(slot).raw(name).queue(); }

void Tzu_MsgSender::SendSelectionAnswer(const std::string &data) { Request(38).raw(data).queue(); }

void Tzu_MsgSender::SendRequest39() { Request(39).queue(); }

void Tzu_MsgSender::SendTeamMemberCommand(int64_t targetId) { Request(40).u32(targetId).queue(); }

void Tzu_MsgSender::SendLeaveTeam() { Request(41).queue(); }

void Tzu_MsgSender::SendTeamInvite(int64_t targetId) { Request(44).u32(targetId).queue(); }

void Tzu_MsgSender::SendTeamInviteAnswer(int32_t answer, int64_t inviterId) {
  Request(45).u8(answer).u32(inviterId).queue();
}

void Tzu_MsgSender::SendTeamPositions(const std::vector<Tzu_MoveEntry> &entries) {
  Request r(46);
  AppendEntries(r, entries).queue();
}

// The entries are added after the check byte, so changing them does not alter it.
void Tzu_MsgSender::SendTeamWalk(int32_t value16, int32_t value8, const std::vector<Tzu_MoveEntry> &entries) {
  Request r(47);
  r.seq(*this).u16(value16).u8(value8).chk();
  AppendEntries(r, entries).queue();
}

void Tzu_MsgSender::SendStartBattle(int64_t targetId, const std::array<int32_t, 5> &options, int32_t kind,
                                    int64_t battleValue, int32_t battleNumber, int32_t a, int32_t b) {
  // Game-master characters start no battle except the partner kind.
  int32_t ownId = NetHooks().roleId ? NetHooks().roleId() : 0;
  // Both ends belong to the range, and the call returns without raising. Without the role hook the
  // id is 0, which lies outside the range, so the battle request goes out.
  if (ownId >= 71 && ownId <= 400 && kind != 6)
    return;
  Request r(48);
  r.u32(targetId);
  for (int32_t o : options)
    r.u8(o);
  r.u8(kind).u32(battleValue).i32(battleNumber).u16(a).u16(b).seq(*this).chk().queue();
}

void Tzu_MsgSender::SendAnswer49(int32_t answer, int64_t tag) { Request(49).u8(answer).u32(tag).queue(); }

void Tzu_MsgSender::SendInnerForce(int32_t value) { Request(83).u8(value).queue(); }

// Without the hook the slot itself is sent as the kind.
void Tzu_MsgSender::SendSelectWugon(int32_t slot, int32_t artId) {
  // A special art is fought with its own weapon kind.
  int32_t kind = slot;
  if (NetHooks().specialArtWeaponKind)
    NetHooks().specialArtWeaponKind(kind, artId);
  Request(97).u8(kind).u16(artId).queue();
}

void Tzu_MsgSender::SendInspect(int64_t id) { Request(102).u32(id).queue(); }

void Tzu_MsgSender::SendNpcCommand104(int64_t npcId) { Request(104).u32(npcId).queue(); }

void Tzu_MsgSender::SendTestScene149() {
  auto [testSceneNumber, value] = NetHooks().gmHqTest ? NetHooks().gmHqTest() : std::pair<int32_t, int32_t>{0, 0};
  // The number 0 that stands in for a missing hook also lands here. 9602 is sent as its last
  // digit, 2.
  if (testSceneNumber < 9601 || testSceneNumber > 9613)
    testSceneNumber = 9602;
  if (value <= 0)
    value = 300;
  Request(149).u8(testSceneNumber % 10).u16(value).queue();
}

// The pending battle value for this index is cleared before the request is built, whatever the
// index. Index 2 sends the value in 32 bits and index 3 in 16 bits; for the others it is ignored.
void Tzu_MsgSender::SendRequest150Indexed(int32_t index, int64_t value) {
  if (index < 0 || index > 10)
    throw ERangeError("request 150 index " + std::to_string(index));
  if (NetHooks().clearBattlePendingValue)
    NetHooks().clearBattlePendingValue(index);
  Request r(150, {index});
  if (index == 2)
    r.u32(value);
  else if (index == 3)
    r.u16(value);
  r.queue();
}

void Tzu_MsgSender::SendWugonCommand(int32_t subCode, const std::string &data) {
  Request(150).code(subCode).raw(data).queue();
}

} // namespace zu
