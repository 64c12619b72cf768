// The two dice games at a dice table: the single game against the house and
// the group game with a captain and up to six more seats. The stage
// controller's messages create them and move their state; the games
// themselves draw the table and take the player's bets.
// TODO(TQI_DiceHandle, TQI_MultiDiceHandle): the pictures, the table's
// drawing and the bets are the games' own.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "net/qitime.h"

namespace zu {

class TQI_DiceHandle {
public:
  // 0 idle, 1 betting, 2 showing a roll, 3 asking whether to play again.
  uint8_t state = 0;
  uint8_t savedSceneKind = 0;
  std::array<uint8_t, 3> dice{};
  int32_t win = 0; // the last roll's win, negative for a loss
  int32_t bet = 0;
  int32_t money = 0; // the money after the roll
};

struct TDiceSeat {
  int32_t roleId = 0;
  uint8_t confirmed = 0;
  uint8_t second = 0;
  int32_t points = 0;
};

class TQI_MultiDiceHandle {
public:
  static constexpr int kSeats = 7; // seat 0 is the captain's

  // 0 captain must confirm the stake and roll, 1 waiting for the captain's
  // stake, 2 the own seat must confirm the stake, 3 waiting for the game to
  // start, 4 waiting for the others to roll, 5 rolling (15-second
  // countdown), 6 another seat rolled, 7 the own seat rolled, 8 game over.
  uint8_t state = 0;
  int32_t stake = 0;
  int32_t pot = 0;
  std::array<TDiceSeat, kSeats> seats{};
  std::array<int32_t, 2> dice{};
  int32_t money = 0; // the money after the game
  uint8_t savedSceneKind = 0;
  TqiTime countdown;

  // The first seat holding the role id, -1 when none.
  int SeatOf(int32_t roleId) const;
  // Takes the seat (1..6) out: the later seats move down by one place and
  // the last one is cleared.
  void RemoveSeat(int seat);
};

extern std::unique_ptr<TQI_DiceHandle> QI_DiceHandle;
extern std::unique_ptr<TQI_MultiDiceHandle> QI_MultiDiceHandle;

} // namespace zu
