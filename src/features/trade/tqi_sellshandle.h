// The auction house: four channels, each auctioning one lot at a time (a
// main item and up to five further items). The handle lives while the
// auction window is open and keeps the four current lots; a player's items
// for a lot wait reserved in the bag (state 21) until the auction ends.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/checked_array.h"

namespace zu {

class TQI_SellsHandle {
public:
  static constexpr uint8_t kReservedState = 21;

  struct TLotItem {
    int16_t ItemId = 0;
    int16_t Value = 0;
    uint8_t X = 0, Y = 0;
    uint8_t Spare = 0;
    std::string Name;
  };
  struct TLot {
    TLotItem Main;
    std::string Trader; // the seller, then the highest bidder
    uint8_t State = 0;
    int32_t Price = 0;
    CheckedArray<TLotItem, 1, 5> Further{};
  };
  CheckedArray<TLot, 1, 4> Lots{};

  // Frees one reserved bag entry of the item (state 21 back to 0); nothing
  // when none is reserved.
  static void ReleaseLotItem(uint16_t itemId, uint16_t value, uint8_t unused, uint8_t quality);
};

extern std::unique_ptr<TQI_SellsHandle> QI_SellsHandle;

} // namespace zu
