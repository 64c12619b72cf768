/*
 * Keeps a tab's State in step with Selected, so its frame shows the selection, and draws
 * overlapping tabs in two passes.
 */
#include "gui/widgets/tzu_tabbutton.h"

#include "gui/manager/tzu_menuhandler.h"

namespace zu {

void Tzu_TabButton::SetSelected(bool selected) {
  Selected = selected;
  State = selected ? 1 : 0;
}

void Tzu_TabButton::Paint() {
  DrawFrame(true);
  DrawCaption();
}

void Tzu_TabButton::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  HitTestFrame(handler);
}

void Tzu_TabButton::LeftDown(TShiftState shift, int32_t x, int32_t y) {
  if (Parent)
    Parent->ID = ID;
  Tzu_Button::LeftDown(shift, x, y);
}

void RenderTabsSelectedLast(std::span<Tzu_TabButton *const> tabs, Tzu_MenuHandler &handler) {
  // Walking the span twice keeps the given order within each group; its pointers must not be null.
  for (const bool selected : {false, true})
    for (Tzu_TabButton *tab : tabs)
      if (tab->Selected == selected)
        tab->Render(handler);
}

} // namespace zu
