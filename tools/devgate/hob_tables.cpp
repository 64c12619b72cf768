// The chess-tile and card tables and the dice table against the house.
// An account whose name begins with "tiletable" plays at chess-tile table 1
// (184/39 with game 5) once the amusement hall (table_hall.cpp) has seated
// it there, and plays a scripted
// deal: the wall is dealt, the own hand waits for a nine, a draw from the
// wall brings it and the own claim is answered with the win, the revealed
// hands and the result; an eat, with nothing discarded, leaves the turn
// with the player, and 再来 deals the hand again. The chess-tile table
// plays for the stake the hall shows on table 1 (澜屿币, 底 5000 - 台 1000):
// a win is worth the base and the price of each of its points, which each
// of the other three pays when the winning tile came from the wall; the
// chips follow the result, leaving the table costs one base, and the
// purses stay for the session. One beginning with "cardtable" is seated at
// card table 1 (game 6): the pack is shuffled and dealt, the own first play is
// echoed, the next seat answers it with a bomb and the other two pass; the
// own pass then lets the next seat go out, which ends the hand with the
// result (a pass on the own free lead is not taken); 再来 shuffles and
// deals again. The card table plays for the stake the
// hall shows on table 1 (澜屿币, 一张牌 2000): each loser pays the cards he
// kept times the price times his doubling, the winner takes it all, and the
// new chip counts follow the result (they stay for the session).
// One beginning with "housedice" gets the dice table against the house
// (154/1); every bet request (126) is settled by a throw (155) in which the
// player wins his stake once. The requests are in the transcript.
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/table_hall.h"
#include "devgate/wire.h"
#include "devgate/world.h"

namespace devgate {

namespace {

constexpr uint8_t kTableMessage = 184, kTableRequest = 152, kSeatAtTable = 39;
constexpr uint8_t kHobTable = 1;
constexpr int32_t kOthers[3] = {20001, 20002, 20003};

struct HobTableState {
  bool seated = false;
  bool claimed = false;
  bool played = false;
  bool bombed = false; // the next seat's bomb waits for the own answer
  int ownPlayed = 0;   // the cards of the own first play
};

// The chess-tile table's stake, as the hall's record of table 1 names it
// (chip kind 1 and stake option 1, "底 5000 - 台 1000"): the table's purse
// label, its base and its price a point are the hall's.
constexpr uint8_t kTileChipKind = 1;
constexpr int32_t kTileBase = 5000, kTilePerPoint = 1000;
// The scripted win: 将帅同国 and 自摸, three points, on a tile from the wall.
constexpr uint8_t kTileWinFlags = 0x41, kTileWinPoints = 3;

// The chips of a table's four players (the own role first, then kOthers),
// kept while the session lasts, so that leaving the table and sitting down
// again does not refill them; one set for each kind of table.
template <int Game> struct TableChips {
  int32_t chips[4] = {1000000, 1000000, 1000000, 1000000};
};
using TileChips = TableChips<5>;
using CardChips = TableChips<6>;

// [184][code]: the chips of the four players.
template <int Game> void SendChips(Session &s, uint8_t code) {
  const TableChips<Game> &c = s.State<TableChips<Game>>();
  std::string chips(1, static_cast<char>(code));
  const int32_t ids[4] = {s.roleId, kOthers[0], kOthers[1], kOthers[2]};
  for (int i = 0; i < 4; ++i)
    chips += I32(ids[i]) + I32(c.chips[i]);
  s.Send(kTableMessage, chips);
}
void SendTileChips(Session &s) { SendChips<5>(s, 189); }
void SendCardChips(Session &s) { SendChips<6>(s, 201); }

// The card table's stake, as the hall's record of table 1 names it (chip
// kind 1 and stake option 1, "一张牌 2000"): the table's purse label and
// its price a card are the hall's.
constexpr uint8_t kCardChipKind = 1;
constexpr int32_t kCardPrice = 2000;

// The seating ids with the own role second, so the table turns by one.
std::string SeatIds(const Session &s) { return I32(kOthers[0]) + I32(s.roleId) + I32(kOthers[1]) + I32(kOthers[2]); }

// [0x98][183][table]: the deal is over: the own hand and the own turn.
void TileDealt(Session &s) {
  s.Send(kTableMessage, Bytes({190, 9, 2, 3, 1}));
  s.Send(kTableMessage, Bytes({191}) + I32(s.roleId));
}

// [0x98][184][table][action]
void TileAction(Session &s, uint8_t action) {
  HobTableState &t = s.State<HobTableState>();
  if (action == 1) {
    // Nothing has been discarded in the scripted deal: the eat takes
    // nothing and the turn stays with the player, who may draw. The player
    // across the table (view seat 3) sighs at it; a sigh at the result
    // would stand over the window (every seat's bubble lies inside it,
    // this one over the winner's name) for its three seconds.
    s.Send(kTableMessage, Bytes({197}) + I32(kOthers[2]) + Bytes({1}));
    s.Send(kTableMessage, Bytes({191}) + I32(s.roleId));
  } else if (action == 2) { // a draw from the wall brings the nine
    s.Send(kTableMessage, Bytes({193}) + I32(s.roleId) + Bytes({2}));
    s.Send(kTableMessage, Bytes({194, 9}));
  } else if (action == 3) { // the leave the table warned costs one base
    s.State<TileChips>().chips[0] -= kTileBase;
    s.Log("chess-tile table left");
  } else if ((action == 4 || action == 5) && !t.claimed) {
    t.claimed = true;
    s.Send(kTableMessage, Bytes({192}) + I32(s.roleId) + I32(0) + Bytes({kTileWinFlags, kTileWinPoints}));
    std::string reveal(1, static_cast<char>(196));
    reveal += I32(kOthers[1]) + Bytes({8, 9, 10, 5, 0});
    reveal += I32(kOthers[2]) + Bytes({11, 12, 14, 14, 0});
    reveal += I32(kOthers[0]) + Bytes({4, 6, 7, 13, 0});
    s.Send(kTableMessage, reveal);
    // The win from the wall: each of the others pays what the result
    // names, the base and the price of each point.
    TileChips &chips = s.State<TileChips>();
    const int32_t owed = kTileBase + kTileWinPoints * kTilePerPoint;
    for (int k = 1; k < 4; ++k)
      chips.chips[k] -= owed;
    chips.chips[0] += 3 * owed;
    SendTileChips(s);
  }
}

// [0x98][189][table][1 shuffled / 2 dealt]
void CardStep(Session &s, uint8_t step) {
  if (step == 1) {
    // The revealed five of clubs, then the own thirteen cards.
    s.Send(kTableMessage, Bytes({202, 5, 3, 16, 29, 4, 18, 7, 21, 34, 48, 11, 25, 1, 52}));
  } else if (step == 2) {
    s.Send(kTableMessage, Bytes({200, 2}));
    s.Send(kTableMessage, Bytes({203}) + I32(s.roleId));
  }
}

// The next seat's answer to the own first play: four twos and a six, a
// bomb nothing in the own hand beats, so the player, once the other two
// have passed, can only pass (过) or let the clock pass for him.
const std::string kCardBomb = Bytes({2, 15, 28, 41, 6});

// The hand's end: the next seat empties its hand and the result names the
// cards each loser still holds and his doubling (the own role has played
// `ownPlayed` of his thirteen) and what each pays; then the chips as they
// stand now.
void CardHandOver(Session &s, int ownPlayed) {
  struct Loser {
    int chipsAt; // index into CardChips (0 the own role, k + 1 kOthers[k])
    int32_t id;
    int cards, doubling;
  };
  const Loser losers[3] = {{0, s.roleId, 13 - ownPlayed, 2}, {3, kOthers[2], 6, 1}, {1, kOthers[0], 9, 4}};
  CardChips &chips = s.State<CardChips>();
  int32_t won = 0;
  std::string records;
  for (const Loser &l : losers) {
    const int32_t lost = l.cards * l.doubling * kCardPrice;
    won += lost;
    chips.chips[l.chipsAt] -= lost;
    records += I32(l.id) + Bytes({l.cards, l.doubling}) + I32(lost);
  }
  chips.chips[2] += won; // kOthers[1] goes out first
  std::string result(1, static_cast<char>(204));
  result += I32(kOthers[1]) + I32(won) + records;
  s.Send(kTableMessage, result);
  SendCardChips(s);
}

// [184][205]: a pass (type 7) of the player `id`.
void CardPassOf(Session &s, int32_t id) { s.Send(kTableMessage, Bytes({205}) + I32(id) + Bytes({7, 0, 0, 0})); }

// [0x98][190][table][1 play][type][cards...] or [2 pass]: the own first
// play is echoed, the next seat answers it with a bomb, the other two pass
// and the turn comes back with the bomb to beat; the own pass then lets the
// next seat go out, which ends the hand with the result. A pass on the own
// free lead (nothing played yet) is not taken: the lead must play, and the
// turn stays with the player.
void CardPlay(Session &s, const std::string &b) {
  HobTableState &t = s.State<HobTableState>();
  if (b.size() < 4)
    return;
  const uint8_t action = static_cast<uint8_t>(b[3]);
  if (action == 2) {
    if (!t.played) {
      s.Log("card pass refused: the lead is free");
      return;
    }
    if (!t.bombed)
      return;
    t.bombed = false;
    s.Log("card pass");
    CardPassOf(s, s.roleId);
    CardHandOver(s, t.ownPlayed);
    return;
  }
  if (action != 1 || t.played || b.size() < 6)
    return;
  t.played = true;
  const uint8_t type = static_cast<uint8_t>(b[4]);
  const std::string cards = b.substr(5);
  const int key = static_cast<uint8_t>(cards.back());
  const int face = (key - 1) % 13 + 1;
  s.Send(kTableMessage,
         Bytes({205}) + I32(s.roleId) + Bytes({type, 0, (face + 10) % 13 + 1, (key - 1) / 13 + 1}) + cards);
  t.ownPlayed = static_cast<int>(cards.size());
  t.bombed = true;
  // The bomb's key is the two of spades: the twos rank highest.
  s.Send(kTableMessage, Bytes({205}) + I32(kOthers[1]) + Bytes({5, 1, 13, 4}) + kCardBomb);
  CardPassOf(s, kOthers[2]);
  CardPassOf(s, kOthers[0]);
  s.Send(kTableMessage, Bytes({203}) + I32(s.roleId));
}

void DealAgain(Session &s, bool tiles) {
  HobTableState &t = s.State<HobTableState>();
  s.Log(tiles ? "chess-tile hand again" : "card hand again");
  if (tiles) {
    t.claimed = false;
    s.Send(kTableMessage, Bytes({188}) + I32(kOthers[0]));
    s.Send(kTableMessage, Bytes({187}));
  } else {
    t.played = false;
    t.bombed = false;
    s.Send(kTableMessage, Bytes({200, 1}));
  }
}

bool HobTableRequest(Session &s, Request &r) {
  const std::string &b = r.bytes;
  switch (r.sub) {
  case 183:
    TileDealt(s);
    return true;
  case 184:
    if (b.size() >= 4)
      TileAction(s, static_cast<uint8_t>(b[3]));
    return true;
  case 186:
  case 191:
    // 再来 under the result (186 at the chess-tile table, 191 at the card
    // table, each with 2): the same scripted hand is dealt again.
    if (b.size() >= 4 && static_cast<uint8_t>(b[3]) == 2)
      DealAgain(s, r.sub == 186);
    return true;
  case 185:
  case 187:
  case 192:
    return true;
  case 189:
    if (b.size() >= 4)
      CardStep(s, static_cast<uint8_t>(b[3]));
    return true;
  case 190:
    // The card table's plays share their sub-code with the other tables'
    // leave request, which the board-game tables log.
    if (s.account.rfind("cardtable", 0) != 0)
      return false;
    if (b.size() >= 4 && static_cast<uint8_t>(b[3]) == 3) {
      // The leave the table warned costs thirteen cards at the table's price.
      s.State<CardChips>().chips[0] -= 13 * kCardPrice;
      s.Log("card table left");
      return true;
    }
    CardPlay(s, b);
    return true;
  default:
    return false;
  }
}

void OpenHouseDice(Session &s) {
  if (s.account.rfind("housedice", 0) != 0)
    return;
  s.Log("house dice table opened");
  s.Send(154, Bytes({1}));
}

// [126] then (area byte, 16-bit bet) per area: the throw and the money.
bool HouseBets(Session &s, Request &r) {
  int64_t total = 0;
  for (size_t at = 1; at + 3 <= r.bytes.size(); at += 3)
    total += static_cast<uint8_t>(r.bytes[at + 1]) | (static_cast<uint8_t>(r.bytes[at + 2]) << 8);
  int64_t &money = s.State<SampleMoney>().money;
  money += total;
  s.Log("house dice settled " + std::to_string(total));
  s.Send(155, Bytes({3, 4, 5}) + I32(static_cast<int32_t>(money)));
  return true;
}

// Only noted: the group table's feature follows the same leave, so the
// request goes on to it.
bool DiceLeft(Session &s, Request &) {
  s.Log("dice table left");
  return false;
}

} // namespace

void LeaveHobTable(Session &s) { s.State<HobTableState>() = HobTableState{}; }

void StartHobTable(Session &s) {
  HobTableState &t = s.State<HobTableState>();
  if (t.seated)
    return;
  if (s.account.rfind("tiletable", 0) == 0) {
    t.seated = true;
    s.Log("seated at chess-tile table");
    s.Send(kTableMessage, Bytes({kSeatAtTable, 5, kHobTable}));
    s.Send(kTableMessage, Bytes({186}) + SeatIds(s) + I32(20) + Bytes({kTileChipKind}) + I32(kTileBase) +
                              I32(kTilePerPoint) + Bytes({kHobTable}));
    SendTileChips(s);
    s.Send(kTableMessage, Bytes({188}) + I32(kOthers[0]));
    s.Send(kTableMessage, Bytes({187}));
  } else if (s.account.rfind("cardtable", 0) == 0) {
    t.seated = true;
    s.Log("seated at card table");
    s.Send(kTableMessage, Bytes({kSeatAtTable, 6, kHobTable}));
    s.Send(kTableMessage,
           Bytes({199}) + SeatIds(s) + I32(20) + Bytes({kCardChipKind}) + I32(kCardPrice) + Bytes({kHobTable}));
    SendCardChips(s);
    s.Send(kTableMessage, Bytes({200, 1}));
  }
}

DEVGATE_FEATURE(AddHobTables) {
  OnSceneReadyAnswered(OpenHouseDice);
  OnRequest(kTableRequest, HobTableRequest);
  OnRequest(126, HouseBets);
  OnRequest(125, DiceLeft);
}

} // namespace devgate
