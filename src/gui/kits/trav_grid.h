// The paged item grid that feature windows put beside the inventory: a block
// of item cells, optionally four tab pages by item category, a scroll bar,
// drag and drop between grids, tooltips and click events. The grid keeps its
// own copy of the items it shows and never changes the own character's bags;
// owner windows fill it and read the results through its events.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gui/widgets/cell_hover.h"
#include "gui/widgets/tzu_label.h"

namespace zu {

class TRav_Grid;
class TRav_ScrollBar;
class Tzu_TabButton;

// One item place of a page.
struct TGridCell {
  uint16_t itemId = 0; // 0 = empty
  uint16_t value = 0;  // durability or count
  uint8_t extra = 0;   // the quality byte
  uint8_t state = 0;   // the bag entry's state; 0 and 0x80 are normal
  uint8_t shown = 0;   // 1 shown, 3 hidden, 0 cleared
  uint8_t movable = 0; // 0: cannot be dragged away, no swap partner
  uint8_t originTag = 0;
};

// The widget of one visible cell of a grid.
class TRav_GridImage : public Tzu_Image {
public:
  TRav_GridImage(TRav_Grid *grid, int32_t column, int32_t row);

  int32_t Column = 0;
  int32_t Row = 0;
  TCellHover Hover;

  TRav_Grid *Grid() const { return grid_; }
  // The index of the cell it shows on the grid's current page.
  int32_t CellIndex() const;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void LeftUp(TShiftState shift, int32_t x, int32_t y) override;
  void RightDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  TRav_Grid *grid_;
};

class TRav_Grid : public Tzu_GrBasic {
public:
  static constexpr int32_t kMaxPages = 4;
  static constexpr int32_t kMaxCellsPerPage = 65535;

  using AcceptEvent = std::function<bool(uint16_t itemId, int32_t pageIndex)>;
  using CellEvent = std::function<void(uint16_t itemId, uint16_t value, uint8_t extra, uint8_t movable,
                                       int32_t cellIndex, int32_t zero)>;
  using QueryEvent = std::function<bool(uint16_t itemId, uint16_t value, uint8_t extra, uint8_t ontoOccupied,
                                        uint16_t cellIndex, const std::string &gridCaption)>;

  // Tag 0, no pages, current page 0 (the ID field), not categorised.
  explicit TRav_Grid(Tzu_GrBasic *owner);

  uint8_t Tag = 0;
  std::array<int32_t, kMaxPages> FirstRows{};
  std::vector<Tzu_TabButton *> Tabs;
  std::vector<std::vector<TRav_GridImage *>> CellImages; // [column][row]
  bool Categorised = false;
  bool NoDrag = false;
  bool NoSwap = false;
  uint8_t Rows = 0;
  uint8_t Columns = 0;
  uint8_t Pages = 0; // tab pages; 0 = one page without tabs
  TRav_ScrollBar *ScrollBar = nullptr;
  std::vector<std::vector<TGridCell>> PageCells;

  AcceptEvent OnAcceptItem;
  CellEvent OnCellClick;
  CellEvent OnCellRightClick;
  // Asked on the grid an item is dropped on (with the source grid's caption).
  QueryEvent OnDropQuery;
  QueryEvent OnMoveQuery;
  QueryEvent OnSwapQuery;

  int32_t CurrentPage() const { return ID; }
  int32_t PageCount() const { return static_cast<int32_t>(PageCells.size()); }
  // Cells of a page (0-based); 0 for a page the grid does not have.
  int32_t CellCount(int32_t pageIndex) const;
  // The cell at an index of a page (0-based), or nullptr.
  TGridCell *Cell(int32_t pageIndex, int32_t index);

  // The page (1..4) of an item by its kind; 0 when none.
  static int32_t PageOfItem(uint16_t itemId);

  void Build(uint8_t rows, uint8_t columns, uint8_t tag, uint8_t pages);
  // A shown one-cell grid of 38 x 38 at (x, y) of the owner: the item slot
  // of the workshop windows.
  static TRav_Grid *MakeCell(Tzu_GrBasic *owner, int32_t x, int32_t y);
  // Every cell of every page made empty; the pages keep their cells.
  void EmptyCells();
  void BuildForChild();
  // Mode 1..4 of the inlay window.
  void BuildForInlay(uint8_t mode);
  void SetBackgroundPicture(const std::string &name);
  // Rectangles are (x, y, width, height) relative to the grid.
  void CreateScrollBar(const TRect &bar, const std::string &upPicture, const TRect &up, const std::string &downPicture,
                       const TRect &down, const std::string &thumbPicture, const TRect &thumb, int32_t thumbTravel,
                       int32_t visibleRows);
  void FillFromRole();
  void FillFromChild();

  void AddItem(uint16_t itemId, uint16_t value, uint8_t extra, uint8_t state, uint8_t movable);
  // page 1..
  void AppendItemToPage(int32_t page, uint16_t itemId, uint16_t value, uint8_t extra, uint8_t movable);
  void PutItemInPage(int32_t page, uint16_t itemId, uint16_t value, uint8_t extra, uint8_t state);
  // pageIndex 0..
  bool PutInFreeCell(uint16_t itemId, uint16_t value, uint8_t extra, uint8_t state, uint8_t movable, int32_t pageIndex);
  void PlaceItemAt(uint16_t itemId, uint16_t value, uint8_t extra, uint8_t state, uint8_t movable, int32_t cellIndex,
                   bool atIndex);
  // page 1..; position -1 = the first matching cell.
  void RemoveItem(uint16_t itemId, uint16_t value, uint8_t extra, int32_t page, int32_t position);
  void RemoveMatching(uint16_t itemId, uint16_t value, uint8_t extra, int32_t count);
  void MovePageTo(int32_t page, TRav_Grid &target);
  void ScrollRows(int32_t n);
  // The page of the tab just clicked (its number is the owner's ID).
  void TabClicked();
  // Shows page `page` (0-based) with its tab marked, as a click on the tab
  // does: a window that opens on another page than the first.
  void ShowPage(int32_t page);
  // Sorts every page: non-empty cells not in state 17 first, by ascending
  // item id, then the others.
  void SortPages();
  // The exchange test of the sort.
  static bool CellGoesLater(uint16_t idAtI, uint16_t idAtK, uint8_t stateAtI);

  // The cell image dropped somewhere (the OnDrop of every cell image).
  void CellDropped(TRav_GridImage *dragged, TObject *target);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  // Cell images are placed in the owner's client coordinates.
  TPoint GetClientOrigin() const override { return Origin(); }

private:
  void BuildStandard(bool fromChild, uint8_t inlayMode);
  void CreateTabs(int32_t count, const char *const *pictures);
  void CreateCellImages();
  void ClearPages(int32_t count);
  void FillForInlay(uint8_t mode);
  // Whether page 1..4 of the inlay grid takes an item in the mode.
  static bool InlayPageTakes(int32_t page, uint8_t mode, uint16_t itemId);
  void CopyBagEntry(int32_t pageIndex, uint16_t id, uint16_t value, uint8_t quality, uint8_t state);
  // The first cell of a page that holds no item; nullptr when every cell does.
  TGridCell *FirstEmptyCell(int32_t pageIndex);
  // Grows a page by one cell; raises ERangeError past the page's capacity.
  TGridCell &GrowPage(int32_t pageIndex);
  void PageChanged(int32_t pageIndex);
  static void ClearCell(TGridCell &c);
};

} // namespace zu
