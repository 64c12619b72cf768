// The pet bank window and the pet life-skill window, as far as the own
// character's pet work power reads them.
// TODO(Tvex_PetBankForm, Tvex_PetLifeSkillForm): the windows themselves
// (layout, drawing, their server messages); nothing creates them yet.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "base/le.h"

namespace zu {

class Tvex_PetBankForm {
public:
  static constexpr int kPages = 4, kEntriesPerPage = 25, kEntryBytes = 15;
  // The bank's storage: 4 pages of 25 entries of 15 bytes, item id first.
  std::array<std::array<std::array<uint8_t, kEntryBytes>, kEntriesPerPage>, kPages> Storage{};

  bool HoldsItem(uint16_t itemId) const {
    if (itemId == 0)
      return false;
    for (const auto &page : Storage)
      for (const auto &entry : page)
        if (GetU16LE(entry.data()) == itemId)
          return true;
    return false;
  }
};

class Tvex_PetLifeSkillForm {};

inline std::unique_ptr<Tvex_PetBankForm> vex_PetBankForm;
inline std::unique_ptr<Tvex_PetLifeSkillForm> vex_PetLifeSkillForm;

} // namespace zu
