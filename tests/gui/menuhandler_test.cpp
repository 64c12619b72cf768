#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "base/errors.h"
#include "features/social/tty_textinputform.h"
#include "games/table/thob_selectform.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_form.h"
#include "gui/widgets/tzu_label.h"
#include "gui_fixture.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_form.h"
#include "platform/surface.h"
#include "shell/startup/gui_singletons.h"
#include "widgets_fixture.h"

namespace zu::test {
namespace {

class MenuHandlerTest : public GuiTest {
protected:
  TestWindow *NewWindow(int32_t left, int32_t top, int32_t w = 100, int32_t h = 100) {
    auto *win = new TestWindow(left, top, w, h);
    mh().RegisterForm(win);
    win->SetVisible(true);
    owned.push_back(win);
    return win;
  }
  void TearDown() override {
    for (auto *w : owned)
      delete w;
    GuiTest::TearDown();
  }
  // Windows freed by a test are taken off the owned list.
  void Disown(Tzu_GrBasic *w) { std::erase(owned, w); }

  std::vector<Tzu_GrBasic *> owned;
  std::vector<std::string> log;
};

// A window that counts its renders, shown or with the probe canvas.
class CountingWindow : public TestWindow {
public:
  using TestWindow::TestWindow;
  void Render(Tzu_MenuHandler &handler) override {
    ++renders;
    TestWindow::Render(handler);
  }
  int renders = 0;
};

// A window that tells an opaque area of its own.
class OpaqueWindow : public TestWindow {
public:
  explicit OpaqueWindow(const TRect &bounds) : TestWindow(bounds.Left, bounds.Top, bounds.Width(), bounds.Height()) {}
  TRect OpaqueArea() const override { return Visible ? ScreenRect() : TRect{}; }
};

// The cover of a frame composed under the windows: the opaque areas of the
// visible registered windows, the four largest when there are more, and
// none when the windows do not paint through the default canvas onto that
// frame; the cover before stands again when the scope ends.
TEST_F(MenuHandlerTest, TheWindowsCoverIsTheirLargestOpaqueAreas) {
  const TRect areas[] = {{0, 0, 10, 10},    {100, 0, 300, 200}, {0, 300, 50, 400},
                         {400, 0, 500, 40}, {600, 0, 700, 300}, {0, 500, 800, 600}};
  for (const TRect &a : areas) {
    auto *w = new OpaqueWindow(a);
    mh().RegisterForm(w);
    w->SetVisible(true);
    owned.push_back(w);
  }
  auto *hidden = new OpaqueWindow({200, 200, 700, 600});
  mh().RegisterForm(hidden);
  owned.push_back(hidden);
  NewWindow(300, 300); // a window with no opaque area
  mh().ProcessQueues();
  TDirectDrawSurface frame(800, 600), elsewhere(800, 600);
  const TSceneCover before;
  ScenePictureCover = &before;
  SetGuiCanvas(nullptr);
  SetGuiTarget(&frame);
  {
    const TWindowCoverScope cover(frame.View().pixels);
    ASSERT_NE(ScenePictureCover, &before);
    ASSERT_EQ(ScenePictureCover->count, 4);
    std::vector<TRect> got(ScenePictureCover->rects, ScenePictureCover->rects + 4);
    for (const TRect &want : {areas[1], areas[2], areas[4], areas[5]})
      EXPECT_NE(std::find(got.begin(), got.end(), want), got.end()) << want.Left << "," << want.Top;
  }
  EXPECT_EQ(ScenePictureCover, &before);
  {
    const TWindowCoverScope cover(elsewhere.View().pixels);
    EXPECT_EQ(ScenePictureCover, &before);
  }
  SetGuiCanvas(&canvas);
  {
    const TWindowCoverScope cover(frame.View().pixels);
    EXPECT_EQ(ScenePictureCover, &before);
  }
  SetGuiTarget(nullptr);
  ScenePictureCover = nullptr;
}

// A frame composed in rectangles paints each window in the rectangles it
// meets; a window outside them is not run at all, unless it is under the
// mouse: then it runs unseen in every rectangle (the hovered control is
// found in the whole frame's order).
TEST_F(MenuHandlerTest, APartFrameRunsOnlyTheWindowsItMeetsAndTheOneUnderTheMouse) {
  const struct {
    const char *name;
    TRect bounds; // left, top, width, height
    int renders;
  } cases[] = {
      {"in the first", {10, 10, 50, 50}, 1},
      {"in the second", {310, 10, 50, 50}, 1},
      {"across both", {50, 10, 300, 50}, 2},
      {"in neither", {10, 200, 50, 50}, 0},
      {"in neither, under the mouse", {500, 200, 50, 50}, 2},
  };
  std::vector<CountingWindow *> windows;
  for (const auto &c : cases) {
    auto *w = new CountingWindow(c.bounds.Left, c.bounds.Top, c.bounds.Right, c.bounds.Bottom);
    mh().RegisterForm(w);
    w->SetVisible(true);
    owned.push_back(w);
    windows.push_back(w);
  }
  mh().ProcessQueues();
  mh().SetMousePos(520, 220);
  const auto extentOf = [](const Tzu_GrBasic &w) { return w.ScreenRect(); };
  for (const TRect &r : {TRect{0, 0, 100, 100}, TRect{300, 0, 400, 100}})
    mh().PaintAll(&r, extentOf);
  for (size_t i = 0; i < windows.size(); ++i)
    EXPECT_EQ(windows[i]->renders, cases[i].renders) << cases[i].name;
}

TEST_F(MenuHandlerTest, FirstAddedChildWinsTheHoverWhereSiblingsOverlap) {
  auto *w = NewWindow(100, 50);
  w->SetBorderWidth(8);
  auto *first = new Probe(w, 10, 20, 40, 40, &log, "first");
  auto *second = new Probe(w, 30, 30, 40, 40, &log, "second");
  first->Visible = second->Visible = true;
  HoverAt(100 + 8 + 35, 50 + 8 + 35); // inside both
  EXPECT_EQ(mh().Hover, first);
  HoverAt(100 + 8 + 65, 50 + 8 + 65); // only inside the second
  EXPECT_EQ(mh().Hover, second);
  HoverAt(100 + 2, 50 + 2); // on the window, outside its controls
  EXPECT_EQ(mh().Hover, w);
  HoverAt(500, 500);
  EXPECT_EQ(mh().Hover, nullptr);
}

TEST_F(MenuHandlerTest, TheWindowHigherInTheZOrderWinsTheHover) {
  auto *low = NewWindow(0, 0);
  auto *high = NewWindow(50, 50);
  HoverAt(60, 60);
  EXPECT_EQ(mh().Hover, high);
  mh().SetFocus(low);
  HoverAt(60, 60);
  EXPECT_EQ(mh().Hover, low);
  EXPECT_EQ(mh().Forms.Get(1), low);
}

TEST_F(MenuHandlerTest, HideAndShowInOneFrameEndsShownFocusedAndOnTop) {
  auto *a = NewWindow(0, 0);
  auto *b = NewWindow(0, 0);
  mh().QueueShow(a);
  mh().QueueHide(a);
  mh().ProcessQueues();
  EXPECT_TRUE(a->Visible);
  EXPECT_TRUE(a->Focused);
  EXPECT_EQ(mh().Focus, a);
  EXPECT_EQ(mh().Forms.Get(1), a);
  EXPECT_TRUE(b->Visible);
}

// A window whose hiding asks the manager for more.
class ChainWindow : public TestWindow {
public:
  using TestWindow::TestWindow;
  std::function<void()> onHide;
  void SetVisible(bool v) override {
    TestWindow::SetVisible(v);
    if (!v && onHide)
      std::exchange(onHide, nullptr)();
  }
};

TEST_F(MenuHandlerTest, QueuesRunHideThenShowThenFreeAndDropWhatTheyAddToThemselves) {
  auto *a = new ChainWindow(0, 0);
  mh().RegisterForm(a);
  owned.push_back(a);
  a->SetVisible(true);
  auto *b = NewWindow(0, 0);
  auto *c = NewWindow(0, 0);
  // While hiding a: another hide (dropped) and a show (handled in this pass).
  a->onHide = [&] {
    mh().QueueHide(b);
    mh().QueueShow(c);
  };
  mh().QueueHide(a);
  c->SetVisible(false);
  mh().ProcessQueues();
  EXPECT_FALSE(a->Visible);
  EXPECT_TRUE(b->Visible);
  EXPECT_TRUE(c->Visible);
  EXPECT_EQ(mh().Focus, c);
  EXPECT_TRUE(mh().HideQueue.empty());
  mh().ProcessQueues();
  EXPECT_TRUE(b->Visible); // the dropped hide never comes back
}

TEST_F(MenuHandlerTest, ShowThenFreeInOneFrameLeavesNoFocus) {
  auto *a = NewWindow(0, 0);
  Disown(a);
  mh().QueueFree(a);
  mh().QueueShow(a);
  mh().ProcessQueues();
  EXPECT_EQ(mh().Focus, nullptr);
  EXPECT_EQ(mh().FormCount, 0);
}

TEST_F(MenuHandlerTest, AWindowQueuedTwiceForFreeingIsFreedOnce) {
  auto *a = NewWindow(0, 0);
  new Probe(a, 0, 0, 5, 5, &log, "child");
  Disown(a);
  mh().QueueFree(a);
  mh().QueueFree(a);
  mh().ProcessQueues();
  EXPECT_EQ(log, (std::vector<std::string>{"free child"}));
  EXPECT_TRUE(mh().FreeQueue.empty());
}

TEST_F(MenuHandlerTest, HidingTheFocusedWindowClearsTheFocusButNotAContainedHover) {
  auto *w = NewWindow(0, 0);
  auto *p = new Probe(w, 10, 10, 20, 20, &log, "p");
  HoverAt(15, 15);
  mh().SetFocus(p);
  mh().SetFormVisible(w, false);
  EXPECT_EQ(mh().Focus, nullptr);
  EXPECT_FALSE(p->Focused);
  EXPECT_EQ(mh().Hover, p); // until the next painting
}

TEST_F(MenuHandlerTest, FocusingAControlInAHiddenWindowShowsAndRaisesIt) {
  auto *w = NewWindow(0, 0);
  NewWindow(0, 0);
  auto *p = new Probe(w, 10, 10, 20, 20, &log, "p");
  w->SetVisible(false);
  mh().SetFocus(p);
  EXPECT_TRUE(w->Visible);
  EXPECT_TRUE(p->Focused);
  EXPECT_EQ(mh().Forms.Get(mh().FormCount - 1), w);
}

TEST_F(MenuHandlerTest, UnregisteringTheFocusedWindowLeavesNoFocus) {
  auto *w = NewWindow(0, 0);
  auto *p = new Probe(w, 10, 10, 20, 20, &log, "p");
  mh().SetFocus(p);
  mh().UnregisterForm(w);
  EXPECT_EQ(mh().Focus, nullptr);
  uint16_t key = 65;
  mh().KeyDown(key, 0);
  EXPECT_TRUE(log.empty());
}

TEST_F(MenuHandlerTest, FreeingAWindowClearsEveryReferenceIntoIt) {
  auto *w = NewWindow(0, 0);
  auto *p = new Probe(w, 10, 10, 20, 20, &log, "p");
  auto *pop = new Tzu_PopForm();
  w->AddChild(pop);
  mh().SetFocus(p);
  mh().Hover = p;
  mh().PrevHover = w;
  mh().DragSource = p;
  mh().Popup = pop;
  mh().SetModal(true, w);
  mh().QueueShow(w);
  mh().QueueHide(p);
  Disown(w);
  delete w;
  EXPECT_EQ(mh().Focus, nullptr);
  EXPECT_EQ(mh().Hover, nullptr);
  EXPECT_EQ(mh().PrevHover, nullptr);
  EXPECT_EQ(mh().DragSource, nullptr);
  EXPECT_EQ(mh().Popup, nullptr);
  EXPECT_EQ(mh().ModalForm, nullptr);
  EXPECT_EQ(mh().ModalActive, 0);
  EXPECT_TRUE(mh().ShowQueue.empty());
  EXPECT_TRUE(mh().HideQueue.empty());
  EXPECT_EQ(mh().FormCount, 0);
  Frame(); // nothing left to touch the freed window
}

TEST_F(MenuHandlerTest, FreeingThroughTheQueueClearsTheModalStateAndPopForm) {
  auto *w = NewWindow(0, 0);
  auto *list = new TRav_PopForm();
  mh().RegisterForm(list);
  mh().SetPopForm(list);
  mh().SetModal(true, w);
  Disown(w);
  mh().QueueFree(w);
  mh().QueueFree(list);
  Frame();
  EXPECT_EQ(mh().ModalForm, nullptr);
  EXPECT_EQ(mh().ModalActive, 0);
  EXPECT_EQ(mh().PopForm, nullptr);
  mh().MouseDown(0, 0, 5, 5); // would reach the freed windows otherwise
}

TEST_F(MenuHandlerTest, APressOnAListsOpenerClosesTheListItOpened) {
  auto *w = NewWindow(0, 0, 200, 200);
  auto *list = new TRav_PopForm();
  list->SetBounds(0, 0, 80, 100);
  mh().RegisterForm(list);
  // The arrow of a drop-down: a press on it shows the list.
  struct Arrow : Probe {
    Arrow(Tzu_GrBasic *owner, TRav_PopForm *list) : Probe(owner, 10, 10, 20, 20, nullptr, "arrow"), list_(list) {}
    void LeftDown(TShiftState, int32_t, int32_t) override { list_->PopupAt(100, 50); }
    TRav_PopForm *list_;
  };
  new Arrow(w, list);
  const auto press = [&](int32_t x, int32_t y) {
    HoverAt(x, y);
    mh().MouseDown(mbLeft, 0, x, y);
    mh().MouseUp(mbLeft, 0, x, y);
    Frame();
  };
  const struct {
    int32_t x, y;
    bool open;
  } presses[] = {
      {15, 15, true},   // the arrow opens the list
      {15, 15, false},  // and closes it again
      {15, 15, true},   // opens it once more
      {150, 20, false}, // a press elsewhere closes it
      {15, 15, true},   // after which the arrow opens it at once
  };
  for (const auto &p : presses) {
    SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
    press(p.x, p.y);
    EXPECT_EQ(mh().PopForm == list, p.open);
    EXPECT_EQ(list->Visible, p.open);
  }
  mh().UnregisterForm(list);
  delete list;
}

TEST_F(MenuHandlerTest, HoverEnterAndLeaveAreSentOncePerChange) {
  auto *w = NewWindow(0, 0);
  auto *a = new Probe(w, 0, 0, 20, 20, &log, "a");
  new Probe(w, 50, 50, 20, 20, &log, "b");
  (void)a;
  HoverAt(5, 5);
  HoverAt(5, 6);
  HoverAt(55, 55);
  HoverAt(56, 56); // the hover found by the painting is sent at the next step
  EXPECT_EQ(log, (std::vector<std::string>{"enter a", "leave a", "enter b"}));
}

TEST_F(MenuHandlerTest, AWorldObjectLeavingTheMapIsForgotten) {
  struct Npc : TObject {
  } npc;
  mh().Hover = &npc;
  mh().HoverStep();
  EXPECT_EQ(mh().PrevHover, &npc);
  mh().Hover = &npc;
  mh().ForgetObject(&npc);
  EXPECT_EQ(mh().Hover, nullptr);
  EXPECT_EQ(mh().PrevHover, nullptr);
}

TEST_F(MenuHandlerTest, AnEnterHandlerThatThrowsDoesNotStopTheFrame) {
  auto *w = NewWindow(0, 0);
  new Probe(w, 0, 0, 20, 20, &log, "p");
  struct Thrower : Probe {
    using Probe::Probe;
    void MouseEnter() override { throw Exception("boom"); }
  };
  new Thrower(w, 50, 50, 20, 20, &log, "t");
  HoverAt(55, 55);
  EXPECT_NO_THROW(HoverAt(55, 55));
  EXPECT_EQ(mh().PrevHover, mh().Hover);
}

TEST_F(MenuHandlerTest, NoEnterOrLeaveWhileTheLeftButtonHoldsAControl) {
  auto *w = NewWindow(0, 0);
  new Probe(w, 0, 0, 20, 20, &log, "a");
  new Probe(w, 50, 50, 20, 20, &log, "b");
  HoverAt(5, 5);
  HoverAt(5, 5);
  mh().MouseDown(0, 0, 5, 5);
  log.clear();
  HoverAt(55, 55);
  HoverAt(55, 55);
  EXPECT_EQ(log, (std::vector<std::string>{"move a", "move a"}));
  mh().MouseUp(0, 0, 55, 55);
  HoverAt(55, 55);
  // The hover kept moving on meanwhile: nothing is sent for the change made
  // while the button was held.
  EXPECT_EQ(log, (std::vector<std::string>{"move a", "move a", "up a"}));
}

TEST_F(MenuHandlerTest, HintOnlyAfterRestAndNeverWithAPopupOrDrag) {
  auto *w = NewWindow(0, 0);
  auto *p = new Probe(w, 0, 0, 20, 20, &log, "p");
  p->HasHint = true;
  HoverAt(5, 5);
  Advance(400);
  mh().PaintAll();
  EXPECT_TRUE(log.empty());
  Advance(1);
  mh().PaintAll();
  EXPECT_EQ(log, (std::vector<std::string>{"hint p"}));
  log.clear();
  zu_Cursor->SetDragging(true);
  mh().PaintAll();
  zu_Cursor->SetDragging(false);
  auto *pop = new Tzu_PopForm();
  mh().RegisterForm(pop);
  owned.push_back(pop);
  mh().Popup = pop;
  mh().PaintAll();
  EXPECT_TRUE(log.empty());
}

TEST_F(MenuHandlerTest, ModalWindowTakesOnlyItsOwnClicksAndKeys) {
  auto *other = NewWindow(0, 0);
  auto *outside = new Probe(other, 0, 0, 20, 20, &log, "outside");
  auto *dialog = NewWindow(200, 200);
  auto *inside = new Probe(dialog, 0, 0, 20, 20, &log, "inside");
  mh().SetModal(true, dialog);
  HoverAt(5, 5);
  log.clear();
  mh().MouseDown(0, 0, 5, 5);
  mh().MouseUp(0, 0, 5, 5);
  EXPECT_TRUE(log.empty());
  mh().SetFocus(outside);
  uint16_t key = 13;
  mh().KeyDown(key, 0);
  EXPECT_TRUE(log.empty());
  HoverAt(205, 205);
  log.clear();
  mh().MouseDown(0, 0, 205, 205);
  mh().KeyDown(key, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"down inside", "key inside"}));
  EXPECT_EQ(mh().Focus, inside);
}

TEST_F(MenuHandlerTest, TakingTheModalStateCancelsTheHolder) {
  auto *first = NewWindow(0, 0);
  auto *second = NewWindow(0, 0);
  mh().SetModal(true, first);
  mh().SetModal(true, second);
  EXPECT_EQ(first->cancels, 1);
  EXPECT_EQ(mh().ModalForm, second);
  mh().SetModal(false, second);
  EXPECT_EQ(mh().ModalActive, 0);
  EXPECT_EQ(second->cancels, 0);
}

TEST_F(MenuHandlerTest, RightPressIsIgnoredWhileTheLeftHoldsAControl) {
  auto *w = NewWindow(0, 0);
  new Probe(w, 0, 0, 20, 20, &log, "p");
  HoverAt(5, 5);
  mh().MouseDown(0, 0, 5, 5);
  mh().MouseDown(1, 0, 5, 5);
  EXPECT_EQ(log, (std::vector<std::string>{"down p"}));
  mh().MouseUp(0, 0, 5, 5);
  mh().MouseDown(1, 0, 5, 5);
  EXPECT_EQ(log.back(), "rdown p");
}

TEST_F(MenuHandlerTest, PopupClosesOnAPressElsewhere) {
  auto *w = NewWindow(0, 0);
  new Probe(w, 0, 0, 20, 20, &log, "p");
  auto *pop = new Tzu_PopForm();
  mh().RegisterForm(pop);
  owned.push_back(pop);
  pop->SetBounds(300, 300, 50, 50);
  pop->PopupAt(0, 120); // a zero coordinate keeps the place
  EXPECT_EQ(pop->Left, 300);
  Frame();
  EXPECT_TRUE(pop->Visible);
  HoverAt(5, 5);
  log.clear();
  mh().MouseDown(0, 0, 5, 5);
  EXPECT_FALSE(pop->Visible);
  EXPECT_EQ(mh().Popup, nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"down p"}));
}

// A question that comes up over a bag takes down the tooltip of the cell
// under the mouse, and the cell is left as if the mouse had moved off it (so
// a tooltip still waiting for the mouse to rest stays away too). A window
// whose own widget lies under the mouse, or one taking the modal state it
// already holds (a window that asks for it in every frame), leaves the
// tooltip up and the cell hovered.
TEST_F(MenuHandlerTest, AModalWindowThatComesUpTakesDownTheTooltipUnderIt) {
  enum class Taker { Question, Bag, QuestionAgain };
  const struct {
    Taker taker;
    bool tipStays;
    std::vector<std::string> told;
  } cases[] = {
      {Taker::Question, false, {"leave cell"}},
      {Taker::Bag, true, {}},
      {Taker::QuestionAgain, true, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(static_cast<int>(c.taker));
    auto *bag = NewWindow(0, 0, 200, 200);
    new Probe(bag, 10, 10, 20, 20, &log, "cell");
    auto *question = NewWindow(300, 300, 100, 100);
    auto *tip = NewWindow(100, 100, 150, 150);
    if (c.taker == Taker::QuestionAgain)
      mh().SetModal(true, question);
    HoverAt(15, 15);
    mh().SetPopup(tip);
    Frame();
    ASSERT_TRUE(tip->Visible);
    log.clear();
    mh().SetModal(true, c.taker == Taker::Bag ? bag : question);
    Frame();
    Frame();
    EXPECT_EQ(tip->Visible, c.tipStays);
    EXPECT_EQ(mh().Popup == tip, c.tipStays);
    EXPECT_EQ(log, c.told);
    mh().SetModal(false, nullptr);
    for (Tzu_GrBasic *w :
         {static_cast<Tzu_GrBasic *>(bag), static_cast<Tzu_GrBasic *>(question), static_cast<Tzu_GrBasic *>(tip)}) {
      Disown(w);
      delete w;
    }
    log.clear();
  }
}

// A pop-up taken down before the frame that was to show it (a tooltip put up
// and closed by one step: its list closed under it) stays down; one replaced
// by another gives way to it.
TEST_F(MenuHandlerTest, APopupClosedBeforeItsShowingStaysClosed) {
  auto *tip = NewWindow(100, 100, 150, 150);
  auto *other = NewWindow(300, 100, 150, 150);
  tip->Visible = other->Visible = false;
  mh().SetPopup(tip);
  mh().SetPopup(nullptr);
  Frame();
  EXPECT_FALSE(tip->Visible);
  EXPECT_EQ(mh().Popup, nullptr);
  mh().SetPopup(tip);
  mh().SetPopup(other);
  Frame();
  EXPECT_FALSE(tip->Visible);
  EXPECT_TRUE(other->Visible);
  EXPECT_EQ(mh().Popup, other);
  mh().SetPopup(nullptr);
}

// The cell left when a question came up over it is told nothing more while
// the mouse stays on it, nor again when the mouse moves off; coming back to
// it enters it, and its tooltip may show again.
TEST_F(MenuHandlerTest, TheCellUnderAQuestionIsEnteredAgainOnceTheMouseComesBack) {
  auto *bag = NewWindow(0, 0, 200, 200);
  new Probe(bag, 10, 10, 20, 20, &log, "cell");
  new Probe(bag, 40, 10, 20, 20, &log, "other");
  auto *question = NewWindow(300, 300, 100, 100);
  HoverAt(15, 15);
  Frame();
  log.clear();
  mh().SetModal(true, question);
  Frame();
  HoverAt(16, 15);
  HoverAt(45, 15);
  HoverAt(15, 15);
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"leave cell", "enter other", "leave other", "enter cell"}));
}

// The common dialogs through the window manager.
class DialogTest : public GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    zu_MenuHandler.reset();
    zu_Cursor.reset();
    CreateGuiSingletons();
  }
  void TearDown() override {
    FreeGuiSingletons();
    GuiTest::TearDown();
  }
};

TEST_F(DialogTest, CreatesTheCommonDialogsRegisteredAndHidden) {
  ASSERT_NE(zu_MessageForm, nullptr);
  ASSERT_NE(zu_OKCancelForm, nullptr);
  ASSERT_NE(zu_TextInputForm, nullptr);
  ASSERT_NE(Rav_OKCancelForm, nullptr);
  // The shared list window of the services and the table games' choice
  // window are created with them.
  ASSERT_NE(Rav_Form, nullptr);
  ASSERT_NE(Hob_SelectForm, nullptr);
  // And the player-name prompt.
  ASSERT_NE(ty_TextInputForm, nullptr);
  EXPECT_FALSE(ty_TextInputForm->Visible);
  // The list window brings the confession board's note.
  EXPECT_EQ(mh().FormCount, 8);
  EXPECT_FALSE(zu_OKCancelForm->Visible);
  EXPECT_FALSE(Rav_Form->Visible);
}

TEST_F(DialogTest, QuestionAnswersAtThePressAndHidesAQuarterSecondLater) {
  std::vector<std::pair<bool, int32_t>> answers;
  zu_OKCancelForm->AskWithTag(42, "问题", [&](bool ok, int32_t tag) { answers.push_back({ok, tag}); });
  EXPECT_TRUE(zu_OKCancelForm->Visible);
  EXPECT_EQ(mh().ModalForm, zu_OKCancelForm);
  zu_OKCancelForm->OKButton->LeftDown(0, 0, 0);
  EXPECT_EQ(answers, (std::vector<std::pair<bool, int32_t>>{{true, 42}}));
  EXPECT_EQ(mh().ModalActive, 0);
  Advance(250);
  Frame();
  EXPECT_TRUE(zu_OKCancelForm->Visible);
  Advance(1);
  Frame(); // the button queues the hide while painting
  Frame();
  EXPECT_FALSE(zu_OKCancelForm->Visible);
}

TEST_F(DialogTest, OpeningAnotherDialogCancelsTheOpenQuestionAndPrompt) {
  std::vector<std::pair<bool, int32_t>> answers;
  zu_OKCancelForm->AskWithTag(7, "q", [&](bool ok, int32_t tag) { answers.push_back({ok, tag}); });
  std::vector<std::string> texts;
  bool told = false;
  zu_TextInputForm->AskText("p", [&](bool ok, const std::string &t) {
    told = !ok;
    texts.push_back(t);
  });
  EXPECT_EQ(answers, (std::vector<std::pair<bool, int32_t>>{{false, 7}}));
  zu_MessageForm->ShowText("msg");
  EXPECT_TRUE(told);
  EXPECT_EQ(mh().ModalForm, zu_MessageForm);
  Frame();
  EXPECT_FALSE(zu_OKCancelForm->Visible);
  EXPECT_FALSE(zu_TextInputForm->Visible);
  EXPECT_TRUE(zu_MessageForm->Visible);
  // A second message box replaces the text and keeps the box up with the
  // modal state (it does not displace itself).
  zu_MessageForm->ShowText("again");
  EXPECT_TRUE(mh().HideQueue.empty());
  Frame();
  EXPECT_TRUE(zu_MessageForm->Visible);
  EXPECT_EQ(mh().ModalForm, zu_MessageForm);
  EXPECT_EQ(zu_MessageForm->Caption, "again");
}

// A tooltip that comes up while a prompt waits for its count (the mouse on a
// bag cell beside the prompt) shows on top, and the keys typed still go into
// the prompt's field; with no field to type into, the pop-up takes the focus
// as any shown window does.
TEST_F(DialogTest, APopupOverAPromptLeavesTheKeysToItsField) {
  zu_TextInputForm->AskNumber("n", 0, [](bool, int32_t) {});
  Frame();
  ASSERT_EQ(mh().Focus, zu_TextInputForm->Editor);
  auto *tip = new Tzu_PopForm();
  mh().RegisterForm(tip);
  tip->SetBounds(10, 10, 50, 50);
  mh().SetPopup(tip);
  Frame();
  EXPECT_TRUE(tip->Visible);
  EXPECT_EQ(mh().Forms.IndexOf(tip), mh().Forms.Count() - 1) << "the pop-up is drawn last";
  EXPECT_EQ(mh().Focus, zu_TextInputForm->Editor);
  mh().KeyPress('7');
  EXPECT_EQ(zu_TextInputForm->Editor->Text, "7");

  mh().SetPopup(nullptr);
  zu_TextInputForm->CancelPrompt();
  mh().SetFocus(nullptr);
  mh().SetPopup(tip);
  Frame();
  EXPECT_EQ(mh().Focus, tip);
  mh().SetPopup(nullptr);
  mh().UnregisterForm(tip);
  delete tip;
}

TEST_F(DialogTest, MessageBoxClosesOnlyWhileDrawnAndThenRunsItsFollowUp) {
  int follow = 0;
  zu_MessageForm->ShowTextThen("hi", [&] { ++follow; });
  Frame();
  zu_MessageForm->OKButton->LeftDown(0, 0, 0);
  EXPECT_EQ(follow, 0);
  Advance(300);
  zu_MessageForm->Visible = false; // hidden by someone else: the button is not drawn
  Frame();
  EXPECT_EQ(follow, 0);
  zu_MessageForm->SetVisible(true);
  Frame();
  EXPECT_EQ(follow, 1);
  EXPECT_EQ(mh().ModalActive, 0);
  EXPECT_FALSE(zu_MessageForm->Visible);
}

TEST_F(DialogTest, TimedQuestionAnswersNoWhenItsTimeRunsOut) {
  std::vector<std::pair<bool, int32_t>> answers;
  Rav_OKCancelForm->AskTimed(3, "q", 10, [&](bool ok, int32_t tag) { answers.push_back({ok, tag}); });
  for (int i = 0; i < 9; ++i) {
    Advance(1000);
    Frame();
  }
  EXPECT_TRUE(answers.empty());
  Advance(1001);
  Frame();
  EXPECT_EQ(answers, (std::vector<std::pair<bool, int32_t>>{{false, 3}}));
}

} // namespace
// At exit the handler's global is destroyed before windows other globals
// hold; the compiler may keep the freed pointer in the global, and a window
// ended later asked it to forget the window (a use after free).
TEST_F(MenuHandlerTest, AWindowEndedAfterTheHandlerDoesNotReachIt) {
  TestWindow *w = NewWindow(10, 10);
  Disown(w);
  // What the global's destructor does, short of clearing the pointer.
  delete zu_MenuHandler.get();
  EXPECT_FALSE(zu_MenuHandler);
  delete w;
}

} // namespace zu::test
