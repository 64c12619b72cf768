/*
 * Drives the application loop, its timers, polls and focus handling on a manual tick count, so
 * that expectations are exact milliseconds and frames and no test waits in real time. The fixture
 * sets the clock and resets the application; a test then hangs callbacks on a timer or on
 * Application, advances with Step, StepFrames or Run, and reads what the callbacks recorded. The
 * clock and Application outlive each test, so whatever is hung on them has to come off again.
 */
#include "platform/display.h"
#include "platform/loop.h"
#include "platform/sdl_detail.h"
#include "platform/system.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

using namespace zu;

namespace {

class Loop : public ::testing::Test {
protected:
  void SetUp() override {
    // The clock starts at 1000, so five frames of the default 20 ms end at 1100.
    SetManualTickCount(1000);
    Application.Reset();
  }
  void TearDown() override {
    // The handlers capture locals of the test by reference; left in place, the next test's loop
    // would call into a stack frame that is gone.
    Application.OnException = nullptr;
    Application.OnActivate = nullptr;
    Application.OnDeactivate = nullptr;
    UseSystemTickCount();
  }
};

// The current device is the youngest one alive, whatever order the devices
// go in: one destroyed before a younger one is never named again.
TEST(DisplayDevices, TheCurrentOneIsTheYoungestAlive) {
  // Whatever was current beforehand is what must come back at the end, so the test does not assume
  // that no other device is alive.
  TDXDraw *const before = TDXDraw::Current();
  auto a = std::make_unique<TDXDraw>();
  auto b = std::make_unique<TDXDraw>();
  auto c = std::make_unique<TDXDraw>();
  TDXDraw *const first = a.get(), *const third = c.get();
  EXPECT_EQ(TDXDraw::Current(), third);
  // Removing a device that is not current must also take it out of the succession: when c goes
  // next, the answer is a, not b.
  b.reset(); // the middle one
  EXPECT_EQ(TDXDraw::Current(), third);
  c.reset();
  EXPECT_EQ(TDXDraw::Current(), first);
  auto d = std::make_unique<TDXDraw>();
  a.reset(); // the older one first
  EXPECT_EQ(TDXDraw::Current(), d.get());
  d.reset();
  EXPECT_EQ(TDXDraw::Current(), before);
}

TEST_F(Loop, HeadlessFramesDrawAndFlip) {
  ASSERT_TRUE(HeadlessRequested());
  TDXDraw draw;
  TDXTimer timer;
  std::vector<std::string> events;
  draw.OnInitialize = [&] { events.push_back("init"); };
  draw.OnInitializeSurface = [&] { events.push_back("surface"); };
  draw.OnFinalizeSurface = [&] { events.push_back("fin-surface"); };
  draw.OnFinalize = [&] { events.push_back("fin"); };
  ASSERT_TRUE(draw.Initialize());
  EXPECT_TRUE(draw.Headless());
  ASSERT_NE(draw.Surface(), nullptr);
  EXPECT_EQ(draw.Surface()->Width(), 800);
  EXPECT_EQ(draw.Surface()->Height(), 600);

  int frame = 0;
  timer.OnTimer = [&](int32_t lag) {
    EXPECT_EQ(lag, 1);
    ++frame;
    // Each frame is filled with its own number, so a pixel of the last frame tells which flip it
    // came from.
    draw.Surface()->Fill(static_cast<uint16_t>(frame));
    draw.Flip();
  };
  timer.SetEnabled(true);
  Application.StepFrames(5);
  EXPECT_EQ(frame, 5);
  EXPECT_EQ(draw.FlipCount(), 5u);
  EXPECT_EQ(GetTickCount(), 1100u);
  // LastFrame must hold the picture as it was at the fifth flip: 5, not the 99 drawn since.
  draw.Surface()->Fill(99); // drawn but not flipped
  EXPECT_EQ(draw.LastFrame().Pixel(0, 0), 5);
  EXPECT_EQ(draw.LastFrame().Pixel(799, 599), 5);

  draw.Finalize();
  EXPECT_EQ(draw.Surface(), nullptr);
  EXPECT_EQ(events, (std::vector<std::string>{"init", "surface", "fin-surface", "fin"}));
}

TEST_F(Loop, TimerFollowsIntervalLagAndEnabledFlag) {
  TDXTimer timer;
  std::vector<int32_t> lags;
  timer.OnTimer = [&](int32_t lag) { lags.push_back(lag); };
  Application.StepFrames(3); // disabled: nothing
  EXPECT_TRUE(lags.empty());
  timer.SetEnabled(true);
  Application.StepFrames(3, 10); // 10, 20, 30 ms after enabling: fires at 20
  EXPECT_EQ(lags, (std::vector<int32_t>{1}));
  lags.clear();
  // The firing at 20 left 10 ms over, and 10 + 75 = 85: four whole intervals of 20 in one call
  // with lag 4, and 5 ms carried on.
  Application.StepFrames(1, 75); // 85 ms since the last firing: 4 intervals late
  EXPECT_EQ(lags, (std::vector<int32_t>{4}));
  lags.clear();
  Application.StepFrames(1, 15); // phase kept: 5 + 15 = 20 → fires
  EXPECT_EQ(lags, (std::vector<int32_t>{1}));
  timer.SetEnabled(false);
  Application.StepFrames(4);
  EXPECT_EQ(lags.size(), 1u);
}

TEST_F(Loop, TimerSurvivesTheClockWrap) {
  // The start is 16 ms before the 32-bit wrap, so the first 20 ms step lands on tick 4; only an
  // unsigned difference still gives 20 there.
  SetManualTickCount(0xFFFFFFF0u);
  TDXTimer timer;
  int fired = 0;
  timer.OnTimer = [&](int32_t) { ++fired; };
  timer.SetEnabled(true);
  Application.StepFrames(3);
  EXPECT_EQ(fired, 3);
}

TEST_F(Loop, PollsRunEveryTurnAndCanBeRemoved) {
  int a = 0, b = 0;
  int idA = Application.AddPoll([&] { ++a; });
  int idB = 0;
  // The poll reads idB through a reference when it runs, which is after AddPoll has returned and
  // the id is stored.
  idB = Application.AddPoll([&] {
    ++b;
    Application.RemovePoll(idB); // a poll may remove itself
  });
  Application.StepFrames(3);
  Application.RemovePoll(idA);
  Application.StepFrames(2);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 1);
}

TEST_F(Loop, ExceptionsAreSwallowedByTheLoop) {
  TDXTimer timer;
  int fired = 0;
  std::vector<std::string> caught;
  Application.OnException = [&](const std::exception &e) { caught.push_back(e.what()); };
  timer.OnTimer = [&](int32_t) {
    // Only the first firing throws; the second shows that the exception neither ended the loop nor
    // stopped the timer.
    if (++fired == 1)
      throw std::runtime_error("boom");
  };
  timer.SetEnabled(true);
  Application.StepFrames(2);
  EXPECT_EQ(fired, 2);
  EXPECT_EQ(caught, (std::vector<std::string>{"boom"}));
}

TEST_F(Loop, RunStopsOnTerminateWithoutSleepingOnTheManualClock) {
  TDXTimer timer;
  int fired = 0;
  timer.OnTimer = [&](int32_t) {
    if (++fired == 50)
      Application.Terminate();
  };
  timer.SetEnabled(true);
  uint32_t start = GetTickCount();
  Application.Run();
  EXPECT_EQ(fired, 50);
  EXPECT_EQ(GetTickCount() - start, 1000u); // 50 frames of simulated time
}

TEST_F(Loop, ManualClockSleepAdvancesInsteadOfWaiting) {
  uint32_t t = GetTickCount();
  Sleep(1500);
  EXPECT_EQ(GetTickCount() - t, 1500u);
}

// The application stays active while the focus moves between its own
// windows (the game window and a conventional window shown beside it); only
// the focus leaving them all deactivates it.
TEST_F(Loop, FocusMovingBetweenOwnWindowsKeepsTheApplicationActive) {
  constexpr uint32_t kGame = 1, kOther = 2;
  struct Focus {
    uint32_t window;
    bool gained;
  };
  struct Case {
    const char *what;
    std::vector<Focus> events; // taken in one turn
    int activations, deactivations;
    bool activeAfter;
  };
  const Case cases[] = {
      {"to the other window", {{kGame, false}, {kOther, true}}, 0, 0, true},
      {"gained first, then the loss told", {{kOther, true}, {kGame, false}}, 0, 0, true},
      {"to no window of the application", {{kGame, false}}, 0, 1, false},
      {"away and back in one turn", {{kGame, false}, {kGame, true}}, 0, 0, true},
  };
  const auto push = [](Focus f) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = f.gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    e.window.windowID = f.window;
    detail::PushSimulatedEvent(e);
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // The game window holds the focus to begin with.
    push({kGame, true});
    // This step takes the initial focus before the counting handlers are hung, so an activation it
    // causes is not counted.
    Application.Step();
    ASSERT_TRUE(Application.Active());
    int activations = 0, deactivations = 0;
    Application.OnActivate = [&] { ++activations; };
    Application.OnDeactivate = [&] { ++deactivations; };
    for (Focus f : c.events)
      push(f);
    // One step takes all the case's events, so a loss followed by a gain cancels out, and a late
    // loss naming the game window must not undo the other window's gain.
    Application.Step();
    EXPECT_EQ(activations, c.activations);
    EXPECT_EQ(deactivations, c.deactivations);
    EXPECT_EQ(Application.Active(), c.activeAfter);
    // The counters die with this pass; after a case that ends inactive, the next pass's first step
    // activates again and would call a handler pointing at them.
    Application.OnActivate = nullptr;
    Application.OnDeactivate = nullptr;
  }
}

} // namespace
