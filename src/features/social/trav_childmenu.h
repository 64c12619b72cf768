// The own child's window, pages 1..9 (page 3: the equipment).
// TODO(TRav_ChildMenu): the window is not built yet; nothing creates it, so the calls
// below only reach it once it exists.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace zu {

class TRav_ChildMenu {
public:
  void ShowPage() {}
  // Equipment slot 0..8 of page 3.
  void SetEquipSlot(int32_t slot, uint16_t itemId, uint16_t value, uint8_t quality) {
    (void)slot;
    (void)itemId;
    (void)value;
    (void)quality;
  }
  void ClearEquipSlot(int32_t slot) { (void)slot; }
  int32_t Page = 1;
};

extern std::unique_ptr<TRav_ChildMenu> Rav_ChildMenu;

} // namespace zu
