// The martial-arts window's pages by weapon kind, shared by the battle menu
// and the martial-arts window.
#pragma once

#include <cstdint>

namespace zu {

// The page of a weapon kind (11-15); 11, the page of bare hands, for any
// other value.
uint8_t WeaponKindPage(uint16_t kind);

} // namespace zu
