// The two birthday pickers of the role-creation window: a column of twelve
// months and a grid of thirty days. A click on a row or cell sets the value.
#pragma once

#include <cstdint>
#include <memory>

#include "gui/tzu_form.h"

namespace zu {

class Tzu_MonthPop : public Tzu_PopForm {
public:
  Tzu_MonthPop(); // left 194, top 187, 40 x 220, picture "new011"
  int32_t value = 1;
  // Row n (18 pixels each, from the top) sets the value to n.
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

class Tzu_DatePop : public Tzu_PopForm {
public:
  Tzu_DatePop(); // left 313, top 187, 130 x 150, picture "new012"
  int32_t value = 1;
  // Cell n of 20 x 20 pixels, five to a row, sets the value to n.
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

// Held while the role-creation stage shows them.
extern std::unique_ptr<Tzu_MonthPop> zu_MonthPop;
extern std::unique_ptr<Tzu_DatePop> zu_DatePop;

} // namespace zu
