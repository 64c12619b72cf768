#include "items/zu_wugonslot.h"

#include <array>
#include <cstddef>

namespace zu {

int32_t WugonSlotFor(int32_t slot, int32_t artId) {
  // Slot of each art from 5500 to 5529; -1 keeps the given slot (5506).
  static constexpr std::array<int8_t, 30> kSlots = {
      11, 2,  11, 2,  11, 2,  -1, 0,  11, 3,  // 5500-5509
      4,  11, 2,  11, 2,  11, 2,  0,  11, 3,  // 5510-5519
      4,  4,  1,  11, 11, 11, 2,  11, 3,  11, // 5520-5529
  };
  if (artId < 5500 || artId > 5529)
    return slot;
  int8_t fixed = kSlots[static_cast<std::size_t>(artId - 5500)];
  return fixed < 0 ? slot : fixed;
}

} // namespace zu
