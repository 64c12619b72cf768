/*
 * Turns clicks on the two birthday pickers into a month or a day, using fixed row and cell sizes
 * measured from each picker's corner. A click outside the rows or cells leaves the earlier value
 * in place.
 */
#include "hud/zu_datepops.h"

#include "gui/gui_canvas.h"
#include "gui/tzu_menuhandler.h"

namespace zu {

std::unique_ptr<Tzu_MonthPop> zu_MonthPop;
std::unique_ptr<Tzu_DatePop> zu_DatePop;

Tzu_MonthPop::Tzu_MonthPop() {
  SetBounds(194, 187, 40, 220);
  Picture = GuiCanvas().PictureIndex("new011");
}

void Tzu_MonthPop::LeftDown(TShiftState, int32_t, int32_t y) {
  // With Top 187, a click at y 210 gives 23 / 18 + 1 = 2. Division truncates toward zero, so a
  // click just above the window would also give row 1; the y >= Top test rejects it.
  const int32_t row = (y - Top) / 18 + 1;
  if (y >= Top && row >= 1 && row <= 12)
    value = row;
}

void Tzu_MonthPop::Paint() { GuiCanvas().DrawPicture(Picture, true, Left, Top); }
void Tzu_MonthPop::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

Tzu_DatePop::Tzu_DatePop() {
  SetBounds(313, 187, 130, 150);
  Picture = GuiCanvas().PictureIndex("new012");
}

void Tzu_DatePop::LeftDown(TShiftState, int32_t x, int32_t y) {
  if (x < Left || y < Top)
    return;
  const int32_t column = (x - Left) / 20, row = (y - Top) / 20;
  const int32_t cell = row * 5 + column + 1;
  // The five columns fill 100 of the 130 pixels. Without the column test, a click at column 5 of
  // row 0 would count as cell 6, the first cell of the next row.
  if (column < 5 && cell >= 1 && cell <= 30)
    value = cell;
}

void Tzu_DatePop::Paint() { GuiCanvas().DrawPicture(Picture, true, Left, Top); }
void Tzu_DatePop::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

} // namespace zu
