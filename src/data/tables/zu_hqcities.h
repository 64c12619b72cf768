// The cities of the eight organisation headquarters, by headquarters 1..8;
// the holy beast window and the organisation war windows name them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zu {

inline std::string HeadquartersCityName(int32_t headquarters) {
  static constexpr std::array<const char *, 8> kCities = {"破军城", "贪狼城", "天魁城", "艮山城",
                                                          "巽风城", "七杀城", "天府城", "紫微城"};
  if (headquarters < 1 || headquarters > 8)
    return std::string();
  return kCities[static_cast<std::size_t>(headquarters - 1)];
}

} // namespace zu
