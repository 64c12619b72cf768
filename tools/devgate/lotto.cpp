// The lotto and the amusement hall of the sample world, by account name:
// - "lotto": period 12 is on sale, and the account is given 200000 taels
//   (123/60), enough for the whole road: the sample role's 12345 would not
//   pay a full wheel of seven numbers (14000) after an own pick, nor a
//   smart wheel of five priority numbers (44 tickets). An own pick (162/21)
//   is logged, paid and confirmed (151/31) with its combination; a computer
//   pick (162/22) is paid and confirmed (151/32) with its tickets; a smart
//   wheel (162/24) and a combination wheel (162/25) are paid by the tickets
//   they stand for and confirmed (151/34, 151/35), or refused when the
//   money does not reach or the numbers make no wheel; a full wheel
//   (162/23) is paid by its tickets and confirmed (151/33), or refused when
//   the money does not reach; then the draw of period 12 is announced
//   (151/37 kind 4). Each answer carries the money left. The results window
//   is answered too: the draws (162/26, 151/36), the player's tickets of a
//   period (162/27) with, once drawn, the period's first-prize winners
//   (151/38, mode 6), then each kind of ticket bought (151/38, modes 1 to
//   5) with the prizes its numbers win against the draw, the pools (162/29,
//   151/41), and a prize exchange (162/28) is logged and claims the chosen
//   kinds' wins of the drawn period (151/39, one record a kind), pays their
//   shares of the pools, and says so when they were claimed before (151/40)
//   or won nothing (151/14, result 2).
// - "hall": the page of a game kind asked for (152/22) gets three tables
//   (184/32), whose players are introduced first so that the hall shows
//   their names; a table's set-up (152/193, 152/25) is logged and opens the
//   table with the own character as its owner (184/35), with the stake and
//   the note the set-up named, and a second player then joins (184/37).
#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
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
constexpr int64_t kTicketPrice = 2000, kLottoMoney = 200000;

bool IsAccount(const Session &s, const char *name) { return s.account.rfind(name, 0) == 0; }

struct LottoState {
  std::string ownPick;
  uint16_t computerPicks = 0;
  std::string computerTickets; // six numbers a ticket
  std::string fullWheel;       // the full wheel's 49-byte field, once bought
  // The smart wheels bought, a 53-byte record each (the priority numbers in
  // five bytes, the other usable numbers in 48), and the tickets they stand
  // for; the same for the combination wheels, 98 bytes a record (k, 6 - k,
  // group one in 48 bytes, group two in 48).
  std::string smartWheels, smartTickets;
  std::string combinationWheels, combinationTickets;
  uint16_t smartWheelCount = 0, combinationWheelCount = 0;
  std::array<bool, 6> claimed{}; // by ticket kind (1 to 5)
  bool drawn = false;            // period 12 has been drawn
  bool funded = false;           // the account's money has been set, once
};

// The number of ways to take `r` of `n` numbers.
int64_t Choose(int64_t n, int64_t r) {
  if (r < 0 || r > n)
    return 0;
  int64_t ways = 1;
  for (int64_t k = 0; k < r; ++k)
    ways = ways * (n - k) / (k + 1);
  return ways;
}

// The tickets of a full wheel of `n` numbers: every six of them.
int64_t FullWheelTickets(int64_t n) { return n < 6 ? 0 : Choose(n, 6); }

// Every `r` of the numbers, in the order the ticket window lists a wheel's
// tickets: by the places the numbers are taken from, the last running
// fastest.
std::vector<std::string> Subsets(const std::string &numbers, std::size_t r) {
  std::vector<std::string> subsets;
  if (r == 0 || r > numbers.size())
    return subsets;
  std::vector<std::size_t> at(r);
  for (std::size_t k = 0; k < r; ++k)
    at[k] = k;
  for (;;) {
    std::string subset;
    for (std::size_t k : at)
      subset += numbers[k];
    subsets.push_back(subset);
    std::size_t i = r;
    while (i > 0 && at[i - 1] == numbers.size() - r + i - 1)
      --i;
    if (i == 0)
      return subsets;
    ++at[i - 1];
    for (std::size_t j = i; j < r; ++j)
      at[j] = at[j - 1] + 1;
  }
}

// Every ticket of six numbers a full wheel's field stands for, six bytes
// each, in the order the ticket window lists them.
std::string FullWheelCombinations(const std::string &field) {
  std::string tickets;
  for (const std::string &t : Subsets(field.substr(0, field.find('\0')), 6))
    tickets += t;
  return tickets;
}

// The numbers of a wheel's field: those before its first zero byte. False
// when a number lies outside 1 to 49, stands twice or after the first zero,
// or is one of `taken` (the wheel's other list).
bool FieldNumbers(const std::string &field, const std::string &taken, std::string &numbers) {
  numbers = field.substr(0, field.find('\0'));
  if (field.find_first_not_of('\0', numbers.size()) != std::string::npos)
    return false;
  for (std::size_t k = 0; k < numbers.size(); ++k) {
    const auto n = static_cast<unsigned char>(numbers[k]);
    if (n > 49 || numbers.find(numbers[k], k + 1) != std::string::npos || taken.find(numbers[k]) != std::string::npos)
      return false;
  }
  return true;
}

// A wheel the gateway was asked to sell: the record the results list it
// by, the tickets it stands for (none when its numbers make no wheel), and
// their number.
struct Wheel {
  std::string record;
  int64_t tickets = 0;
  std::string Tickets() const;
  // The smart wheel: the priority numbers, ascending, and every six less
  // their count of the other usable numbers.
  std::string priority, usable;
  // The combination wheel: every k of group one followed by every 6 - k of
  // group two, both in the order they were placed.
  std::string groupOne, groupTwo;
  std::size_t k = 0;
};

std::string Wheel::Tickets() const {
  std::string tickets;
  if (!priority.empty()) {
    for (const std::string &rest : Subsets(usable, 6 - priority.size()))
      tickets += priority + rest;
  } else {
    const std::vector<std::string> two = Subsets(groupTwo, 6 - k);
    for (const std::string &one : Subsets(groupOne, k))
      for (const std::string &rest : two)
        tickets += one + rest;
  }
  return tickets;
}

// 162/24: five bytes of priority numbers, then 48 of the other usable ones.
Wheel SmartWheel(const std::string &fields) {
  Wheel w;
  if (fields.size() < 53)
    return w;
  std::string priority, usable;
  if (!FieldNumbers(fields.substr(0, 5), "", priority) || !FieldNumbers(fields.substr(5, 48), priority, usable) ||
      priority.empty() || usable.size() + priority.size() < 6)
    return w;
  w.record = fields.substr(0, 53);
  std::sort(priority.begin(), priority.end());
  w.priority = priority;
  w.usable = usable;
  w.tickets = Choose(static_cast<int64_t>(usable.size()), static_cast<int64_t>(6 - priority.size()));
  return w;
}

// 162/25: k, 48 bytes of group one, 6 - k, 48 bytes of group two.
Wheel CombinationWheel(const std::string &fields) {
  Wheel w;
  if (fields.size() < 98)
    return w;
  const auto k = static_cast<unsigned char>(fields[0]);
  std::string one, two;
  if (k < 1 || k > 5 || static_cast<unsigned char>(fields[49]) != 6 - k ||
      !FieldNumbers(fields.substr(1, 48), "", one) || !FieldNumbers(fields.substr(50, 48), one, two) ||
      one.size() < k || two.size() < 6u - k)
    return w;
  // The results read k, a byte they do not show, then the two groups.
  w.record = std::string{static_cast<char>(k), static_cast<char>(6 - k)} + fields.substr(1, 48) + fields.substr(50, 48);
  w.groupOne = one;
  w.groupTwo = two;
  w.k = k;
  w.tickets = Choose(static_cast<int64_t>(one.size()), k) * Choose(static_cast<int64_t>(two.size()), 6 - k);
  return w;
}

// What the tickets of each kind bought won in period 12 once it is drawn.
struct TicketPrizes {
  // By ticket kind as the results number them: 1 own pick, 2 computer
  // picks, 3 full wheel, 4 smart wheels, 5 combination wheels.
  std::array<PrizeCounts, 6> kinds{};
  PrizeCounts All() const {
    PrizeCounts all{};
    for (const PrizeCounts &k : kinds)
      all = all + k;
    return all;
  }
};

TicketPrizes GradeOwnTickets(const LottoState &state) {
  TicketPrizes won;
  if (!state.drawn)
    return won;
  won.kinds[1] = GradeTickets(state.ownPick, kDrawn);
  won.kinds[2] = GradeTickets(state.computerTickets, kDrawn);
  won.kinds[3] = GradeTickets(FullWheelCombinations(state.fullWheel), kDrawn);
  won.kinds[4] = GradeTickets(state.smartTickets, kDrawn);
  won.kinds[5] = GradeTickets(state.combinationTickets, kDrawn);
  return won;
}

bool WonAny(const PrizeCounts &won) {
  return std::any_of(won.begin(), won.end(), [](uint32_t n) { return n > 0; });
}

// What the prizes of a kind of tickets pay: each pool's share for every
// group won of it, and 2000 taels for every 普奖.
int64_t PrizeMoney(const PrizeCounts &won, const PrizeCounts &period) {
  int64_t money = 2000 * static_cast<int64_t>(won[kPlainSlot]);
  for (const auto &[pool, slot] : kPrizePools)
    if (period[slot] > 0)
      money += static_cast<int64_t>(pool / period[slot]) * won[slot];
  return money;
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

// A prize exchange (162/28, at least 9 bytes): claims the wins of the kind
// chosen, or of every kind, once each, and pays them.
void ClaimPrizes(Session &s, const Request &r) {
  LottoState &state = s.State<LottoState>();
  int64_t &money = s.State<SampleMoney>().money;
  // [period][the kind claimed: 1 to 5, or 6 for all][a prize of each group]
  const uint16_t period = zu::GetU16LE(reinterpret_cast<const uint8_t *>(r.bytes.data() + 2));
  const auto kind = static_cast<unsigned char>(r.bytes[4]);
  s.Log("lotto prize exchange " + std::to_string(period) + " " + Digits(r.bytes.substr(4, 5)));
  const TicketPrizes won = period == kPeriod ? GradeOwnTickets(state) : TicketPrizes{};
  const PrizeCounts periodWon = kOtherPlayersWon + won.All();
  std::string records;
  bool claimedBefore = false;
  int64_t paid = 0;
  for (std::size_t k = 1; k <= 5; ++k) {
    if ((kind != k && kind != 6) || !WonAny(won.kinds[k]))
      continue;
    if (state.claimed[k]) {
      claimedBefore = true;
      continue;
    }
    state.claimed[k] = true;
    records += static_cast<char>(k) + PrizeStats(won.kinds[k]);
    paid += PrizeMoney(won.kinds[k], periodWon);
  }
  if (records.empty()) {
    if (claimedBefore) {
      std::string answer{'\x28'};
      zu::PutU16LE(answer, period);
      s.Send(151, answer);
    } else {
      s.Send(151, std::string{'\x0E', '\x02'});
    }
    return;
  }
  money = std::min<int64_t>(money + paid, INT32_MAX);
  s.Send(123, std::string(1, '\x3c') + zu::Int5ToStr(static_cast<int32_t>(money)));
  std::string claims{'\x27'};
  zu::PutU16LE(claims, period);
  zu::PutU32LE(claims, 0);
  s.Send(151, claims + records);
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
  if (r.sub == 24 || r.sub == 25) {
    // The wheel is paid by the tickets it stands for; numbers that make no
    // wheel, or tickets the money does not reach, are refused.
    const bool smart = r.sub == 24;
    const Wheel wheel = smart ? SmartWheel(r.bytes.substr(2)) : CombinationWheel(r.bytes.substr(2));
    s.Log(std::string(smart ? "lotto smart wheel " : "lotto combination wheel ") + std::to_string(wheel.tickets) +
          " tickets");
    const int64_t cost = kTicketPrice * wheel.tickets;
    uint16_t &count = smart ? state.smartWheelCount : state.combinationWheelCount;
    const bool paid = wheel.tickets > 0 && money >= cost && count < UINT16_MAX;
    if (paid) {
      money -= cost;
      ++count;
      (smart ? state.smartWheels : state.combinationWheels) += wheel.record;
      (smart ? state.smartTickets : state.combinationTickets) += wheel.Tickets();
    }
    std::string answer{static_cast<char>(smart ? 0x22 : 0x23), static_cast<char>(paid ? 1 : 2)};
    zu::PutU32LE(answer, static_cast<uint32_t>(money));
    s.Send(151, answer);
    return true;
  }
  if (r.sub == 23) {
    s.Log("lotto full wheel " + Digits(r.bytes.substr(2, 8)));
    // The numbers fill the field of 49 bytes from its start; the rest is
    // zero.
    const std::string field = r.bytes.substr(2, 49);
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
    const bool any = !state.ownPick.empty() || state.computerPicks > 0 || !state.fullWheel.empty() ||
                     state.smartWheelCount > 0 || state.combinationWheelCount > 0;
    if (!state.ownPick.empty() || !any)
      send(1, any ? 1 : 0, state.ownPick, won.kinds[1]);
    if (state.computerPicks > 0)
      send(2, state.computerPicks, state.computerTickets, won.kinds[2]);
    if (!state.fullWheel.empty())
      send(3, 1, state.fullWheel, won.kinds[3]);
    if (state.smartWheelCount > 0)
      send(4, state.smartWheelCount, state.smartWheels, won.kinds[4]);
    if (state.combinationWheelCount > 0)
      send(5, state.combinationWheelCount, state.combinationWheels, won.kinds[5]);
    return true;
  }
  if (r.sub == 29 && r.bytes.size() >= 4) {
    if (zu::GetU16LE(reinterpret_cast<const uint8_t *>(r.bytes.data() + 2)) == kPeriod && state.drawn)
      s.Send(151, PrizePools(kPeriod, kOtherPlayersWon + GradeOwnTickets(state).All()));
    return true;
  }
  if (r.sub == 28 && r.bytes.size() >= 9) {
    ClaimPrizes(s, r);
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
