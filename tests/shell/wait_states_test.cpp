// The states the input scripts of test runs wait on besides the runner's
// own: a window gone and the windows at rest after a press.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/gui_fixture.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets_fixture.h"
#include "platform/convwin.h"
#include "platform/input_script.h"
#include "shell/script/zu_script_states.h"
#include "shell/script/zu_script_waits.h"

namespace zu::test {
namespace {

class ScriptStates : public GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    AddScriptStates();
    win = new TestWindow(100, 50, 300, 300);
    mh().RegisterForm(win);
    win->SetVisible(true);
    button = new Tzu_Button(win);
    button->Visible = true;
  }
  void TearDown() override {
    delete win;
    GuiTest::TearDown();
  }
  // Whether a script waiting on `wait` goes on to its next step now.
  static bool Passes(const std::string &wait) {
    std::vector<ScriptedInput> events;
    std::string error;
    EXPECT_TRUE(ParseInputScript("0 wait " + wait + "\n0 key 5\n", events, error)) << error;
    TInputScriptClock clock(events);
    return clock.Next(0, "world") != nullptr;
  }

  TestWindow *win = nullptr;
  Tzu_Button *button = nullptr;
};

TEST_F(ScriptStates, AWindowIsGoneOnceHiddenAndNothingIsLeftQueued) {
  EXPECT_FALSE(Passes("gone TestWindow"));
  mh().QueueHide(win);
  EXPECT_FALSE(Passes("gone TestWindow")) << "its hide is still queued";
  Frame();
  EXPECT_TRUE(Passes("gone TestWindow"));
  EXPECT_FALSE(Passes("gone")) << "no class named";
}

// A press shows its pressed frame for 250 ms; a button left in the pressed
// state without a recent press (a selected tab) does not hold the script.
TEST_F(ScriptStates, TheWindowsAreAtRestOnceThePressedFrameHasGone) {
  EXPECT_TRUE(Passes("still"));
  button->LeftDown(0, 0, 0);
  EXPECT_FALSE(Passes("still"));
  Advance(250);
  Frame();
  EXPECT_FALSE(Passes("still"));
  Advance(1);
  Frame();
  EXPECT_EQ(button->State, 0);
  EXPECT_TRUE(Passes("still"));
  button->State = 1; // selected long ago, as a tab stays
  EXPECT_TRUE(Passes("still"));
  mh().QueueShow(win);
  EXPECT_FALSE(Passes("still")) << "a show is still queued";
}

// A conventional window's page: the named page of a shown window, nothing
// for a hidden window, another page or a line without the page's name.
TEST_F(ScriptStates, APageWaitsForItsWindowShowingThatPage) {
  AddScriptWaits();
  TConvWindow form;
  form.Add(ConvKind::Page, "TabSheet1");
  form.Add(ConvKind::Page, "TabSheet2");
  form.activePage = "TabSheet1";
  form.RegisterAs("FormWaitTest");
  EXPECT_FALSE(Passes("page FormWaitTest TabSheet1")) << "the window is hidden";
  form.Show();
  EXPECT_TRUE(Passes("page FormWaitTest TabSheet1"));
  EXPECT_FALSE(Passes("page FormWaitTest TabSheet2"));
  form.activePage = "TabSheet2";
  EXPECT_TRUE(Passes("page FormWaitTest TabSheet2"));
  EXPECT_FALSE(Passes("page FormWaitTest"));
  EXPECT_FALSE(Passes("page OtherForm TabSheet2"));
  form.Hide();
}

} // namespace
} // namespace zu::test
