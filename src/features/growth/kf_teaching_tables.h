// What the martial-art manager keeps of the master-and-apprentice
// exchanges: the master's own teaching list and introduction, the list of
// arts another master offers, the learning conditions per art and the
// grades of self-created arts.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/checked_array.h"

namespace zu {

// One row of a teaching list: the current values and a copy of what the
// server last confirmed.
struct TTeachEntryRec {
  uint16_t Id = 0; // 0 = empty row
  uint16_t Level = 0;
  std::string Name; // at most 18 bytes; empty = free row
  uint8_t Changed = 0;
  uint8_t Selected = 0;
  uint16_t SavedId = 0;
  uint16_t SavedLevel = 0;
  std::string SavedName;
  uint8_t SavedChanged = 0;
  uint8_t SavedSelected = 0;
};

// The conditions a disciple must meet before learning one art.
struct TLearnCondRec {
  static constexpr int32_t kValues = 26;
  uint16_t ArtId = 0; // 0 = free slot
  std::array<int32_t, kValues> Values{};
};

struct TCreatedArtGrade {
  uint16_t ArtId = 0;
  uint8_t Grade = 0;
};

struct TTeachingTables {
  static constexpr int32_t kArts = 65;
  static constexpr int32_t kSchoolArts = 16;
  // The master's own list; the teaching window edits, sends and restores
  // its first 31 rows.
  CheckedArray<TTeachEntryRec, 0, kArts - 1> TeachList{};
  int32_t TeachCount = 0;
  uint8_t TeachListReady = 0;
  std::string TeachIntro; // at most 100 bytes
  // The list another master offers (the learning window and the disciple's
  // information window read it). It keeps its own count, so looking at
  // someone else's offer leaves the own teaching list's count alone.
  CheckedArray<TTeachEntryRec, 0, kArts - 1> LearnableList{};
  int32_t LearnableCount = 0;
  CheckedArray<TLearnCondRec, 0, kSchoolArts - 1> LearnConditions{};
  CheckedArray<TCreatedArtGrade, 0, kSchoolArts - 1> CreatedArtGrades{};

  // The grade stored for a self-created art; -1 when none is stored.
  int32_t CreatedArtGrade(uint16_t id) const {
    for (const TCreatedArtGrade &g : CreatedArtGrades)
      if (g.ArtId != 0 && g.ArtId == id)
        return g.Grade;
    return -1;
  }
};

} // namespace zu
