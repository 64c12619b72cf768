/*
 * Keeps the items of each page in PageCells and shows a window of them through a fixed block of
 * cell widgets. A widget holds no item of its own: at each paint it works out its cell from the
 * current page, that page's first visible row and its own column and row. Build must run after the
 * grid has its bounds, because tabs, cell images and scroll bar are placed from Left and Top. The
 * fill and add methods then write cells and tell the scroll bar when the current page may have
 * changed length. A drop arrives from a cell image in CellDropped, which asks both grids before it
 * moves or swaps anything.
 */
#include "gui/kits/trav_grid.h"

#include <algorithm>

#include "base/clock.h"
#include "base/errors.h"
#include "gui/gui_canvas.h"
#include "gui/gui_hooks.h"
#include "gui/kits/trav_scrollbar.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_tabbutton.h"
#include "text/textmode.h"

namespace zu {

namespace {

// Bit 0x80 alone still counts as normal. A cell filed by PutItemInPage or CopyBagEntry with
// another state, such as 1 or 0x81, gets shown = 3 and is held without being drawn.
bool NormalState(uint8_t state) { return state == 0 || state == 0x80; }

// A cell takes an item and shows it.
void HoldItem(TGridCell &c, uint16_t itemId, uint16_t value, uint8_t extra, uint8_t state, uint8_t movable) {
  // originTag is left as the cell had it; a freshly grown cell has 0. PutItemInPage stamps the tag
  // itself after this call.
  c.itemId = itemId;
  c.value = value;
  c.extra = extra;
  c.state = state;
  c.movable = movable;
  c.shown = 1;
}

} // namespace

// ---- TRav_GridImage ----

TRav_GridImage::TRav_GridImage(TRav_Grid *grid, int32_t column, int32_t row)
    : Tzu_Image(grid), Column(column), Row(row), grid_(grid) {
  Visible = true;
  Enabled = true;
  // The dragged image is cast without a check, so the drop must be raised with a cell image as its
  // first argument. The target may be any object; CellDropped tests its type.
  OnDrop = [this](Tzu_Image *dragged, TObject *target) {
    grid_->CellDropped(static_cast<TRav_GridImage *>(dragged), target);
  };
}

// Rows scrolled off the top are added before the multiplication. With 5 columns, first row 2, Row
// 1 and Column 3 the index is (2 + 1) * 5 + 3 = 18. The result can lie past the end of the page,
// so callers look it up through Cell, which then returns nullptr.
int32_t TRav_GridImage::CellIndex() const {
  const int32_t page = grid_->CurrentPage();
  const int32_t first = page >= 0 && page < TRav_Grid::kMaxPages ? grid_->FirstRows[static_cast<size_t>(page)] : 0;
  return (first + Row) * grid_->Columns + Column;
}

void TRav_GridImage::Paint() {
  // Empty is set before the early return so that a widget without a cell does not keep the flag of
  // its last paint. The click handlers and CellDropped read this flag instead of testing the cell
  // again.
  Empty = true;
  Picture = 0;
  const TGridCell *cell = grid_->Cell(grid_->CurrentPage(), CellIndex());
  if (!cell)
    return;
  // Page index 2 is the third tab. Items 47037 to 47072 stay in their cells there but are neither
  // drawn nor clickable, since Empty remains true.
  const bool hiddenOnPage3 = grid_->CurrentPage() == 2 && cell->itemId >= 47037 && cell->itemId <= 47072;
  // The mask drops bit 0x80 before the range test: state 0x80 becomes 0 and is drawn, while state
  // 17 is not.
  if (cell->itemId != 0 && cell->shown == 1 && (cell->state & 0x7F) < 16 && !hiddenOnPage3) {
    const TRect r = ScreenRect();
    // Half of the 36-pixel cell is taken off the mouse position, so the icon hangs centred under
    // the pointer while it is dragged.
    if (Dragging && zu_MenuHandler)
      GuiCanvas().DrawItemIcon(zu_MenuHandler->MouseX - 18, zu_MenuHandler->MouseY - 18, true, cell->itemId);
    else
      GuiCanvas().DrawItemIcon(r.Left, r.Top, true, cell->itemId);
    Empty = false;
    Picture = cell->itemId;
  }
  if (Hover.Due(Empty)) {
    const TRect r = ScreenRect();
    ShowItemTooltip(cell->itemId, cell->value, cell->extra, r.Left, r.Top, -1);
  }
}

void TRav_GridImage::Render(Tzu_MenuHandler &handler) { Tzu_Image::Render(handler); }

void TRav_GridImage::MouseEnter() { Hover.Enter(); }

void TRav_GridImage::MouseLeave() { Hover.Leave(); }

void TRav_GridImage::LeftDown(TShiftState shift, int32_t x, int32_t y) {
  // Pressing the button ends the hover, so the delayed tooltip does not come up over a press or a
  // drag.
  Hover.hovering = false;
  Tzu_Image::LeftDown(shift, x, y);
}

void TRav_GridImage::LeftUp(TShiftState shift, int32_t x, int32_t y) {
  // The base class handles the release first. The cell is looked up only afterwards, so the click
  // event reports what the cell holds at that point.
  Tzu_Image::LeftUp(shift, x, y);
  if (Empty || !grid_->OnCellClick)
    return;
  const int32_t index = CellIndex();
  if (const TGridCell *c = grid_->Cell(grid_->CurrentPage(), index))
    grid_->OnCellClick(c->itemId, c->value, c->extra, c->movable, index, 0);
}

void TRav_GridImage::RightDown(TShiftState, int32_t, int32_t) {
  Hover.hovering = false;
  if (Empty || !grid_->OnCellRightClick)
    return;
  const int32_t index = CellIndex();
  if (const TGridCell *c = grid_->Cell(grid_->CurrentPage(), index))
    grid_->OnCellRightClick(c->itemId, c->value, c->extra, c->movable, index, 0);
}

// ---- TRav_Grid: pages and cells ----

TRav_Grid::TRav_Grid(Tzu_GrBasic *owner) : Tzu_GrBasic(owner) {
  Picture = -1;
  Visible = true;
  Enabled = true;
  ID = 0;
}

int32_t TRav_Grid::CellCount(int32_t pageIndex) const {
  if (pageIndex < 0 || pageIndex >= PageCount())
    return 0;
  return static_cast<int32_t>(PageCells[static_cast<size_t>(pageIndex)].size());
}

// The pointer goes stale as soon as the page grows or is refilled, because the cells live in a
// vector. Look the cell up again after any call that may add an item.
TGridCell *TRav_Grid::Cell(int32_t pageIndex, int32_t index) {
  if (index < 0 || index >= CellCount(pageIndex))
    return nullptr;
  return &PageCells[static_cast<size_t>(pageIndex)][static_cast<size_t>(index)];
}

// The result is 1-based, unlike the page indexes used for storage. Kinds 0 to 9 give page 1, 10 to
// 17 page 2, 18 to 39 without 34 page 3, and 34 and 45 page 4; 44, 46 and 47 also go to page 3.
// Kinds 40 to 43 and those from 48 up have no page. Without the itemKind hook the kind is 0, so
// every item belongs to page 1.
int32_t TRav_Grid::PageOfItem(uint16_t itemId) {
  const uint8_t kind = GuiHooks().itemKind ? GuiHooks().itemKind(itemId) : 0;
  if (kind < 10)
    return 1;
  if (kind <= 17)
    return 2;
  if ((kind <= 39 && kind != 34) || kind == 44 || kind == 46 || kind == 47)
    return 3;
  if (kind == 34 || kind == 45)
    return 4;
  return 0;
}

// state and originTag survive. A caller that needs the state reset does it itself, as CellDropped
// does, or assigns a whole new TGridCell.
void TRav_Grid::ClearCell(TGridCell &c) {
  c.itemId = 0;
  c.value = 0;
  c.extra = 0;
  c.shown = 0;
  c.movable = 0;
}

// Every page is left without cells, not with empty ones, so the fill methods can append from index
// 0. The count must not exceed kMaxPages, the size of FirstRows.
void TRav_Grid::ClearPages(int32_t count) {
  PageCells.assign(static_cast<size_t>(count), {});
  FirstRows.fill(0);
}

TGridCell *TRav_Grid::FirstEmptyCell(int32_t pageIndex) {
  for (TGridCell &c : PageCells.at(static_cast<size_t>(pageIndex)))
    if (c.itemId == 0)
      return &c;
  return nullptr;
}

// Growing may move the whole vector, so pointers and references to other cells of this page are
// invalid afterwards. The limit of 65535 keeps the highest index at 65534, which fits the uint16_t
// cell index handed to the query events.
TGridCell &TRav_Grid::GrowPage(int32_t pageIndex) {
  auto &cells = PageCells.at(static_cast<size_t>(pageIndex));
  if (static_cast<int32_t>(cells.size()) >= kMaxCellsPerPage)
    throw ERangeError("item grid page is full");
  cells.emplace_back();
  return cells.back();
}

void TRav_Grid::PageChanged(int32_t pageIndex) {
  // Other pages need no update here, as ShowPage sets the count when they are opened. The Columns
  // test guards the division. 23 cells in 5 columns give 23 / 5 + 4 = 8.
  if (pageIndex == CurrentPage() && ScrollBar && Columns > 0)
    ScrollBar->SetItemCount(CellCount(pageIndex) / Columns + 4);
}

// Reuses the first hole in the page before growing it, so the new item need not end up last. A
// page the grid lacks raises ERangeError here, whereas PutItemInPage and AddItem ignore it.
void TRav_Grid::AppendItemToPage(int32_t page, uint16_t itemId, uint16_t value, uint8_t extra, uint8_t movable) {
  const int32_t p = page - 1;
  if (p < 0 || p >= PageCount())
    throw ERangeError("item grid page " + std::to_string(page));
  TGridCell *target = FirstEmptyCell(p);
  if (!target)
    target = &GrowPage(p);
  HoldItem(*target, itemId, value, extra, 0, movable);
  PageChanged(p);
}

// The unnamed argument is the state; it is not stored, and the item goes in with state 0. An item
// whose kind has no page in this grid is ignored.
void TRav_Grid::AddItem(uint16_t itemId, uint16_t value, uint8_t extra, uint8_t, uint8_t movable) {
  const int32_t page = PageOfItem(itemId);
  if (page == 0 || page > PageCount())
    return;
  AppendItemToPage(page, itemId, value, extra, movable);
}

void TRav_Grid::PutItemInPage(int32_t page, uint16_t itemId, uint16_t value, uint8_t extra, uint8_t state) {
  const int32_t p = page - 1;
  if (p < 0 || p >= PageCount())
    return;
  TGridCell *target = FirstEmptyCell(p);
  if (!target)
    target = &GrowPage(p);
  HoldItem(*target, itemId, value, extra, state, 1);
  // HoldItem has just set shown to 1, so this must come after it to hide an item whose state is
  // not normal.
  target->shown = NormalState(state) ? 1 : 3;
  target->originTag = Tag;
  PageChanged(p);
}

// Never grows the page: a full page returns false and changes nothing. The cell count stays the
// same, so the scroll bar needs no update.
bool TRav_Grid::PutInFreeCell(uint16_t itemId, uint16_t value, uint8_t extra, uint8_t state, uint8_t movable,
                              int32_t pageIndex) {
  if (pageIndex < 0 || pageIndex >= PageCount())
    return false;
  TGridCell *c = FirstEmptyCell(pageIndex);
  if (!c)
    return false;
  HoldItem(*c, itemId, value, extra, state, movable);
  return true;
}

void TRav_Grid::PlaceItemAt(uint16_t itemId, uint16_t value, uint8_t extra, uint8_t state, uint8_t movable,
                            int32_t cellIndex, bool atIndex) {
  const int32_t p = CurrentPage();
  if (p < 0 || p >= PageCount())
    return;
  auto &cells = PageCells[static_cast<size_t>(p)];
  // Without atIndex the first empty cell wins and cellIndex matters only on a full page. With
  // cells 0 and 2 taken and cell 1 free, cellIndex 2 stores the item in cell 1; with atIndex it
  // overwrites cell 2. An index outside the page appends a cell at the end instead.
  TGridCell *target = atIndex ? nullptr : FirstEmptyCell(p);
  if (!target) {
    if (cellIndex >= 0 && cellIndex < static_cast<int32_t>(cells.size()))
      target = &cells[static_cast<size_t>(cellIndex)];
    else
      target = &GrowPage(p);
  }
  HoldItem(*target, itemId, value, extra, state, movable);
  PageChanged(p);
}

// An item is identified by id, value and extra together. The cell is emptied in place and later
// cells do not move up, so indexes held elsewhere stay valid. With a position, that cell is
// cleared only if it still holds the same item.
void TRav_Grid::RemoveItem(uint16_t itemId, uint16_t value, uint8_t extra, int32_t page, int32_t position) {
  const int32_t p = page - 1;
  if (p < 0 || p >= PageCount())
    return;
  auto matches = [&](const TGridCell &c) { return c.itemId == itemId && c.value == value && c.extra == extra; };
  auto &cells = PageCells[static_cast<size_t>(p)];
  if (position == -1) {
    for (TGridCell &c : cells)
      if (matches(c)) {
        ClearCell(c);
        return;
      }
    return;
  }
  if (position >= 0 && position < static_cast<int32_t>(cells.size()) && matches(cells[static_cast<size_t>(position)]))
    ClearCell(cells[static_cast<size_t>(position)]);
}

// Searches only the page that the item's kind belongs to, so a copy that AppendItemToPage put on
// another page is not found. Fewer matches than count is not an error.
void TRav_Grid::RemoveMatching(uint16_t itemId, uint16_t value, uint8_t extra, int32_t count) {
  const int32_t p = PageOfItem(itemId) - 1;
  if (p < 0 || p >= PageCount())
    return;
  for (TGridCell &c : PageCells[static_cast<size_t>(p)]) {
    if (count <= 0)
      return;
    if (c.itemId == itemId && c.value == value && c.extra == extra) {
      ClearCell(c);
      --count;
    }
  }
}

void TRav_Grid::MovePageTo(int32_t page, TRav_Grid &target) {
  const int32_t p = page - 1;
  if (p < 0 || p >= PageCount())
    return;
  for (int32_t i = 0; i < CellCount(p); ++i) {
    // Copied by value because RemoveItem clears the cell before the item is handed to the target.
    const TGridCell c = PageCells[static_cast<size_t>(p)][static_cast<size_t>(i)];
    if (c.itemId == 0)
      continue;
    RemoveItem(c.itemId, c.value, c.extra, page, i);
    target.AddItem(c.itemId, c.value, c.extra, c.state, 1);
  }
}

void TRav_Grid::ScrollRows(int32_t n) {
  if (!ScrollBar)
    return;
  for (int32_t i = 0; i < n; ++i)
    ScrollBar->ScrollDown();
}

bool TRav_Grid::CellGoesLater(uint16_t idAtI, uint16_t idAtK, uint8_t stateAtI) {
  return idAtI == 0 || stateAtI == 17 || (idAtK != 0 && idAtK < idAtI);
}

// An exchange sort that settles position i against all later cells. Ids 5, 0, 3 become 3, 0, 5 in
// the first round and 3, 5, 0 in the second, since an empty cell at i gives way to whatever
// follows. Whole cells are swapped, so state and origin travel with the item.
void TRav_Grid::SortPages() {
  for (auto &cells : PageCells) {
    const size_t n = cells.size();
    for (size_t i = 0; i < n; ++i)
      for (size_t k = i + 1; k < n; ++k)
        if (CellGoesLater(cells[i].itemId, cells[k].itemId, cells[i].state))
          std::swap(cells[i], cells[k]);
  }
}

// ---- Layout ----

void TRav_Grid::CreateTabs(int32_t count, const char *const *pictures) {
  for (int32_t i = 0; i < count; ++i) {
    auto *tab = new Tzu_TabButton(Parent);
    // Tabs are children of the owner, so the grid's own position is added. A step of 50 with a
    // width of 56 makes neighbours overlap by 6 pixels.
    tab->SetBounds(Left + 50 * i, Top - 20, 56, 20);
    // ShowPage and Render compare this number with the page index, so it must stay 0-based and in
    // page order.
    tab->ID = i;
    tab->Visible = true;
    if (pictures)
      tab->Picture = GuiCanvas().PictureIndex(pictures[i]);
    tab->OnClick = [this] { TabClicked(); };
    tab->SetSelected(i == 0);
    Tabs.push_back(tab);
  }
}

// Rows, Columns and the grid's bounds must be set before this runs. Cells are 36 pixels wide at a
// pitch of 40: column 2, row 1 lands at Left + 84, Top + 44.
void TRav_Grid::CreateCellImages() {
  CellImages.assign(Columns, {});
  for (int32_t c = 0; c < Columns; ++c)
    for (int32_t r = 0; r < Rows; ++r) {
      auto *img = new TRav_GridImage(this, c, r);
      img->SetBounds(Left + 4 + 40 * c, Top + 4 + 40 * r, 36, 36);
      CellImages[static_cast<size_t>(c)].push_back(img);
    }
}

TRav_Grid *TRav_Grid::MakeCell(Tzu_GrBasic *owner, int32_t x, int32_t y) {
  auto *g = new TRav_Grid(owner);
  // The bounds come before Build, which places the cell image from Left and Top.
  g->SetBounds(x, y, 38, 38);
  g->Build(1, 1, 2, 0);
  g->Visible = g->Enabled = true;
  return g;
}

// Assigning a fresh cell also resets state and originTag, which ClearCell keeps. The number of
// cells is unchanged, so the scroll range still fits.
void TRav_Grid::EmptyCells() {
  for (auto &page : PageCells)
    for (TGridCell &c : page)
      c = TGridCell{};
}

void TRav_Grid::Build(uint8_t rows, uint8_t columns, uint8_t tag, uint8_t pages) {
  Tag = tag;
  // All three zero selects the standard layout of four tabs, 4 rows and 5 columns. If only rows or
  // columns is zero, nothing but Tag is changed.
  if (rows == 0 && columns == 0 && pages == 0) {
    BuildStandard(false, 0);
    return;
  }
  if (rows == 0 || columns == 0)
    return;
  if (pages > kMaxPages)
    throw ERangeError("item grid pages");
  if (pages > 0)
    CreateTabs(pages, nullptr);
  Rows = rows;
  Columns = columns;
  Pages = pages;
  CreateCellImages();
  ID = 0;
  ClearPages(pages > 0 ? pages : 1);
  // A grid without tabs starts with one row of cells however many rows it shows; Build(3, 6, 2, 0)
  // makes 18 widgets and 6 cells. Widgets beyond them draw nothing until the page grows. Pages
  // with tabs start without any cell.
  if (pages == 0)
    PageCells[0].resize(columns);
}

void TRav_Grid::BuildStandard(bool fromChild, uint8_t inlayMode) {
  if (Tag == 0)
    Tag = 1;
  static const char *const kTabs[4] = {"tab001", "tab002", "tab003", "tab004"};
  static const char *const kTabsSimplified[4] = {"tab001s", "tab002s", "tab003s", "tab004s"};
  Rows = 4;
  Columns = 5;
  CreateTabs(4, IsSimplifiedText(false) ? kTabsSimplified : kTabs);
  ID = 0;
  CreateCellImages();

  // The bar is created before the pages are filled, because the fill methods end in PageChanged,
  // which passes the row count to it.
  ScrollBar = new TRav_ScrollBar(Parent);
  ScrollBar->SetBounds(Left + 205, Top, 27, 168);
  ScrollBar->SetUpButtonPicture("scr001");
  ScrollBar->PlaceUpButton(Left + 209, Top + 5, 18, 20);
  ScrollBar->SetDownButtonPicture("scr002");
  ScrollBar->PlaceDownButton(Left + 209, Top + 144, 18, 20);
  ScrollBar->SetThumbPicture("scr003");
  ScrollBar->PlaceThumb(Left + 206, Top + 28, 24, 20);
  ScrollBar->TrackPicture = -1;
  ScrollBar->Thumb->SetMaxPos(Top + 120);
  ScrollBar->SetBackgroundPicture("vscrBG1");
  ScrollBar->TrackWidth = 26;
  ScrollBar->BackgroundHeight = 112;
  ScrollBar->VisibleRows = 4;
  ScrollBar->Visible = true;
  ScrollBar->UpButton->Visible = true;
  ScrollBar->DownButton->Visible = true;

  Pages = 4;
  // The fill methods take the number of pages from PageCells, so the four pages must exist before
  // one of them runs.
  ClearPages(4);
  // An inlay mode takes precedence over fromChild.
  if (inlayMode != 0) {
    Tag = 1;
    FillForInlay(inlayMode);
  } else if (fromChild) {
    FillFromChild();
  } else {
    FillFromRole();
  }
  // From here on, a drop onto this grid files the item by its kind through AddItem and not in the
  // cell it was dropped on.
  Categorised = true;
}

void TRav_Grid::BuildForChild() { BuildStandard(true, 0); }

void TRav_Grid::BuildForInlay(uint8_t mode) { BuildStandard(false, mode); }

void TRav_Grid::SetBackgroundPicture(const std::string &name) { Picture = GuiCanvas().PictureIndex(name); }

// The bar is a child of the owner, so the grid's position is added to each rectangle and to the
// thumb's limit. The item count is not set here; PageChanged or ShowPage supplies it.
void TRav_Grid::CreateScrollBar(const TRect &bar, const std::string &upPicture, const TRect &up,
                                const std::string &downPicture, const TRect &down, const std::string &thumbPicture,
                                const TRect &thumb, int32_t thumbTravel, int32_t visibleRows) {
  ScrollBar = new TRav_ScrollBar(Parent);
  ScrollBar->SetBounds(Left + bar.Left, Top + bar.Top, bar.Width(), bar.Height());
  ScrollBar->SetUpButtonPicture(upPicture);
  ScrollBar->PlaceUpButton(Left + up.Left, Top + up.Top, up.Width(), up.Height());
  ScrollBar->SetDownButtonPicture(downPicture);
  ScrollBar->PlaceDownButton(Left + down.Left, Top + down.Top, down.Width(), down.Height());
  ScrollBar->SetThumbPicture(thumbPicture);
  ScrollBar->PlaceThumb(Left + thumb.Left, Top + thumb.Top, thumb.Width(), thumb.Height());
  ScrollBar->Thumb->SetMaxPos(Top + thumbTravel);
  ScrollBar->VisibleRows = visibleRows;
  ScrollBar->Visible = true;
  ScrollBar->UpButton->Visible = true;
  ScrollBar->DownButton->Visible = true;
}

// ---- Filling ----

void TRav_Grid::CopyBagEntry(int32_t pageIndex, uint16_t id, uint16_t value, uint8_t quality, uint8_t state) {
  // Appends without looking for a hole, so cells follow the order in which entries are passed in.
  TGridCell &c = GrowPage(pageIndex);
  c.itemId = id;
  c.value = value;
  c.extra = quality;
  c.state = state;
  c.shown = NormalState(state) ? 1 : 3;
  c.movable = 1;
  // Marks the item as coming from a grid with this tag; CellDropped refuses to drop it on a grid
  // with the same tag.
  c.originTag = Tag;
}

namespace {

std::optional<std::vector<GridBagEntry>> OwnBag(int32_t bag) {
  return GuiHooks().ownBag ? GuiHooks().ownBag(bag) : std::nullopt;
}

} // namespace

// Entries are copied without a test for itemId 0, so a cell index equals the entry's index in its
// bag. If bag 1 is not available the pages stay cleared, whatever the other bags hold.
void TRav_Grid::FillFromRole() {
  ClearPages(PageCount());
  if (!OwnBag(1))
    return;
  for (int32_t k = 1; k <= std::min(PageCount(), 4); ++k) {
    // The entries in use (the role caps the server's count at the bag's size).
    for (const GridBagEntry &e : OwnBag(k).value_or(std::vector<GridBagEntry>()))
      CopyBagEntry(k - 1, e.itemId, e.value, e.extra, e.state);
  }
  PageChanged(CurrentPage());
}

bool TRav_Grid::InlayPageTakes(int32_t page, uint8_t mode, uint16_t itemId) {
  // Without the hook the class is 0, which fits no mode, and only the tests by item id and gem
  // level can still accept an item.
  const int32_t cls = GuiHooks().specialItemClass ? GuiHooks().specialItemClass(itemId) : 0;
  if (page == 1 || page == 2) {
    int32_t level = 0;
    switch (mode) {
    case 1:
      return cls == 1;
    case 2:
      return cls == 2;
    case 3:
      // The hook may report a gem through its result or through level. The left side is evaluated
      // first, so level is already filled in when it is tested.
      return (GuiHooks().gemLevel ? GuiHooks().gemLevel(itemId, level) : 0) != 0 || level != 0;
    default:
      return false;
    }
  }
  // The third page offers items in mode 2 only, and just these three ids.
  if (page == 3)
    return mode == 2 && (itemId == 37297 || itemId == 37298 || itemId == 37305);
  if (page == 4) {
    switch (mode) {
    case 1:
      return itemId >= 61901 && itemId <= 61921;
    case 3:
      return cls == 4;
    case 4:
      return cls == 4 || cls == 5;
    default:
      return false;
    }
  }
  return false;
}

// Rejected and empty entries are skipped, so the accepted ones close up and a cell index no longer
// matches the bag's index.
void TRav_Grid::FillForInlay(uint8_t mode) {
  ClearPages(PageCount());
  if (!OwnBag(1))
    return;
  for (int32_t k = 1; k <= std::min(PageCount(), 4); ++k) {
    for (const GridBagEntry &e : OwnBag(k).value_or(std::vector<GridBagEntry>()))
      if (e.itemId != 0 && InlayPageTakes(k, mode, e.itemId))
        CopyBagEntry(k - 1, e.itemId, e.value, e.extra, e.state);
  }
  PageChanged(CurrentPage());
}

void TRav_Grid::FillFromChild() {
  ClearPages(PageCount());
  const auto childBag = [](int32_t bag) { return GuiHooks().childBag ? GuiHooks().childBag(bag) : std::nullopt; };
  if (!childBag(1))
    return;
  for (int32_t k = 1; k <= std::min(PageCount(), 4); ++k) {
    const std::vector<GridBagEntry> bag = childBag(k).value_or(std::vector<GridBagEntry>());
    // The number of items bounds the loop, so the bag is read as packed from the front: with 3
    // items, entries 0 to 2 are visited.
    const auto used = std::count_if(bag.begin(), bag.end(), [](const GridBagEntry &e) { return e.itemId != 0; });
    // Entries the child window marked for a move stay out of the page.
    for (std::ptrdiff_t i = 0; i < used; ++i) {
      const GridBagEntry &e = bag[static_cast<size_t>(i)];
      if (e.state == 0 || e.state == 0x80)
        CopyBagEntry(k - 1, e.itemId, e.value, e.extra, e.state);
    }
  }
  PageChanged(CurrentPage());
}

// ---- Dropping ----

void TRav_Grid::CellDropped(TRav_GridImage *dragged, TObject *target) {
  auto *targetImage = dynamic_cast<TRav_GridImage *>(target);
  if (NoDrag || !dragged || !targetImage)
    return;
  TRav_Grid &to = *targetImage->Grid();
  if (&to == this)
    return;
  // Between two categorised grids an item moves only while both show the same page. Otherwise
  // AddItem would file it on a page of the target that is not on view.
  if (Categorised && to.Categorised && CurrentPage() != to.CurrentPage())
    return;
  const int32_t sourceIndex = dragged->CellIndex();
  TGridCell *sourceCell = Cell(CurrentPage(), sourceIndex);
  // An item is not accepted by a grid whose tag equals its origin tag, nor can a cell with movable
  // 0 be dragged away.
  if (!sourceCell || !sourceCell->movable || sourceCell->originTag == to.Tag)
    return;
  // A copy, because the calls below may overwrite cells or move them in memory.
  const TGridCell source = *sourceCell;
  const int32_t targetIndex = targetImage->CellIndex();
  if (to.OnAcceptItem && !to.OnAcceptItem(source.itemId, to.CurrentPage()))
    return;
  auto asks = [](const QueryEvent &e, const TGridCell &c, uint8_t onto, int32_t index, const std::string &caption) {
    // An event that is not set counts as consent.
    return !e || e(c.itemId, c.value, c.extra, onto, static_cast<uint16_t>(index), caption);
  };

  if (targetImage->Empty) {
    // The target is asked first, then the source, each with the other's caption. All answers come
    // before the first change, so a refusal leaves both grids as they were.
    if (!asks(to.OnDropQuery, source, 0, targetIndex, Caption) ||
        !asks(OnMoveQuery, source, 0, sourceIndex, to.Caption))
      return;
    if (to.Categorised)
      to.AddItem(source.itemId, source.value, source.extra, source.state, 1);
    else
      to.PlaceItemAt(source.itemId, source.value, source.extra, source.state, 1, targetIndex, false);
    // The target may be this grid's page storage no more; look the cell up
    // again before clearing it.
    if (TGridCell *c = Cell(CurrentPage(), sourceIndex)) {
      ClearCell(*c);
      c->state = 0;
      c->shown = 3;
    }
    return;
  }

  if (to.NoDrag || to.NoSwap)
    return;
  TGridCell *targetCell = to.Cell(to.CurrentPage(), targetIndex);
  if (!targetCell || !targetCell->movable)
    return;
  // Saved before PlaceItemAt overwrites the cell; it is needed to hand the item back to the
  // source.
  const TGridCell former = *targetCell;
  if (!asks(to.OnSwapQuery, former, 1, targetIndex, std::string()) ||
      !asks(to.OnDropQuery, source, 1, targetIndex, Caption) || !asks(OnMoveQuery, source, 0, sourceIndex, to.Caption))
    return;
  if (to.Categorised) {
    // A categorised grid files the item by its page whatever cell it lands
    // on, so the item leaves the source as on an empty cell; keeping it
    // there too would show it twice.
    to.AddItem(source.itemId, source.value, source.extra, source.state, 1);
    if (TGridCell *c = Cell(CurrentPage(), sourceIndex)) {
      ClearCell(*c);
      c->state = 0;
      c->shown = 3;
    }
    return;
  }
  to.PlaceItemAt(source.itemId, source.value, source.extra, source.state, 1, targetIndex, true);
  // A categorised source files the returned item by its own kind, perhaps on another page. AddItem
  // runs while the source cell still holds the dragged item, so the returned one takes a different
  // cell, and the source cell is emptied afterwards.
  if (Categorised) {
    AddItem(former.itemId, former.value, former.extra, former.state, 1);
    if (TGridCell *c = Cell(CurrentPage(), sourceIndex))
      *c = TGridCell{};
    return;
  }
  // In a plain source grid the returned item takes the very cell the dragged one left, with its
  // state kept. originTag is not touched.
  if (TGridCell *c = Cell(CurrentPage(), sourceIndex)) {
    c->itemId = former.itemId;
    c->value = former.value;
    c->extra = former.extra;
    c->state = former.state;
    c->shown = 1;
    c->movable = 1;
  }
}

// ---- Tabs ----

void TRav_Grid::TabClicked() { ShowPage(Parent ? Parent->ID : 0); }

// The tabs are marked even if the page does not exist; the current page and the bar then stay as
// they were.
void TRav_Grid::ShowPage(int32_t page) {
  for (Tzu_TabButton *tab : Tabs)
    tab->SetSelected(tab->ID == page);
  if (page < 0 || page >= PageCount())
    return;
  ID = page;
  if (!ScrollBar)
    return;
  // ScrollDown moves relative to the present row, so the bar goes to the top first and is then
  // stepped to the row stored for this page. A stored row of 3 means three steps.
  ScrollBar->ScrollToTop();
  ScrollBar->SetItemCount(Columns > 0 ? CellCount(page) / Columns + 4 : 4);
  for (int32_t i = 0; i < FirstRows[static_cast<size_t>(page)]; ++i)
    ScrollBar->ScrollDown();
}

// ---- Drawing ----

void TRav_Grid::Paint() {
  if (Picture != -1) {
    const TRect r = ScreenRect();
    GuiCanvas().DrawPicture(Picture, true, r.Left, r.Top);
  }
  if (ScrollBar) {
    const int32_t page = CurrentPage();
    // The row is remembered per page on every paint, so ShowPage can return to it. It also feeds
    // CellIndex: a scroll takes effect on the cells once this has run.
    if (page >= 0 && page < kMaxPages)
      FirstRows[static_cast<size_t>(page)] = ScrollBar->FirstRow;
    ScrollBar->Paint();
  }
}

void TRav_Grid::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  const int32_t page = CurrentPage();
  // Of the tabs, only the one of the current page is rendered from here, ahead of the cells.
  for (Tzu_TabButton *tab : Tabs)
    if (tab->ID == page)
      tab->Render(handler);
  for (auto &column : CellImages)
    for (TRav_GridImage *img : column)
      img->Render(handler);
}

} // namespace zu
