// The windows that put items of the own bags 1..4 somewhere else (the
// storage windows, the bank's item window, the escort consignment) share
// one shape: four bag tabs, a grid of 5 x 4 cells that shows the chosen bag
// from a scrolled row on, and its scroll bar.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "gui/widgets/tzu_form.h"
#include "items/inventory/tzu_itemform.h"

namespace zu {

class Tzu_CloseButton;
class Tzu_ScrollBar;
class Tzu_TabButton;
class TBagGridForm;

// A cell of the grid: it shows the bag entry of its column and row, with
// the item's tooltip once the mouse rested on it.
class TBagGridCell : public Tzu_Image {
public:
  TBagGridCell(TBagGridForm *owner, int32_t column, int32_t row);

  int32_t Column = 0, Row = 0;
  TCellHover Hover;

  void Paint() override;
  void MouseEnter() override { Hover.Enter(); }
  void MouseLeave() override { Hover.Leave(); }

protected:
  TBagGridForm &Grid() const;
  // Where the tooltip stands: beside the cell on the screen.
  virtual TPoint TooltipPlace() const;
};

class TBagGridForm : public Tzu_Form {
public:
  static constexpr int32_t kColumns = 5, kRows = 4;

  std::array<Tzu_TabButton *, 5> Tabs{}; // 1..4
  std::array<std::array<TBagGridCell *, kRows>, kColumns> Cells{};
  std::array<int32_t, 5> FirstRow{};  // per bag 1..4: the bag's row at the grid's top
  std::array<int32_t, 5> LastFirst{}; // per bag 1..4: the last row that can stand at the top
  Tzu_ScrollBar *ScrollBar = nullptr;
  Tzu_CloseButton *CloseButton = nullptr;

  // The bag shown (1..4): the window's ID, which a pressed tab sets.
  int32_t CurrentBag() const { return ID >= 1 && ID <= 4 ? ID : 1; }
  // The bag entry a cell shows.
  int32_t EntryOf(int32_t column, int32_t row) const { return (FirstRow[CurrentBag()] + row) * kColumns + column; }
  // The cell of a column and row as the window's own kind of cell.
  template <class Cell> Cell &CellAt(int32_t column, int32_t row) const {
    return *static_cast<Cell *>(Cells.at(static_cast<std::size_t>(column)).at(static_cast<std::size_t>(row)));
  }

  // Counts each bag's rows: its last used row can be scrolled up to the
  // grid's top; `clampFirst` pulls a bag's first row back within that.
  void CountRows(bool clampFirst);
  // The tabs mark the current bag.
  void MarkCurrentTab();
  // The scroll bar takes the current bag's range and row.
  void ShowScrollRange();
  void ScrollChanged();

  // Paint; the window is hovered when the mouse lies inside; then the tabs
  // not selected (from 4 down to 1), the selected one, the cells, the
  // scroll bar and the close button.
  void Render(Tzu_MenuHandler &handler) override;

protected:
  // Builds the tabs (pictures `tabPicture(n)`; a press shows bag n and
  // calls `onTab`), the cells made by `makeCell` and the scroll bar with its
  // track length.
  void BuildGrid(const std::function<std::string(int32_t)> &tabPicture, const std::function<void()> &onTab,
                 const std::function<TBagGridCell *(int32_t column, int32_t row)> &makeCell, int32_t trackLength);
  // Whether Render goes on to the controls after Paint.
  virtual bool ShowsControls() const { return true; }
  int32_t picture_ = -1;
};

// The used entries of a bag (0 without a role).
int32_t BagGridUsedEntries(int32_t bag);

} // namespace zu
