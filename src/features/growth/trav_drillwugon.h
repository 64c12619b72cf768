// The martial-art self-practice window.
// TODO(TRav_DrillWugon): only the fields the request builder and the
// practice messages use so far; the window itself is not built, so nothing
// creates it yet.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace zu {

class TRav_DrillWugon {
public:
  uint8_t offlinePractice = 0; // 1 when offline practice is chosen
  uint16_t partnerValue = 0;
  // Set when the window is created, cleared when practice starts.
  uint8_t startFlag = 1;
  // The practice list: the arts listed and their levels and proficiencies,
  // row by row.
  std::vector<uint16_t> skillIds;
  std::vector<uint16_t> levels;
  std::vector<int32_t> proficiencies;
  // The row of an art in the practice list, -1 when it is not listed.
  int32_t RowOf(uint16_t skillId) const;
  // Ends the self-practice: the window is freed and its global cleared.
  void CloseAndFree();
};

extern std::unique_ptr<TRav_DrillWugon> Rav_DrillWugon;

} // namespace zu
