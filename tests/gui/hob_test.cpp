/*
 * Checks scroll bars, buttons, item images and the hint box by calling them directly on one
 * registered window. A scroll bar turns its position into a range of visible items, and a moved
 * thumb turns its offset back into a position. Sizes and limits are set before positions, since
 * both conversions depend on them.
 */
#include <gtest/gtest.h>

#include "base/errors.h"
#include "gui/kits/thob_widgets.h"
#include "gui_fixture.h"
#include "items/inventory/tzu_iteminfoform.h"
#include "widgets_fixture.h"

namespace zu::test {
namespace {

class HobTest : public GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    win = new TestWindow(0, 0, 400, 400);
    mh().RegisterForm(win);
    win->Visible = true;
    zu_ItemInfoForm = &tooltip;
  }
  void TearDown() override {
    zu_ItemInfoForm = nullptr;
    // The hint form lives in a global, so it is freed here while the menu handler still exists,
    // and the next test starts without it.
    Hob_ShowHint.reset();
    delete win;
    GuiTest::TearDown();
  }
  TestWindow *win = nullptr;
  Tzu_ItemInfoForm tooltip;
};

TEST_F(HobTest, ScrollPagesAndRowsShowTheirItems) {
  // The scroll bars have an owner but live on the stack. They are destroyed before TearDown
  // deletes the window, which must no longer list them by then.
  THob_Scroll pages(win, 1);
  pages.SetPageSize(6);
  pages.SetMax(3);
  pages.SetPosition(2);
  // This bar moves by whole pages: position 2 times 6 items starts at 12 and ends at 17.
  EXPECT_EQ(pages.FirstVisible, 12);
  EXPECT_EQ(pages.LastVisible, 17);

  THob_Scroll2 rows(win, 1);
  rows.Setup(0, 0, 10, 131);
  rows.SetPageSize(6);
  rows.SetMax(3);
  rows.ScrollDown();
  rows.ScrollDown();
  // This one moves by single rows, so position 2 shows 2 to 7.
  EXPECT_EQ(rows.FirstVisible, 2);
  EXPECT_EQ(rows.LastVisible, 7);
  rows.ScrollDown();
  EXPECT_EQ(rows.FirstVisible, 3);
  EXPECT_EQ(rows.LastVisible, 8);
  rows.SetPosition(-1);
  rows.SetPosition(4);
  EXPECT_EQ(rows.Position, 3);
}

TEST_F(HobTest, ThumbPositionMapsOntoTheScrollPosition) {
  THob_Scroll s(win, 1);
  s.Setup(0, 0, 10, 137); // thumb range 15 .. 115
  ASSERT_EQ(s.Thumb->MaxPos - s.Thumb->MinPos, 100);
  s.SetPageSize(1);
  s.SetMax(4);
  int changes = 0;
  s.OnChange = [&] { ++changes; };
  // Maximum 4 means five positions over 100 pixels, 20 each. Offsets 80 and 99 both round down to
  // 4, while 100 would give 5.
  for (int offset : {80, 99}) {
    s.SetPosition(0);
    s.Thumb->Top = s.Thumb->MinPos + offset;
    s.ThumbMoved();
    EXPECT_EQ(s.Position, 4) << offset;
  }
  // Only the two thumb moves count; the reset to 0 in each round does not call OnChange.
  EXPECT_EQ(changes, 2);
  s.SetPosition(2);
  s.Thumb->Top = s.Thumb->MinPos + 100;
  s.ThumbMoved(); // 5 is out of range: ignored
  EXPECT_EQ(s.Position, 2);
  // A bar this short leaves the thumb no room to travel and must throw.
  EXPECT_THROW(s.Setup(0, 0, 10, 30), ERangeError);
}

TEST_F(HobTest, StrButtonCentresItsCaptionNeverBelowZero) {
  THob_StrBtn b(win);
  b.SetBounds(0, 0, 60, 20);
  b.SetCaption(std::string(10, 'a'), 1, 0);
  EXPECT_EQ(b.CaptionOffset, 0);
  b.SetCaption(std::string(10, 'a'), 0, 0);
  EXPECT_EQ(b.CaptionOffset, 0);
  b.SetCaption("abcd", 1, 0);
  // Four characters take 48 of the 60 pixels here, and half the rest is 6. With 0 as the second
  // argument they take 32, which gives 14. Ten characters exceed 60 either way, so the offset
  // stops at 0.
  EXPECT_EQ(b.CaptionOffset, 6);
  b.SetCaption("abcd", 0, 0);
  EXPECT_EQ(b.CaptionOffset, 14);
}

TEST_F(HobTest, ItemImageTooltipOpensAfter400MsAndLeavingClosesIt) {
  auto *img = new THob_ItemImage(win);
  img->SetBounds(50, 50, 36, 36);
  // The image carries its own item data, with no grid or item table behind it.
  img->SetItem(1234, 3, 9, 77, 2);
  HoverAt(60, 60); // passes through: the timer starts
  Frame();
  Advance(400);
  Frame();
  EXPECT_EQ(mh().Popup, nullptr);
  Advance(1);
  Frame();
  EXPECT_EQ(mh().Popup, &tooltip);
  EXPECT_EQ(tooltip.ItemId, 1234);
  img->MouseLeave();
  EXPECT_EQ(mh().Popup, nullptr);
}

TEST_F(HobTest, HintSitsInsideTheScreenAndClosesModal) {
  mh().SetMousePos(790, 590);
  THob_ShowHint &h = THob_ShowHint::ShowLines({"a", "b"}, 1);
  // With the mouse near the bottom right corner, the box is moved up and left to fit.
  EXPECT_EQ(h.Left, 484);
  EXPECT_EQ(h.Top, 312);
  EXPECT_EQ(mh().ModalForm, &h);
  EXPECT_TRUE(h.Shown);
  h.CloseButton->LeftDown(0, 0, 0);
  // Closing hides the form without freeing it, so h may still be read.
  EXPECT_FALSE(h.Shown);
  EXPECT_EQ(mh().ModalForm, nullptr);
  EXPECT_THROW(THob_ShowHint::ShowLines(std::vector<std::string>(11, "x"), 10), ERangeError);
}

TEST_F(HobTest, ButtonsReportTheirId) {
  auto *b = new THob_AddButton(win);
  b->ID = 7;
  std::vector<int32_t> got;
  b->OnLeftAction = [&](int32_t id) { got.push_back(id); };
  // The minus sign here and the 100 below mark which callback ran, so one list proves both source
  // and order.
  b->OnRightAction = [&](int32_t id) { got.push_back(-id); };
  b->LeftDown(0, 0, 0);
  b->RightDown(0, 0, 0);
  auto *t = new THob_TabButton(win);
  t->ID = 3;
  t->OnTabAction = [&](int32_t id) { got.push_back(100 + id); };
  t->LeftDown(0, 0, 0);
  EXPECT_EQ(got, (std::vector<int32_t>{7, -7, 103}));
  // A tab button also leaves its ID in the owning window.
  EXPECT_EQ(win->ID, 3);
}

} // namespace
} // namespace zu::test
