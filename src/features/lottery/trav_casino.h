// The amusement hall's side of the table games: the records of the hall's
// tables (seats, time limit, chip kind), the table the own character joined
// and the start of its table game when the server seats the players.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace zu {

struct TCasinoTable {
  uint8_t State = 0;
  uint8_t TimeLimit = 0;
  uint8_t ChipKind = 0;
  std::vector<int32_t> Seats; // role ids, seat 1 first; 0 an empty seat
};

class TRav_Casino {
public:
  uint8_t Kind = 0; // the game kind the hall shows (1..6)
  uint8_t JoinedTable = 0;
  std::array<TCasinoTable, 97> Tables{}; // 1..96

  // Message 184/38: the id leaves its seat of the table.
  void UnseatPlayer(uint8_t kind, uint8_t table, int32_t roleId);
  // Message 184/39: for the joined table of the hall's kind, the table
  // context goes to the scene controller and the table game starts.
  void StartTableGame(uint8_t kind, uint8_t table);

  // The mini-game number of a game kind (0 for none).
  static int32_t GameOfKind(uint8_t kind);
};

// The hall while it is open.
extern std::unique_ptr<TRav_Casino> Rav_Casino;

} // namespace zu
