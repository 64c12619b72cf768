#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/manager/input_routing.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_editor.h"
#include "gui_fixture.h"
#include "platform/input.h"
#include "widgets_fixture.h"

namespace zu::test {
namespace {

// The toolkit without the game's routing, as tools and other programs built
// on it use it: keys reach the focused widget, presses the widget under the
// mouse, and the modal window keeps the rest away.
class ToolkitRouting : public GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    savedMenu = MenuRouting();
    savedCursor = CursorCommands();
    MenuRouting() = {};
    CursorCommands() = {};
  }
  void TearDown() override {
    for (auto *w : owned)
      delete w;
    MenuRouting() = savedMenu;
    CursorCommands() = savedCursor;
    GuiTest::TearDown();
  }
  TestWindow *NewWindow(int32_t left, int32_t top) {
    auto *win = new TestWindow(left, top);
    mh().RegisterForm(win);
    win->SetVisible(true);
    owned.push_back(win);
    return win;
  }
  void Click(int32_t button, int32_t x, int32_t y) {
    HoverAt(x, y);
    mh().MouseDown(button, 0, x, y);
    mh().MouseUp(button, 0, x, y);
  }

  MenuRoutingHooks savedMenu;
  CursorCommandHooks savedCursor;
  std::vector<Tzu_GrBasic *> owned;
  std::vector<std::string> log;
};

TEST_F(ToolkitRouting, PressesReachTheWidgetUnderTheMouseAndTheModalWindowKeepsTheRest) {
  auto *back = NewWindow(0, 0);
  auto *front = NewWindow(200, 0);
  new Probe(back, 10, 10, 20, 20, &log, "back");
  new Probe(front, 10, 10, 20, 20, &log, "front");

  const auto presses = [this] {
    std::erase_if(log, [](const std::string &s) { return s.starts_with("enter") || s.starts_with("leave"); });
    return log;
  };
  Click(mbLeft, 15, 15);
  Click(mbRight, 215, 15);
  EXPECT_EQ(presses(), (std::vector<std::string>{"down back", "up back", "rdown front"}));

  log.clear();
  mh().SetFocus(nullptr);
  mh().SetModal(true, front);
  Click(mbLeft, 15, 15); // outside the modal window: nothing
  mh().DblClick();
  Click(mbLeft, 215, 15);
  mh().DblClick();
  EXPECT_EQ(presses(), (std::vector<std::string>{"down front", "up front", "dbl front"}));
  // Without the game no press is a command cursor's.
  EXPECT_FALSE(mh().HandleCommandCursorClick(mbLeft, 0, 215, 15));
}

TEST_F(ToolkitRouting, TypedKeysGoToTheFocusedEditorOnly) {
  auto *w = NewWindow(0, 0);
  auto *editor = new Tzu_Editor(w);
  editor->SetBounds(10, 10, 80, 16);
  editor->Visible = true;
  new Probe(w, 10, 40, 20, 20, &log, "probe");

  mh().SetFocus(editor);
  for (char c : std::string("ab"))
    mh().KeyPress(static_cast<uint8_t>(c));
  EXPECT_EQ(editor->Text, "ab");

  // A focused control that takes no text hears no key outside a modal
  // window; inside one it does.
  Click(mbLeft, 15, 45);
  uint16_t key = 'X';
  mh().KeyDown(key, 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "key probe"), 0);
  mh().SetModal(true, w);
  mh().KeyDown(key, 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "key probe"), 1);
}

TEST_F(ToolkitRouting, ACursorPickWithoutTheGameRunsItsCallbackAndCanBeRepeated) {
  Tzu_Cursor &cursor = *zu_Cursor;
  int picks = 0;
  cursor.SetShape(56);
  cursor.BeginTargetPick([&picks] { ++picks; });
  cursor.PickArmed = 0;
  cursor.PickTargetClick();
  EXPECT_EQ(picks, 1);
  EXPECT_EQ(cursor.Shape, 0);
  EXPECT_EQ(cursor.LastCommandShape, 56);

  cursor.RepeatLastCommand();
  EXPECT_EQ(cursor.Shape, 56);
  EXPECT_EQ(cursor.PickArmed, 1);
  cursor.PickArmed = 0;
  cursor.CancelPick();
  EXPECT_EQ(cursor.Shape, 0);
  EXPECT_EQ(picks, 1);

  // A work step has nothing to work with: the cursor returns to rest.
  cursor.SetCommandMode(true);
  EXPECT_FALSE(cursor.BeginAdvancedWork(true));
  EXPECT_EQ(cursor.CommandMode, 0);
}

} // namespace
} // namespace zu::test
