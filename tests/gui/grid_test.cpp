/*
 * Drives item grids through their own calls and through simulated drags, clicks and hovering, then
 * checks cells, pages and the tooltip. An item's kind, looked up in the item table, picks its
 * page, so the table has to be filled before a grid sorts items into pages. Cell images show a
 * window onto the page's cells and learn on painting whether theirs is empty, which is why the
 * tests paint before they press. The fixture's window owns the grids, and its ID carries the index
 * of the clicked tab.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "data/tables/zu_itemtable.h"
#include "gui/kits/trav_grid.h"
#include "gui/kits/trav_scrollbar.h"
#include "gui/widgets/tzu_tabbutton.h"
#include "gui_fixture.h"
#include "items/inventory/tzu_iteminfoform.h"
#include "widgets_fixture.h"

namespace zu::test {
namespace {

// Items of the four grid pages: kinds 1 (page 1), 12 (page 2), 20 (page 3)
// and 34 (page 4); 60 has no page.
constexpr uint16_t kSword = 10001, kCoat = 11001, kHerb = 30001, kBook = 34001, kOdd = 50001;

class GridTest : public GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    zu_ItemTable = std::make_unique<ItemTable>();
    // A record and its id entry must share one number: kSword gets 1, kCoat 2 and so on. The index
    // moves on only in the second statement, after both have used it.
    int index = 1;
    for (auto [id, kind] :
         {std::pair{kSword, 1}, {kCoat, 12}, {kHerb, 20}, {kBook, 34}, {kOdd, 60}, {uint16_t{47050}, 20}}) {
      zu_ItemTable->records[static_cast<size_t>(index)] = MakeItemRecord({"x", id, static_cast<uint8_t>(kind)});
      zu_ItemTable->idIndex[id] = static_cast<uint16_t>(index++);
    }
    win = new TestWindow(100, 100, 400, 300);
    mh().RegisterForm(win);
    win->Visible = true;
    zu_ItemInfoForm = &tooltip;
  }
  void TearDown() override {
    // The global points at a fixture member and must not outlive it. The window then goes, with
    // its grids, while the item table and the menu handler still exist.
    zu_ItemInfoForm = nullptr;
    delete win;
    zu_ItemTable.reset();
    GuiTest::TearDown();
  }
  // Nonzero rows and columns give a plain grid of that size instead of the four-tab layout that
  // zeros select. The window owns the result, so tests never delete it.
  TRav_Grid *Single(uint8_t rows, uint8_t columns, uint8_t tag, int32_t left = 10, int32_t top = 40) {
    auto *g = new TRav_Grid(win);
    g->SetBounds(left, top, 200, 200);
    g->Build(rows, columns, tag, 0);
    return g;
  }
  // Drags the cell image at (column, row) of one grid onto that of another.
  void Drag(TRav_Grid &from, int c1, int r1, TRav_Grid &to, int c2, int r2) {
    Frame();
    // Images are indexed column first, then row.
    TRav_GridImage *src = from.CellImages[c1][r1];
    TRav_GridImage *dst = to.CellImages[c2][r2];
    src->Paint();
    dst->Paint();
    src->LeftDown(0, 0, 0);
    // No mouse move takes place here, so the hovered widget is set by hand; the release looks
    // there for its target.
    mh().Hover = dst;
    src->LeftUp(0, 0, 0);
  }

  TestWindow *win = nullptr;
  Tzu_ItemInfoForm tooltip;
};

TEST_F(GridTest, PagesFollowTheItemKind) {
  EXPECT_EQ(TRav_Grid::PageOfItem(kSword), 1);
  EXPECT_EQ(TRav_Grid::PageOfItem(kCoat), 2);
  EXPECT_EQ(TRav_Grid::PageOfItem(kHerb), 3);
  EXPECT_EQ(TRav_Grid::PageOfItem(kBook), 4);
  // Zero means no page. Page numbers start at 1 here, while Cell, CellCount and FirstRows count
  // from 0, so the herb's page 3 is index 2.
  EXPECT_EQ(TRav_Grid::PageOfItem(kOdd), 0);
}

TEST_F(GridTest, StandardLayoutHasFourTabsTwentyCellsAndAScrollBar) {
  auto *g = new TRav_Grid(win);
  g->SetBounds(10, 40, 240, 170);
  g->Build(0, 0, 0, 0);
  // The standard layout was given tag 0 and takes 1 instead.
  EXPECT_EQ(g->Tag, 1);
  EXPECT_EQ(g->PageCount(), 4);
  EXPECT_EQ(g->Tabs.size(), 4u);
  EXPECT_TRUE(g->Tabs[0]->Selected);
  EXPECT_EQ(g->Columns, 5);
  EXPECT_EQ(g->Rows, 4);
  ASSERT_NE(g->ScrollBar, nullptr);
  EXPECT_EQ(g->ScrollBar->VisibleRows, 4);
  EXPECT_TRUE(g->Categorised);
  // Window 100 and grid 10, plus 164 for the fifth column within the grid, make 274.
  EXPECT_EQ(g->CellImages[4][3]->ScreenRect().Left, 100 + 10 + 4 + 160);

  auto *none = new TRav_Grid(win);
  // Rows without columns do not select the standard layout: there are no cells and no pages, so
  // nothing may be read from page 0.
  none->Build(3, 0, 2, 0);
  EXPECT_TRUE(none->CellImages.empty());
  EXPECT_EQ(none->PageCount(), 0);
}

TEST_F(GridTest, AddingGoesToTheCategoryPageAndItsFirstHole) {
  auto *g = new TRav_Grid(win);
  g->Build(0, 0, 0, 0);
  g->AddItem(kSword, 5, 1, 0, 1);
  g->AddItem(kHerb, 7, 2, 0, 1);
  g->AddItem(kOdd, 1, 1, 0, 1); // no page
  g->AddItem(kSword, 6, 1, 0, 1);
  EXPECT_EQ(g->CellCount(0), 2);
  EXPECT_EQ(g->CellCount(2), 1);
  // Removal empties the cell without moving later ones up. Sword 6 stays in cell 1, and the next
  // sword goes into cell 0 with the count still 2.
  g->RemoveItem(kSword, 5, 1, 1, -1);
  EXPECT_EQ(g->Cell(0, 0)->itemId, 0);
  g->AddItem(kSword, 9, 1, 0, 1);
  EXPECT_EQ(g->CellCount(0), 2);
  EXPECT_EQ(g->Cell(0, 0)->value, 9);
}

// Every way of putting an item into a page fills the page's first hole
// before it grows the page.
TEST_F(GridTest, PuttingFillsTheFirstHoleOfThePage) {
  // Each entry puts the same coat with value 9 on the same page, so one set of checks serves them
  // all.
  const std::vector<std::pair<const char *, std::function<void(TRav_Grid &)>>> ways = {
      {"append", [](TRav_Grid &g) { g.AppendItemToPage(1, kCoat, 9, 0, 1); }},
      {"put in page", [](TRav_Grid &g) { g.PutItemInPage(1, kCoat, 9, 0, 0); }},
      {"free cell", [](TRav_Grid &g) { EXPECT_TRUE(g.PutInFreeCell(kCoat, 9, 0, 0, 1, 0)); }},
      {"place", [](TRav_Grid &g) { g.PlaceItemAt(kCoat, 9, 0, 0, 1, 0, false); }},
  };
  // Fills the page until the put refuses, which ends the loop. Values count up from 1, so cell 0
  // holds 1, cell 1 holds 2, and removing value 2 opens a hole at cell 1.
  auto filled = [&] {
    auto *g = Single(1, 4, 1);
    uint16_t value = 1;
    while (g->PutInFreeCell(kSword, value, 0, 0, 1, 0))
      ++value;
    return g;
  };
  for (const auto &[name, put] : ways) {
    SCOPED_TRACE(name);
    TRav_Grid *g = filled();
    const int32_t cells = g->CellCount(0);
    // Three cells are the least that leave a sword behind the hole, which shows that filling it
    // moved nothing.
    ASSERT_GE(cells, 3);
    g->RemoveItem(kSword, 2, 0, 1, -1); // a hole at cell 1
    put(*g);
    EXPECT_EQ(g->CellCount(0), cells);
    EXPECT_EQ(g->Cell(0, 1)->itemId, kCoat);
    EXPECT_EQ(g->Cell(0, 1)->value, 9);
    EXPECT_EQ(g->Cell(0, 2)->itemId, kSword);
  }
  // With no hole the free-cell put refuses; appending grows the page.
  TRav_Grid *full = filled();
  const int32_t cells = full->CellCount(0);
  EXPECT_FALSE(full->PutInFreeCell(kCoat, 9, 0, 0, 1, 0));
  full->AppendItemToPage(1, kCoat, 9, 0, 1);
  EXPECT_EQ(full->CellCount(0), cells + 1);
  // The grown page takes the coat at its end, at the index equal to the old count.
  EXPECT_EQ(full->Cell(0, cells)->itemId, kCoat);
}

TEST_F(GridTest, SeventeenCellsOfFiveColumnsGiveSevenRows) {
  auto *g = new TRav_Grid(win);
  g->Build(0, 0, 0, 0);
  for (int i = 0; i < 17; ++i)
    g->AddItem(kSword, static_cast<uint16_t>(i + 1), 0, 0, 1);
  // Seventeen cells occupy only four rows of five, yet the bar counts 7, so RowCount must not be
  // read as the number of filled rows.
  EXPECT_EQ(g->ScrollBar->RowCount, 7);
}

TEST_F(GridTest, HiddenCellsAreCountedButNotDrawn) {
  auto *g = new TRav_Grid(win);
  g->Build(0, 0, 0, 0);
  g->PutItemInPage(1, kSword, 1, 0, 3); // state 3: shown 3
  // State 3 gives shown 3, which paints as empty; this state leaves shown at 1, so the cell is
  // drawn.
  g->PutItemInPage(1, kSword, 2, 0, 0x80);
  EXPECT_EQ(g->Cell(0, 0)->shown, 3);
  EXPECT_EQ(g->Cell(0, 1)->shown, 1);
  g->CellImages[0][0]->Paint();
  g->CellImages[1][0]->Paint();
  EXPECT_TRUE(g->CellImages[0][0]->Empty);
  EXPECT_FALSE(g->CellImages[1][0]->Empty);

  // Page 3 never draws the ids 47037..47072.
  g->PutItemInPage(3, 47050, 1, 0, 0);
  // TabClicked takes the page index from the window's ID, so setting it stands in for pressing the
  // third tab.
  win->ID = 2;
  g->TabClicked();
  // Drops the icons recorded by the earlier paints, so that an empty list speaks for the next
  // paint alone.
  canvas.Clear();
  g->CellImages[0][0]->Paint();
  EXPECT_TRUE(canvas.icons.empty());
  EXPECT_EQ(g->CellCount(2), 1);
}

TEST_F(GridTest, TabClickSwitchesThePageAndRestoresItsRow) {
  auto *g = new TRav_Grid(win);
  g->Build(0, 0, 0, 0);
  // Forty herbs fill eight rows of five, enough to scroll to row 3 with four rows visible.
  for (int i = 0; i < 40; ++i)
    g->AddItem(kHerb, static_cast<uint16_t>(i + 1), 0, 0, 1);
  // Each page keeps its own first row; this one is set while another page is showing, and the
  // switch must bring it to the scroll bar.
  g->FirstRows[2] = 3;
  mh().Hover = g->Tabs[2];
  g->Tabs[2]->LeftDown(0, 0, 0);
  EXPECT_EQ(win->ID, 2);
  EXPECT_EQ(g->CurrentPage(), 2);
  EXPECT_TRUE(g->Tabs[2]->Selected);
  EXPECT_FALSE(g->Tabs[0]->Selected);
  EXPECT_EQ(g->ScrollBar->FirstRow, 3);
  // First row 3 times five columns makes the top left image show cell 15.
  EXPECT_EQ(g->CellImages[0][0]->CellIndex(), 15);
}

TEST_F(GridTest, SortPutsNonEmptyCellsFirstByIdAndState17Last) {
  auto *g = Single(1, 4, 0);
  auto &cells = g->PageCells[0];
  // Writing the cells directly gives the order 5, 0, 3, 5 with a gap in the middle, which must
  // become 3, 5, 5, 0.
  cells.assign(4, {});
  cells[0].itemId = 5;
  cells[1].itemId = 0;
  cells[2].itemId = 3;
  cells[3].itemId = 5;
  g->SortPages();
  EXPECT_EQ(cells[0].itemId, 3);
  EXPECT_EQ(cells[1].itemId, 5);
  EXPECT_EQ(cells[2].itemId, 5);
  EXPECT_EQ(cells[3].itemId, 0);

  cells.assign(3, {});
  // The fourth value is the state. Id 1 is the lowest but has state 17, so it goes behind 4 and 9.
  cells[0] = {1, 0, 0, 17, 1, 1, 0};
  cells[1] = {9, 0, 0, 0, 1, 1, 0};
  cells[2] = {4, 0, 0, 0, 1, 1, 0};
  g->SortPages();
  EXPECT_EQ(cells[0].itemId, 4);
  EXPECT_EQ(cells[1].itemId, 9);
  EXPECT_EQ(cells[2].itemId, 1);

  // A page of one cell has nothing to compare and must come through unchanged.
  cells.assign(1, {7, 0, 0, 0, 1, 1, 0});
  g->SortPages();
  EXPECT_EQ(cells[0].itemId, 7);
}

TEST_F(GridTest, DropOnAnEmptyLookingCellTakesTheFirstEmptyCell) {
  auto *a = Single(1, 4, 1, 10, 40);
  auto *b = Single(1, 4, 2, 10, 120);
  a->PutItemInPage(1, kSword, 3, 1, 0);
  // b: [empty] [sword 9] [empty] [empty] - the drop lands in cell 0.
  b->PlaceItemAt(kCoat, 9, 0, 0, 1, 1, true);
  Drag(*a, 0, 0, *b, 3, 0);
  EXPECT_EQ(b->Cell(0, 0)->itemId, kSword);
  EXPECT_EQ(b->Cell(0, 0)->value, 3);
  // The source cell stays in its page with no item and shown 3, the value that paints as empty.
  const TGridCell *src = a->Cell(0, 0);
  EXPECT_EQ(src->itemId, 0);
  EXPECT_EQ(src->shown, 3);
  EXPECT_EQ(src->movable, 0);
}

TEST_F(GridTest, DropRulesRefuseTheSameGridItsOwnTagAndQueriesThatSayNo) {
  auto *a = Single(1, 4, 1, 10, 40);
  auto *b = Single(1, 4, 2, 10, 120);
  a->PutItemInPage(1, kSword, 3, 1, 0);
  // A drop within the same grid moves nothing, even onto an empty cell.
  Drag(*a, 0, 0, *a, 2, 0);
  EXPECT_EQ(a->Cell(0, 0)->itemId, kSword);

  b->Tag = 1; // the cell's origin tag
  Drag(*a, 0, 0, *b, 0, 0);
  EXPECT_EQ(a->Cell(0, 0)->itemId, kSword);
  // Back to a different tag, so that the refusals below come from the queries and NoDrag alone.
  b->Tag = 2;

  std::vector<std::string> asked;
  b->OnAcceptItem = [&](uint16_t id, int32_t page) {
    asked.push_back("accept " + std::to_string(id) + " " + std::to_string(page));
    return true;
  };
  a->Caption = "bag";
  // The grid an item lands on is asked, told the grid it comes from.
  b->OnDropQuery = [&](uint16_t, uint16_t, uint8_t, uint8_t onto, uint16_t cell, const std::string &caption) {
    asked.push_back("drop " + std::to_string(onto) + " " + std::to_string(cell) + " " + caption);
    return false;
  };
  // The accept query comes first and agrees, then the drop query refuses, and that one refusal
  // keeps the sword where it is. The log shows page index 0, target cell 1 and the source grid's
  // caption.
  Drag(*a, 0, 0, *b, 1, 0);
  EXPECT_EQ(a->Cell(0, 0)->itemId, kSword);
  EXPECT_EQ(asked, (std::vector<std::string>{"accept 10001 0", "drop 0 1 bag"}));

  // The drop query is removed and the accept query still agrees, so only NoDrag on the source can
  // stop this drag.
  a->NoDrag = true;
  b->OnDropQuery = nullptr;
  Drag(*a, 0, 0, *b, 1, 0);
  EXPECT_EQ(a->Cell(0, 0)->itemId, kSword);
}

TEST_F(GridTest, SwapBetweenPlainGridsExchangesTheItems) {
  auto *a = Single(1, 4, 1, 10, 40);
  auto *b = Single(1, 4, 2, 10, 120);
  a->PutItemInPage(1, kSword, 3, 1, 0);
  b->PutItemInPage(1, kCoat, 8, 2, 0);
  // NoSwap on the target grid blocks a drop onto a filled cell; the same drag succeeds once it is
  // cleared.
  b->NoSwap = true;
  Drag(*a, 0, 0, *b, 0, 0);
  EXPECT_EQ(b->Cell(0, 0)->itemId, kCoat);
  b->NoSwap = false;
  Drag(*a, 0, 0, *b, 0, 0);
  EXPECT_EQ(b->Cell(0, 0)->itemId, kSword);
  EXPECT_EQ(a->Cell(0, 0)->itemId, kCoat);
  // After a swap the source cell holds an item again and stays drawn, unlike after a move, which
  // leaves shown at 3.
  EXPECT_EQ(a->Cell(0, 0)->shown, 1);
}

TEST_F(GridTest, CategorisedGridsTradeOnlyOnTheSamePage) {
  auto *a = new TRav_Grid(win);
  a->SetBounds(10, 40, 240, 170);
  a->Build(0, 0, 0, 0);
  // Both standard grids start with tag 1, and a grid refuses items whose origin tag is its own.
  // The sword therefore gets origin 3, matching a and differing from b.
  a->Tag = 3;
  auto *b = new TRav_Grid(win);
  b->SetBounds(10, 220, 240, 170);
  b->Build(0, 0, 0, 0);
  a->AddItem(kSword, 1, 0, 0, 1);
  a->Cell(0, 0)->originTag = 3;
  win->ID = 1;
  b->TabClicked(); // b shows page 2, a page 1
  Drag(*a, 0, 0, *b, 0, 0);
  // The first page of b has room, but b is showing its second, so the drop is refused.
  EXPECT_EQ(b->CellCount(0), 0);
  win->ID = 0;
  b->TabClicked();
  Drag(*a, 0, 0, *b, 0, 0);
  EXPECT_EQ(b->Cell(0, 0)->itemId, kSword);
  EXPECT_EQ(a->Cell(0, 0)->itemId, 0);
}

TEST_F(GridTest, TooltipOpensAfter400MsOfHoverAndLeavingClosesIt) {
  auto *g = Single(1, 4, 0);
  g->PutItemInPage(1, kSword, 3, 7, 0);
  TRav_GridImage *cell = g->CellImages[0][0];
  // HoverAt steps the hover before it paints, so a cell found while painting gets its enter step
  // only in the next frame, where the delay starts.
  HoverAt(cell->ScreenRect().Left + 5, cell->ScreenRect().Top + 5);
  Frame(); // the enter step
  EXPECT_TRUE(cell->Hover.hovering);
  Advance(400);
  Frame();
  EXPECT_NE(mh().Popup, &tooltip);
  // The delay has to be exceeded: 400 ms leave the tooltip closed and 401 open it.
  Advance(1);
  Frame();
  EXPECT_EQ(mh().Popup, &tooltip);
  EXPECT_EQ(tooltip.ItemId, kSword);
  EXPECT_EQ(tooltip.Quality, 7);
  cell->MouseLeave();
  EXPECT_EQ(mh().Popup, nullptr);
}

TEST_F(GridTest, ClicksReportTheCell) {
  auto *g = Single(1, 4, 0);
  g->PutItemInPage(1, kSword, 3, 7, 0);
  std::vector<int32_t> clicked;
  g->OnCellRightClick = [&](uint16_t id, uint16_t value, uint8_t extra, uint8_t movable, int32_t index, int32_t) {
    clicked = {id, value, extra, movable, index};
  };
  g->CellImages[0][0]->Paint();
  g->CellImages[0][0]->RightDown(0, 0, 0);
  EXPECT_EQ(clicked, (std::vector<int32_t>{kSword, 3, 7, 1, 0}));
  clicked.clear();
  // A right click on an empty cell must not call the handler, so the cleared list stays empty.
  g->CellImages[1][0]->Paint();
  g->CellImages[1][0]->RightDown(0, 0, 0);
  EXPECT_TRUE(clicked.empty());
}

} // namespace
} // namespace zu::test
