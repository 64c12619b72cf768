// The table games' side of the gateway. An account whose name begins with
// "gotable" is seated at Go table 1, one beginning with "chesstable" at
// Chinese chess table 1 (184/39), once its town stands; the game starts at
// once with the client moving first. The gateway plays the opponent from a
// short script: every own Go stone is echoed (184/101) and answered with a
// stone of the script's next free point; every own chess move is answered
// with the script's next move (184/70) and the clocks (184/75). The table
// requests are written to the transcript.
#include <set>
#include <string>
#include <utility>

#include "base/le.h"
#include "devgate/feature.h"

namespace devgate {

namespace {

constexpr uint8_t kTableMessage = 184, kTableRequest = 152;
constexpr uint8_t kSeat = 39, kGoStart = 100, kGoStone = 101, kChessMove = 70, kChessClocks = 75, kChessStart = 76;
constexpr uint8_t kTable = 1;

struct TableState {
  bool seated = false;
  std::set<std::pair<int, int>> stones;
  size_t nextOpponent = 0;
  int chessMoves = 0;
};

std::string Bytes(std::initializer_list<int> v) {
  std::string s;
  for (int b : v)
    s += static_cast<char>(b);
  return s;
}

void Seat(Session &s) {
  TableState &t = s.State<TableState>();
  if (t.seated)
    return;
  if (s.account.rfind("gotable", 0) == 0) {
    t.seated = true;
    s.Log("seated at go table");
    s.Send(kTableMessage, Bytes({kSeat, 1, kTable}));
    std::string start = Bytes({kGoStart, 1});
    zu::PutU32LE(start, 1200);
    zu::PutU32LE(start, 800);
    s.Send(kTableMessage, start);
  } else if (s.account.rfind("chesstable", 0) == 0) {
    t.seated = true;
    s.Log("seated at chess table");
    s.Send(kTableMessage, Bytes({kSeat, 2, kTable}));
    std::string start(1, static_cast<char>(kChessStart));
    zu::PutU32LE(start, static_cast<uint32_t>(s.roleId));
    zu::PutU32LE(start, 1500);
    zu::PutU32LE(start, 900);
    s.Send(kTableMessage, start);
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

bool TableRequest(Session &s, Request &r) {
  switch (r.sub) {
  case 0x50:
    return GoPlace(s, r.bytes);
  case 0x3C:
    return ChessMove(s, r.bytes);
  case 0x42:
    s.Log("chess check");
    return true;
  case 0xBE:
    s.Log("table left");
    return true;
  default:
    return false;
  }
}

} // namespace

DEVGATE_FEATURE(AddTableGames) {
  OnSceneReadyAnswered(Seat);
  OnRequest(kTableRequest, TableRequest);
}

} // namespace devgate
