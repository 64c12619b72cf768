// The lotto characters and the amusement slot machine of the sample world,
// by account name:
// - "chars": the collection (162/1) holds the couplet twice over, one blade
//   and one spear (151/11). An exchange (162/2) is logged and answered as
//   paid (151/14); then the passer-by 20002 asks for a trade (151/15). Once
//   accepted (162/5), the passer-by offers two swords and 500 in money
//   (151/17, 151/22); the own offer (162/6, 162/11) is logged, the own
//   confirmation (162/7) is matched by the passer-by's (151/20), and the
//   trade's confirmation (162/8) by the passer-by's second one (151/18) and
//   the trade's end (151/19).
// - "laba": the prize groups (49/63) are logged and open the slot machine
//   (50/96); a spin (49/64) draws the A pick (50/97); a gamble on big or
//   small (49/65 with 1 or 2) is won (50/98); taking the prize (49/65 with
//   3) and leaving (49/66) are logged.
// - "ticketlaba": three slot tickets (58216) in the bag (36). The machine
//   the slot keeper opens spends a ticket on each pull (11, the ticket used,
//   which the item use of own_items.cpp hands to SlotTicketUsed before its
//   plain answer) and names the won item (190/16); the
//   ticket's own machine, opened from the bag, asks for a pull (162/50
//   with the ticket), and the ticket is spent (11), the prize given (36)
//   and named (169/13). The prizes go round: the top prize, the prize shown
//   without a line, a pill.
// - "prize": period 10 is on sale when the scene stands, and the prize
//   multipliers (151/42) open the prize exchange; its request (162/28) is
//   logged and answered as paid (151/14). The results window's questions
//   are answered too: the draws of periods 7 to 9 (162/26, answered with
//   151/36), a period's winners and the own ticket of period 9 with the
//   prize its numbers win against the draw (162/27, two 151/38) and the
//   period's prize pools (162/29, 151/41).
#include <iterator>
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/item_use.h"
#include "devgate/lotto_results.h"
#include "devgate/world.h"

namespace devgate {

namespace {

constexpr int32_t kPartner = 20002;

bool IsAmusementAccount(const Session &s, const char *name) { return s.account.rfind(name, 0) == 0; }

std::string Numbers(const std::string &bytes) {
  std::string out;
  for (unsigned char c : bytes)
    out += (out.empty() ? "" : " ") + std::to_string(c);
  return out;
}

struct CharsState {
  bool trading = false;
};

std::string Collection() {
  std::string list{'\x0B'};
  for (char c = 1; c <= 14; ++c) {
    list += c;
    zu::PutU16LE(list, 2);
  }
  for (char c : {15, 18}) {
    list += c;
    zu::PutU16LE(list, 1);
  }
  return list;
}

void Send151(Session &s, const std::string &payload) { s.Send(151, payload); }

std::string WithId(char sub, int32_t id) {
  std::string m{sub};
  zu::PutI32LE(m, id);
  return m;
}

bool CharsRequest(Session &s, Request &r) {
  if (!IsAmusementAccount(s, "chars") || r.bytes.size() < 2)
    return false;
  CharsState &state = s.State<CharsState>();
  switch (r.sub) {
  case 1:
    Send151(s, Collection());
    return true;
  case 2:
    s.Log("chars exchange " + Numbers(r.bytes.substr(2)));
    Send151(s, std::string{'\x0E', '\x01'});
    s.After(100, [](Session &t) { t.Send(151, WithId('\x0F', kPartner)); });
    return true;
  case 5:
    if (r.bytes.size() >= 7 && r.bytes[6] == 1) {
      s.Log("chars trade accepted");
      state.trading = true;
      std::string offer{'\x11', '\x10'};
      zu::PutU16LE(offer, 2);
      s.Send(151, offer);
      std::string money{'\x16'};
      zu::PutU32LE(money, 500);
      s.Send(151, money);
    }
    return true;
  case 6:
    s.Log("chars offer " + Numbers(r.bytes.substr(2)));
    return true;
  case 11:
    if (r.bytes.size() >= 6)
      s.Log("chars money " + std::to_string(zu::GetU32LE(reinterpret_cast<const uint8_t *>(r.bytes.data() + 2))));
    return true;
  case 7:
    s.Log("chars confirm");
    Send151(s, WithId('\x14', kPartner));
    return true;
  case 8:
    s.Log("chars trade");
    Send151(s, std::string{'\x12'});
    s.Send(151, std::string{'\x13', '\x01'});
    state.trading = false;
    return true;
  case 9:
    s.Log("chars leave");
    state.trading = false;
    return true;
  default:
    return false;
  }
}

struct LabaState {
  uint16_t firstPick = 0;
};

bool LabaRequest(Session &s, Request &r) {
  if (!IsAmusementAccount(s, "laba") || r.bytes.size() < 2)
    return false;
  LabaState &state = s.State<LabaState>();
  switch (r.sub) {
  case 63: {
    std::string codes;
    for (std::size_t at = 2; at + 2 <= r.bytes.size(); at += 2)
      codes += (codes.empty() ? "" : " ") +
               std::to_string(zu::GetU16LE(reinterpret_cast<const uint8_t *>(r.bytes.data() + at)));
    s.Log("laba groups " + codes);
    if (r.bytes.size() >= 4)
      state.firstPick = zu::GetU16LE(reinterpret_cast<const uint8_t *>(r.bytes.data() + 2));
    s.Send(50, std::string{'\x60', '\x01'});
    return true;
  }
  case 64: {
    s.Log("laba spin");
    std::string prize{'\x61'};
    zu::PutU16LE(prize, state.firstPick);
    s.Send(50, prize);
    return true;
  }
  case 65: {
    const int choice = r.bytes.size() >= 3 ? static_cast<uint8_t>(r.bytes[2]) : 0;
    if (choice == 3) {
      s.Log("laba take");
      return true;
    }
    s.Log("laba gamble " + std::to_string(choice));
    s.Send(50, std::string{'\x62', '\x00', '\x00', '\x01'});
    return true;
  }
  case 66:
    s.Log("laba leave");
    return true;
  default:
    return false;
  }
}

constexpr uint16_t kSlotTicket = 58216;
constexpr uint16_t kSlotPrizes[] = {48008, 40332, 40270};

bool SlotTicketAccount(const Session &s) { return IsAmusementAccount(s, "ticketlaba"); }

constexpr int kSlotTicketsGiven = 3;

// The tickets the server knows the player holds, and the pulls paid so far.
struct SlotTicketState {
  int tickets = kSlotTicketsGiven;
  std::size_t pulls = 0;
};

void GiveSlotTickets(Session &s) {
  if (!SlotTicketAccount(s))
    return;
  std::string items(9, '\0');
  for (int n = 0; n < kSlotTicketsGiven; ++n) {
    zu::PutU16LE(items, kSlotTicket);
    zu::PutU16LE(items, 0);
    items += '\0';
  }
  s.Send(36, items);
  s.Log("slot tickets: three in the bag");
}

std::string SpentTicket(uint16_t value, uint8_t quality) {
  std::string p;
  zu::PutU16LE(p, kSlotTicket);
  zu::PutU16LE(p, value);
  p += static_cast<char>(quality);
  p += '\1';
  return p;
}

// Spends a ticket and draws the prize; 0 when the player has no ticket
// left (a pull the server does not pay).
uint16_t NextSlotPrize(Session &s) {
  SlotTicketState &state = s.State<SlotTicketState>();
  if (state.tickets <= 0) {
    s.Log("slot tickets: a pull without a ticket is refused");
    return 0;
  }
  --state.tickets;
  return kSlotPrizes[state.pulls++ % std::size(kSlotPrizes)];
}

// 162/50: the ticket's own machine asks for a pull with the ticket's code.
bool SlotTicketPull(Session &s, Request &r) {
  if (!SlotTicketAccount(s) || r.sub != 50)
    return false;
  if (Word(r, 2) != kSlotTicket)
    return true;
  const uint16_t prize = NextSlotPrize(s);
  if (!prize)
    return true;
  s.Send(11, SpentTicket(0, 0));
  std::string items(9, '\0');
  zu::PutU16LE(items, prize);
  zu::PutU16LE(items, 0);
  items += '\0';
  s.Send(36, items);
  std::string won{'\x0D'};
  zu::PutU16LE(won, prize);
  s.Send(169, won);
  s.Log("slot tickets: a ticket pull wins " + std::to_string(prize));
  return true;
}

void OpenPrizeExchange(Session &s) {
  if (!IsAmusementAccount(s, "prize"))
    return;
  std::string onSale{'\x25', '\x01'};
  zu::PutU16LE(onSale, 10);
  s.Send(151, onSale);
  std::string multipliers{'\x2A'};
  for (uint32_t m : {3u, 2u, 2u, 1u})
    zu::PutU32LE(multipliers, m);
  s.Send(151, multipliers);
}

// The drawn periods of the prize account: six numbers and the special one
// each, and the groups that won each prize.
constexpr uint16_t kFirstDrawnPeriod = 7, kDrawnPeriods = 3;
constexpr uint8_t kPeriodDraws[kDrawnPeriods][7] = {
    {2, 9, 15, 23, 31, 40, 6}, {5, 12, 18, 27, 33, 44, 21}, {1, 8, 14, 26, 35, 42, 17}};
// The own ticket of the last drawn period, period 9: five of its numbers
// were drawn, without the special number.
constexpr uint16_t kOwnTicketPeriod = kFirstDrawnPeriod + kDrawnPeriods - 1;
constexpr uint8_t kOwnTicket[6] = {1, 8, 14, 26, 35, 4};
// The groups the other players won in each drawn period.
const PrizeCounts kOtherPlayersPrizes = Prizes(1, 2, 5, 40, 300);

bool DrawnPeriod(uint16_t period) { return period >= kFirstDrawnPeriod && period < kFirstDrawnPeriod + kDrawnPeriods; }

const uint8_t *PeriodDraw(uint16_t period) { return kPeriodDraws[period - kFirstDrawnPeriod]; }

std::string OwnTicketsOf(uint16_t period) {
  return period == kOwnTicketPeriod ? std::string(reinterpret_cast<const char *>(kOwnTicket), 6) : std::string();
}

// What the own tickets of a drawn period won.
PrizeCounts OwnTicketPrizes(uint16_t period) { return GradeTickets(OwnTicketsOf(period), PeriodDraw(period)); }

std::string DrawResults(uint16_t first, uint16_t last) {
  std::string draws, stats;
  uint16_t count = 0;
  for (uint32_t period = first; period <= last; ++period) {
    ++count;
    if (DrawnPeriod(static_cast<uint16_t>(period))) {
      draws.append(reinterpret_cast<const char *>(PeriodDraw(static_cast<uint16_t>(period))), 7);
      stats += PrizeStats(kOtherPlayersPrizes + OwnTicketPrizes(static_cast<uint16_t>(period)));
    } else {
      draws.append(7, '\0');
      stats += PrizeStats(PrizeCounts{});
    }
  }
  std::string results{'\x24'};
  zu::PutU16LE(results, first);
  zu::PutU16LE(results, count);
  return results + draws + stats;
}

std::string OwnTicket(uint16_t period) {
  std::string tickets{'\x26'};
  zu::PutU16LE(tickets, period);
  tickets += '\x01';
  zu::PutU16LE(tickets, 1);
  return tickets + OwnTicketsOf(period) + PrizeStats(OwnTicketPrizes(period));
}

uint16_t RequestWord(const Request &r, std::size_t at) {
  return zu::GetU16LE(reinterpret_cast<const uint8_t *>(r.bytes.data() + at));
}

bool PrizeRequest(Session &s, Request &r) {
  if (!IsAmusementAccount(s, "prize") || r.bytes.size() < 2)
    return false;
  if (r.sub == 26 && r.bytes.size() >= 6) {
    const uint16_t first = RequestWord(r, 2), last = RequestWord(r, 4);
    if (first <= last && last - first < 10)
      Send151(s, DrawResults(first, last));
    return true;
  }
  if (r.sub == 27 && r.bytes.size() >= 4) {
    const uint16_t period = RequestWord(r, 2);
    s.Log("lotto results of period " + std::to_string(period));
    if (DrawnPeriod(period)) {
      std::vector<std::pair<std::string, uint16_t>> winners{{"青衫客", 1}};
      if (const uint32_t own = OwnTicketPrizes(period)[kFirstSlot])
        winners.emplace_back(s.roleName, static_cast<uint16_t>(own));
      Send151(s, PeriodWinners(period, winners));
      if (period == kOwnTicketPeriod)
        Send151(s, OwnTicket(period));
    }
    return true;
  }
  if (r.sub == 29 && r.bytes.size() >= 4) {
    const uint16_t period = RequestWord(r, 2);
    if (DrawnPeriod(period))
      Send151(s, PrizePools(period, kOtherPlayersPrizes + OwnTicketPrizes(period)));
    return true;
  }
  if (r.sub == 28 && r.bytes.size() >= 9) {
    s.Log("prize exchange " + std::to_string(zu::GetU16LE(reinterpret_cast<const uint8_t *>(r.bytes.data() + 2))) +
          " " + Numbers(r.bytes.substr(4)));
    Send151(s, std::string{'\x0E', '\x01'});
    return true;
  }
  return false;
}

} // namespace

// 11 (asked by own_items.cpp): the keeper's machine pays a pull with a used ticket.
bool SlotTicketUsed(Session &s, Request &r) {
  if (!SlotTicketAccount(s) || Word(r, 1) != kSlotTicket)
    return false;
  const uint16_t prize = NextSlotPrize(s);
  if (!prize)
    return true;
  s.Send(11, SpentTicket(Word(r, 3), Byte(r, 5)));
  std::string won{'\x10'};
  zu::PutU16LE(won, prize);
  s.Send(190, won);
  s.Log("slot tickets: a pull wins " + std::to_string(prize));
  return true;
}

DEVGATE_FEATURE(Amusement) {
  OnRequest(162, CharsRequest);
  OnRequest(162, PrizeRequest);
  OnRequest(49, LabaRequest);
  OnRequest(162, SlotTicketPull);
  OnWorldEntered(GiveSlotTickets);
  OnSceneReadyAnswered(OpenPrizeExchange);
}

} // namespace devgate
