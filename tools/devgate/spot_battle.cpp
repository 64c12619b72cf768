// A battle among the fixed spots of an event map: for accounts starting with
// "spots" the gateway, once the town stands, starts a battle of war kind 28
// on map 1739200, whose teleport spots (传送) and flee spots (逃跑) the
// battle screen marks. The own fighter stands on the cell below the flee
// spots' diagonal ("spotsup" accounts: below and right of the square of
// teleport spots at the field's top, where the chat's lines leave them
// clear), a bandit that the server keeps (it strikes no blow) in sight of
// it. Once the own fighter stands on a flee spot and
// flees (249) the flight succeeds; the client's outcome report takes it
// back to the town.
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/messages.h"
#include "mkdata/battle_data.h"

namespace devgate {

namespace {

constexpr uint8_t kSpotWarKind = 28;
// The own fighter's cell and the bandit's (row, column each): the own
// fighter below the flee spots, or below and right of the teleport square;
// the bandit in sight of it, on no spot and in front of no mark.
constexpr uint8_t kBelowFleeSpots[4] = {34, 44, 33, 40};
constexpr uint8_t kBelowTeleports[4] = {23, 18, 26, 17};
constexpr int32_t kSpotBandit = 100000000 + 101; // slot 0, type 101

bool SpotsAccount(const Session &s) { return Starts(s, "spots"); }

struct SpotBattleState {
  bool planned = false;
  bool fighting = false;
};

void StartSpotBattle(Session &s) {
  s.State<SpotBattleState>().fighting = true;
  const uint8_t *own = Starts(s, "spotsup") ? kBelowTeleports : kBelowFleeSpots;
  const std::string start = BattleStart(1, kSpotWarKind, zu::mkdata::kSpotBattleMap);
  s.Log("spot battle on map " + std::to_string(zu::mkdata::kSpotBattleMap) + ", own cell " + std::to_string(own[0]) +
        "," + std::to_string(own[1]));
  s.Send(209, start);
  std::string roster;
  zu::PutU16LE(roster, 2);
  roster += FighterRecord(s.roleId, 1, own[0], own[1], 7, 1000);
  roster += FighterRecord(kSpotBandit, 2, own[2], own[3], 3, 280);
  // The roster a moment after the start, as a real connection may hand
  // the two over in two reads; the timings once the client has it.
  s.SendAfter(40, 220, roster);
  s.After(400, [](Session &t) { SendDuelTimings(t, kSpotBandit); });
}

// The flight succeeds: the client asks only from a cell it may flee from.
bool SpotFlee(Session &s, Request &) {
  if (!SpotsAccount(s) || !s.State<SpotBattleState>().fighting)
    return false;
  s.Log("spot battle: the own fighter flees");
  s.Send(249, std::string(1, '\x01'));
  return true;
}

// The outcome report (229 or 230) takes the own fighter out of the battle.
bool SpotOutcomeReport(Session &s, Request &) {
  SpotBattleState &state = s.State<SpotBattleState>();
  if (!SpotsAccount(s) || !state.fighting)
    return false;
  state.fighting = false;
  std::string leave;
  zu::PutI32LE(leave, s.roleId);
  s.SendAfter(500, 230, leave);
  return true;
}

// What the client sends of the server-kept bandit goes to the transcript
// only.
bool SpotQuietRequest(Session &s, Request &) { return SpotsAccount(s) && s.State<SpotBattleState>().fighting; }

} // namespace

DEVGATE_FEATURE(SpotBattle) {
  OnRequest(249, SpotFlee);
  OnRequest(229, SpotOutcomeReport);
  OnRequest(230, SpotOutcomeReport);
  for (int id : {212, 215, 216, 222, 223})
    OnRequest(id, SpotQuietRequest);
  OnSceneReadyAnswered([](Session &s) {
    SpotBattleState &state = s.State<SpotBattleState>();
    if (!SpotsAccount(s) || state.planned)
      return;
    state.planned = true;
    s.After(1500, StartSpotBattle);
  });
}

} // namespace devgate
