/*
 * Checks forms, buttons, labels, images and scroll bars against a recording canvas and a clock
 * that the tests move by hand. The shared window win stands at 100,50 with a border of 8, so a
 * child at 0,0 appears at 108,58 on the screen. Mouse input goes straight to a control or through
 * the manager, which acts on the control that HoverAt found before. Advance only moves the time:
 * the end of a pressed frame takes effect in the next Paint.
 */
#include <gtest/gtest.h>

#include "gui/kits/trav_scrollbar.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_form.h"
#include "gui/widgets/tzu_label.h"
#include "gui_fixture.h"
#include "widgets_fixture.h"

namespace zu::test {
namespace {

class ControlsTest : public GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    win = new TestWindow(100, 50, 300, 300);
    win->SetBorderWidth(8);
    mh().RegisterForm(win);
  }
  void TearDown() override {
    delete win;
    GuiTest::TearDown();
  }
  TestWindow *win = nullptr;
};

// ---- Forms ----

TEST_F(ControlsTest, ChildrenDrawFromTheFormsClientOrigin) {
  auto *l = new Tzu_Label(win);
  l->SetBounds(10, 20, 5, 5);
  EXPECT_EQ(l->ScreenRect().Left, 118);
  EXPECT_EQ(l->ScreenRect().Top, 78);
  // The border comes off both sides: 300 + 8 = 308 on the left and 300 + 196 - 8 = 488 on the
  // right. A negative width is stored as 0.
  TestWindow f(300, 200, 196, 144);
  f.SetBorderWidth(8);
  EXPECT_EQ(f.GetClientRect(), (TRect{308, 208, 488, 336}));
  f.SetBorderWidth(-3);
  EXPECT_EQ(f.BorderWidth, 0);
}

TEST_F(ControlsTest, PopupListRowsPerPageRoundHalfToEven) {
  // The expected rows fit (height - 40) / 20 with halves going to the even number: 190 gives 7.5
  // and 210 gives 8.5, and both end at 8, while 230 gives 9.5 and ends at 10.
  for (auto [h, rows] : {std::pair{200, 8}, {190, 8}, {210, 8}, {230, 10}}) {
    TRav_PopForm list;
    list.SetBounds(0, 0, 100, h);
    list.CreateScrollControls();
    EXPECT_EQ(list.RowsPerPage, rows) << h;
    EXPECT_EQ(list.Selected, -1);
  }
}

TEST_F(ControlsTest, PopupListThumbFollowsTheFirstRow) {
  TRav_PopForm list;
  list.SetBounds(0, 0, 100, 200); // thumb between 20 and 169
  list.CreateScrollControls();
  list.SetItemCount(20);
  // Eight of the 20 rows fit, so FirstRow runs from 0 to 12. Row 6 is half of the 149 pixel range,
  // 20 + 74.5, and the thumb lands on 94. At 169 the thumb stands for row 12.
  list.FirstRow = 6;
  list.PlaceThumb();
  EXPECT_EQ(list.Thumb->Top, 94);
  list.Thumb->Top = 169;
  list.ThumbMoved();
  EXPECT_EQ(list.FirstRow, 12);

  list.SetItemCount(5);
  EXPECT_EQ(list.VisibleCount, 5);
  list.ScrollDown();
  EXPECT_EQ(list.FirstRow, 0);
  list.Thumb->Top = 100;
  list.ThumbMoved();
  EXPECT_EQ(list.FirstRow, 0);
  list.PlaceThumb();
  EXPECT_EQ(list.Thumb->Top, 20);
}

// ---- Buttons ----

TEST_F(ControlsTest, ButtonReportsOneClickPerQuarterSecond) {
  auto *b = new Tzu_Button(win);
  b->ID = 9;
  int clicks = 0;
  std::vector<int32_t> ids;
  b->OnClick = [&] { ++clicks; };
  b->OnClickId = [&](int32_t id) { ids.push_back(id); };
  // A press reports its click at once and starts the pressed time. Further presses are dropped,
  // not saved for later, until a Paint comes more than 250 ms after the first.
  b->LeftDown(0, 0, 0);
  Advance(100);
  b->Paint();
  b->LeftDown(0, 0, 0); // still pressed: lost
  EXPECT_EQ(clicks, 1);
  Advance(150);
  b->Paint(); // 250 ms: not yet more than 250
  b->LeftDown(0, 0, 0);
  EXPECT_EQ(clicks, 1);
  Advance(1);
  b->Paint();
  b->LeftDown(0, 0, 0);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(ids, (std::vector<int32_t>{9, 9}));
  b->Enabled = false;
  Advance(300);
  b->Paint();
  b->LeftDown(0, 0, 0);
  EXPECT_EQ(clicks, 2);
}

TEST_F(ControlsTest, ButtonCentresItsCaption) {
  // CaptionX and CaptionY include the button's own position. The first caption measures 32 by 16,
  // so x is 64 + (48 - 32) / 2 = 72 and y is 98 + (20 - 16) / 2 = 100. For the second, (20 - 32) /
  // 2 = -6 puts the text left of the button.
  struct Case {
    int32_t left, top, width, height;
    uint8_t font;
    std::string caption;
    int32_t cx, cy;
  } cases[] = {
      {64, 98, 48, 20, 0, "确定", 72, 100},
      {0, 0, 20, 20, 0, "abcd", -6, 2}, // wider than the button: negative offset
      {10, 10, 60, 30, 2, "ab", 28, 13},
  };
  for (const auto &c : cases) {
    auto *b = new Tzu_Button(win);
    b->SetFontSize(c.font);
    b->SetBounds(c.left, c.top, c.width, c.height);
    b->SetCaption(c.caption);
    EXPECT_EQ(b->CaptionX, c.cx) << c.caption;
    EXPECT_EQ(b->CaptionY, c.cy) << c.caption;
  }
}

TEST_F(ControlsTest, ButtonIsHoveredOnlyOnAnOpaquePixelOfItsStateFrame) {
  win->SetVisible(true);
  auto *b = new Tzu_Button(win);
  b->SetBounds(10, 10, 20, 10);
  b->Picture = canvas.PictureIndex("btn");
  b->Visible = true;
  // The state frames lie side by side in the picture, so pixel 6 of the pressed frame is at 20 +
  // 6. The same mouse position therefore hits the button before the press and falls through to win
  // after it.
  canvas.Punch(b->Picture, 5, 5);      // hole in the normal frame
  canvas.Punch(b->Picture, 20 + 6, 5); // hole in the pressed frame
  const int32_t x0 = 100 + 8 + 10, y0 = 50 + 8 + 10;
  HoverAt(x0 + 5, y0 + 5);
  EXPECT_EQ(mh().Hover, win);
  HoverAt(x0 + 6, y0 + 5);
  EXPECT_EQ(mh().Hover, b);
  b->LeftDown(0, 0, 0);
  HoverAt(x0 + 6, y0 + 5);
  EXPECT_EQ(mh().Hover, win);
  auto *bare = new Tzu_Button(win); // no picture: never hovered
  bare->SetBounds(100, 100, 20, 20);
  bare->Visible = true;
  HoverAt(100 + 8 + 105, 50 + 8 + 105);
  EXPECT_EQ(mh().Hover, win);
}

TEST_F(ControlsTest, ModalButtonHidesItsFormWhenThePressedFrameEnds) {
  auto *b = new Tzu_ModalButton(win);
  b->LeftDown(0, 0, 0);
  Advance(251);
  EXPECT_TRUE(mh().HideQueue.empty());
  b->Paint();
  EXPECT_EQ(mh().HideQueue, (std::vector<Tzu_GrBasic *>{win}));
}

TEST_F(ControlsTest, DoCloseButtonFiresOnlyWhenDrawnAfterItsPress) {
  // Unlike a plain button, the press itself does not call OnClick. The next Paint does, and it
  // also queues the form for hiding, so a button that is not drawn holds its click back.
  auto *b = new Tzu_DoCloseButton(win);
  int clicks = 0;
  b->OnClick = [&] { ++clicks; };
  b->LeftDown(0, 0, 0);
  EXPECT_EQ(clicks, 0);
  Advance(1000); // not drawn meanwhile
  EXPECT_EQ(clicks, 0);
  b->Paint();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(mh().HideQueue, (std::vector<Tzu_GrBasic *>{win}));
}

TEST_F(ControlsTest, ScrollThumbStaysInItsRangeAndReportsEveryMove) {
  auto *t = new Tzu_ScrollButton(win);
  t->Axis = 1;
  t->SetBounds(0, 30, 10, 10);
  t->SetMinPos(20);
  t->SetMaxPos(169);
  int moves = 0, releases = 0;
  t->OnMove = [&] { ++moves; };
  t->OnRelease = [&] { ++releases; };
  // The grab offset of 5 is kept, so the mouse at 305 asks for 300 and the thumb stops at 169.
  // OnMove also runs when the clamped position stays the same: the move to 400 is the second of
  // the three counted.
  t->LeftDown(0, 0, 35); // grabbed 5 below its top
  t->MouseMove(0, 0, 305);
  EXPECT_EQ(t->Top, 169);
  t->MouseMove(0, 0, 400);
  EXPECT_EQ(t->Top, 169);
  t->MouseMove(0, 0, 0);
  EXPECT_EQ(t->Top, 20);
  EXPECT_EQ(moves, 3);
  t->LeftUp(0, 0, 0);
  EXPECT_EQ(releases, 1);
  t->MouseMove(0, 0, 100); // no drag: nothing
  EXPECT_EQ(moves, 3);
  t->SetMaxPos(10); // above the new maximum: moved down to it
  EXPECT_EQ(t->Top, 10);
}

TEST_F(ControlsTest, DragButtonDropsOntoTheHoverOfThatMoment) {
  auto *d = new Tzu_DragButton(win);
  d->SetBounds(0, 0, 20, 10);
  d->ID = 4;
  std::vector<int32_t> clicks;
  // Starts as win, so the null seen at the end proves that OnDrop ran and passed on the empty
  // hover.
  TObject *target = win;
  d->OnClick = [&](int32_t id) { clicks.push_back(id); };
  d->OnDrop = [&](Tzu_DragButton *, TObject *t) { target = t; };
  d->LeftDown(0, 0, 0);
  d->LeftUp(0, 0, 0);
  EXPECT_EQ(clicks, (std::vector<int32_t>{4}));
  d->LeftDown(0, 0, 0);
  d->MouseMove(0, 200, 100);
  EXPECT_EQ(d->Left, 190);
  EXPECT_EQ(d->Top, 95);
  mh().Hover = nullptr;
  d->LeftUp(0, 0, 0);
  EXPECT_EQ(target, nullptr);
  EXPECT_FALSE(d->Dragging);
}

// ---- Labels and images ----

TEST_F(ControlsTest, BlinkColour) {
  EXPECT_EQ(BlinkColorOf(0xFFFF), 0xFFDF);
  EXPECT_EQ(BlinkColorOf(0x8410), 0xFA1F);
  EXPECT_EQ(BlinkColorOf(0x0000), 0x0000);
}

TEST_F(ControlsTest, BlinkingLabelSwitchesColourAfterAQuarterSecond) {
  auto *l = new Tzu_Label(win);
  l->SetFontColor(0xFFFF);
  l->SetCaption("ab");
  l->Blink = true;
  l->BlinkTime = zu_NowTime;
  l->Paint();
  Advance(251);
  l->Paint();
  ASSERT_EQ(canvas.texts.size(), 2u);
  EXPECT_EQ(canvas.texts[0].fontColor, 0xFFFF);
  EXPECT_EQ(canvas.texts[1].fontColor, 0xFFDF);
}

TEST_F(ControlsTest, CentredLabelCentresItselfInItsForm) {
  // Client area 180 wide.
  TestWindow f(0, 0, 196, 100);
  f.SetBorderWidth(8);
  auto *l = new Tzu_Label(&f);
  l->SetAlignment(1);
  l->SetCaption("0123456789"); // 80 pixels, aligned with the previous width 0
  EXPECT_EQ(l->Width, 80);
  EXPECT_EQ(l->Left, 90);
  // The label was still placed by its old width 0, at (180 - 0) / 2 = 90. Only this second call
  // centres the 80 pixels, at (180 - 80) / 2 = 50.
  l->SetAlignment(1);
  EXPECT_EQ(l->Left, 50);
  EXPECT_EQ(l->CaptionX, 0);
}

TEST_F(ControlsTest, RightAlignedLabelKeepsItsPlaceForACaptionOfTheSameLength) {
  auto *l = new Tzu_Label(win);
  l->SetCaption("abcd");
  l->Left = 100;
  l->SetAlignment(2);
  EXPECT_EQ(l->Left, 100);
  l->SetCaption("wxyz");
  EXPECT_EQ(l->Left, 100);
}

TEST_F(ControlsTest, FixedLabelAlignsItsTextInside) {
  auto *l = new Tzu_FixedLabel(win);
  l->SetBounds(0, 0, 100, 30);
  l->SetFontSize(1);
  l->SetAlignment(1);
  l->SetCaption("abcdef");
  EXPECT_EQ(l->CaptionX, 20);
  EXPECT_EQ(l->CaptionY, 5);
  l->Visible = true;
  win->SetVisible(true);
  HoverAt(100 + 8 + 50, 50 + 8 + 10);
  EXPECT_EQ(mh().Hover, win); // never hovered
}

TEST_F(ControlsTest, HintBoxOfALabel) {
  auto *l = new TRav_Label(win);
  l->SetBounds(10, 10, 50, 15);
  l->Hint = "12345678";
  l->ShowHint();
  ASSERT_EQ(canvas.fills.size(), 1u);
  const int32_t x = 100 + 8 + 10, y = 50 + 8 + 10;
  // The box is the 64 pixel text plus 2 on each side, hence 68 wide, and it starts 20 below the
  // top of the label.
  EXPECT_EQ(canvas.fills[0].first, (TRect{x, y + 20, x + 68, y + 39}));
  EXPECT_EQ(canvas.fills[0].second, 0xFFE0);
  ASSERT_EQ(canvas.texts.size(), 1u);
  EXPECT_EQ(canvas.texts[0].x, x + 2);
  EXPECT_EQ(canvas.texts[0].y, y + 22);
  // A label without a hint text (an empty row of a list) shows no box.
  canvas.fills.clear();
  canvas.texts.clear();
  l->Hint.clear();
  l->ShowHint();
  EXPECT_TRUE(canvas.fills.empty());
  EXPECT_TRUE(canvas.texts.empty());
}

TEST_F(ControlsTest, ImageDragsItsIconAndDropsOnTheControlUnderTheMouse) {
  win->SetVisible(true);
  auto *img = new Tzu_Image(win);
  img->SetBounds(0, 0, 36, 36);
  img->Picture = 1234;
  img->Visible = true;
  auto *target = new Tzu_Image(win);
  target->SetBounds(100, 0, 36, 36);
  target->Visible = true;
  Tzu_Image *source = nullptr;
  TObject *dropped = nullptr;
  img->OnDrop = [&](Tzu_Image *s, TObject *t) {
    source = s;
    dropped = t;
  };
  // The hover has to be set before MouseDown and again before MouseUp, because it decides which
  // control is grabbed and which receives the drop. A dragged image leaves the hover search, or it
  // would hide what lies under the mouse.
  HoverAt(100 + 8 + 5, 50 + 8 + 5);
  mh().MouseDown(0, 0, 113, 63);
  EXPECT_TRUE(img->Dragging);
  EXPECT_EQ(mh().DragSource, img);
  EXPECT_EQ(canvas.dragIcon, 1234);
  EXPECT_TRUE(zu_Cursor->Dragging);
  HoverAt(113, 63);
  EXPECT_EQ(mh().Hover, win); // a dragged image is not hovered
  HoverAt(100 + 8 + 105, 50 + 8 + 5);
  mh().MouseUp(0, 0, 213, 63);
  EXPECT_EQ(source, img);
  EXPECT_EQ(dropped, target);
  EXPECT_EQ(mh().DragSource, nullptr);
  EXPECT_FALSE(zu_Cursor->Dragging);
}

TEST_F(ControlsTest, EmptyImageIsNotDrawnNorDraggedButStillHoveredAndDoubleClicked) {
  win->SetVisible(true);
  auto *img = new Tzu_Image(win);
  img->SetBounds(0, 0, 36, 36);
  img->Empty = true;
  img->Visible = true;
  img->ID = 5;
  std::vector<int32_t> dbl;
  img->OnDblClick = [&](int32_t id) { dbl.push_back(id); };
  HoverAt(110, 60);
  EXPECT_EQ(mh().Hover, img);
  EXPECT_TRUE(canvas.icons.empty());
  img->LeftDown(0, 0, 0);
  EXPECT_FALSE(img->Dragging);
  img->DblClick();
  EXPECT_EQ(dbl, (std::vector<int32_t>{5}));
}

// ---- List scroll bar ----

class ScrollBarTest : public ControlsTest {
protected:
  // For a track of 150 the height is 184: the lower button then starts at 10 + 184 - 15 = 179, and
  // 179 - 25 - 4 = 150.
  TRav_ScrollBar *Bar(int32_t trackLength) {
    auto *bar = new TRav_ScrollBar(win);
    // up button 15 high at 10; track length = down top - 25 - 4
    bar->SetBounds(200, 10, 15, trackLength + 4 + 15 + 15);
    bar->Visible = true;
    return bar;
  }
};

TEST_F(ScrollBarTest, IsAddedAfterItsButtons) {
  auto *bar = Bar(150);
  EXPECT_EQ(win->Children.Get(win->ChildCount - 1), bar);
  EXPECT_EQ(win->Children.Get(win->ChildCount - 2), bar->Thumb);
}

TEST_F(ScrollBarTest, TrackPictureIsDrawnInTwoParts) {
  // The picture is 200 high. An upper and a lower piece of it are joined to reach the track
  // length: 130 + 20 = 150, and 180 + 80 = 260, where the source rows from 120 to 180 are used
  // twice.
  for (auto [len, top, src] : {std::tuple{150, 130, 180}, {260, 180, 120}}) {
    auto *bar = Bar(len);
    EXPECT_EQ(bar->TrackLength, len);
    canvas.Clear();
    bar->Paint();
    ASSERT_EQ(canvas.pictures.size(), 2u);
    EXPECT_EQ(canvas.pictures[0].src, (TRect{0, 0, 15, top}));
    EXPECT_EQ(canvas.pictures[1].src, (TRect{0, src, 15, 200}));
    EXPECT_EQ(canvas.pictures[1].y, canvas.pictures[0].y + top);
  }
}

TEST_F(ScrollBarTest, FewRowsKeepTheThumbAtItsMinimum) {
  auto *bar = Bar(156); // (156 - 0) div 20 = 7 visible rows ... see below
  bar->RowHeight = 20;
  bar->Relayout();
  EXPECT_EQ(bar->VisibleRows, 7);
  bar->SetItemCount(5);
  EXPECT_EQ(bar->ShownRows, 5);
  bar->ScrollDown();
  EXPECT_EQ(bar->FirstRow, 0);
  EXPECT_EQ(bar->Thumb->Top, bar->Thumb->MinPos);
}

TEST_F(ScrollBarTest, HoldingTheTrackRepeatsAtTheIntervalOfTheCount) {
  auto *bar = Bar(160);
  bar->RowHeight = 20;
  bar->Relayout();
  ASSERT_EQ(bar->VisibleRows, 8);
  bar->SetItemCount(25);
  EXPECT_EQ(bar->RepeatInterval, 100);
  const int32_t x = 100 + bar->TrackX + 5;
  const int32_t y = 50 + bar->Thumb->Top + bar->Thumb->Height + 5;
  bar->LeftDown(0, x, y);
  EXPECT_EQ(bar->FirstRow, 1);
  // These frames last 4000 ms, or 40 intervals of 100 ms, while only 16 rows are left to scroll.
  // FirstRow must therefore stop by itself at 25 - 8 = 17.
  for (int frame = 0; frame < 200; ++frame) {
    Advance(20);
    bar->Render(mh());
  }
  EXPECT_EQ(bar->FirstRow, 17);
  EXPECT_EQ(bar->Thumb->Top, bar->Thumb->MaxPos);
  bar->LeftUp(0, 0, 0);
  EXPECT_FALSE(bar->LowerHeld);
}

TEST_F(ScrollBarTest, DraggingTheThumbToTheEndShowsTheLastRows) {
  auto *bar = Bar(160);
  bar->SetItemCount(25);
  bar->Thumb->Top = bar->Thumb->MaxPos;
  bar->ThumbMoved();
  EXPECT_EQ(bar->FirstRow, 25 - bar->VisibleRows);
  // The way back from row to thumb must give the same end position, or the thumb would jump after
  // a drag.
  bar->PlaceThumbFromRow();
  EXPECT_EQ(bar->Thumb->Top, bar->Thumb->MaxPos);
}

TEST_F(ScrollBarTest, PlacingAButtonForgetsTheRowCount) {
  auto *bar = Bar(160);
  bar->SetItemCount(25);
  // Placing the button sets RowCount to 0, so the item count has to be given again after such a
  // layout change.
  bar->PlaceDownButton(200, 300, 15, 15);
  EXPECT_EQ(bar->RowCount, 0);
}

TEST_F(ScrollBarTest, ScrollToBottomAndTop) {
  auto *bar = Bar(160);
  bar->SetItemCount(30);
  bar->ScrollToBottom();
  EXPECT_EQ(bar->FirstRow, 30 - bar->VisibleRows);
  EXPECT_EQ(bar->Thumb->Top, bar->Thumb->MaxPos);
  bar->ScrollToTop();
  EXPECT_EQ(bar->FirstRow, 0);
  EXPECT_EQ(bar->Thumb->Top, bar->Thumb->MinPos);
}

} // namespace
} // namespace zu::test
