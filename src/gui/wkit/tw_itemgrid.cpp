/*
 * Shows part of an item list as icons in cells and turns mouse events into callbacks with the
 * item's index. The owner calls SetLayout and then fills CellRects, which that call has just
 * replaced with default rectangles. Render finds the item under the mouse, brings HoveredItem and
 * the tooltip up to date and draws the icons; the mouse events then use HoveredItem as Render last
 * left it.
 */
#include "gui/wkit/tw_itemgrid.h"

#include "base/clock.h"
#include "gui/gui_canvas.h"
#include "gui/gui_hooks.h"
#include "gui/manager/tzu_menuhandler.h"

namespace zu {

namespace {

constexpr uint32_t kTooltipDelayMs = 2000;

} // namespace

TW_ItemGrid::TW_ItemGrid(Tzu_GrBasic *owner) : Tzu_GrBasic(owner) {
  Visible = true;
  Enabled = true;
}

void TW_ItemGrid::SetLayout(uint8_t columns, uint8_t rows) {
  Columns = columns;
  Rows = rows;
  // If either count is 0 there are no cell rows at all, which ScreenCellOf checks before it
  // divides by Columns.
  CellRects.assign(columns == 0 || rows == 0 ? 0 : rows, std::vector<TRect>(columns));
  LayoutSet = true;
  FirstRow = 1;
}

void TW_ItemGrid::Clear() {
  Items.clear();
  HoverTime = 0;
}

void TW_ItemGrid::Delete(int32_t index) {
  if (index >= 0 && index < Count())
    Items.erase(Items.begin() + index);
}

TW_ItemGridEntry TW_ItemGrid::GetItem(int32_t index) const {
  if (index < 0 || index >= Count())
    return {};
  return Items[static_cast<size_t>(index)];
}

TRect TW_ItemGrid::ScreenCellOf(int32_t index) const {
  if (FirstRow == 0 || Columns == 0 || CellRects.empty())
    return {};
  const int32_t start = (FirstRow - 1) * Columns;
  // With 4 columns and FirstRow 3 the first shown item is 8, so item 13 is k = 5: cell row 1,
  // column 1, both from 0.
  const int32_t k = index - start;
  if (k < 0 || k >= Rows * Columns)
    return {};
  const TRect &c = CellRects[static_cast<size_t>(k / Columns)][static_cast<size_t>(k % Columns)];
  const TPoint o = Origin();
  return Bounds(o.X + c.Left, o.Y + c.Top, c.Width(), c.Height());
}

int32_t TW_ItemGrid::HitTest() const {
  if (!zu_MenuHandler || FirstRow == 0)
    return -1;
  const int32_t start = (FirstRow - 1) * Columns;
  // Stops at the last item, so an empty cell is never a hit.
  for (int32_t k = 0; k < Rows * Columns && start + k < Count(); ++k)
    if (PtInRectXY(ScreenCellOf(start + k), zu_MenuHandler->MouseX, zu_MenuHandler->MouseY))
      return start + k;
  return -1;
}

void TW_ItemGrid::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  const int32_t hit = HitTest();
  lastHit_ = hit;
  if (hit >= 0)
    handler.Hover = this;
  if (hit < 0) {
    if (HoveredItem >= 0) {
      HoveredItem = -1;
      TooltipShown = false;
      HideItemTooltip();
    }
  } else if (hit != HoveredItem) {
    HoveredItem = hit;
    // Moving to another item restarts the wait and takes down the old tooltip, even between
    // neighbouring cells.
    HoverTime = zu_NowTime;
    TooltipShown = false;
    HideItemTooltip();
  } else if (!TooltipShown && TicksBetween(HoverTime, zu_NowTime) > kTooltipDelayMs) {
    // Marks the tooltip as requested, so it is asked for once per stay and not at every render.
    TooltipShown = true;
    const TW_ItemGridEntry &e = Items[static_cast<size_t>(hit)];
    const TRect r = ScreenCellOf(hit);
    ShowItemTooltip(e.itemId, e.value, e.extra, r.Left, r.Top, -1);
  }
  if (FirstRow == 0)
    return;
  const int32_t start = (FirstRow - 1) * Columns;
  for (int32_t k = 0; k < Rows * Columns && start + k < Count(); ++k) {
    const TRect r = ScreenCellOf(start + k);
    GuiCanvas().DrawItemIcon(r.Left, r.Top, true, Items[static_cast<size_t>(start + k)].itemId);
  }
}

void TW_ItemGrid::Update() {
  if (Enabled && !Items.empty())
    lastHit_ = HitTest();
}

void TW_ItemGrid::Fire(const ItemEvent &event) const {
  // The index comes from the last render, not from the event's coordinates, and with no item
  // hovered the event is dropped.
  if (Enabled && !Items.empty() && HoveredItem >= 0 && event)
    event(HoveredItem);
}

void TW_ItemGrid::DblClick() { Fire(OnItemDblClick); }
void TW_ItemGrid::LeftDown(TShiftState, int32_t, int32_t) { Fire(OnItemLeftDown); }
void TW_ItemGrid::LeftUp(TShiftState, int32_t, int32_t) { Fire(OnItemLeftUp); }
void TW_ItemGrid::RightDown(TShiftState, int32_t, int32_t) { Fire(OnItemRightDown); }

} // namespace zu
