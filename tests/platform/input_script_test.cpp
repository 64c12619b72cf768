#include <gtest/gtest.h>

#include "platform/input_script.h"

using namespace zu;

TEST(InputScript, ParsesEveryKindAndRefusesBadLines) {
  std::vector<ScriptedInput> events;
  std::string error;
  ASSERT_TRUE(ParseInputScript("# start\n500 key 32\n\n800 text 少侠 # a name\n1200 click 288 395\n"
                               "1300 move 1 2\n1400 dump out/a.png\n9000 quit\n",
                               events, error))
      << error;
  ASSERT_EQ(events.size(), 6u);
  EXPECT_EQ(events[0].kind, ScriptedInput::Kind::Key);
  EXPECT_EQ(events[0].a, 32);
  EXPECT_EQ(events[1].kind, ScriptedInput::Kind::Text);
  EXPECT_EQ(events[1].text, "少侠"); // the bytes as the file holds them, without the blanks before the comment
  EXPECT_EQ(events[2].kind, ScriptedInput::Kind::Click);
  EXPECT_EQ(events[2].b, 395);
  EXPECT_EQ(events[4].kind, ScriptedInput::Kind::Dump);
  EXPECT_EQ(events[4].text, "out/a.png");
  EXPECT_EQ(events[5].kind, ScriptedInput::Kind::Quit);
  EXPECT_EQ(events[5].at, 9000u);

  // Modifiers held around a key.
  events.clear();
  ASSERT_TRUE(ParseInputScript("10 key 77 ctrl alt\n20 key 80\n", events, error)) << error;
  EXPECT_EQ(events[0].a, 77);
  EXPECT_EQ(events[0].b, 5);
  EXPECT_EQ(events[1].b, 0);

  // A click on a map point, in map pixels.
  events.clear();
  ASSERT_TRUE(ParseInputScript("10 mapclick 7392 2352 # the first pennant\n", events, error)) << error;
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, ScriptedInput::Kind::MapClick);
  EXPECT_EQ(events[0].a, 7392);
  EXPECT_EQ(events[0].b, 2352);

  for (const char *bad : {"10 key", "10 key 999", "10 key 77 meta", "10 jump 1 2", "10 click 5", "10 text", "10 dump",
                          "10 wait", "10 mapclick 7392", "10 mapclick -5 20", "10 mapclick x y", "=10 mapclick 1 2"}) {
    events.clear();
    EXPECT_FALSE(ParseInputScript(bad, events, error)) << bad;
  }
}

TEST(InputScript, ParsesHeldKeysRightClicksAndDrags) {
  std::vector<ScriptedInput> events;
  std::string error;
  ASSERT_TRUE(
      ParseInputScript("100 hold 17\n200 release 17\n300 rclick 5 6\n400 down 7 8\n500 up 9 10\n", events, error))
      << error;
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[0].kind, ScriptedInput::Kind::Hold);
  EXPECT_EQ(events[0].a, 17);
  EXPECT_EQ(events[1].kind, ScriptedInput::Kind::Release);
  EXPECT_EQ(events[2].kind, ScriptedInput::Kind::RightClick);
  EXPECT_EQ(events[3].kind, ScriptedInput::Kind::Down);
  EXPECT_EQ(events[4].kind, ScriptedInput::Kind::Up);
  EXPECT_EQ(events[4].b, 10);
  for (const char *bad : {"10 hold", "10 release 300", "10 rclick 5", "10 down"}) {
    events.clear();
    EXPECT_FALSE(ParseInputScript(bad, events, error)) << bad;
  }
}

// What the clock hands out at a given time while a given stage shows.
TEST(InputScript, AWaitHoldsTheClockUntilItsStageShows) {
  std::vector<ScriptedInput> events;
  std::string error;
  ASSERT_TRUE(ParseInputScript("100 key 1\n200 wait world\n300 key 2\n400 wait world\n500 key 3\n", events, error))
      << error;
  ASSERT_EQ(events[1].kind, ScriptedInput::Kind::Wait);
  EXPECT_EQ(events[1].text, "world");
  TInputScriptClock clock(events);
  struct Step {
    uint32_t elapsed;
    const char *stage;
    int key; // the key handed out, 0 for none
  };
  const Step steps[] = {
      {50, "news", 0},    {150, "news", 1},   {250, "news", 0},   // holds: key 2 is not due while news shows
      {5000, "news", 0},  {5000, "world", 0}, {5099, "world", 0}, // the world came at 5000: key 2 is 100 ms later
      {5100, "world", 2}, {5200, "world", 0}, {5300, "world", 3}, // a wait for the stage showing passes at once
  };
  for (const Step &s : steps) {
    const ScriptedInput *e = clock.Next(s.elapsed, s.stage);
    EXPECT_EQ(e ? e->a : 0, s.key) << s.elapsed << " " << s.stage;
  }
  EXPECT_EQ(clock.Next(9999, "world"), nullptr);
  EXPECT_EQ(clock.Stalled(), nullptr);
}

TEST(InputScript, AStageThatNeverShowsStallsTheScript) {
  std::vector<ScriptedInput> events;
  std::string error;
  ASSERT_TRUE(ParseInputScript("100 wait world\n200 key 2\n", events, error)) << error;
  TInputScriptClock clock(events);
  EXPECT_EQ(clock.Next(100 + TInputScriptClock::kWaitLimitMs, "login"), nullptr);
  EXPECT_EQ(clock.Stalled(), nullptr);
  EXPECT_EQ(clock.Next(101 + TInputScriptClock::kWaitLimitMs, "login"), nullptr);
  ASSERT_NE(clock.Stalled(), nullptr);
  EXPECT_EQ(clock.Stalled()->text, "world");
  EXPECT_EQ(clock.Next(200 + TInputScriptClock::kWaitLimitMs, "world"), nullptr); // given up for good
}

// A wait may name a state of the client besides the stages: it holds until
// the state shows, and a state that never shows stalls the script as a
// stage would.
TEST(InputScript, AWaitForANamedStateHoldsUntilItShows) {
  bool open = false;
  AddInputScriptState("test-bar", [&open] { return open; });
  std::vector<ScriptedInput> events;
  std::string error;
  ASSERT_TRUE(ParseInputScript("100 wait test-bar\n200 key 5\n", events, error)) << error;
  TInputScriptClock clock(events);
  EXPECT_EQ(clock.Next(5000, "world"), nullptr);
  open = true;
  EXPECT_EQ(clock.Next(6000, "world"), nullptr); // the state showed at 6000: the key is due 100 ms later
  const ScriptedInput *key = clock.Next(6100, "world");
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->a, 5);
  // An unknown name is a state that never shows.
  std::vector<ScriptedInput> other;
  ASSERT_TRUE(ParseInputScript("100 wait no-such-state\n200 key 6\n", other, error)) << error;
  TInputScriptClock never(other);
  EXPECT_EQ(never.Next(101 + TInputScriptClock::kWaitLimitMs, "world"), nullptr);
  EXPECT_NE(never.Stalled(), nullptr);
  AddInputScriptState("test-bar", nullptr);
}

// A wait may name a state with an argument ("window Tzu_TalkForm"): the
// argument reaches the state, which holds for one argument and not for
// another, and a word nobody registered never holds.
TEST(InputScript, AWaitOnAStateWithAnArgumentPassesOnlyForThatArgument) {
  std::string open;
  AddInputScriptQuery("test-window", [&open](const std::string &arg) { return arg == open; });
  std::vector<ScriptedInput> events;
  std::string error;
  ASSERT_TRUE(ParseInputScript("100 wait test-window Tzu_ShopForm\n200 key 5\n", events, error)) << error;
  ASSERT_EQ(events[0].text, "test-window Tzu_ShopForm");
  TInputScriptClock clock(events);
  open = "Tzu_TalkForm";
  EXPECT_EQ(clock.Next(3000, "world"), nullptr);
  EXPECT_EQ(clock.Next(3100, "world"), nullptr);
  open = "Tzu_ShopForm";
  EXPECT_EQ(clock.Next(4000, "world"), nullptr); // shown at 4000: the key is due 100 ms later
  const ScriptedInput *key = clock.Next(4100, "world");
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->a, 5);
  std::vector<ScriptedInput> other;
  ASSERT_TRUE(ParseInputScript("100 wait test-nothing Tzu_ShopForm\n200 key 6\n", other, error)) << error;
  TInputScriptClock never(other);
  EXPECT_EQ(never.Next(101 + TInputScriptClock::kWaitLimitMs, "world"), nullptr);
  EXPECT_NE(never.Stalled(), nullptr);
  AddInputScriptQuery("test-window", nullptr);
}

// A wait on a count passes once the count has grown past what it was when
// the event before the wait was played: what came before does not count,
// what comes while the script waits does.
TEST(InputScript, AWaitOnACountHoldsUntilItGrowsAfterTheEventBefore) {
  uint64_t taken = 3;
  std::string asked;
  AddInputScriptCounter("test-msg", [&](const std::string &arg) {
    asked = arg;
    return taken;
  });
  std::vector<ScriptedInput> events;
  std::string error;
  ASSERT_TRUE(ParseInputScript("100 key 5\n200 wait test-msg 235\n300 key 6\n", events, error)) << error;
  ASSERT_EQ(events[1].text, "test-msg 235");
  TInputScriptClock clock(events);
  ++taken; // before the key: it does not count
  ASSERT_NE(clock.Next(100, "world"), nullptr);
  EXPECT_EQ(asked, "235");
  EXPECT_EQ(clock.Next(2000, "world"), nullptr);
  ++taken;
  EXPECT_EQ(clock.Next(2500, "world"), nullptr); // grown at 2500: the key is due 100 ms later
  const ScriptedInput *key = clock.Next(2600, "world");
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->a, 6);
  AddInputScriptCounter("test-msg", nullptr);
}

// "wait 3 test-msg 179" holds until three more have come, however they
// arrive: one by one, or several within one frame.
TEST(InputScript, AWaitOnACountByANumberHoldsUntilItGrewByThatMany) {
  uint64_t taken = 0;
  AddInputScriptCounter("test-msg", [&](const std::string &arg) { return arg == "179" ? taken : 0; });
  std::vector<ScriptedInput> events;
  std::string error;
  ASSERT_TRUE(ParseInputScript("100 key 5\n200 wait 3 test-msg 179\n300 key 6\n", events, error)) << error;
  ASSERT_EQ(events[1].text, "test-msg 179");
  EXPECT_EQ(events[1].a, 3);
  struct Step {
    uint64_t grown; // the count when the clock is asked
    bool passes;
  };
  for (const std::vector<Step> &steps : {std::vector<Step>{{1, false}, {2, false}, {3, true}},
                                         std::vector<Step>{{2, false}, {5, true}}, std::vector<Step>{{3, true}}}) {
    taken = 10;
    TInputScriptClock clock(events);
    ASSERT_NE(clock.Next(100, "world"), nullptr);
    uint32_t now = 1000;
    bool passed = false;
    for (const Step &step : steps) {
      taken = 10 + step.grown;
      EXPECT_EQ(clock.Next(now, "world"), nullptr);
      const ScriptedInput *key = clock.Next(now + 100, "world");
      passed = key != nullptr;
      EXPECT_EQ(passed, step.passes) << "grown by " << step.grown;
      now += 1000;
    }
    EXPECT_TRUE(passed);
  }
  // A count of nought waits for nothing and is refused.
  EXPECT_FALSE(ParseInputScript("200 wait 0 test-msg 179\n", events, error));
  AddInputScriptCounter("test-msg", nullptr);
}

// A wait's argument is the rest of its line, blanks inside kept and blanks
// after it dropped, so a wait can name a text with spaces.
TEST(InputScript, AWaitsArgumentIsTheRestOfItsLine) {
  std::vector<ScriptedInput> events;
  std::string error;
  ASSERT_TRUE(
      ParseInputScript("100 wait gate HOSTILE END  \r\n200 wait 2 gate chat lists: add\n300 wait map\n", events, error))
      << error;
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].text, "gate HOSTILE END");
  EXPECT_EQ(events[1].text, "gate chat lists: add");
  EXPECT_EQ(events[1].a, 2);
  EXPECT_EQ(events[2].text, "map");
}

// "wait not NAME" holds the script while the state holds and lets it go on
// once it has ended; a state with an argument is negated alike.
TEST(InputScript, AWaitOnTheEndOfAStateHoldsWhileItHolds) {
  bool open = true;
  AddInputScriptState("test-panel", [&open] { return open; });
  AddInputScriptQuery("test-window", [&open](const std::string &arg) { return open && arg == "Tzu_ShopForm"; });
  for (const char *wait : {"test-panel", "test-window Tzu_ShopForm"}) {
    std::vector<ScriptedInput> events;
    std::string error;
    ASSERT_TRUE(ParseInputScript(std::string("100 wait not ") + wait + "\n200 key 5\n", events, error)) << error;
    TInputScriptClock clock(events);
    open = true;
    EXPECT_EQ(clock.Next(3000, "world"), nullptr) << wait;
    EXPECT_EQ(clock.Next(3100, "world"), nullptr) << wait;
    open = false;
    EXPECT_EQ(clock.Next(4000, "world"), nullptr) << wait; // ended at 4000: the key is due 100 ms later
    const ScriptedInput *key = clock.Next(4100, "world");
    ASSERT_NE(key, nullptr) << wait;
    EXPECT_EQ(key->a, 5);
  }
  AddInputScriptState("test-panel", nullptr);
  AddInputScriptQuery("test-window", nullptr);
}

// "=T wait STAGE" is looked at as soon as the event before it played: a stage
// that shows early lets the script go on at once with the clock reading T,
// one that shows late holds it like any wait, and one that never shows
// stalls it a wait's limit after the event before it.
TEST(InputScript, AnEarlyWaitPassesBeforeItsTimeAndTheClockReadsItsTime) {
  std::vector<ScriptedInput> events;
  std::string error;
  ASSERT_TRUE(ParseInputScript("100 key 1\n=4300 wait login\n4400 key 2\n", events, error)) << error;
  ASSERT_EQ(events[1].kind, ScriptedInput::Kind::Wait);
  EXPECT_TRUE(events[1].early);
  EXPECT_EQ(events[1].at, 4300u);
  EXPECT_FALSE(events[0].early);
  struct Case {
    uint32_t shows;  // when the login shows
    uint32_t keyDue; // when key 2 is handed out
  };
  for (const Case c : {Case{160, 260}, Case{4300, 4400}, Case{9000, 9100}}) {
    TInputScriptClock clock(events);
    const ScriptedInput *key = clock.Next(100, "news");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->a, 1);
    EXPECT_EQ(clock.Next(c.shows - 1, "news"), nullptr) << c.shows;
    EXPECT_EQ(clock.Next(c.shows, "login"), nullptr) << c.shows;
    EXPECT_EQ(clock.Next(c.keyDue - 1, "login"), nullptr) << c.shows;
    key = clock.Next(c.keyDue, "login");
    ASSERT_NE(key, nullptr) << c.shows;
    EXPECT_EQ(key->a, 2);
  }
  TInputScriptClock never(events);
  ASSERT_NE(never.Next(100, "news"), nullptr);
  EXPECT_EQ(never.Next(100 + TInputScriptClock::kWaitLimitMs, "news"), nullptr);
  EXPECT_EQ(never.Stalled(), nullptr);
  EXPECT_EQ(never.Next(101 + TInputScriptClock::kWaitLimitMs, "news"), nullptr);
  ASSERT_NE(never.Stalled(), nullptr);
  EXPECT_EQ(never.Stalled()->text, "login");

  // Only a wait may be early.
  for (const char *bad : {"=100 key 32", "=100 quit", "= wait login", "=x wait login"}) {
    events.clear();
    EXPECT_FALSE(ParseInputScript(bad, events, error)) << bad;
  }
}

// On the test's clock the frame run at `now` is composed only when the
// turns up to the next frame at `until` may dump it or wait on its rest: a
// dump due by then, a dump close behind a wait that may pass at any turn,
// a wait on a state of the composed frames.
TEST(InputScript, TheFramesADumpOrARestWaitMayReadAreKnownAhead) {
  AddInputScriptState(
      "test-rested", [] { return false; }, true);
  AddInputScriptState("test-open", [] { return false; });
  struct Case {
    const char *script;
    uint32_t now, until;
    bool reads;
  };
  const Case cases[] = {
      {"500 dump a.png\n", 460, 480, false},                   // due after the next frame
      {"500 dump a.png\n", 480, 500, true},                    // due at the next frame's turn
      {"500 key 1\n500 dump a.png\n", 480, 500, true},         // played in the same turn as the key
      {"500 key 1\n900 dump a.png\n", 480, 500, false},        // the key alone
      {"100 wait test-open\n110 dump a.png\n", 80, 100, true}, // the wait may pass at the next turn
      {"100 wait test-open\n110 dump a.png\n", 5000, 5020, true},
      {"100 wait test-open\n130 dump a.png\n", 5000, 5020, false}, // 30 ms after the wait at the soonest
      {"200 wait test-open\n200 dump a.png\n", 0, 20, false},      // the wait is not looked at before 200
      {"=200 wait test-open\n200 dump a.png\n", 0, 20, true},      // an early wait is
      {"100 wait test-rested\n5000 quit\n", 500, 520, true},       // the rest is a composed frame's
      {"100 wait not test-rested\n5000 quit\n", 500, 520, true},
      {"100 wait test-open\n200 key 1\n", 500, 520, false},
      {"100 quit\n", 80, 100, false},
  };
  for (const Case &c : cases) {
    std::vector<ScriptedInput> events;
    std::string error;
    ASSERT_TRUE(ParseInputScript(c.script, events, error)) << error;
    const TInputScriptClock clock(events);
    EXPECT_EQ(clock.MayReadFrameBy(c.now, c.until), c.reads) << c.script << "at " << c.now;
  }
}

// Once events played and a wait passed, the dumps after it count from the
// wait's time.
TEST(InputScript, ADumpAfterAPassedWaitCountsFromTheWaitsTime) {
  bool open = false;
  AddInputScriptState("test-door", [&open] { return open; });
  std::vector<ScriptedInput> events;
  std::string error;
  ASSERT_TRUE(ParseInputScript("100 wait test-door\n300 dump a.png\n", events, error)) << error;
  TInputScriptClock clock(events);
  EXPECT_EQ(clock.Next(4000, "world"), nullptr);
  open = true;
  EXPECT_EQ(clock.Next(4020, "world"), nullptr); // passed at 4020: the dump is due at 4220
  EXPECT_FALSE(clock.MayReadFrameBy(4180, 4200));
  EXPECT_TRUE(clock.MayReadFrameBy(4200, 4220));
  const ScriptedInput *dump = clock.Next(4220, "world");
  ASSERT_NE(dump, nullptr);
  EXPECT_EQ(dump->kind, ScriptedInput::Kind::Dump);
  EXPECT_FALSE(clock.MayReadFrameBy(4220, 4240));
}

// "mapclick" asks the hook the world installed for the window pixel of its
// map point; without a hook, or for a point beyond the view, there is none
// and the script fails instead of clicking somewhere else.
TEST(InputScript, AMapClickFindsItsPixelThroughTheWorldsHook) {
  int32_t x = -1, y = -1;
  SetInputScriptMapPoint(nullptr);
  EXPECT_FALSE(InputScriptMapPointToWindow(100, 100, x, y));
  const int32_t viewX = 6704, viewY = 2052;
  SetInputScriptMapPoint([&](int32_t mapX, int32_t mapY, int32_t &wx, int32_t &wy) {
    wx = mapX - viewX;
    wy = mapY - viewY;
    return wx >= 0 && wy >= 0 && wx < 800 && wy < 600;
  });
  ASSERT_TRUE(InputScriptMapPointToWindow(7392, 2352, x, y));
  EXPECT_EQ(x, 688);
  EXPECT_EQ(y, 300);
  EXPECT_FALSE(InputScriptMapPointToWindow(48, 2640, x, y));
  SetInputScriptMapPoint(nullptr);
}
