// The lotto prize exchange: after a draw a winning ticket is exchanged for
// prizes, one picked in each of four groups (first to fourth prize). The
// window is built as the slot machine's prize-group window, with the right
// column holding two short groups.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "features/lottery/tprizegroupform.h"

namespace zu {

// The four prize multipliers of the lotto's item prizes (message 151,
// sub-code 42), one per group.
extern std::array<uint32_t, 4> LottoPrizeMultipliers;

class TVex_Lotto2 : public TPrizeGroupForm<4> {
public:
  static const std::array<std::vector<uint16_t>, 4> &GroupCodes();

  TVex_Lotto2();
  ~TVex_Lotto2() override;

  // Created when missing and registered, then filled (151/42 and the
  // results window's claim).
  static void Open();
  void FillPrizeLists();
  void Confirm() override;
  static void Close();

  void Paint() override;

protected:
  int32_t PickLimit(int32_t) const override { return 1; }
  std::string GroupFullText(int32_t group) const override;
};

extern TVex_Lotto2 *Vex_Lotto2;

} // namespace zu
