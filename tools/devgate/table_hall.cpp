// The amusement hall for the table-game accounts: the road a player takes
// to a table, as the client's hall expects it. The player chooses the game
// in the command menu's amusement hall (娱乐场), which asks for the hall's
// first page (152/22); the gateway makes the table's other players known
// (64), sends the page (184/32), which opens the hall, and lists who is in
// the hall (184/41).
//
// At the board-game tables (Go, chess, mahjong, five-in-a-row) the player
// opens table 1, which is free: the set-up dialogs end with the set-up
// (152/25), the gateway opens the table as the player's own (184/35) and
// seats the other players (184/37); the owner's start (152/27) starts the
// game (184/39 and the game's opening, table_games.cpp), so the own
// character holds seat 1 and moves first as the tables' scripts expect.
//
// Table 3 of those halls is a townsperson's private table (私人桌): its
// owner, the escort head 镖头, waits there for a player who knows its
// password, 松竹梅. A join (152/26) with another password, or none, is
// refused (184/36 with 0, "加入失败"); the right one seats the player
// opposite the owner (184/36, 184/37), and the owner starts the game at
// once, the own character in seat 2 and moving first as at the own table.
//
// At the chess-tile and card tables the other players already sit at table
// 1 with seat 2 free; the player joins it (152/26), the gateway confirms
// the join (184/36) and seats the player (184/37), and the owner starts the
// full table at once (hob_tables.cpp). The requests are in the transcript.
#include "devgate/table_hall.h"

#include <array>
#include <string>
#include <utility>

#include "base/le.h"
#include "devgate/registries.h"
#include "devgate/wire.h"

namespace devgate {

namespace {

constexpr uint8_t kTableHallMessage = 184, kTableHallRequest = 152;
constexpr uint8_t kHallPage = 32, kHallOpened = 35, kHallJoined = 36, kHallSeated = 37, kHallPlayers = 41;
constexpr uint8_t kHallTable = 1;
// The players of the town who sit at the tables with the own character:
// 行者, 青衫客, 药师 and the owner of the private table, 镖头.
constexpr std::array<int32_t, 4> kHallOthers = {kHallOpponent, 20002, 20003, 20004};
// The townsperson's private table of the two-seat halls.
constexpr uint8_t kPrivateTable = 3;
// Its time limit: ten minutes at Go and chess, thirty seconds a move at
// five-in-a-row.
uint8_t PrivateTime(int kind) { return kind == 4 ? 30 : 10; }
constexpr int32_t kPrivateStake = 1000, kPrivateOwner = kHallOthers[3];
constexpr const char *kPrivateNote = "老友对弈，知密码者入座";
// Six bytes in the client's code page, as the join sends it.
constexpr const char *kPrivatePassword = "松竹梅";

struct TableHallState {
  bool ownTable = false; // the own table is open and full, waiting for the start
  bool started = false;
  int32_t stake = 0;    // the stake the set-up named (152/193), or the joined table's
  BoardSeating seating; // the own table's until the private table is joined
};

bool IsFourSeatKind(int kind) { return kind == 3 || kind == 5 || kind == 6; }
bool IsBoardKind(int kind) { return kind == 1 || kind == 2 || kind == 4; }

// The stake part of a table record: chip kind and amount for Go, chess and
// five-in-a-row, chip kind and stake option for the chess-tile and card
// tables, nothing for mahjong.
std::string HallStake(int kind, int32_t stake) {
  if (kind == 1 || kind == 2 || kind == 4)
    return std::string(1, '\x01') + I32(stake);
  if (kind == 5 || kind == 6)
    return std::string{'\x01', static_cast<char>(stake)};
  return {};
}

// A table record of the page: table, state, time limit, stake, note and
// the seat ids of the kind.
std::string HallRecord(int kind, uint8_t table, uint8_t state, uint8_t time, int32_t stake, const std::string &note,
                       std::initializer_list<int32_t> seats) {
  std::string r{static_cast<char>(table), static_cast<char>(state), static_cast<char>(time)};
  r += HallStake(kind, stake);
  r += static_cast<char>(note.size());
  r += note;
  size_t n = 0;
  for (int32_t id : seats)
    if (n++ < (IsFourSeatKind(kind) ? 4u : 2u))
      r += I32(id);
  for (; n < (IsFourSeatKind(kind) ? 4u : 2u); ++n)
    r += I32(0);
  return r;
}

// [0x98][0x16][kind][page]: the page of the hall.
void SendHallPage(Session &s, int kind, int page) {
  s.Log("table hall page " + std::to_string(kind) + " " + std::to_string(page));
  // The other players become known players, so that the hall and the
  // table show their names and figures. They are the town's people: each
  // record is the one the town gave him, with his school, organisation and
  // party, which a bare record would take off his name plate in the town.
  for (int32_t id : kHallOthers)
    s.Send(64, TownPersonRecord(s, id));
  std::string records(1, static_cast<char>(kHallPage));
  if (page == 1) {
    if (IsFourSeatKind(kind) && kind != 3) {
      // Table 1 waits for a fourth player in seat 2.
      records += HallRecord(kind, kHallTable, 2, kind == 5 ? 10 : 20, 1, "欢迎入座",
                            {kHallOthers[0], 0, kHallOthers[1], kHallOthers[2]});
    } else {
      records += HallRecord(kind, kHallTable, 0, 0, 0, "", {});
      // Two players of the town at table 2, for a hall with life in it.
      if (kind != 3)
        records += HallRecord(kind, 2, 2, 10, 500, "以棋会友", {kHallOthers[1], kHallOthers[2]});
      // The owner of the private table waits alone at it.
      if (IsBoardKind(kind))
        records += HallRecord(kind, kPrivateTable, 3, PrivateTime(kind), kPrivateStake, kPrivateNote, {kPrivateOwner});
    }
  }
  s.Send(kTableHallMessage, records);
  // Who is in the hall, once the hall stands (the page makes it).
  std::string players{static_cast<char>(kHallPlayers), static_cast<char>(kind)};
  for (int32_t id : kHallOthers)
    players += I32(id);
  s.Send(kTableHallMessage, players);
}

// [0x98][0x19][kind][table][password 6][time][note]: the own table is
// opened, private when the password is not blank (state 3, else 2 for a
// public one); the other players sit down at it.
void OpenOwnTable(Session &s, int kind, const Request &r) {
  const uint8_t table = Byte(r, 3), time = Byte(r, 10);
  const bool secret = r.bytes.substr(4, 6) != std::string(6, ' ');
  s.Log("table hall set-up " + std::to_string(kind) + " " + std::to_string(table) + (secret ? " private" : "") +
        " time " + std::to_string(time));
  std::string opened{static_cast<char>(kHallOpened), 1, static_cast<char>(kind)};
  opened += std::string{static_cast<char>(table), static_cast<char>(secret ? 3 : 2), static_cast<char>(time)};
  opened += HallStake(kind, s.State<TableHallState>().stake);
  const std::string note = r.bytes.size() > 11 ? r.bytes.substr(11, 100) : std::string();
  opened += static_cast<char>(note.size());
  opened += note;
  opened += I32(s.roleId);
  s.Send(kTableHallMessage, opened);
  for (size_t k = 0; k < (IsFourSeatKind(kind) ? 3u : 1u); ++k) {
    std::string seated{static_cast<char>(kHallSeated), static_cast<char>(kind), static_cast<char>(table)};
    seated += I32(kHallOthers[k]);
    s.Send(kTableHallMessage, seated);
  }
  s.State<TableHallState>().ownTable = true;
}

void StartTable(Session &s, int kind) {
  TableHallState &h = s.State<TableHallState>();
  if (h.started)
    return;
  h.started = true;
  if (kind == 5 || kind == 6)
    StartHobTable(s);
  else
    StartBoardTable(s);
  StartHostileAtTable(s);
}

// [0x98][0x1A][kind][table][password 6]: the join of the private table at
// a board-game hall. The password is compared as the client sends it, the
// typed text blank-padded to six bytes.
bool JoinPrivateTable(Session &s, int kind, const Request &r) {
  if (Byte(r, 3) != kPrivateTable)
    return false;
  TableHallState &h = s.State<TableHallState>();
  std::string password = kPrivatePassword;
  password.resize(6, ' ');
  const bool right = r.bytes.size() >= 10 && r.bytes.compare(4, 6, password) == 0;
  s.Log("table hall join " + std::to_string(kind) + " " + std::to_string(kPrivateTable) +
        (right ? "" : " refused: wrong password"));
  if (!right || h.started) {
    s.Send(kTableHallMessage, std::string{static_cast<char>(kHallJoined), 0});
    return true;
  }
  h.stake = kPrivateStake;
  h.seating = BoardSeating{kPrivateTable, kPrivateOwner, false};
  s.Send(kTableHallMessage, std::string{static_cast<char>(kHallJoined), 1});
  std::string seated{static_cast<char>(kHallSeated), static_cast<char>(kind), static_cast<char>(kPrivateTable)};
  seated += I32(s.roleId);
  s.Send(kTableHallMessage, seated);
  // The owner starts the full table.
  StartTable(s, kind);
  return true;
}

bool TableHallRequest(Session &s, Request &r) {
  const int kind = TableKindOfAccount(s);
  if (kind == 0 || r.bytes.size() < 4 || Byte(r, 2) != kind)
    return false;
  switch (r.sub) {
  case 22:
    // Page 0 is the leave notice (hall_games.cpp).
    if (Byte(r, 3) == 0)
      return false;
    SendHallPage(s, kind, Byte(r, 3));
    return true;
  case 193:
    // [kind][table][chip kind][stake i32], ahead of the set-up.
    if (r.bytes.size() < 9)
      return false;
    {
      const auto stake = static_cast<int32_t>(zu::GetU32LE(reinterpret_cast<const uint8_t *>(r.bytes.data()) + 5));
      s.State<TableHallState>().stake = stake;
      s.Log("table hall stake " + std::to_string(stake));
      return true;
    }
  case 25:
    if (r.bytes.size() < 11 || kind == 5 || kind == 6)
      return false;
    OpenOwnTable(s, kind, r);
    return true;
  case 26:
    if (IsBoardKind(kind))
      return JoinPrivateTable(s, kind, r);
    if (Byte(r, 3) != kHallTable || (kind != 5 && kind != 6))
      return false;
    s.Log("table hall joined " + std::to_string(kind) + " " + std::to_string(Byte(r, 3)));
    s.Send(kTableHallMessage, std::string{static_cast<char>(kHallJoined), 1});
    {
      std::string seated{static_cast<char>(kHallSeated), static_cast<char>(kind), static_cast<char>(kHallTable)};
      seated += I32(s.roleId);
      s.Send(kTableHallMessage, seated);
    }
    // The owner starts the full table.
    StartTable(s, kind);
    return true;
  case 27:
    if (!s.State<TableHallState>().ownTable)
      return false;
    s.Log("table hall start " + std::to_string(kind) + " " + std::to_string(Byte(r, 3)));
    StartTable(s, kind);
    return true;
  default:
    return false;
  }
}

} // namespace

int32_t TableStake(Session &s) { return s.State<TableHallState>().stake; }

BoardSeating TableSeating(Session &s) { return s.State<TableHallState>().seating; }

void LeaveTableHall(Session &s) {
  s.State<TableHallState>() = TableHallState{};
  LeaveBoardTable(s);
  LeaveHobTable(s);
}

int TableKindOfAccount(const Session &s) {
  static const std::pair<const char *, int> kKinds[] = {{"gotable", 1}, {"chesstable", 2}, {"mjtable", 3},
                                                        {"gobang", 4},  {"tiletable", 5},  {"cardtable", 6}};
  for (const auto &[prefix, kind] : kKinds)
    if (Starts(s, prefix))
      return kind;
  return 0;
}

DEVGATE_FEATURE(AddTableHall) { OnRequest(kTableHallRequest, TableHallRequest); }

} // namespace devgate
