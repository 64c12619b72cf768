// The command menu window: tabs and their scrolling, clicks that run a
// command six frames later, hints, and icons dragged onto the control bar.
#include "gui/widgets/tzu_listbox.h"
#include "gui/widgets/tzu_tabbutton.h"
#include "hud_fixture.h"
#include "shell/recharge/zu_rechargeforms.h"

using namespace zu;
using namespace zu::test;

namespace {

// Every test starts with the menu shown through the window manager and one frame drawn, because
// the cells take their ids and pictures from the current tab when a frame runs. GameMasterFlag is
// global and is cleared at both ends.
class CommandMenu : public HudTest {
protected:
  void SetUp() override {
    HudTest::SetUp();
    GameMasterFlag = false;
    mh().SetFormVisible(&menu(), true);
    Frame();
  }
  void TearDown() override {
    GameMasterFlag = false;
    HudTest::TearDown();
  }
  static Tzu_CommandForm &menu() { return *zu_CommandForm; }
  static Tzu_CommandButton &Cell(int32_t column, int32_t row) {
    // The cells lie row by row, eight to a row: column 7 of row 3 is index 31.
    return *menu().CommandButtons[static_cast<std::size_t>(row * 8 + column)];
  }
  // Clicks the centre of a widget through the window manager.
  void ClickOn(const Tzu_GrBasic &w, int32_t button = 0) {
    const TRect r = w.ScreenRect();
    const int32_t x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
    // The mouse is moved first so that the window manager knows which widget is under it when the
    // button goes down. Button 0 is the left one, 1 the right.
    HoverAt(x, y);
    mh().MouseDown(button, 0, x, y);
    mh().MouseUp(button, 0, x, y);
  }
};

TEST_F(CommandMenu, OnlyTheActionsTabScrollsAndItsLastRowThenShowsEmpty) {
  for (int32_t tab = 1; tab <= 6; ++tab) {
    menu().SelectTab(tab);
    EXPECT_EQ(menu().ScrollBar->Enabled, tab == 2) << tab;
    // Tabs count from 1, their buttons from 0.
    EXPECT_TRUE(menu().TabButtons[static_cast<std::size_t>(tab - 1)]->Selected);
  }
  menu().SelectTab(2);
  Frame();
  EXPECT_EQ(Cell(7, 3).ID, -1); // position 31 lies beyond the tab's 31 icons
  EXPECT_EQ(Cell(7, 3).Picture, -1);
  // Position 30 is the tab's last icon, and on this tab the id is 2000 plus the position.
  EXPECT_EQ(Cell(6, 3).ID, 2030);
  menu().ScrollBar->SetRange(0, 1, 1);
  // The handler is called by hand in place of a user moving the bar.
  menu().ScrollBar->OnChange();
  Frame();
  // One row down, the first cell shows position 8. The bottom row would start at position 32, past
  // the last icon, so all of it is empty.
  EXPECT_EQ(Cell(0, 0).ID, 2008);
  for (int32_t column = 0; column < 8; ++column)
    EXPECT_EQ(Cell(column, 3).Picture, -1) << column;
  // Each tab keeps its own row.
  menu().SelectTab(3);
  EXPECT_EQ(menu().FirstRow(), 0);
  menu().SelectTab(2);
  EXPECT_EQ(menu().FirstRow(), 1);
  EXPECT_EQ(menu().ScrollBar->Position, 1);
}

TEST_F(CommandMenu, AClickRunsItsPositionIdSixFramesLaterAndHidesTheMenu) {
  ClickOn(*menu().TabButtons[5]);
  EXPECT_EQ(menu().CurrentTab, 6);
  ClickOn(Cell(7, 0));
  // The id does not follow from the tab number: tab 6 has ids from 8000.
  EXPECT_EQ(menu().PendingId, 8007);
  EXPECT_EQ(Cell(7, 0).PressedFrame, 1);
  for (int i = 0; i < 5; ++i)
    Frame();
  // Five frames have passed and nothing has run yet; the sixth both hides the menu and runs the
  // command.
  EXPECT_TRUE(menu().Visible);
  EXPECT_EQ(menu().lastCommandRun, 0);
  Frame();
  EXPECT_FALSE(menu().Visible);
  EXPECT_EQ(menu().lastCommandRun, 8007);
  // The recharge command opened its modal choice window; it goes again.
  EXPECT_NE(zu_SelectRechargeForm, nullptr);
  FreeRechargeWindows();

  // Repeated pictures of the martial tab still carry their own ids.
  mh().SetFormVisible(&menu(), true);
  menu().SelectTab(3);
  Frame();
  ClickOn(Cell(2, 1));
  // Row 1, column 2 is position 10, hence 3010. The next click comes while this one is still
  // waiting and replaces it.
  EXPECT_EQ(menu().PendingId, 3010);
  ClickOn(Cell(3, 1));
  EXPECT_EQ(menu().PendingId, 3011);
}

TEST_F(CommandMenu, TheGameMastersChannelIconShowsOnlyWithTheFlag) {
  Frame();
  EXPECT_EQ(Cell(4, 1).Picture, -1);
  ClickOn(Cell(4, 1));
  // The hidden icon must not react either; a click on its empty cell starts no countdown.
  EXPECT_EQ(menu().PendingFrames, 0);
  GameMasterFlag = true;
  Frame();
  EXPECT_NE(Cell(4, 1).Picture, -1);
  ClickOn(Cell(4, 1));
  EXPECT_EQ(menu().PendingId, 1012);
}

TEST_F(CommandMenu, TheHintIsTheCaptionInAYellowBox) {
  const TRect r = Cell(1, 0).ScreenRect();
  HoverAt(r.Left + 5, r.Top + 5);
  // The hint appears only after the mouse has rested for a while. The canvas is then cleared so
  // that just the next frame's drawing is searched.
  Advance(500);
  canvas.Clear();
  Frame();
  bool found = false;
  for (const TextCall &t : canvas.texts)
    if (t.text == "传音入密") {
      found = true;
      EXPECT_EQ(t.x, r.Left + 2);
      EXPECT_EQ(t.fontColor, 0x0841);
    }
  EXPECT_TRUE(found);
  // The caption is four characters of two bytes, eight bytes at 8 pixels each, plus 4 for the
  // margins: a box 68 wide with the text starting 2 pixels in.
  bool boxed = false;
  for (const auto &[rect, colour] : canvas.fills)
    boxed |= colour == 0xFFE0 && rect.Left == r.Left && rect.Right == r.Left + 8 * 8 + 4 && rect.Bottom == r.Top + 19;
  EXPECT_TRUE(boxed);
}

TEST_F(CommandMenu, AnIconDroppedOnTheBarIsKeptOnTheShownPageElseAddedToAFreeSlot) {
  zu_GameSet->currentPage = 2;
  bar().LoadCommandPage();
  menu().SelectTab(4);
  Frame();
  Tzu_CommandButton &icon = Cell(5, 0); // emote 4005
  menu().IconDropped(&icon, bar().CommandButtons[3]);
  // Pages count from 1 but are stored from 0, so page 2 is index 1.
  EXPECT_EQ(zu_GameSet->shortcutPages[1][3], 4005);
  EXPECT_EQ(bar().CommandButtons[3]->CommandId, 4005);
  EXPECT_FALSE(bar().CommandButtons[3]->Disabled);
  EXPECT_EQ(bar().CommandButtons[3]->Picture, icon.Picture);
  // The same icon may sit on several buttons.
  menu().IconDropped(&icon, bar().CommandButtons[6]);
  EXPECT_EQ(zu_GameSet->shortcutPages[1][6], 4005);
  // Dropped anywhere else: the first free slot of the page.
  menu().IconDropped(&Cell(0, 0), &bar());
  // Button 3 was filled above and the lower ones count as taken, so the icon goes to 4 and not to
  // the button after the last drop.
  EXPECT_EQ(zu_GameSet->shortcutPages[1][4], 4000);
}

TEST_F(CommandMenu, ARightDragCarriesTheIconsPositionId) {
  menu().SelectTab(3);
  Frame();
  Tzu_CommandButton &icon = Cell(3, 1);
  const TRect from = icon.ScreenRect();
  HoverAt(from.Left + 5, from.Top + 5);
  mh().MouseDown(1, 0, from.Left + 5, from.Top + 5);
  EXPECT_TRUE(icon.Dragging);
  const TRect to = bar().CommandButtons[2]->ScreenRect();
  // The drop goes to whatever is under the mouse, so the mouse has to be over the bar's button
  // before the release.
  HoverAt(to.Left + 5, to.Top + 5);
  mh().MouseUp(1, 0, to.Left + 5, to.Top + 5);
  EXPECT_FALSE(icon.Dragging);
  EXPECT_EQ(bar().CommandButtons[2]->CommandId, 3011);
  EXPECT_EQ(zu_GameSet->shortcutPages[0][2], 3011);
}

} // namespace
