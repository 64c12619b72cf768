/*
 * Runs a scrollable item grid over the role's bags: each cell looks its entry up afresh at every
 * paint, from the bag given by the window's ID and that bag's FirstRow. BuildGrid has to come
 * first, since the tab and scroll methods use the controls it creates. When a bag's contents
 * change, CountRows renews the limits and ShowScrollRange hands them to the bar, whose changes
 * return through ScrollChanged into FirstRow.
 */
#include "features/trade/bag_grid_form.h"

#include <algorithm>

#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_listbox.h"
#include "gui/widgets/tzu_tabbutton.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "items/inventory/tzu_iteminfoform.h"
#include "world/role/zu_role.h"

namespace zu {

int32_t BagGridUsedEntries(int32_t bag) { return zu_Role ? std::clamp(zu_Role->UsedCount[bag], 0, kBagEntries) : 0; }

TBagGridCell::TBagGridCell(TBagGridForm *owner, int32_t column, int32_t row)
    : Tzu_Image(owner), Column(column), Row(row) {
  Visible = true;
  Enabled = true;
  Empty = true;
}

TBagGridForm &TBagGridCell::Grid() const { return *static_cast<TBagGridForm *>(Parent); }

TPoint TBagGridCell::TooltipPlace() const {
  const TRect r = ScreenRect();
  return TPoint{r.Left, r.Top};
}

void TBagGridCell::Paint() {
  if (Dragging)
    return;
  const TBagGridForm &grid = Grid();
  const int32_t bag = grid.CurrentBag(), index = grid.EntryOf(Column, Row);
  // Cleared first so that the early returns below leave the cell empty; a dragged cell has already
  // returned and keeps its last state.
  Empty = true;
  Picture = 0;
  // With FirstRow 2, column 3 of row 1 gives (2 + 1) * 5 + 3 = 18; rows past the bag's end exceed
  // its entries and stay blank.
  if (!zu_Role || index < 0 || index >= kBagEntries)
    return;
  const TRoleItemEntry &e = zu_Role->Bags[bag][index];
  if (e.ItemId == 0 || !zu_Role->IsBagEntryUsable(bag, index))
    return;
  Picture = e.ItemId;
  const TRect r = ScreenRect();
  GuiCanvas().DrawItemIcon(r.Left, r.Top, true, e.ItemId);
  Empty = false;
  if (Hover.Due(Empty)) {
    const TPoint at = TooltipPlace();
    ShowItemInfo(e.ItemId, e.Value, e.Extra, at.X, at.Y, -1);
  }
}

void TBagGridForm::BuildGrid(const std::function<std::string(int32_t)> &tabPicture, const std::function<void()> &onTab,
                             const std::function<TBagGridCell *(int32_t, int32_t)> &makeCell, int32_t trackLength) {
  TGuiCanvas &canvas = GuiCanvas();
  for (int32_t n = 1; n <= 4; ++n) {
    auto *tab = new Tzu_TabButton(this);
    tab->ID = n;
    tab->Visible = true;
    tab->Enabled = true;
    tab->Picture = canvas.PictureIndex(tabPicture(n));
    tab->SetBounds(26 + 50 * n, 139, 56, 20);
    // The callback is captured by copy because the reference parameter ends with BuildGrid; ID is
    // set before the call so that onTab already sees the new bag.
    tab->OnClick = [this, n, onTab] {
      ID = n;
      onTab();
    };
    tab->SetSelected(n == 1);
    Tabs[static_cast<std::size_t>(n)] = tab;
  }
  for (int32_t c = 0; c < kColumns; ++c)
    for (int32_t r = 0; r < kRows; ++r) {
      TBagGridCell *cell = makeCell(c, r);
      cell->SetBounds(79 + 40 * c, 162 + 40 * r, 36, 36);
      Cells[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] = cell;
    }
  ScrollBar = MakeCellGridScrollBar(this, 280, 159, trackLength);
  ScrollBar->OnChange = [this] { ScrollChanged(); };
}

void TBagGridForm::CountRows(bool clampFirst) {
  for (std::size_t b = 1; b <= 4; ++b) {
    // Rows are rounded up, less one: 11 entries give (11 + 4) / 5 - 1 = 2, and an empty bag's -1
    // is raised to 0.
    LastFirst[b] = std::max(0, (BagGridUsedEntries(static_cast<int32_t>(b)) + kColumns - 1) / kColumns - 1);
    if (clampFirst)
      FirstRow[b] = std::min(FirstRow[b], LastFirst[b]);
  }
}

void TBagGridForm::MarkCurrentTab() {
  for (int32_t n = 1; n <= 4; ++n)
    Tabs[static_cast<std::size_t>(n)]->SetSelected(n == CurrentBag());
}

void TBagGridForm::ShowScrollRange() {
  const auto bag = static_cast<std::size_t>(CurrentBag());
  ScrollBar->SetRange(0, LastFirst[bag], FirstRow[bag]);
}

void TBagGridForm::ScrollChanged() { FirstRow[static_cast<std::size_t>(CurrentBag())] = ScrollBar->Position; }

void TBagGridForm::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  if (!ShowsControls())
    return;
  if (PtInRectXY(ScreenRect(), handler.MouseX, handler.MouseY))
    handler.Hover = this;
  for (int32_t n = 4; n >= 1; --n)
    if (!Tabs[static_cast<std::size_t>(n)]->Selected)
      Tabs[static_cast<std::size_t>(n)]->Render(handler);
  // Tabs 56 pixels wide at a step of 50 overlap by 6, so the current one is drawn last to lie on
  // top.
  Tabs[static_cast<std::size_t>(CurrentBag())]->Render(handler);
  for (auto &column : Cells)
    for (TBagGridCell *cell : column)
      if (cell)
        cell->Render(handler);
  ScrollBar->Render(handler);
  CloseButton->Render(handler);
}

} // namespace zu
