// The point card, the game master's inspection answers and the dice tables
// with the 字花 lottery.
// A point-card request (120) is answered with its result (146): the sample
// card "1234567890" with password "abcdefghij" adds 500 points, any other
// card is refused. Accounts starting with "payer" get both payment channels
// in their role data (see world.cpp).
// Accounts starting with "inspector" receive, after entering the world, the
// record of an inspected player (172/1) and the locked players (156);
// accounts starting with "dicer" the group dice game through its states
// (154/3, 171) up to its result, with the party it needs (42), taking the
// player's own stake and throw (135) when given; once the
// player leaves the table (125), a locked-player list of 154/4 and a lottery
// ticket, its draw and a news line (164, 165, 166). The single dice game
// (154/1, 155) is not played: only the player leaves its table, by a button
// of the table's own picture, and the table opened under the group game
// would be what the group game hands the screen back to.
#include <functional>
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/wire.h"
#include "devgate/world.h"

namespace devgate {

namespace {

constexpr int32_t kCardPoints = 500;

bool PointCard(Session &s, Request &r) {
  const std::string card = r.reader.ReadString();
  const std::string password = r.reader.ReadString();
  const bool good = card == "1234567890" && password == "abcdefghij";
  s.Log("point card " + std::string(good ? "accepted" : "refused"));
  s.Send(146, U8(good ? 0 : 2) + I32(good ? kCardPoints : 0) + Str16(card));
  return true;
}

// An inspected player's record: name, place, a few attributes, one art, a
// life skill and two items.
std::string InspectionRecord() {
  std::string r(5678, '\0');
  auto put16 = [&](std::size_t at, uint16_t v) { zu::SetU16LE(&r[at], v); };
  auto put32 = [&](std::size_t at, int32_t v) { zu::SetU32LE(&r[at], static_cast<uint32_t>(v)); };
  put32(0, 20077);
  const std::string name = "阿青";
  r[4] = static_cast<char>(name.size());
  r.replace(5, name.size(), name);
  put32(38, 1001);
  put32(42, 120);
  put32(46, 88);
  r[74] = 21;
  put16(82, 15);
  put32(187, 96);
  put16(263, 40);
  put16(367 + 1, 12);
  put16(367 + 7, 1201);
  r[3712] = 2;
  r[3713] = 5;
  put16(3714, 6);
  put32(3716, 500);
  put16(645, 10001);
  r[649] = 77;
  return r;
}

void Inspect(Session &s) {
  if (s.account.rfind("inspector", 0) != 0)
    return;
  s.Send(172, U8(1) + InspectionRecord());
  s.Send(156, I32(20011) + U8(6) + U16(30) + I32(20012) + U8(13) + U16(5) + I32(20013) + U8(11) + U16(60));
}

struct DiceTable {
  bool open = false;
  int32_t stake = 50;
  bool stakeSet = false; // by the player, before the captain's step
  bool ownTurn = false;
  bool rolled = false;
};

void OwnRoll(Session &s) {
  DiceTable &t = s.State<DiceTable>();
  if (t.rolled)
    return;
  t.rolled = true;
  s.Send(171, U8(3) + I32(s.roleId) + U8(3) + U8(4));
}

void Dice(Session &s) {
  if (s.account.rfind("dicer", 0) != 0)
    return;
  // The group table opens first and plays a step a second, so that a player
  // follows it from the stake to its result; the table then stays, as a
  // finished game's does, until the player leaves it. The steps are taken
  // when they are due: the player's own stake and throw change them.
  s.State<DiceTable>().open = true;
  uint32_t at = 2000;
  auto next = [&](uint32_t gap, std::function<void(Session &)> step) {
    s.After(at, std::move(step));
    at += gap;
  };
  auto send = [](uint8_t id, std::string payload) {
    return [id, payload = std::move(payload)](Session &t) { t.Send(id, payload); };
  };
  constexpr uint32_t kStep = 1000, kQuick = 200;
  // The group table is a party's game: the player's own party (kept by the
  // server, led in its name) comes first, so that the table's stake, pool and
  // cash boxes have a party to show.
  next(kQuick, send(42, I32(s.roleId) + U16(12) + "骰友队"));
  next(kStep, send(154, U8(3)));
  // The captain's stake, unless the player has set one.
  next(kStep, [](Session &t) {
    if (!t.State<DiceTable>().stakeSet)
      t.Send(171, U8(4) + I32(t.State<DiceTable>().stake));
  });
  next(kStep, send(171, U8(1) + I32(s.roleId))); // the own seat confirms
  next(kStep, send(171, U8(8)));                 // waiting for the others
  next(kStep, [](Session &t) {                   // the own turn to throw
    t.State<DiceTable>().ownTurn = true;
    t.Send(171, U8(6));
  });
  next(0, OwnRoll); // unless the player threw already
  // The money comes before the game is over, which the table reads at once
  // as the win or the loss: the pool of two stakes, the own stake back.
  next(kQuick, [](Session &t) {
    int64_t &money = t.State<SampleMoney>().money;
    money += t.State<DiceTable>().stake;
    t.Send(171, U8(5) + I32(static_cast<int32_t>(money)));
  });
  next(0, send(171, U8(9)));
}

// The table's commands (135): the captain's stake, set (1) or changed (5),
// is taken and confirmed; the throw (3) on the own turn is answered at once.
bool DiceCommand(Session &s, Request &r) {
  DiceTable &t = s.State<DiceTable>();
  if (!t.open)
    return false;
  const int32_t amount = Long(r, 2);
  switch (r.sub) {
  case 1:
  case 5:
    if (amount <= 0)
      return true;
    s.Log("dice stake " + std::to_string(amount));
    t.stake = amount;
    t.stakeSet = true;
    s.Send(171, r.sub == 1 ? U8(4) + I32(amount) : U8(10) + U8(1) + I32(amount));
    return true;
  case 3:
    if (t.ownTurn)
      OwnRoll(s);
    return true;
  default:
    return true;
  }
}

// The leave button of the finished table: the locked players' list, which
// holds the screen until it is closed, then the lottery.
bool DiceTableLeft(Session &s, Request &) {
  DiceTable &t = s.State<DiceTable>();
  if (!t.open)
    return false;
  t.open = false;
  int64_t &money = s.State<SampleMoney>().money;
  uint32_t at = 200;
  auto next = [&](uint8_t id, const std::string &payload) {
    s.SendAfter(at, id, payload);
    at += 200;
  };
  next(154, U8(4) + U8(2) + U8(4) + "外挂" + U8(4) + "刷屏" + I32(20021) + U8(2) + U16(30) + U16(0) + I32(20022) +
                U8(1) + U16(5) + U16(0));
  // A ticket of 100 taels, and a draw that wins 1000. The ticket's value
  // holds its three numbers (5 bits each): 3, 12 and 25.
  money -= 100;
  next(164, U16(40322) + U16(3 << 10 | 12 << 5 | 25) + U8(0) + I32(static_cast<int32_t>(money)) + I32(31));
  next(166, "第31期字花今晚开奖");
  money += 1000;
  next(165, I32(static_cast<int32_t>(money)));
  return false;
}

} // namespace

DEVGATE_FEATURE(PaymentAndGames) {
  OnRequest(120, PointCard);
  OnFirstSceneReady(Inspect);
  OnWorldEntered(Dice);
  OnRequest(125, DiceTableLeft);
  OnRequest(135, DiceCommand);
}

} // namespace devgate
