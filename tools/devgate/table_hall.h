// The amusement hall's side of the table-game accounts: the game each
// account plays and the openings of the tables, which the hall calls once
// the game starts.
#pragma once

#include "devgate/feature.h"

namespace devgate {

// The hall's game kind an account plays at its table (1 Go, 2 Chinese
// chess, 3 mahjong, 4 five-in-a-row, 5 chess-tile, 6 card table), 0 for an
// account without a table.
int TableKindOfAccount(const Session &s);
// The player of the town whom the hall seats at the own table of a
// two-seat game (Go, chess, five-in-a-row): the gateway plays his side.
constexpr int32_t kHallOpponent = 20001;
// The stake the table plays for: the one the own table's set-up named
// (152/193), or the joined table's; 0 before either.
int32_t TableStake(Session &s);
// The two-seat table the player sits at: its number, the hall's player
// across the board, and whether the own role holds the first seat (its own
// table, table 1) or the second (the townsperson's private table it
// joined). The seat list of the game's start follows it.
struct BoardSeating {
  uint8_t table = 1;
  int32_t opponent = kHallOpponent;
  bool ownFirst = true;
};
BoardSeating TableSeating(Session &s);
// The start of the game at the board-game tables (kinds 1 to 4): the
// start message (184/39) and the game's opening.
void StartBoardTable(Session &s);
// The same for the chess-tile and the card table (kinds 5 and 6).
void StartHobTable(Session &s);
// The player has left the table for the town: the table games forget the
// game, so that the next visit to the hall seats and starts it again.
void LeaveBoardTable(Session &s);
void LeaveHobTable(Session &s);
// Both, with the hall's own record of the table (the leave notice, 152/22
// with page 0, whatever kind it names: every table sends 5).
void LeaveTableHall(Session &s);
// The hostile mode's turn at a started table (hostile.cpp): with --hostile
// the table games' sub-coded messages, mutated, while the player sits there;
// nothing without it.
void StartHostileAtTable(Session &s);

} // namespace devgate
