/*
 * These tests drive the toolkit's widgets mostly by calling their handlers directly, and through
 * the menu handler where hovering, popups or the modal lock matter. Results are read from public
 * fields, from callbacks that record into locals, and from the pictures and icons the canvas
 * noted. Timed behaviour is checked by advancing the clock to just before and just after a limit,
 * followed by a frame or an Update(). Widgets are created with the fixture's window as owner and
 * never deleted by a test, while forms that stand alone live on the stack.
 */
#include <gtest/gtest.h>

#include "gui/widgets/tmox_floatform.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "gui/widgets/tzu_label.h"
#include "gui/wkit/tw_animation.h"
#include "gui/wkit/tw_chooseform.h"
#include "gui/wkit/tw_combobox.h"
#include "gui/wkit/tw_image.h"
#include "gui/wkit/tw_itemgrid.h"
#include "gui/wkit/tw_listbox.h"
#include "gui_fixture.h"
#include "items/inventory/tzu_iteminfoform.h"
#include "widgets_fixture.h"

namespace zu::test {
namespace {

class WKitTest : public GuiTest {
protected:
  // The base set-up runs first because the handler that registers the window comes from it. The
  // global tooltip pointer is aimed at a member of the fixture, so that a test can look at the
  // tooltip the grid pops up.
  void SetUp() override {
    GuiTest::SetUp();
    win = new TestWindow(0, 0, 500, 500);
    mh().RegisterForm(win);
    win->Visible = true;
    zu_ItemInfoForm = &tooltip;
  }
  void TearDown() override {
    // The tooltip dies with the fixture, so the global must not keep pointing at it. Deleting
    // W_ChooseForm does nothing when the test has already answered its dialogue, since the pointer
    // is then null.
    zu_ItemInfoForm = nullptr;
    delete W_ChooseForm;
    delete win;
    GuiTest::TearDown();
  }
  // A whole click through the handler: the pointer moves there first, then the button goes down
  // and up at the same point. Calling LeftDown() on a widget skips this hit testing and any popup
  // handling.
  void Press(int32_t x, int32_t y) {
    HoverAt(x, y);
    mh().MouseDown(mbLeft, 0, x, y);
    mh().MouseUp(mbLeft, 0, x, y);
  }
  TestWindow *win = nullptr;
  Tzu_ItemInfoForm tooltip;
};

// ---- TW_ItemGrid ----

TEST_F(WKitTest, ItemGridShowsRowsFromTheFirstRow) {
  auto *g = new TW_ItemGrid(win);
  g->SetLayout(5, 2);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 5; ++c)
      g->CellRects[r][c] = Bounds(50 + 40 * c, 110 + 40 * r, 32, 32);
  // Thirty items fill six rows of five, but the layout has only two rows of cells, so a frame
  // draws ten icons. An index past the end gives an item with itemId 0.
  for (int i = 0; i < 30; ++i)
    g->AddItem({static_cast<uint16_t>(100 + i), 1, 0});
  g->FirstRow = 3;
  canvas.Clear();
  Frame();
  ASSERT_EQ(canvas.icons.size(), 10u);
  EXPECT_EQ(canvas.icons[0].first, 110);
  EXPECT_EQ(g->GetItem(99).itemId, 0);
}

TEST_F(WKitTest, ItemGridTooltipWaitsTwoSecondsOnOneItem) {
  auto *g = new TW_ItemGrid(win);
  g->SetLayout(2, 1);
  g->CellRects[0][0] = Bounds(50, 50, 32, 32);
  g->CellRects[0][1] = Bounds(90, 50, 32, 32);
  g->AddItem({7, 1, 0});
  g->AddItem({8, 1, 0});
  int downs = -1;
  g->OnItemLeftDown = [&](int32_t i) { downs = i; };
  HoverAt(60, 60);
  // The wait must be exceeded, not just reached: at 2000 ms nothing pops up, at 2001 ms the
  // tooltip does.
  Advance(2000);
  Frame();
  EXPECT_EQ(mh().Popup, nullptr);
  Advance(1);
  Frame();
  EXPECT_EQ(mh().Popup, &tooltip);
  EXPECT_EQ(tooltip.ItemId, 7);
  // The press at 0, 0 lies outside both cells and still reports item 0, so the item comes from the
  // earlier hover and not from the press's coordinates.
  g->LeftDown(0, 0, 0);
  EXPECT_EQ(downs, 0);
  HoverAt(100, 60);
  EXPECT_FALSE(tooltip.Visible);
  EXPECT_EQ(g->HoveredItem, 1);
}

// ---- TW_SelectForm and TW_ComboBox ----

TEST_F(WKitTest, SelectFormScrollsOnlyWithMoreThanNineItems) {
  TW_SelectForm list;
  for (int i = 0; i < 5; ++i)
    list.AddItem("t" + std::to_string(i));
  list.ScrollDown();
  EXPECT_EQ(list.FirstVisible, 0);
  for (int i = 5; i < 20; ++i)
    list.AddItem("t" + std::to_string(i));
  list.Select(7);
  EXPECT_EQ(list.SelectedIndex, 7);
  // Only nine rows show at once, so 12 is out of reach and the selection stays at 7.
  list.Select(12);
  EXPECT_EQ(list.SelectedIndex, 7);
  list.ScrollDown();
  EXPECT_EQ(list.FirstVisible, 1);
  // Twenty items with nine visible leave 11 scroll steps. One step moves the thumb by 157 / 11 =
  // 14.27, rounded to 14, from its top position 15 to 29.
  EXPECT_EQ(list.ThumbImage->Top, 29); // 15 + round(157 / 11)
  // Duplicates are accepted, and IndexOf() finds the first of them.
  list.AddItem("t3");
  EXPECT_EQ(list.IndexOf("t3"), 3);
  EXPECT_EQ(list.IndexOf("none"), -1);
  EXPECT_EQ(list.GetItem(99), "");
}

TEST_F(WKitTest, ShortSelectFormKeepsItsPicturesLowerEdge) {
  TW_SelectForm list;
  list.SetBounds(0, 0, 140, 120);
  list.Visible = true;
  canvas.Clear();
  list.Paint();
  ASSERT_GE(canvas.pictures.size(), 2u);
  EXPECT_EQ(canvas.pictures[0].src, (TRect{0, 0, 140, 120}));
  EXPECT_EQ(canvas.pictures[1].src, (TRect{0, 99, 140, 199}));
  // The first picture fills the form's 120 pixels from the top. The second takes the lowest 100
  // rows of the picture and lands at 120 - 100 = 20, over the first, so the lower border is not
  // cut off.
  EXPECT_EQ(canvas.pictures[1].y, 20);
}

TEST_F(WKitTest, ComboListTakesAChoiceAndButtonPressesKeepItOpen) {
  // The size has to be known before the combo box is built: the press on the list further down
  // counts on an entry 32 pixels high with the list right below it.
  canvas.SetSize(canvas.PictureIndex("yes003"), 150, 32); // the entry's picture
  auto *combo = new TW_ComboBox(win);
  combo->AddItem("one");
  combo->AddItem("two");
  auto *other = new Tzu_Button(win);
  other->SetBounds(300, 300, 20, 20);
  other->Visible = true;
  other->Picture = canvas.PictureIndex("btn");
  int otherClicks = 0;
  other->OnClick = [&] { ++otherClicks; };

  combo->DropButton->LeftDown(0, 0, 0);
  Frame();
  ASSERT_TRUE(combo->List->Visible);
  EXPECT_EQ(mh().Popup, combo->List);

  Press(305, 305); // a button: pressed once, the list stays
  EXPECT_EQ(otherClicks, 1);
  EXPECT_EQ(mh().Popup, combo->List);

  Press(0 + 8 + 3, 32 + 28 + 3); // row 1 of the list
  EXPECT_EQ(combo->GetText(), "two");
  EXPECT_EQ(mh().Popup, nullptr);
  EXPECT_FALSE(combo->List->Visible);

  // The drop button was pressed directly and never released, so its state is put back by hand
  // before it is pressed again.
  combo->DropButton->State = 0;
  combo->DropButton->LeftDown(0, 0, 0);
  Frame();
  Press(450, 450); // empty space closes the list
  EXPECT_EQ(mh().Popup, nullptr);
}

// ---- TW_ListBox ----

TEST_F(WKitTest, ListBoxRowsAndPagingByTheTrack) {
  auto *l = new TW_ListBox(win);
  EXPECT_EQ(l->RowCount(), 18);
  for (int i = 0; i < 20; ++i)
    l->AddItem("e" + std::to_string(i));
  // A press on the track below the thumb moves by a page of 18 rows but stops at the last full
  // page: with 20 entries that is row 20 - 18 = 2, with 100 entries the whole page fits. A press
  // above it goes a page back.
  l->TrackPressed(1000);
  EXPECT_EQ(l->FirstRow, 2u);
  for (int i = 20; i < 100; ++i)
    l->AddItem("e" + std::to_string(i));
  l->SetFirstRow(0);
  l->TrackPressed(1000);
  EXPECT_EQ(l->FirstRow, 18u);
  l->TrackPressed(0);
  EXPECT_EQ(l->FirstRow, 0u);
  // AddItem() returns the new entry's index, and a name is cut to 30 bytes.
  EXPECT_EQ(l->AddItem(std::string(31, 'n')), 100);
  EXPECT_EQ(l->GetItem(100).name.size(), 30u);
}

TEST_F(WKitTest, ListBoxSingleModeTogglesThePressedEntry) {
  auto *l = new TW_ListBox(win);
  l->AddItem("a");
  l->AddItem("b");
  int clicks = 0;
  l->OnClick = [&] { ++clicks; };
  // Rows start at y 10 and are 16 high; both presses land 3 pixels inside their row.
  const int32_t x = 20, y0 = 10 + 3, y1 = 10 + 16 + 3;
  l->LeftDown(0, x, y0);
  EXPECT_TRUE(l->GetItem(0).selected);
  l->LeftDown(0, x, y1);
  EXPECT_FALSE(l->GetItem(0).selected);
  EXPECT_TRUE(l->GetItem(1).selected);
  l->LeftDown(0, x, y1);
  EXPECT_FALSE(l->GetItem(1).selected);
  // Pressing the selected entry again clears its mark, but SelectedIndex still names it. Code that
  // needs the mark has to read the entry's own flag.
  EXPECT_EQ(l->SelectedIndex, 1);
  l->LeftDown(0, x, 200); // no row: OnClick still fires
  EXPECT_EQ(clicks, 4);
}

// ---- TW_Animation ----

TEST_F(WKitTest, AnimationLegTimeFollowsTheSpeed) {
  auto *a = new TW_Animation(win);
  std::vector<int32_t> reached;
  int done = 0;
  a->OnPointReached = [&](int32_t, int32_t p) { reached.push_back(p); };
  a->OnPathDone = [&](int32_t) { ++done; };
  a->SetPath({{0, 0}, {100, 0}}); // the first point is where it stands
  a->StartMoving();
  EXPECT_EQ(a->CurrentPoint, 1);
  // The point counts as reached once the rounded position equals it: at 0.01 pixels a millisecond,
  // 9950 ms give 99.5, which rounds to 100.
  Advance(9949); // 99.49 pixels travelled, rounded 99
  a->Update();
  EXPECT_TRUE(reached.empty());
  EXPECT_EQ(a->X, 99);
  Advance(1);
  a->Update();
  EXPECT_EQ(reached, (std::vector<int32_t>{1}));
  EXPECT_EQ(done, 1);
  EXPECT_EQ(a->X, 100);
  EXPECT_FALSE(a->Moving);

  a->SetSpeed(130);
  // This path does not begin where the picture stands, so its single point is a leg of 100 pixels.
  // At 130 pixels a second, 765 ms give 99.45 and 766 ms give 99.58, which rounds to the end.
  a->SetPath({{200, 0}});
  a->StartMoving();
  Advance(765);
  a->Update();
  EXPECT_EQ(reached.size(), 1u);
  Advance(1);
  a->Update();
  EXPECT_EQ(reached.size(), 2u);
}

TEST_F(WKitTest, AnimationWithoutLoopStopsAtTheTenthStep) {
  auto *a = new TW_Animation(win);
  int done = 0;
  a->OnFramesDone = [&](int32_t) { ++done; };
  a->SetFrames(1, 10, 150, {5});
  a->StartAnimating();
  for (int step = 1; step <= 9; ++step) {
    Advance(151);
    a->Update();
    EXPECT_EQ(a->CurrentFrame, step);
  }
  // The tenth step does not wrap to frame 0: the last frame stays, animating stops and
  // OnFramesDone fires once.
  Advance(151);
  a->Update();
  EXPECT_EQ(a->CurrentFrame, 9);
  EXPECT_FALSE(a->Animating);
  EXPECT_EQ(done, 1);
}

// ---- TW_ChooseForm ----

TEST_F(WKitTest, ChooseFormAsksAndAnswersWithTheTypedChoice) {
  TW_ChooseForm &f = TW_ChooseForm::EnsureInstance();
  std::vector<std::pair<int, int>> answers;
  f.Ask("", [&](uint8_t ok, int32_t index) { answers.push_back({ok, index}); });
  EXPECT_TRUE(f.TitleLabel->Caption.empty());
  EXPECT_EQ(mh().ModalForm, &f);
  f.AddItem("甲");
  f.AddItem("乙");
  f.ComboBox->SetText("乙");
  f.OkButton->LeftDown(0, 0, 0);
  // The answer carries the position of the typed text in the list, here 1 for the second entry.
  // The global is null as soon as the answer is given, so f is not touched again once the queues
  // have run.
  EXPECT_EQ(answers, (std::vector<std::pair<int, int>>{{1, 1}}));
  EXPECT_EQ(W_ChooseForm, nullptr);
  mh().ProcessQueues();

  TW_ChooseForm &g = TW_ChooseForm::EnsureInstance();
  g.Ask("名字", [&](uint8_t ok, int32_t index) { answers.push_back({ok, index}); });
  EXPECT_EQ(g.TitleLabel->Caption, "《名字》");
  // 64 pixels hold the caption's four full-width characters, brackets included.
  EXPECT_EQ(g.TitleLabel->Width, 8 * 4 + 32);
  g.ComboBox->SetText("丙");
  g.CancelButton->LeftDown(0, 0, 0);
  EXPECT_EQ(answers.back(), (std::pair<int, int>{0, -1}));
  mh().ProcessQueues();
}

TEST_F(WKitTest, ChooseFormSetupOffersTheHoldsAndSelectsTheFirst) {
  TW_ChooseForm &f = TW_ChooseForm::EnsureInstance();
  f.Ask("t", nullptr);
  std::vector<int32_t> picked;
  // Setup() itself selects the first entry and reports it, so the callback has run with 0 before
  // anybody chooses.
  f.Setup(2, [&](int32_t i) { picked.push_back(i); });
  EXPECT_EQ(f.ComboBox->List->Count(), 5);
  EXPECT_EQ(f.ComboBox->GetText(), "第1组");
  EXPECT_EQ(picked, (std::vector<int32_t>{0}));
  EXPECT_TRUE(f.ColouredLabel->Visible);
  EXPECT_EQ(f.OkButton->Top, 179);
}

// The preset dialogue's title reads above its first row in both modes: the
// drop-down of the name editor, the record name's label of the label mode.
TEST_F(WKitTest, ChooseFormTitleStandsAboveItsFirstRow) {
  for (uint8_t mode : {uint8_t{1}, uint8_t{2}}) {
    TW_ChooseForm &f = TW_ChooseForm::EnsureInstance();
    f.Ask("储存总坛布置:破军", nullptr);
    f.Setup(mode, nullptr);
    const int32_t titleBottom = f.TitleLabel->Top + f.TitleLabel->Height;
    EXPECT_GE(f.TitleLabel->Top, 0) << "mode " << int{mode};
    EXPECT_LE(titleBottom, f.ComboBox->Entry->Top) << "mode " << int{mode};
    EXPECT_LE(titleBottom, f.RecordNameLabel->Top) << "mode " << int{mode};
    // Each round closes its dialogue, so the next mode starts from a new form and not from one the
    // other mode has laid out.
    f.CancelButton->LeftDown(0, 0, 0);
    mh().ProcessQueues();
  }
}

// ---- TW_Image, TW_Label, Tmox_FloatForm ----

TEST_F(WKitTest, ImageTextStaysWhereItWasSetAndLabelsReportPresses) {
  auto *img = new TW_Image(win);
  img->SetBounds(10, 10, 100, 20);
  img->SetText("abcd");
  // Four characters of 8 pixels are 32 wide, which leaves (100 - 32) / 2 = 34 on each side. The
  // place is worked out when the text is set, so moving the window later does not change it.
  EXPECT_EQ(img->TextX, 10 + (100 - 32) / 2);
  EXPECT_EQ(img->TextY, 10 + 2);
  win->Left = 50;
  EXPECT_EQ(img->TextX, 10 + 34);

  auto *l = new TW_Label(win);
  l->ID = 4;
  int32_t got = 0;
  l->OnClick = [&](int32_t id) { got = id; };
  l->LeftDown(0, 0, 0);
  EXPECT_EQ(got, 4);
}

TEST_F(WKitTest, FloatFormFollowsTheMouseWhenMovable) {
  Tmox_FloatForm f(true);
  f.SetBounds(100, 100, 50, 50);
  // The press grips the form 10 pixels right of and 20 below its corner. With the mouse at 210,
  // 220 the corner is therefore at 200, 200. After the release, moves are ignored.
  f.LeftDown(0, 110, 120);
  f.MouseMove(0, 210, 220);
  EXPECT_EQ(f.Left, 200);
  EXPECT_EQ(f.Top, 200);
  f.LeftUp(0, 0, 0);
  f.MouseMove(0, 0, 0);
  EXPECT_EQ(f.Left, 200);
  Tmox_FloatForm fixed(false);
  fixed.SetBounds(0, 0, 50, 50);
  fixed.LeftDown(0, 10, 10);
  EXPECT_FALSE(fixed.Dragging);
}

} // namespace
} // namespace zu::test
