#include "games/tqi_dicehandle.h"

namespace zu {

std::unique_ptr<TQI_DiceHandle> QI_DiceHandle;
std::unique_ptr<TQI_MultiDiceHandle> QI_MultiDiceHandle;

int TQI_MultiDiceHandle::SeatOf(int32_t roleId) const {
  for (int i = 0; i < kSeats; ++i)
    if (seats[static_cast<std::size_t>(i)].roleId == roleId)
      return i;
  return -1;
}

void TQI_MultiDiceHandle::RemoveSeat(int seat) {
  if (seat < 1 || seat >= kSeats)
    return;
  for (int i = seat; i + 1 < kSeats; ++i)
    seats[static_cast<std::size_t>(i)] = seats[static_cast<std::size_t>(i + 1)];
  seats[kSeats - 1] = TDiceSeat{};
}

} // namespace zu
