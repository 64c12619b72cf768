/*
 * Checks the self-drawn scroll bar and the list boxes by sending them mouse calls directly and
 * reading back their state or what the probe canvas recorded. The bar tests share one bar at (100,
 * 50), 26 by 166, with range 0 to 10 and position 5, and count its OnChange calls. The list tests
 * build their own boxes, since they depend on size, rows and scroll position. Coordinates are
 * screen coordinates, so each click adds the control's origin to an offset inside it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gui/kits/trav_scrollbar.h"
#include "gui/widgets/tzu_form.h"
#include "gui/widgets/tzu_listbox.h"
#include "gui_fixture.h"

using namespace zu;
using namespace zu::test;

namespace {

class SelfDrawnScrollBar : public GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    bar = std::make_unique<Tzu_ScrollBar>(nullptr);
    bar->SetBounds(100, 50, 26, 166);
    bar->Visible = true;
    bar->OnChange = [this] { ++changes; };
    bar->SetRange(0, 10, 5);
  }
  void TearDown() override {
    // The bar goes before the base fixture is torn down, the reverse of the order in SetUp.
    bar.reset();
    GuiTest::TearDown();
  }
  std::unique_ptr<Tzu_ScrollBar> bar;
  int changes = 0;
};

// A cell grid's bar: at the last row its thumb stands at the end of the
// track between the two arrows, or of the shorter track a window gives.
TEST_F(SelfDrawnScrollBar, ACellGridsBarRunsItsThumbOverItsTrack) {
  Tzu_Form owner;
  // A track of 0 stands for the call without a track argument; 113 is passed on as the shorter
  // track.
  for (const auto &[track, end] : {std::pair{0, 106}, std::pair{113, 93}}) {
    Tzu_ScrollBar *grid =
        track == 0 ? MakeCellGridScrollBar(&owner, 280, 159) : MakeCellGridScrollBar(&owner, 280, 159, track);
    EXPECT_TRUE(grid->Visible);
    EXPECT_EQ(grid->Width, 26);
    EXPECT_EQ(grid->Height, 166);
    grid->SetRange(0, 10, 10);
    EXPECT_EQ(grid->ThumbPos, end) << track;
  }
}

TEST_F(SelfDrawnScrollBar, DraggedThumbFollowsTheMouseThenSnapsToThePosition) {
  // The thumb travels 90 pixels for 10 positions, so position 5 puts it at 5 * 90 / 10 = 45.
  EXPECT_EQ(bar->ThumbPos, 45);
  // The track starts 28 below the bar's top. Pressing 5 pixels into the thumb fixes that grip,
  // which later moves subtract again.
  bar->LeftDown(0, 110, 50 + 28 + 45 + 5); // on the thumb
  ASSERT_TRUE(bar->Dragging);
  // The thumb lands on 89 and the position is rounded down: 89 * 10 / 90 = 9. Going from 5 to 9 in
  // one move is one change.
  bar->MouseMove(0, 110, 50 + 28 + 89 + 5);
  EXPECT_EQ(bar->ThumbPos, 89);
  EXPECT_EQ(bar->Position, 9);
  EXPECT_EQ(changes, 1);
  bar->MouseMove(0, 110, 2000); // clamped to the end of the track
  EXPECT_EQ(bar->ThumbPos, 90);
  EXPECT_EQ(bar->Position, 10);
  bar->MouseMove(0, 110, 50 + 28 + 89 + 5);
  // Releasing moves the thumb from 89 to the exact place of position 9, 9 * 90 / 10 = 81. The
  // release coordinates play no part in it.
  bar->LeftUp(0, 0, 0);
  EXPECT_FALSE(bar->Dragging);
  EXPECT_EQ(bar->ThumbPos, 81);
}

TEST_F(SelfDrawnScrollBar, ClicksOnArrowsAndTrack) {
  struct Case {
    const char *what;
    int32_t start, x, y, position, changes;
  };
  const Case cases[] = {
      {"track above the thumb", 5, 108, 50 + 30, 5, 0},
      {"track below the thumb", 5, 108, 50 + 130, 5, 0},
      {"up arrow", 5, 108, 50 + 10, 4, 1},
      {"down arrow", 5, 108, 50 + 166 - 10, 6, 1},
      {"up arrow at the minimum", 0, 108, 50 + 10, 0, 0},
      {"down arrow at the maximum", 10, 108, 50 + 166 - 10, 10, 0},
  };
  for (const Case &c : cases) {
    bar->SetRange(0, 10, c.start);
    // Cleared after SetRange so that the count covers the click alone.
    changes = 0;
    bar->LeftDown(0, c.x, c.y);
    EXPECT_EQ(bar->Position, c.position) << c.what;
    EXPECT_EQ(changes, c.changes) << c.what;
    EXPECT_FALSE(bar->Dragging) << c.what;
  }
}

TEST_F(SelfDrawnScrollBar, EmptyRangeDisablesTheBar) {
  bar->SetRange(3, 3, 3);
  EXPECT_FALSE(bar->Enabled);
  EXPECT_EQ(bar->ThumbPos, 0);
  HoverAt(110, 60);
  EXPECT_EQ(mh().Hover, nullptr);
  // Rendering finds the hovered control, so a disabled bar under the mouse must not claim it here
  // either.
  bar->Render(mh());
  EXPECT_EQ(mh().Hover, nullptr);
  bar->LeftDown(0, 108, 60);
  EXPECT_EQ(bar->Position, 3);
  // SetMax never enables and never goes below the minimum.
  bar->SetRange(0, 10, 8);
  // The position may not stay above the new maximum, so 8 is pulled down to 5.
  bar->SetMax(5);
  EXPECT_EQ(bar->Position, 5);
  // -4 lies below the minimum 0, so Max stops at 0; the range is then empty and the bar is
  // disabled.
  bar->SetMax(-4);
  EXPECT_EQ(bar->Max, 0);
  EXPECT_FALSE(bar->Enabled);
  bar->SetMax(10);
  EXPECT_FALSE(bar->Enabled);
}

TEST_F(SelfDrawnScrollBar, PressedArrowIsDrawnInTheNextFrameOnly) {
  bar->UpPicture = 7;
  bar->ThumbPicture = 8;
  bar->LeftDown(0, 108, 60);
  canvas.Clear();
  bar->Paint();
  ASSERT_EQ(canvas.pictures.size(), 2u);
  EXPECT_EQ(canvas.pictures[0].index, 7);
  EXPECT_EQ(canvas.pictures[0].src, (TRect{18, 0, 36, 20}));
  canvas.Clear();
  // The first Paint used up the pressed state, so the arrow is not drawn again without a new
  // press.
  bar->Paint();
  EXPECT_EQ(canvas.pictures.size(), 1u); // the thumb alone
}

using ListBox = GuiTest;

TEST_F(ListBox, AutoSizeGrowsByRowAndWidestText) {
  Tzu_ListBox box(nullptr);
  for (const char *s : {"ab", "abcd", "中文"})
    box.AddItem(s);
  // The widest text has 4 bytes here and 6 after the next item: 14 pixels more, 7 a byte. Each new
  // row adds 20 to the height, and Clear does not shrink the box.
  EXPECT_EQ(box.Width, 50);
  EXPECT_EQ(box.Height, 110);
  box.AddItem("abcdef");
  EXPECT_EQ(box.Width, 64);
  EXPECT_EQ(box.Height, 130);
  box.Clear();
  EXPECT_EQ(box.Height, 130);
  EXPECT_EQ(box.Selected, -1);
}

TEST_F(ListBox, ClickSelectsTheRowUnderTheMouseOnly) {
  Tzu_ListBox box(nullptr);
  box.SetBounds(100, 100, 200, 200);
  for (const char *s : {"one", "two", "three"})
    box.AddItem(s);
  std::vector<int32_t> fired;
  box.OnSelect = [&](int32_t i) { fired.push_back(i); };
  struct Case {
    int32_t x, y, selected;
  };
  // The clicks run in order on one box, so a miss reports what the earlier rows left selected.
  // Text starts at x 120 with 8 pixels a character: "two" ends before 144, and 159 is the last
  // pixel of "three". Rows are 15 high, from y 110.
  const Case cases[] = {
      {130, 200, -1},          // below every row: the old selection (none)
      {121, 111, 0},           // row 0
      {121, 126, 1},           // row 1
      {100 + 20 + 24, 126, 1}, // right of "two": not on the row
      {159, 141, 2},           // row 2 is 40 wide
      {121, 400, 2},           // outside again: keeps 2
  };
  for (const Case &c : cases)
    box.LeftDown(0, c.x, c.y);
  // OnSelect fires for every click, misses included, and then passes the unchanged selection.
  ASSERT_EQ(fired.size(), std::size(cases));
  for (std::size_t i = 0; i < fired.size(); ++i)
    EXPECT_EQ(fired[i], cases[i].selected) << i;
}

TEST_F(ListBox, ScrolledListDrawsOneRowMoreThanTheBarShows) {
  Tzu_Form form;
  form.Visible = true;
  auto *list = new TScrollListBox(&form);
  ASSERT_EQ(form.Children.IndexOf(list->ScrollBar), 3); // after its buttons and thumb
  ASSERT_EQ(form.Children.IndexOf(list), 4);
  // Must precede the items, because AddItem would otherwise resize the box to its content.
  list->AutoSize = false;
  list->SetBounds(0, 0, 200, 190);
  list->Visible = true;
  for (int i = 0; i < 20; ++i)
    list->AddItem("row" + std::to_string(i));
  list->ScrollBar->VisibleRows = 8;
  list->ScrollBar->FirstRow = 3;
  list->Selected = 5;
  canvas.Clear();
  list->Render(mh());
  // Eight visible rows from row 3 give nine texts, rows 3 to 11. The selected row 5 is drawn last,
  // over the others, which is why it is at the back.
  ASSERT_EQ(canvas.texts.size(), 9u);
  EXPECT_EQ(canvas.texts.back().text, "row5");
  EXPECT_EQ(canvas.texts.back().fontColor, 0xFFE0);
  EXPECT_EQ(canvas.texts.front().text, "row3");
  // A click in the second slot selects the row it shows.
  list->LeftDown(0, form.GetClientOrigin().X + 21, form.GetClientOrigin().Y + 10 + 15 + 1);
  EXPECT_EQ(list->Selected, 4);
  list->Selectable = false;
  list->LeftDown(0, form.GetClientOrigin().X + 21, form.GetClientOrigin().Y + 11);
  EXPECT_EQ(list->Selected, 4);
}

} // namespace
