/*
 * Checks list boxes and scrolling pop-ups that build on shared widgets: which row a click or hover
 * means on a later page, what gets drawn, and what the owning window is told. Most tests fill a
 * list, set its page, then send a mouse position or click and call Render, since hovering and
 * previews take effect only while drawing. Some windows are also reachable through a global
 * pointer, which a test sets by hand before using the list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>

#include "features/growth/trav_wugonpop.h"
#include "features/sea/rav_cartmenu.h"
#include "features/services/tdul_comchooseform2.h"
#include "features/services/valentine_board.h"
#include "features/trade/tdul_kdraw.h"
#include "features/trade/tdul_zoneworkform.h"
#include "gui/kits/tdul_listbox.h"
#include "gui_fixture.h"
#include "items/inventory/tzu_iteminfoform.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"

namespace zu::test {
namespace {

class DerivedListsTest : public GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    // The global borrows this member, so TearDown clears it before the fixture is destroyed.
    zu_ItemInfoForm = &tooltip;
  }
  void TearDown() override {
    zu_ItemInfoForm = nullptr;
    GuiTest::TearDown();
  }
  Tzu_ItemInfoForm tooltip;
};

TEST_F(DerivedListsTest, MailListDrawsThePageAndFlipsMarks) {
  Tzu_Form owner;
  owner.SetBounds(100, 50, 400, 400);
  auto *l = new TDul_ListBox(&owner);
  for (int i = 0; i < 12; ++i) {
    l->AddItem("mail" + std::to_string(i));
    // Marks runs parallel to the items and is indexed by the row, so each row needs its own entry.
    l->Marks.push_back("0");
  }
  l->RowsShown = 8;
  // Rows 8 to 11 fill the first four of eight places, and the empty ones are drawn as "_".
  l->FirstShownRow = 8;
  canvas.Clear();
  l->Render(mh());
  std::vector<std::string> drawn;
  for (const TextCall &t : canvas.texts)
    drawn.push_back(t.text);
  EXPECT_EQ(drawn, (std::vector<std::string>{"mail8", "mail9", "mail10", "mail11", "_", "_", "_", "_"}));
  EXPECT_EQ(canvas.texts[1].y, 50 + 10 + 15);

  const int32_t x0 = owner.GetClientOrigin().X, y0 = owner.GetClientOrigin().Y;
  l->LeftDown(0, x0 + 5, y0 + 10 + 15 + 2); // the mark of position 1
  // Position 1 on a page that starts at row 8 is row 9. A second click on the same spot turns the
  // mark back.
  EXPECT_EQ(l->Marks[9], "1");
  EXPECT_EQ(l->SelectedRow, 9);
  l->LeftDown(0, x0 + 5, y0 + 10 + 15 + 2);
  EXPECT_EQ(l->Marks[9], "0");
  l->SelectedRow = -1;
  l->LeftDown(0, x0 + 30, y0 + 10 + 2); // the first 20 pixels of the text
  EXPECT_EQ(l->SelectedRow, -1);
}

TEST_F(DerivedListsTest, RecipeListTooltipOnceAndRecipeOnlyOnAChange) {
  auto *window = new TDul_ComChooseForm2();
  ComChooseForm2Ref = window;
  window->SetBounds(0, 0, 400, 400);
  window->Page = 1;
  for (int i = 0; i < 20; ++i) {
    window->RecipeIds[static_cast<size_t>(i)] = static_cast<uint16_t>(1000 + i);
    window->ProductExtras[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
  }
  auto *l = new TDul_ListBox3(window);
  l->Visible = true;
  l->SetBounds(0, 0, 120, 240);
  for (int i = 0; i < 20; ++i)
    l->AddItem("r" + std::to_string(i));
  // This is two rows below the 10-pixel top margin, so position 2. On page 1 it means row 16,
  // which puts 14 rows on a page, and recipe 1000 + 16.
  const int32_t rowY = 10 + 2 * l->GlyphHeight + 2;
  mh().SetMousePos(15, rowY);
  l->Render(mh());
  EXPECT_EQ(mh().Popup, &tooltip);
  EXPECT_EQ(tooltip.ItemId, 1016);
  EXPECT_EQ(l->HoveredRow, 16);
  // The pop-up is taken away by hand, so a second showing for the same row would be noticed.
  mh().SetPopup(nullptr);
  l->Render(mh());
  EXPECT_EQ(mh().Popup, nullptr); // shown once while the row stays hovered
  mh().SetMousePos(390, 390);
  tooltip.Visible = true;
  l->Render(mh());
  EXPECT_FALSE(tooltip.Visible);
  EXPECT_EQ(l->HoveredRow, -1);

  // Selected is a position on the page, while DescribedRow is the row in the whole list.
  l->Selected = 2;
  l->Render(mh());
  EXPECT_EQ(window->DescribedRow, 16);
  EXPECT_EQ(window->SelectedRecipeId, 1016u);
  // Cleared so that a repeated description would show by writing 1016 again.
  window->SelectedRecipeId = 0;
  l->Render(mh());
  EXPECT_EQ(window->SelectedRecipeId, 0u); // described once until the row changes
  delete window;
  // The window's destructor clears the global; nothing here does it.
  EXPECT_EQ(ComChooseForm2Ref, nullptr);
}

TEST_F(DerivedListsTest, StorageMenuClickOutsideTheRowsStillSelectsAndCloses) {
  zu_MsgSender = std::make_unique<Tzu_MsgSender>();
  auto *menu = new TDul_BoxSelectMenu();
  Dul_BoxSelectMenu = menu;
  mh().RegisterForm(menu);
  auto *l = new TDul_ListBox7(menu);
  l->AddItem("bank");
  l->AddItem("store");
  int selects = 0;
  l->OnSelect = [&](int32_t) { ++selects; };
  l->LeftDown(0, 300, 300);
  EXPECT_EQ(selects, 1);
  EXPECT_EQ(Dul_BoxSelectMenu, nullptr);
  // Closing clears the global at once, but the form stays registered until the queues are
  // processed.
  mh().ProcessQueues();
  EXPECT_FALSE(mh().IsRegistered(menu));
  zu_MsgSender.reset();
}

TEST_F(DerivedListsTest, ObjectListPreviewsTheSelectedObjectWhileTheWindowAllows) {
  auto *window = new TDul_ZoneWorkForm();
  Dul_ZoneWorkForm = window;
  // The list is placed from the window's corner.
  window->SetBounds(0, 0, 140, 262);
  window->TitleHeight = 0;
  auto *l = new TDul_ListBox5(window);
  l->Visible = true;
  l->SetBounds(0, 0, 120, 240);
  for (int i = 0; i < 25; ++i)
    l->AddItem("o" + std::to_string(i));
  // Pages count from 0 and hold ten rows here, so position 0 of page 2 is row 20.
  window->PageNumber = 2;
  window->State = 5;
  l->LeftDown(0, 2, 10 + 3); // row 0 of page 2
  EXPECT_EQ(l->Selected, 0);
  EXPECT_EQ(window->State, 0);
  l->Render(mh());
  EXPECT_EQ(window->PreviewedRow, 20);
  delete window;
}

// The martial-arts list, the cart's destinations and the confession notes
// wear one narrow scroll bar at their right edge, track included.
TEST_F(DerivedListsTest, NarrowScrollPopsPlaceTheirBarAlike) {
  TRav_WugonPop arts(2);
  TRav_CartDestPop carts(10, 20, 5, 5);
  // The other two pop-ups need this call to get their buttons and thumb; the arts list has them
  // once it is constructed.
  carts.CreateScrollControls();
  TValentNotePop notes;
  notes.CreateScrollControls();
  const int32_t track = canvas.PictureIndex("cwugon21");
  for (TRav_PopForm *pop : std::initializer_list<TRav_PopForm *>{&arts, &carts, &notes}) {
    const int32_t w = pop->Width, h = pop->Height;
    // Places are worked out from each pop-up's own size. The buttons end one pixel from the right
    // edge (w - 16 + 15) and keep two pixels to the top and bottom; the thumb is 13 wide and sits
    // one pixel inside them on either side.
    const struct {
      Tzu_GrBasic *control;
      std::array<int32_t, 4> bounds; // left, top, width, height
      const char *picture;
    } parts[] = {{pop->UpButton, {w - 16, 2, 15, 15}, "cwugon22"},
                 {pop->DownButton, {w - 16, h - 17, 15, 15}, "cwugon23"},
                 {pop->Thumb, {w - 15, 20, 13, 13}, "cwugon24"}};
    for (const auto &p : parts) {
      EXPECT_EQ((std::array{p.control->Left, p.control->Top, p.control->Width, p.control->Height}), p.bounds)
          << p.picture;
      EXPECT_EQ(p.control->Picture, canvas.PictureIndex(p.picture)) << p.picture;
    }
    // Cleared for each pop-up, so a track drawn by the one before cannot satisfy the check.
    canvas.Clear();
    pop->Visible = true;
    pop->Render(mh());
    EXPECT_TRUE(std::any_of(canvas.pictures.begin(), canvas.pictures.end(),
                            [track](const PictureCall &c) { return c.index == track; }));
  }
}

} // namespace
} // namespace zu::test
