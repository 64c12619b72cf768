// The table games' side of the gateway. An account whose name begins with
// "gotable" plays at Go table 1, one beginning with "chesstable" at Chinese
// chess table 1 (184/39), once the amusement hall (table_hall.cpp) has
// seated it there; the game starts at once with the client moving first. The gateway plays the opponent from a
// short script: every own Go stone is echoed (184/101) and answered with a
// stone of the script's next free point; a resignation (or a run-out
// clock) ends the game (184/104, 105), a draw or abort offer is refused,
// and another game starts on a yes to the question that follows; every own chess move is answered
// with the script's next move (184/70) and the clocks (184/75); a
// resignation loses the game (184/74) and asks whether to play on (184/77),
// whose yes starts another game, and a draw offer is refused (184/73). The
// table requests are written to the transcript.
//
// An account beginning with "gobang" sits at five-in-a-row table 1 and
// moves first (184/110); every own stone is echoed with its clock (184/111)
// and answered with the script's next stone, and a reported five in a row
// (152/113) is declared won (184/112); a resignation ends the game
// (184/113, 114), a draw offer is refused, and another game starts on a yes
// to the question that follows. One beginning with "mjtable" sits at
// mahjong table 1 with three players of the town (whom the hall made known); the own dice roll (41)
// is answered with the dice (184/51) and the deal (184/52) with the own
// character as banker; each own discard (49) is confirmed (184/59), the
// next seat draws and discards a tile nobody can claim (184/61, 58, 59),
// and once the own seat passes (52) its turn comes back with a drawn tile
// (184/61, 58).
//
// The two-seat tables play for the stake the player set up (澜屿币): each
// game's start shows both players' purses (the score a card shows when the
// mouse rests on its head), a lost game moves the stake from the loser's
// purse to the winner's, and the purses stay for the session. A purse that
// no longer covers the stake keeps its player from the next game (184/198,
// "筹码不足").
//
// At the townsperson's private table that the player joined (table 3 of
// the hall) the own character holds seat 2: the start messages name the
// seats in the table's order, the owner's first, and give the first move
// to the own seat all the same, so the tables' scripts play as at table 1.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/table_hall.h"
#include "devgate/wire.h"

namespace devgate {

namespace {

constexpr uint8_t kTableMessage = 184, kTableRequest = 152;
constexpr uint8_t kSeat = 39, kGoStart = 100, kGoStone = 101, kChessMove = 70, kChessClocks = 75, kChessStart = 76;
constexpr uint8_t kChessDrawAnswer = 73, kChessOver = 74, kChessContinue = 77;
constexpr uint8_t kTable = 1;
constexpr uint8_t kGoPass = 103, kGoControl = 104, kGoOver = 105;
constexpr uint8_t kGoBangStart = 110, kGoBangStone = 111, kGoBangWinner = 112, kGoBangControl = 113, kGoBangOver = 114;
constexpr int kGoBangReplyRow = 16;
constexpr uint8_t kMjDice = 51, kMjDeal = 52, kMjDraw = 58, kMjDiscard = 59, kMjTurn = 61;

struct TableState {
  bool seated = false;
  bool settled = false; // the game's stake has changed purses
  std::set<std::pair<int, int>> stones;
  std::set<std::pair<int, int>> ownStones; // the player's five-in-a-row stones
  size_t nextOpponent = 0;
  int chessMoves = 0;
  int gobangReplies = 0;
  int mjRounds = 0;
  int mjTilesLeft = 70;
};

// The 澜屿币 chips of the two-seat tables' players, the own role and the
// hall's players across the board (by role id), kept while the session
// lasts, so that leaving the table and opening another does not refill
// them.
struct BoardPurses {
  static constexpr int32_t kFirst = 1000000;
  int32_t own = kFirst;
  std::map<int32_t, int32_t> others;
  int32_t &Of(int32_t id) { return others.try_emplace(id, kFirst).first->second; }
};

// The game at a two-seat table is over: the loser's stake goes to the
// winner (once a game; the next start shows the purses).
void SettleBoardGame(Session &s, bool ownWon) {
  TableState &t = s.State<TableState>();
  if (t.settled)
    return;
  t.settled = true;
  BoardPurses &p = s.State<BoardPurses>();
  int32_t &opponent = p.Of(TableSeating(s).opponent);
  int32_t &loser = ownWon ? opponent : p.own;
  int32_t &winner = ownWon ? p.own : opponent;
  const int32_t paid = std::min(std::max(TableStake(s), 0), loser);
  loser -= paid;
  winner += paid;
  s.Log("board table stake " + std::to_string(paid) + (ownWon ? " won" : " lost") + ", purses " +
        std::to_string(p.own) + " " + std::to_string(opponent));
}

// A game's start at a two-seat table: the start message (Go 100, chess 76,
// five-in-a-row 110) with its head (who moves first) and the purses of the
// seat list's two players in its order (the own role first at its own
// table, second at the joined one); or, when a purse does not cover the
// stake, that player is out (184/198 with the game's kind and reason 1),
// and the client leaves the table.
void SendBoardStart(Session &s, uint8_t game, const std::string &head) {
  TableState &t = s.State<TableState>();
  t.settled = false;
  BoardPurses &p = s.State<BoardPurses>();
  const BoardSeating seating = TableSeating(s);
  const int32_t opponent = p.Of(seating.opponent);
  const int32_t stake = TableStake(s);
  if (p.own < stake || opponent < stake) {
    const int32_t out = p.own < stake ? s.roleId : seating.opponent;
    s.Log("board table purse short of the stake " + std::to_string(stake));
    s.Send(kTableMessage, Bytes({198, game}) + I32(out) + Bytes({1}));
    return;
  }
  s.Send(kTableMessage, head + (seating.ownFirst ? I32(p.own) + I32(opponent) : I32(opponent) + I32(p.own)));
}

// The first-mover code of the Go and five-in-a-row starts that gives the
// first move to the own seat: 1 for seat 1, 2 for seat 2.
int OwnFirstMoveCode(Session &s) { return TableSeating(s).ownFirst ? 1 : 2; }

// Whether the player's stones hold five in a row through (column, row).
bool GoBangFiveThrough(const std::set<std::pair<int, int>> &own, int column, int row) {
  static constexpr int kDirections[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
  for (const auto &d : kDirections) {
    int run = 1;
    for (int sign : {1, -1})
      for (int k = 1; own.count({column + sign * k * d[0], row + sign * k * d[1]}); ++k)
        ++run;
    if (run >= 5)
      return true;
  }
  return false;
}

// [0x98][0x6E][table][seat][colour][column][row]: the stone is echoed with
// 4 s used, and the opponent answers on row 16 from column 3 on, passing
// over points the player took. Row 16 lies below the question box that
// stands over the middle of the board once a game ends (rows 8-15), so
// the player still sees the opponent's stones under the question. A stone
// that completes the player's five ends the game: the opponent no longer
// answers it (its own row would otherwise reach five as well, and the
// board would show both sides winning).
bool GoBangPlace(Session &s, const std::string &b) {
  if (b.size() < 7)
    return false;
  const int seat = static_cast<uint8_t>(b[3]), colour = static_cast<uint8_t>(b[4]);
  const int column = static_cast<uint8_t>(b[5]), row = static_cast<uint8_t>(b[6]);
  s.Log("five-in-a-row place " + std::to_string(column) + "," + std::to_string(row));
  std::string echo = Bytes({kGoBangStone, seat, colour, column, row});
  zu::PutU16LE(echo, 4);
  s.Send(kTableMessage, echo);
  TableState &t = s.State<TableState>();
  t.stones.insert({column, row});
  t.ownStones.insert({column, row});
  if (GoBangFiveThrough(t.ownStones, column, row))
    return true;
  int reply = 3 + t.gobangReplies;
  while (reply <= 18 && t.stones.count({reply, kGoBangReplyRow}))
    ++reply;
  if (reply > 18)
    return true;
  t.gobangReplies = reply - 3 + 1;
  t.stones.insert({reply, kGoBangReplyRow});
  std::string answer = Bytes({kGoBangStone, 3 - seat, 3 - colour, reply, kGoBangReplyRow});
  zu::PutU16LE(answer, 6);
  s.Send(kTableMessage, answer);
  return true;
}

// [0x98][0x71][table][seat][colour][column][row][direction]: a five in a
// row; the server agrees.
bool GoBangFive(Session &s, const std::string &b) {
  if (b.size() < 8)
    return false;
  s.Log("five-in-a-row won in direction " + std::to_string(static_cast<uint8_t>(b[7])));
  SettleBoardGame(s, true);
  s.Send(kTableMessage, Bytes({kGoBangWinner, static_cast<uint8_t>(b[3])}));
  return true;
}

// The five-in-a-row game's start (184/110): the client's seat moves first.
void GoBangStart(Session &s) { SendBoardStart(s, 4, Bytes({kGoBangStart, OwnFirstMoveCode(s)})); }

// [0x98][0x6F][table][seat][command][answer]: a resignation (1) is told to
// the table (184/113) and ends the game (184/114); the gateway's player
// refuses a draw (2, 184/113 with answer 2); a run-out clock (3) loses the
// stake and is not answered, the client asks about the next game itself.
bool GoBangControl(Session &s, const std::string &b) {
  if (b.size() < 6)
    return false;
  const int seat = static_cast<uint8_t>(b[3]), command = static_cast<uint8_t>(b[4]);
  const int answer = static_cast<uint8_t>(b[5]);
  s.Log("five-in-a-row control " + std::to_string(command) + " " + std::to_string(answer));
  if (seat < 1 || seat > 2)
    return true;
  if (command == 1 || command == 3)
    SettleBoardGame(s, false);
  if (command == 1) {
    s.Send(kTableMessage, Bytes({kGoBangControl, seat, command, 0}));
    s.Send(kTableMessage, Bytes({kGoBangOver}));
  } else if (command == 2 && answer == 0) {
    s.Send(kTableMessage, Bytes({kGoBangControl, 3 - seat, command, 2}));
  }
  return true;
}

// [0x98][0x70][table][answer]: another game (1) starts at once on a clear
// board; a no (2) is followed by the client's leaving.
bool GoBangAgain(Session &s, const std::string &b) {
  if (b.size() < 4)
    return false;
  s.Log("five-in-a-row again " + std::to_string(static_cast<uint8_t>(b[3])));
  if (b[3] == 1) {
    s.State<TableState>().gobangReplies = 0;
    s.State<TableState>().stones.clear();
    s.State<TableState>().ownStones.clear();
    GoBangStart(s);
  }
  return true;
}

// The own hand of the deal: fourteen tiles without a pair or a winning
// shape, so that nothing but a discard is open to the banker.
constexpr int kMjDealt[] = {1, 2, 3, 5, 7, 9, 11, 13, 15, 21, 24, 27, 31, 35};

std::string MjScores() {
  std::string p;
  for (int32_t score : {1000, 800, 900, 700})
    zu::PutI32LE(p, score + 60000);
  return p;
}

// [0x98][0x29][0x03][table]: the dice, then the deal with the own
// character as banker.
bool MjRoll(Session &s) {
  s.Log("mahjong dice rolled");
  s.Send(kTableMessage, Bytes({kMjDice, 3, 4, 5}));
  std::string deal = Bytes({kMjDeal});
  zu::PutI32LE(deal, s.roleId);
  deal += static_cast<char>(1); // the east wind prevails
  zu::PutI32LE(deal, 0);
  deal += MjScores();
  for (int tile : kMjDealt)
    deal += static_cast<char>(tile);
  s.Send(kTableMessage, deal);
  return true;
}

// [0x98][0x31][0x03][table][tile]: the own discard is confirmed; seat 2
// draws and throws the west wind, which the own hand cannot claim.
bool MjDiscard(Session &s, const std::string &b) {
  if (b.size() < 5)
    return false;
  const int tile = static_cast<uint8_t>(b[4]);
  s.Log("mahjong discard " + std::to_string(tile));
  TableState &t = s.State<TableState>();
  s.Send(kTableMessage, Bytes({kMjDiscard, 1, 1, tile}));
  t.mjTilesLeft -= 1;
  s.Send(kTableMessage, Bytes({kMjTurn, 2, t.mjTilesLeft}));
  s.Send(kTableMessage, Bytes({kMjDraw, 1, 2, 19}));
  s.Send(kTableMessage, Bytes({kMjDiscard, 1, 2, 33}));
  return true;
}

// [0x98][0x34][0x03][table][seat]: the own seat passes on the west wind;
// the other seats pass too and the own turn comes back with a drawn tile.
bool MjPass(Session &s, const std::string &b) {
  s.Log("mahjong pass " + std::to_string(b.size() > 4 ? static_cast<uint8_t>(b[4]) : 0));
  TableState &t = s.State<TableState>();
  if (t.mjRounds++ > 0)
    return true;
  t.mjTilesLeft -= 1;
  s.Send(kTableMessage, Bytes({kMjTurn, 1, t.mjTilesLeft}));
  s.Send(kTableMessage, Bytes({kMjDraw, 1, 1, 8}));
  return true;
}

// The mahjong requests: [0x98][sub][0x03][table] and the data.
bool MjRequest(Session &s, Request &r) {
  if (Byte(r, 2) != 3 || s.account.rfind("mjtable", 0) != 0)
    return false;
  // The hall's requests of the mahjong kind (3) look alike; they are the
  // hall's (table_hall.cpp).
  if (r.sub == 22 || (r.sub >= 24 && r.sub <= 28) || r.sub == 193)
    return false;
  switch (r.sub) {
  case 41:
    return MjRoll(s);
  case 49:
    return MjDiscard(s, r.bytes);
  case 52:
    return MjPass(s, r.bytes);
  default:
    s.Log("mahjong request " + std::to_string(r.sub));
    return true;
  }
}

void Stone(Session &s, int seat, int colour, int column, int row, uint16_t used) {
  std::string m = Bytes({kGoStone, seat, colour, column, row});
  zu::PutU16LE(m, used);
  s.Send(kTableMessage, m);
  s.State<TableState>().stones.insert({column, row});
}

// [0x98][0x50][table][seat][colour][column][row]
bool GoPlace(Session &s, const std::string &b) {
  if (b.size() < 7)
    return false;
  const int seat = static_cast<uint8_t>(b[3]), colour = static_cast<uint8_t>(b[4]);
  const int column = static_cast<uint8_t>(b[5]), row = static_cast<uint8_t>(b[6]);
  s.Log("go place " + std::to_string(column) + "," + std::to_string(row));
  Stone(s, seat, colour, column, row, 4);
  static const std::pair<int, int> kScript[] = {{15, 3}, {3, 15}, {15, 15}, {9, 3}, {3, 9}, {9, 15}};
  TableState &t = s.State<TableState>();
  while (t.nextOpponent < std::size(kScript)) {
    const auto p = kScript[t.nextOpponent++];
    if (t.stones.count(p))
      continue;
    s.Log("go opponent " + std::to_string(p.first) + "," + std::to_string(p.second));
    Stone(s, 3 - seat, 3 - colour, p.first, p.second, 6);
    break;
  }
  return true;
}

// [0x98][0x51][table][seat]: the referee tells the table the pass
// (184/103), which gives the turn to the gateway's player, and that player
// passes back at once, so the client says "对方放弃这一手" and the player
// moves again.
bool GoPass(Session &s, const std::string &b) {
  if (b.size() < 4)
    return false;
  const int seat = static_cast<uint8_t>(b[3]);
  s.Log("go pass " + std::to_string(seat));
  if (seat < 1 || seat > 2)
    return true;
  s.Send(kTableMessage, Bytes({kGoPass, seat}));
  s.Send(kTableMessage, Bytes({kGoPass, 3 - seat}));
  return true;
}

// The Go game's start (184/100): the client's seat moves first.
void GoStart(Session &s) { SendBoardStart(s, 1, Bytes({kGoStart, OwnFirstMoveCode(s)})); }

// [0x98][0x52][table][seat][action][answer]: the referee's answer to a Go
// control request. A resignation is told to the table (184/104 with code 1)
// and ends the game (184/105); the gateway's player refuses a draw or an
// abort (184/104 with answer 2).
bool GoControl(Session &s, const std::string &b) {
  if (b.size() < 6)
    return false;
  const int seat = static_cast<uint8_t>(b[3]), action = static_cast<uint8_t>(b[4]);
  const int answer = static_cast<uint8_t>(b[5]);
  s.Log("go control " + std::to_string(action) + " " + std::to_string(answer));
  if (seat < 1 || seat > 2)
    return true;
  if (action == 1 || action == 4) {
    SettleBoardGame(s, false);
    s.Send(kTableMessage, Bytes({kGoControl, seat, action}));
    s.Send(kTableMessage, Bytes({kGoOver}));
  } else if ((action == 2 || action == 3) && answer == 0) {
    s.Send(kTableMessage, Bytes({kGoControl, 3 - seat, action, 2}));
  }
  return true;
}

// [0x98][0x53][table][answer]: another game (1) starts at once with a clear
// board; a no (2) leaves the table.
bool GoAgain(Session &s, const std::string &b) {
  if (b.size() < 4)
    return false;
  s.Log("go again " + std::to_string(static_cast<uint8_t>(b[3])));
  if (b[3] == 1) {
    TableState &t = s.State<TableState>();
    t.stones.clear();
    t.nextOpponent = 0;
    GoStart(s);
  }
  return true;
}

// [0x98][0x3C][table][piece][from][to][captured]
bool ChessMove(Session &s, const std::string &b) {
  if (b.size() < 6)
    return false;
  s.Log("chess move " + std::to_string(static_cast<uint8_t>(b[3])) + " " + std::to_string(static_cast<uint8_t>(b[4])) +
        "-" + std::to_string(static_cast<uint8_t>(b[5])));
  // The black soldiers step forward (in side 1's view, down the board).
  static const int kScript[][3] = {{28, 28, 37}, {30, 32, 41}, {32, 36, 45}};
  TableState &t = s.State<TableState>();
  if (t.chessMoves >= static_cast<int>(std::size(kScript)))
    return true;
  const int *m = kScript[t.chessMoves++];
  s.Send(kTableMessage, Bytes({kChessMove, m[0], m[1], m[2]}));
  std::string clocks(1, static_cast<char>(kChessClocks));
  zu::PutU16LE(clocks, static_cast<uint16_t>(5 * t.chessMoves));
  clocks += static_cast<char>(t.chessMoves);
  zu::PutU16LE(clocks, static_cast<uint16_t>(3 * t.chessMoves));
  clocks += static_cast<char>(t.chessMoves);
  s.Send(kTableMessage, clocks);
  return true;
}

// The chess game's start (184/76): the client moves first.
void ChessStart(Session &s) { SendBoardStart(s, 2, std::string(1, static_cast<char>(kChessStart)) + I32(s.roleId)); }

// [0x98][0x3F][table][1 resign, 2 time out]: the own side loses (184/74:
// result 3 for a resignation, 4 for the clock) and is asked whether it
// plays on (184/77).
bool ChessLose(Session &s, const std::string &b) {
  if (b.size() < 4)
    return false;
  const int code = static_cast<uint8_t>(b[3]);
  s.Log("chess lose " + std::to_string(code));
  SettleBoardGame(s, false);
  std::string over(1, static_cast<char>(kChessOver));
  zu::PutU32LE(over, static_cast<uint32_t>(s.roleId));
  over += static_cast<char>(code == 2 ? 4 : 3);
  s.Send(kTableMessage, over);
  s.Send(kTableMessage, Bytes({kChessContinue}));
  return true;
}

// [0x98][0x41][table][answer]: a yes (1) starts another game at once; a no
// (2) is followed by the client's leaving.
bool ChessAgain(Session &s, const std::string &b) {
  if (b.size() < 4)
    return false;
  s.Log("chess again " + std::to_string(static_cast<uint8_t>(b[3])));
  if (b[3] == 1) {
    s.State<TableState>().chessMoves = 0;
    ChessStart(s);
  }
  return true;
}

bool TableRequest(Session &s, Request &r) {
  if (MjRequest(s, r))
    return true;
  switch (r.sub) {
  case 0x50:
    return GoPlace(s, r.bytes);
  case 0x51:
    return GoPass(s, r.bytes);
  case 0x52:
    return GoControl(s, r.bytes);
  case 0x53:
    return GoAgain(s, r.bytes);
  case 0x3C:
    return ChessMove(s, r.bytes);
  case 0x3D:
    // The gateway's player refuses a draw.
    s.Log("chess draw offered");
    s.Send(kTableMessage, Bytes({kChessDrawAnswer, 2}));
    return true;
  case 0x3F:
    return ChessLose(s, r.bytes);
  case 0x41:
    return ChessAgain(s, r.bytes);
  case 0x42:
    s.Log("chess check");
    return true;
  case 0x6E:
    return GoBangPlace(s, r.bytes);
  case 0x6F:
    return GoBangControl(s, r.bytes);
  case 0x70:
    return GoBangAgain(s, r.bytes);
  case 0x71:
    return GoBangFive(s, r.bytes);
  case 0xBE:
    s.Log("table left");
    return true;
  default:
    return false;
  }
}

} // namespace

void LeaveBoardTable(Session &s) { s.State<TableState>() = TableState{}; }

void StartBoardTable(Session &s) {
  TableState &t = s.State<TableState>();
  if (t.seated)
    return;
  const int table = TableSeating(s).table;
  if (s.account.rfind("gotable", 0) == 0) {
    t.seated = true;
    s.Log("seated at go table");
    s.Send(kTableMessage, Bytes({kSeat, 1, table}));
    GoStart(s);
  } else if (s.account.rfind("chesstable", 0) == 0) {
    t.seated = true;
    s.Log("seated at chess table");
    s.Send(kTableMessage, Bytes({kSeat, 2, table}));
    ChessStart(s);
  } else if (s.account.rfind("gobang", 0) == 0) {
    t.seated = true;
    s.Log("seated at five-in-a-row table");
    s.Send(kTableMessage, Bytes({kSeat, 4, table}));
    GoBangStart(s);
  } else if (s.account.rfind("mjtable", 0) == 0) {
    t.seated = true;
    s.Log("seated at mahjong table");
    s.Send(kTableMessage, Bytes({kSeat, 3, kTable}));
  }
}

DEVGATE_FEATURE(AddTableGames) { OnRequest(kTableRequest, TableRequest); }

} // namespace devgate
