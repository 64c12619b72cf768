/*
 * Checks how a window is closed while a variable still points to it. CloseAndFreeWindow takes the
 * window out of the manager at once and clears the variable only if it holds that window. Where
 * the call has to delete the window, this waits for ProcessQueues, or happens at once if there is
 * no manager. FreedWindow reports its destruction through a bool, which shows the tests when it
 * happens.
 */
#include <gtest/gtest.h>

#include <memory>

#include "gui_fixture.h"
#include "hud/system/zu_formkit.h"
#include "widgets_fixture.h"

namespace zu::test {
namespace {

// A window that tells when it is destroyed.
class FreedWindow : public TestWindow {
public:
  explicit FreedWindow(bool &freed) : freed_(freed) {}
  ~FreedWindow() override { freed_ = true; }

private:
  bool &freed_;
};

class CloseWindowTest : public GuiTest {
protected:
  // Opened as the windows open themselves: registered, shown and modal.
  FreedWindow *Open(bool &freed) {
    auto *w = new FreedWindow(freed);
    mh().RegisterForm(w);
    w->SetVisible(true);
    mh().SetModal(true, w);
    return w;
  }
  void ExpectLeftManager(Tzu_GrBasic *w) {
    EXPECT_FALSE(mh().IsRegistered(w));
    EXPECT_EQ(mh().ModalForm, nullptr);
    EXPECT_EQ(mh().ModalActive, 0);
  }
};

TEST_F(CloseWindowTest, APlainGlobalIsClearedAndTheWindowFreedAfterTheFrame) {
  bool freed = false;
  FreedWindow *global = Open(freed);
  // Keeps the address, because the close call sets global to null while the window lives on until
  // ProcessQueues.
  FreedWindow *w = global;
  formkit::CloseAndFreeWindow(w, global);
  EXPECT_EQ(global, nullptr);
  ExpectLeftManager(w);
  EXPECT_FALSE(freed) << "a button of the window may still be running";
  mh().ProcessQueues();
  EXPECT_TRUE(freed);
}

TEST_F(CloseWindowTest, APlainGlobalHoldingAnotherWindowIsKept) {
  bool freed = false, otherFreed = false;
  FreedWindow *w = Open(freed);
  // This window lives on the stack, so it must not be deleted through global.
  FreedWindow other(otherFreed);
  FreedWindow *global = &other;
  formkit::CloseAndFreeWindow(w, global);
  ExpectLeftManager(w);
  EXPECT_EQ(global, &other);
  mh().ProcessQueues();
  EXPECT_TRUE(freed);
  EXPECT_FALSE(otherFreed);
}

TEST_F(CloseWindowTest, AnOwningGlobalFreesOnlyTheWindowItHolds) {
  bool freed = false;
  std::unique_ptr<FreedWindow> global(Open(freed));
  FreedWindow *w = global.get();
  formkit::CloseAndFreeWindow(w, global);
  EXPECT_EQ(global, nullptr);
  ExpectLeftManager(w);
  EXPECT_FALSE(freed);
  mh().ProcessQueues();
  EXPECT_TRUE(freed);

  bool heldFreed = false, strayFreed = false;
  global.reset(new FreedWindow(heldFreed));
  // The owning global holds a different window, so the stray one is unregistered but not deleted,
  // even after ProcessQueues. Its own unique_ptr still owns it and would free it a second time.
  auto stray = std::make_unique<FreedWindow>(strayFreed);
  mh().RegisterForm(stray.get());
  formkit::CloseAndFreeWindow(stray.get(), global);
  EXPECT_FALSE(mh().IsRegistered(stray.get()));
  ASSERT_NE(global, nullptr);
  mh().ProcessQueues();
  EXPECT_FALSE(heldFreed);
  EXPECT_FALSE(strayFreed);
}

TEST_F(CloseWindowTest, WithoutAWindowManagerTheWindowIsFreedAtOnce) {
  zu_MenuHandler.reset();
  bool freed = false;
  FreedWindow *global = new FreedWindow(freed);
  formkit::CloseAndFreeWindow(global, global);
  EXPECT_EQ(global, nullptr);
  EXPECT_TRUE(freed);
  bool ownedFreed = false;
  std::unique_ptr<FreedWindow> owning(new FreedWindow(ownedFreed));
  formkit::CloseAndFreeWindow(owning.get(), owning);
  EXPECT_EQ(owning, nullptr);
  EXPECT_TRUE(ownedFreed);
  // Puts a manager back in place of the one the test removed.
  zu_MenuHandler = std::make_unique<Tzu_MenuHandler>();
}

} // namespace
} // namespace zu::test
