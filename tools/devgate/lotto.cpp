// The lotto and the amusement hall of the sample world, by account name:
// - "lotto": period 12 is on sale, and the account is given 100000 taels
//   (123/60), enough for the whole road: the sample role's 12345 would not
//   pay a full wheel of seven numbers (14000) after an own pick. An own
//   pick (162/21) is logged, paid and confirmed (151/31) with its
//   combination; a computer pick (162/22) is paid and confirmed (151/32)
//   with its tickets; a full wheel (162/23) is paid by its tickets and
//   confirmed (151/33), or refused when the money does not reach; then the
//   draw of period 12 is announced (151/37 kind 4). Each answer carries the
//   money left. The results window is answered too: the draws (162/26, 151/36),
//   the player's tickets of a period (162/27) with, once drawn, the period's
//   first-prize winners (151/38, mode 6), then each kind of ticket bought
//   (151/38, modes 1 to 3) with the prizes its numbers win against the
//   draw, the pools (162/29, 151/41),
//   and a prize exchange (162/28) is logged and answered as paid (151/14).
// - "hall": the page of a game kind asked for (152/22) gets three tables
//   (184/32), whose players are introduced first so that the hall shows
//   their names; a table's set-up (152/193, 152/25) is logged and opens the
//   table with the own character as its owner (184/35), with the stake and
//   the note the set-up named, and a second player then joins (184/37).
#include <array>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/lotto_results.h"
#include "devgate/messages.h"
#include "devgate/world.h"
#include "net/netcommon.h"

namespace devgate {

namespace {

constexpr uint16_t kPeriod = 12;
constexpr uint8_t kDrawn[7] = {3, 11, 17, 22, 30, 41, 9};
// The groups the other players won in period 12.
const PrizeCounts kOtherPlayersWon = Prizes(1, 1, 3, 20, 150);
constexpr int64_t kTicketPrice = 2000, kLottoMoney = 100000;

bool IsAccount(const Session &s, const char *name) { return s.account.rfind(name, 0) == 0; }

struct LottoState {
  std::string ownPick;
  uint16_t computerPicks = 0;
  std::string computerTickets; // six numbers a ticket
  std::string fullWheel;       // the full wheel's 49-byte field, once bought
  bool drawn = false;          // period 12 has been drawn
  bool funded = false;         // the account's money has been set for the road
};

// The tickets of a full wheel of `n` numbers: every six of them.
int64_t FullWheelTickets(int64_t n) {
  int64_t tickets = 1;
  for (int64_t k = 0; k < 6; ++k)
    tickets = tickets * (n - k) / (k + 1);
  return n < 6 ? 0 : tickets;
}

// Every ticket of six numbers a full wheel's field stands for, six bytes
// each, in the order the ticket window lists them.
std::string FullWheelCombinations(const std::string &field) {
  const std::string numbers = field.substr(0, field.find('\0'));
  std::string tickets;
  if (numbers.size() < 6)
    return tickets;
  std::array<std::size_t, 6> at{0, 1, 2, 3, 4, 5};
  for (;;) {
    for (std::size_t k : at)
      tickets += numbers[k];
    std::size_t i = 6;
    while (i > 0 && at[i - 1] == numbers.size() - 6 + i - 1)
      --i;
    if (i == 0)
      return tickets;
    ++at[i - 1];
    for (std::size_t j = i; j < 6; ++j)
      at[j] = at[j - 1] + 1;
  }
}

// What the tickets of each kind bought won in period 12 once it is drawn.
struct TicketPrizes {
  PrizeCounts ownPick{}, computerPicks{}, fullWheel{};
  PrizeCounts All() const { return ownPick + computerPicks + fullWheel; }
};

TicketPrizes GradeOwnTickets(const LottoState &state) {
  TicketPrizes won;
  if (!state.drawn)
    return won;
  won.ownPick = GradeTickets(state.ownPick, kDrawn);
  won.computerPicks = GradeTickets(state.computerTickets, kDrawn);
  won.fullWheel = GradeTickets(FullWheelCombinations(state.fullWheel), kDrawn);
  return won;
}

// The players of the Go hall's tables.
constexpr int32_t kHallPlayers[] = {30001, 30002, 30003};
constexpr const char *kHallPlayerNames[] = {"棋痴", "黑白子", "弈秋"};

struct HallState {
  int32_t stake = 0; // the stake the set-up named (152/193)
};

std::string Digits(const std::string &bytes) {
  std::string out;
  for (unsigned char c : bytes)
    out += (out.empty() ? "" : " ") + std::to_string(c);
  return out;
}

void OpenSale(Session &s) {
  if (!IsAccount(s, "lotto"))
    return;
  LottoState &state = s.State<LottoState>();
  if (!state.funded) {
    state.funded = true;
    s.State<SampleMoney>().money = kLottoMoney;
    s.Send(123, std::string(1, '\x3c') + zu::Int5ToStr(static_cast<int32_t>(kLottoMoney)));
  }
  std::string onSale{'\x25', '\x01'};
  zu::PutU16LE(onSale, kPeriod);
  s.Send(151, onSale);
  s.Send(151, std::string{'\x25', '\x05', '\x00'});
}

void AnnounceDraw(Session &s) {
  s.State<LottoState>().drawn = true;
  std::string draw{'\x25', '\x04'};
  zu::PutU16LE(draw, kPeriod);
  draw.append(reinterpret_cast<const char *>(kDrawn), 7);
  s.Send(151, draw);
}

bool LottoRequest(Session &s, Request &r) {
  if (!IsAccount(s, "lotto") || r.bytes.size() < 2)
    return false;
  LottoState &state = s.State<LottoState>();
  int64_t &money = s.State<SampleMoney>().money;
  if (r.sub == 21 && r.bytes.size() >= 8) {
    const std::string pick = r.bytes.substr(2, 6);
    s.Log("lotto own pick " + Digits(pick));
    if (money < kTicketPrice)
      return true;
    money -= kTicketPrice;
    state.ownPick = pick;
    std::string bought{'\x1F'};
    zu::PutU16LE(bought, 1);
    zu::PutU32LE(bought, static_cast<uint32_t>(money));
    s.Send(151, bought + state.ownPick);
    return true;
  }
  if (r.sub == 22 && r.bytes.size() >= 4) {
    // A computer pick of `count` tickets at 2000 taels each, paid from the
    // session's money; each ticket gets six different numbers of 1 to 42.
    const uint16_t count = zu::GetU16LE(reinterpret_cast<const uint8_t *>(r.bytes.data() + 2));
    s.Log("lotto computer pick " + std::to_string(count));
    if (count == 0 || money < kTicketPrice * count)
      return true;
    money -= kTicketPrice * count;
    state.computerPicks += count;
    std::string bought{'\x20'};
    zu::PutU16LE(bought, state.computerPicks);
    zu::PutU32LE(bought, static_cast<uint32_t>(money));
    zu::PutU16LE(bought, count);
    std::string numbers;
    for (uint16_t k = 0; k < count; ++k)
      for (int i = 0; i < 6; ++i)
        numbers += static_cast<char>((k * 7 + i * 6) % 42 + 1);
    state.computerTickets += numbers;
    s.Send(151, bought + numbers);
    return true;
  }
  if (r.sub == 23) {
    s.Log("lotto full wheel " + Digits(r.bytes.substr(2, 8)));
    // The numbers fill the field from its start; the rest is zero.
    const std::string field = r.bytes.substr(2);
    int64_t numbers = 0;
    while (numbers < static_cast<int64_t>(field.size()) && field[static_cast<std::size_t>(numbers)] != 0)
      ++numbers;
    const int64_t cost = kTicketPrice * FullWheelTickets(numbers);
    const bool paid = cost > 0 && money >= cost;
    if (paid) {
      money -= cost;
      state.fullWheel = field.substr(0, 49);
      state.fullWheel.resize(49, '\0');
    }
    std::string answer{'\x21', static_cast<char>(paid ? 1 : 2)};
    zu::PutU32LE(answer, static_cast<uint32_t>(money));
    s.Send(151, answer);
    if (paid)
      s.After(100, AnnounceDraw);
    return true;
  }
  // The results window: the periods' draws, of which only period 12 is
  // drawn, and once it is, the own pick's prize and the period's pools.
  if (r.sub == 26 && r.bytes.size() >= 6) {
    const uint16_t first = zu::GetU16LE(reinterpret_cast<const uint8_t *>(r.bytes.data() + 2)),
                   last = zu::GetU16LE(reinterpret_cast<const uint8_t *>(r.bytes.data() + 4));
    if (first > last || last - first >= 10)
      return true;
    std::string draws, stats;
    for (uint32_t period = first; period <= last; ++period) {
      const bool drawn = period == kPeriod && state.drawn;
      draws += drawn ? std::string(reinterpret_cast<const char *>(kDrawn), 7) : std::string(7, '\0');
      // The period's winners are the other players' and the own tickets'.
      stats += PrizeStats(drawn ? kOtherPlayersWon + GradeOwnTickets(state).All() : PrizeCounts{});
    }
    std::string results{'\x24'};
    zu::PutU16LE(results, first);
    zu::PutU16LE(results, static_cast<uint16_t>(last - first + 1));
    s.Send(151, results + draws + stats);
    return true;
  }
  if (r.sub == 27 && r.bytes.size() >= 4) {
    const bool drawnPeriod =
        zu::GetU16LE(reinterpret_cast<const uint8_t *>(r.bytes.data() + 2)) == kPeriod && state.drawn;
    const TicketPrizes won = drawnPeriod ? GradeOwnTickets(state) : TicketPrizes{};
    // A drawn period's first-prize winners first: with them the results
    // window puts the draw at the top of its list.
    if (drawnPeriod) {
      std::vector<std::pair<std::string, uint16_t>> winners{{"药师", 1}};
      if (const uint32_t own = won.All()[kFirstSlot])
        winners.emplace_back(s.roleName, static_cast<uint16_t>(own));
      s.Send(151, PeriodWinners(kPeriod, winners));
    }
    // The tickets bought, a message for each kind: only what the player
    // bought, and a player who bought none is told so by an empty own pick.
    // Each kind's prizes are what its tickets' numbers win against the draw,
    // none before the period is drawn.
    const auto send = [&](uint8_t mode, uint16_t count, const std::string &records, const PrizeCounts &prizes) {
      std::string tickets{'\x26'};
      tickets += r.bytes.substr(2, 2);
      tickets += static_cast<char>(mode);
      zu::PutU16LE(tickets, count);
      s.Send(151, tickets + records + PrizeStats(prizes));
    };
    const bool any = !state.ownPick.empty() || state.computerPicks > 0 || !state.fullWheel.empty();
    if (!state.ownPick.empty() || !any)
      send(1, any ? 1 : 0, state.ownPick, won.ownPick);
    if (state.computerPicks > 0)
      send(2, state.computerPicks, state.computerTickets, won.computerPicks);
    if (!state.fullWheel.empty())
      send(3, 1, state.fullWheel, won.fullWheel);
    return true;
  }
  if (r.sub == 29 && r.bytes.size() >= 4) {
    if (zu::GetU16LE(reinterpret_cast<const uint8_t *>(r.bytes.data() + 2)) == kPeriod && state.drawn)
      s.Send(151, PrizePools(kPeriod, kOtherPlayersWon + GradeOwnTickets(state).All()));
    return true;
  }
  if (r.sub == 28 && r.bytes.size() >= 9) {
    s.Log("lotto prize exchange " +
          std::to_string(zu::GetU16LE(reinterpret_cast<const uint8_t *>(r.bytes.data() + 2))) + " " +
          Digits(r.bytes.substr(4)));
    s.Send(151, std::string{'\x0E', '\x01'});
    return true;
  }
  return false;
}

// A two-seat table record of kind 1 (Go): table, state, minutes, chip kind,
// stake, the note, then both seats.
std::string GoTable(uint8_t table, uint8_t state, int32_t stake, const std::string &note, int32_t owner,
                    int32_t second) {
  std::string r{static_cast<char>(table), static_cast<char>(state), '\x0A', '\x01'};
  zu::PutI32LE(r, stake);
  r += static_cast<char>(note.size());
  r += note;
  zu::PutI32LE(r, owner);
  zu::PutI32LE(r, second);
  return r;
}

bool HallRequest(Session &s, Request &r) {
  if (!IsAccount(s, "hall") || r.bytes.size() < 2)
    return false;
  if (r.sub == 22 && r.bytes.size() >= 4 && r.bytes[3] != 0) {
    s.Log("hall page " + Digits(r.bytes.substr(2, 2)));
    for (size_t k = 0; k < std::size(kHallPlayers); ++k)
      s.Send(64, KnownPlayer(kHallPlayers[k], kHallPlayerNames[k]));
    std::string page{'\x20'};
    page += GoTable(1, 2, 1000, "欢迎切磋", 30001, 0);
    page += GoTable(2, 3, 500, "", 30002, 30003);
    s.Send(184, page);
    return true;
  }
  if (r.sub == 193) {
    s.Log("hall stake " + Digits(r.bytes.substr(2)));
    // [kind][table][chip kind][stake i32]
    if (r.bytes.size() >= 9)
      s.State<HallState>().stake =
          static_cast<int32_t>(zu::GetU32LE(reinterpret_cast<const uint8_t *>(r.bytes.data()) + 5));
    return true;
  }
  if (r.sub == 25 && r.bytes.size() >= 11) {
    s.Log("hall set-up " + Digits(r.bytes.substr(2, 2)) + " time " + std::to_string(uint8_t(r.bytes[10])));
    const char table = r.bytes[3];
    std::string opened{'\x23', '\x01', '\x01', table, '\x02', r.bytes[10], '\x01'};
    zu::PutI32LE(opened, s.State<HallState>().stake);
    const std::string note = r.bytes.substr(11, 100);
    opened += static_cast<char>(note.size());
    opened += note;
    zu::PutI32LE(opened, s.roleId);
    s.Send(184, opened);
    std::string seated{'\x25', '\x01', table};
    zu::PutI32LE(seated, kHallPlayers[0]);
    s.Send(184, seated);
    return true;
  }
  return false;
}

} // namespace

DEVGATE_FEATURE(Lotto) {
  OnSceneReadyAnswered(OpenSale);
  OnRequest(162, LottoRequest);
  OnRequest(152, HallRequest);
}

} // namespace devgate
