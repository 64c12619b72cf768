// What the martial-art manager keeps of the master-and-apprentice
// exchanges: the arts a master offers, the arts being taught, the school's
// rules and the school's per-art parameters and limits.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/checked_array.h"

namespace zu {

struct TOfferedArt {
  uint16_t ArtId = 0;
  uint16_t Level = 0;
  std::string Name; // at most 18 bytes
};

struct TSchoolArtParameters {
  uint16_t ArtId = 0;
  std::array<int32_t, 26> Values{};
};

struct TSchoolArtLimit {
  uint16_t ArtId = 0;
  uint8_t Value = 0;
};

struct TTeachingTables {
  static constexpr int32_t kArts = 65;
  static constexpr int32_t kSchoolArts = 16;
  CheckedArray<TOfferedArt, 0, kArts - 1> Offered{};
  int32_t OfferedCount = 0;
  // Each teaching entry is kept twice: the art as offered and the copy the
  // teaching window edits.
  CheckedArray<std::array<TOfferedArt, 2>, 0, kArts - 1> Teaching{};
  int32_t TeachingCount = 0;
  bool TeachingReady = false;
  std::string SchoolRules; // at most 100 bytes
  CheckedArray<TSchoolArtParameters, 0, kSchoolArts - 1> Parameters{};
  CheckedArray<TSchoolArtLimit, 0, kSchoolArts - 1> Limits{};
};

} // namespace zu
