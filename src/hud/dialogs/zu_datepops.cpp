#include "hud/dialogs/zu_datepops.h"

#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"

namespace zu {

std::unique_ptr<Tzu_MonthPop> zu_MonthPop;
std::unique_ptr<Tzu_DatePop> zu_DatePop;

namespace {

// The first cell (1..count) holding the point relative to the pop-up, 0 none.
template <class CellOf> int32_t CellAt(CellOf cellOf, int32_t count, int32_t x, int32_t y) {
  for (int32_t n = 1; n <= count; ++n)
    if (cellOf(n).Contains(x, y))
      return n;
  return 0;
}

// Every value as two characters; the cell under the mouse is highlighted.
template <class CellOf> void PaintCells(const Tzu_Form &pop, CellOf cellOf, int32_t count) {
  GuiCanvas().DrawPicture(pop.Picture, false, pop.Left, pop.Top);
  const int32_t mx = zu_MenuHandler ? zu_MenuHandler->MouseX - pop.Left : -1;
  const int32_t my = zu_MenuHandler ? zu_MenuHandler->MouseY - pop.Top : -1;
  for (int32_t n = 1; n <= count; ++n) {
    const TRect c = cellOf(n);
    const std::string text = (n < 10 ? " " : "") + std::to_string(n);
    const bool hovered = c.Contains(mx, my);
    GuiCanvas().DrawText(kFontSmall, pop.Left + c.Left, pop.Top + c.Top, 0, hovered ? 0x07E0 : 0x0841,
                         hovered ? 0xF800 : 0, 20, 15, text, !hovered);
  }
}

} // namespace

Tzu_MonthPop::Tzu_MonthPop() {
  SetBounds(194, 187, 40, 220);
  Picture = GuiCanvas().PictureIndex("new011");
  ID = 1;
}

TRect Tzu_MonthPop::CellOf(int32_t m) { return {12, 4 + 18 * (m - 1), 28, 4 + 18 * (m - 1) + 15}; }

void Tzu_MonthPop::LeftDown(TShiftState, int32_t x, int32_t y) {
  if (const int32_t m = CellAt(&CellOf, 12, x - Left, y - Top))
    ID = m;
}

void Tzu_MonthPop::Paint() { PaintCells(*this, &CellOf, 12); }
void Tzu_MonthPop::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

Tzu_DatePop::Tzu_DatePop() {
  SetBounds(313, 187, 130, 150);
  Picture = GuiCanvas().PictureIndex("new012");
  ID = 1;
}

TRect Tzu_DatePop::CellOf(int32_t d) {
  const int32_t c = (d - 1) % 5, r = (d - 1) / 5;
  return {15 + 20 * c, 17 + 20 * r, 15 + 20 * c + 16, 17 + 20 * r + 13};
}

void Tzu_DatePop::LeftDown(TShiftState, int32_t x, int32_t y) {
  if (const int32_t d = CellAt(&CellOf, 30, x - Left, y - Top))
    ID = d;
}

void Tzu_DatePop::Paint() { PaintCells(*this, &CellOf, 30); }
void Tzu_DatePop::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

} // namespace zu
