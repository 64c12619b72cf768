// The mini-games' side of the gateway. The start and end requests of a
// hosted game (138/15, 138/19), the result an NPC's game reports (110) and
// a contest game's report (49/0x7C) are answered by writing them to the
// transcript, where the tests read what the client sent; a lost tattoo is
// answered with a comforting system line. Accounts whose
// name begins with "contest" are sent a contest game (169/177) once the
// client has answered the town's scene-ready message: the values 5, 1, 0
// choose the drinking contest (62). The hunt counter (169/186) goes first,
// at kind 3 with one match left, since the contest games report only under
// that kind; the report is answered by taking the counter off the bar and a
// system line naming the outcome. A won match pays the hundred taels that
// line promises into the purse the other features share.
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/messages.h"
#include "devgate/world.h"
#include "net/netcommon.h"

namespace devgate {

namespace {

constexpr uint8_t kGameCommand = 138, kGameStart = 15, kGameEnd = 19;
constexpr uint8_t kGameResult = 110;
constexpr uint8_t kActivityRequest = 49, kContestReport = 0x7C;
constexpr uint8_t kActivity = 169, kContestGame = 177, kHuntCounter = 186;
constexpr uint8_t kContestHunt = 3;
constexpr uint8_t kNotice = 20, kSystemNotice = 3;
constexpr uint8_t kOwnAttribute = 123, kMoneyAttribute = 0x3c;
constexpr int64_t kContestPrize = 100;

std::string HuntCounter(uint8_t kind, uint16_t remaining) {
  std::string p{static_cast<char>(kHuntCounter), static_cast<char>(kind)};
  zu::PutU16LE(p, remaining);
  return p;
}
constexpr uint16_t kContestValues[3] = {5, 1, 0};

bool StartAndEnd(Session &s, Request &r) {
  if (r.sub == kGameStart) {
    s.Log("mini-game started");
    return true;
  }
  if (r.sub == kGameEnd) {
    s.Log("mini-game ended");
    return true;
  }
  return false;
}

// The tattoo's result kind: a lost tattoo is reported to the server instead
// of to the game's lose event, even when a master's event started it.
constexpr uint8_t kTattooResult = 8;

// [110][counter: 4 bytes][kind][value][check]: the kind and value are
// logged; the counter and the check byte prove nothing and are not looked
// at. A lost tattoo is the one outcome the client leaves to the server to
// tell, so it gets the comfort the hall's masters give, as a system line;
// without it the player was put back in the hall without a word.
bool Result(Session &s, Request &r) {
  if (r.bytes.size() < 7)
    return false;
  const auto kind = static_cast<uint8_t>(r.bytes[5]), value = static_cast<uint8_t>(r.bytes[6]);
  s.Log("mini-game result " + std::to_string(kind) + " " + std::to_string(value));
  if (kind == kTattooResult && value == 0)
    s.Send(kNotice, Notice(kSystemNotice, "刺字失败。胜败乃兵家常事，下回再来。"));
  return true;
}

bool ContestReport(Session &s, Request &r) {
  if (r.sub != kContestReport || r.bytes.size() < 9)
    return false;
  const auto *b = reinterpret_cast<const uint8_t *>(r.bytes.data());
  const bool won = b[8] == 0;
  s.Log("contest report " + std::to_string(zu::GetU16LE(b + 2)) + " " + std::to_string(zu::GetU16LE(b + 4)) + " " +
        std::to_string(zu::GetU16LE(b + 6)) + (won ? " won" : " lost"));
  s.Send(kActivity, HuntCounter(0, 0));
  if (won) {
    int64_t &money = s.State<SampleMoney>().money;
    money += kContestPrize;
    s.Send(kOwnAttribute, std::string(1, static_cast<char>(kMoneyAttribute)) + zu::Int5ToStr(money));
  }
  s.Send(kNotice, Notice(kSystemNotice, won ? "斗酒获胜，赏银一百两" : "斗酒落败，明日再来"));
  return true;
}

// Whether the session's contest game went out (a later scene-ready answer,
// as after the game gives the map back, sends none).
struct ContestState {
  bool sent = false;
};

void SendContest(Session &s) {
  ContestState &state = s.State<ContestState>();
  if (s.account.rfind("contest", 0) != 0 || state.sent)
    return;
  state.sent = true;
  std::string payload(1, static_cast<char>(kContestGame));
  for (uint16_t v : kContestValues)
    zu::PutU16LE(payload, v);
  s.Send(kActivity, HuntCounter(kContestHunt, 1));
  s.Log("contest game sent");
  s.Send(kActivity, payload);
}

} // namespace

DEVGATE_FEATURE(AddMiniGames) {
  OnRequest(kGameCommand, StartAndEnd);
  OnRequest(kGameResult, Result);
  OnRequest(kActivityRequest, ContestReport);
  OnSceneReadyAnswered(SendContest);
}

} // namespace devgate
