// The colours the arcade sample pictures share for their people and the
// things they hold: skin, hair, black and white cloth, red, gold and two
// woods.
#pragma once

#include <cstdint>

#include "mkdata/colours.h"

namespace zu::mkdata::arcade_palette {

inline constexpr uint16_t kSkin = Rgb565(240, 200, 160), kHair = Rgb565(30, 24, 20), kBlack = Rgb565(24, 24, 28),
                          kWhite = Rgb565(250, 250, 245), kRed = Rgb565(210, 40, 30), kGold = Rgb565(230, 190, 50),
                          kWood = Rgb565(150, 100, 50), kDarkWood = Rgb565(90, 56, 28);

} // namespace zu::mkdata::arcade_palette
