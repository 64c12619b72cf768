/*
 * Runs buttons, a countdown timer, a blinking label and a message box against a clock that the
 * tests move by hand with Advance. A waiting click, a blink or a countdown step takes effect in
 * the Render, HitTest or Tick call after the time has moved, so an Advance without such a call
 * shows nothing. Results are read from callbacks, from public fields and from pixels of the shared
 * ScenePicture, which the fixture replaces for the test and rebuilds afterwards.
 */
#include <gtest/gtest.h>

#include "base/errors.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/wkit/tw_sgame.h"
#include "gui_fixture.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "support/res_builders.h"

namespace zu::test {
namespace {

// A scene pixel of 0x1111 means that frame 0 of the strip was drawn, 0x2222 that frame 1 was.
class SGameTest : public GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    ScenePicture = std::make_unique<Tzu_PlainPic>();
    ScenePicture->SetSize(800, 600);
    ScenePicture->Fill(0);
    // A two-frame 4 x 2 strip: frame 0 palette 1, frame 1 palette 2.
    package = Tzu_MrgFile::FromBytes(
        BuildMrgPackage({{"btn", BuildPicture8(8, 2, 4, 2, {0, 0x1111, 0x2222, 0x3333},
                                               {1, 1, 1, 1, 2, 2, 2, 2, 1, 1, 1, 1, 2, 2, 2, 2})}}));
  }
  void TearDown() override {
    // A fresh scene picture, as the program starts with one.
    ScenePicture.reset();
    InitFramePictures();
    GuiTest::TearDown();
  }
  // Owned here and lent to the buttons as a raw pointer; the buttons are locals of the test
  // bodies, so they are gone before it is.
  std::unique_ptr<Tzu_MrgFile> package;
};

TEST_F(SGameTest, ModeOneButtonClicksOnce250MsAfterTheLastPress) {
  TW_SGameBtn b(package.get(), "btn");
  ASSERT_NE(b.Sprite, nullptr);
  b.SetBounds(10, 10, 4, 2);
  int clicks = 0;
  b.OnClick = [&] { ++clicks; };
  b.Press(0, 0);
  Advance(100);
  b.Render();
  // Restarts the wait: the click is now due after 350 ms in all, not after 250.
  b.Press(0, 0);
  EXPECT_EQ(ScenePicture->At(10, 10), 0x2222); // the pressed frame
  Advance(250);
  b.Render();
  EXPECT_EQ(clicks, 0);
  // The wait must be exceeded, not just reached: 250 ms gives no click, 251 ms does.
  Advance(1);
  b.Render();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ScenePicture->At(10, 10), 0x1111);
  Advance(1000);
  b.Render();
  EXPECT_EQ(clicks, 1);
}

TEST_F(SGameTest, ModeTwoButtonHighlightsWhileTheMouseIsAway) {
  TW_SGameBtn b(package.get(), "btn");
  b.SetBounds(10, 10, 4, 2);
  b.Mode = 2;
  mh().SetMousePos(300, 300);
  b.HitTest(mh());
  EXPECT_EQ(b.Frame, 1);
  EXPECT_EQ(b.Hovered, 0);
  mh().SetMousePos(11, 11);
  b.HitTest(mh());
  EXPECT_EQ(b.Frame, 0);
  EXPECT_EQ(b.Hovered, 1);
  EXPECT_EQ(mh().Hover, &b);
}

// The table's buttons and question box are found as the hover while the
// scene is drawn. A press that follows a move in the same frame, before the
// next drawing, must not reach one the mouse has left; one it still lies on
// keeps the press, and so does a world object, which only drawing finds.
TEST_F(SGameTest, APressAfterAMoveReachesADrawnControlOnlyWhileTheMouseIsOnIt) {
  // Covers x 700 to 779 and y 180 to 219, so 752,212 is still on it and 370,118 is not.
  TW_SGameBtn button(package.get(), "btn");
  button.SetBounds(700, 180, 80, 40);
  TW_SGameMsgForm box;
  box.Visible = 1;
  struct Npc : TObject {
  } npc;
  const struct {
    const char *what;
    TObject *drawn;
    int32_t drawnX, drawnY, pressX, pressY;
    bool stays;
  } cases[] = {
      {"button left", &button, 748, 210, 370, 118, false}, {"button moved within", &button, 748, 210, 752, 212, true},
      {"box left", &box, 400, 300, 100, 100, false},       {"box moved within", &box, 400, 300, 410, 305, true},
      {"world object", &npc, 400, 300, 100, 100, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    mh().SetMousePos(c.drawnX, c.drawnY);
    mh().HoverStale = false; // the frame drew here and found the control
    mh().Hover = c.drawn;
    mh().MouseMove(0, c.pressX, c.pressY);
    mh().MouseDown(mbLeft, 0, c.pressX, c.pressY);
    mh().MouseUp(mbLeft, 0, c.pressX, c.pressY);
    EXPECT_EQ(mh().Hover, c.stays ? c.drawn : nullptr);
  }
  // A question box closed in the frame no longer holds the hover.
  box.Visible = 0;
  mh().SetMousePos(400, 300);
  mh().HoverStale = false;
  mh().Hover = &box;
  // One pixel on and still inside the box's area, so only Visible being 0 can make the press drop
  // it.
  mh().MouseMove(0, 401, 300);
  mh().MouseDown(mbLeft, 0, 401, 300);
  EXPECT_EQ(mh().Hover, nullptr);
}

TEST_F(SGameTest, ModeZeroClicksAtThePressWithItsPosition) {
  TW_SGameBtn b(nullptr, "none");
  b.Mode = 0;
  std::pair<int, int> at{};
  b.OnClickAt = [&](int32_t x, int32_t y) { at = {x, y}; };
  // The callback runs inside Press itself, with no Render and no waiting.
  b.Press(7, 9);
  EXPECT_EQ(at, (std::pair{7, 9}));
  b.Enabled = 0;
  b.Press(1, 1);
  EXPECT_EQ(at, (std::pair{7, 9}));
}

TEST_F(SGameTest, TimerFiresOnTheFirstPositiveElapsedTimeAndReloads) {
  TW_Timer t;
  int fired = 0;
  t.UserValue = 42;
  t.OnExpired = [&](int32_t v) { fired += v; };
  t.SetRemainingAndReload(150);
  // Changes the time left but keeps 150 as the reload value.
  t.SetRemaining(0);
  t.SetRunning(true);
  t.Tick();
  EXPECT_EQ(fired, 0);
  Advance(9); // not a whole hundredth yet
  t.Tick();
  EXPECT_EQ(fired, 0);
  Advance(10);
  // 9 + 10 = 19 ms make one whole hundredth, so the timer fires once and starts again from the
  // full 150.
  t.Tick();
  EXPECT_EQ(fired, 42);
  EXPECT_EQ(t.Remaining, 150u);
  EXPECT_EQ(t.Seconds, 1);
  EXPECT_EQ(t.Hundredths, 50);
  Advance(500);
  t.Tick();
  EXPECT_EQ(t.Remaining, 100u);
}

TEST_F(SGameTest, TimerDisplayFieldsAreBytes) {
  TW_Timer t;
  t.SetTime(1, 2, 3, 4);
  EXPECT_EQ(t.Remaining, ((1u * 60 + 2) * 60 + 3) * 100 + 4);
  EXPECT_THROW(t.SetTime(256, 0, 0, 0), ERangeError);
  // An hour is 360000 hundredths, so this is 256 hours, one more than a byte holds.
  EXPECT_THROW(t.SetRemaining(256u * 360000), ERangeError);
}

// At 8 pixels a character, 19 characters take 152 of the 196 pixels and start at 22; the last 7
// take 56 and start at 70.
TEST_F(SGameTest, MessageOf45BytesWrapsIntoThreeCentredLines) {
  TW_SGameMsgForm box;
  box.ShowMessage(std::string(45, 'a'), 1, 7, nullptr);
  ASSERT_EQ(box.Lines.size(), 3u);
  EXPECT_EQ(box.Lines[0].text.size(), 19u);
  EXPECT_EQ(box.Lines[1].text.size(), 19u);
  EXPECT_EQ(box.Lines[2].text.size(), 7u);
  EXPECT_EQ(box.Lines[0].x, (196 - 152) / 2);
  EXPECT_EQ(box.Lines[2].x, (196 - 56) / 2);
  EXPECT_EQ(box.Lines[2].y, 60);
  EXPECT_EQ(box.YesButton->X, 302 + 30);
  EXPECT_EQ(box.NoButton->X, 302 + 113);
}

TEST_F(SGameTest, MessageAnswersAndClosing) {
  TW_SGameMsgForm box;
  std::vector<std::pair<int, uint32_t>> answers;
  int closed = 0;
  auto record = [&](int32_t a, uint32_t tag) { answers.push_back({a, tag}); };
  box.ShowMessage("hi", 2, 5, record);
  EXPECT_EQ(box.NoButton->Visible, 0);
  EXPECT_EQ(box.YesButton->X, 302 + 74);
  box.Press(); // mode 2: the buttons answer
  EXPECT_TRUE(answers.empty());
  box.YesButton->Press(0, 0);
  Advance(251);
  // The box's own HitTest passes the time on to its buttons, which lets the waiting click through.
  box.HitTest(mh());
  EXPECT_EQ(answers, (std::vector<std::pair<int, uint32_t>>{{1, 5}}));
  EXPECT_EQ(box.Visible, 0);

  box.ShowMessage("hi", 0, 6, record);
  box.OnClosed = [&] { ++closed; };
  box.Press();
  // The box is already closed, so this press must not report a second closing.
  box.Press();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(answers.back(), (std::pair<int, uint32_t>{1, 6}));
}

TEST_F(SGameTest, LabelBlinksByItsOnAndOffTimes) {
  TW_SGameLabel l;
  l.Text = "x";
  l.OnTime = 100;
  l.OffTime = 300;
  l.SetBlinking(true);
  Advance(101);
  l.Render();
  EXPECT_EQ(l.Visible, 0);
  // Exactly the off time is still hidden; the label returns at 301 ms.
  Advance(300);
  l.Render();
  EXPECT_EQ(l.Visible, 0);
  Advance(1);
  l.Render();
  EXPECT_EQ(l.Visible, 1);
}

} // namespace
} // namespace zu::test
