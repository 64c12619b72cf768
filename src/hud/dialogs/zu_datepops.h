// The two birthday pickers of the role-creation window: a column of twelve
// months and a grid of thirty days (there is no 31). A click on a cell makes
// its number the value, kept in the widget's ID (1 at first).
#pragma once

#include <cstdint>
#include <memory>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_MonthPop : public Tzu_PopForm {
public:
  Tzu_MonthPop(); // left 194, top 187, 40 x 220, picture "new011"
  // Month m's cell relative to the pop-up: (12, 4 + 18 (m - 1)), 16 x 15.
  static TRect CellOf(int32_t month);
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

class Tzu_DatePop : public Tzu_PopForm {
public:
  Tzu_DatePop(); // left 313, top 187, 130 x 150, picture "new012"
  // Day d's cell relative to the pop-up: five columns of 20 and six rows of
  // 20 pixels from (15, 17), 16 x 13.
  static TRect CellOf(int32_t day);
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

// Held while the role-creation stage shows them.
extern std::unique_ptr<Tzu_MonthPop> zu_MonthPop;
extern std::unique_ptr<Tzu_DatePop> zu_DatePop;

} // namespace zu
