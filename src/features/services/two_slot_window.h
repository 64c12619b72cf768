// The window of two item slots over a strip of the bag (the ancient
// weapon's attribute upgrade, the headquarters' necklace upgrade): its
// frame, the confirm and cancel buttons, the bag strip and the two slots,
// each grid asking the window's own drop filter.
#pragma once

#include <cstdint>
#include <functional>

namespace zu {

class TRav_Grid;
class Tzu_Button;
class Tzu_Form;

struct TTwoSlotParts {
  Tzu_Button *confirm = nullptr, *cancel = nullptr;
  TRav_Grid *bag = nullptr, *first = nullptr, *second = nullptr;
};

// A slot's drop filter: true lets the item in.
using TSlotFilter = std::function<bool(uint16_t itemId, uint16_t value, uint8_t quality)>;

// Lays the parts out on `w` and shows it; `bagPicture` (none when null) is
// the strip's background. An item dropped back on the strip goes to `back`.
TTwoSlotParts BuildTwoSlotWindow(Tzu_Form &w, const char *bagPicture, std::function<void()> confirm,
                                 std::function<void()> cancel, std::function<bool(uint16_t itemId)> back,
                                 TSlotFilter first, TSlotFilter second);

} // namespace zu
