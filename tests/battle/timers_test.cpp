/*
 * Checks the battle's timers on a hand-driven clock, so that a limit such as 1000 against 1001 ms
 * can be hit exactly without waiting. Where a test makes its own clock, it does so before the
 * timer, since a stopwatch takes its start when it is constructed. The last test runs inside a
 * battle instead and sends the server's message through HandleMessage93 to see it arrive in the
 * duel notice.
 */
#include <gtest/gtest.h>

#include "base/errors.h"
#include "battle/engine/tro_timers.h"
#include "battle_fixture.h"
#include "dispatch/subcodes/zu_message93.h"

using namespace zu;
using zu::test::ManualBattleClock;

namespace {
using BattleDuelTimer = zu::test::BattleTest;
} // namespace

TEST(BattleTimers, StopwatchCountsMillisecondsAndLapsWrapAt3000) {
  ManualBattleClock clock;
  TGTime t;
  clock.Advance(1234);
  EXPECT_EQ(t.ElapsedMs(), 1234u);
  t.Lap();
  EXPECT_EQ(t.Step, 1);
  EXPECT_EQ(t.ElapsedMs(), 0u);
  // One lap is already counted, so 2999 more make 3000 and Step wraps to 0.
  for (int i = 1; i < 3000; ++i)
    t.Lap();
  EXPECT_EQ(t.Step, 0);
  t.StepSize = 7;
  t.Lap();
  EXPECT_EQ(t.Step, 7);
  t.Restart();
  EXPECT_EQ(t.Step, 0);
  EXPECT_EQ(t.StepSize, 1);
}

TEST(BattleTimers, AStartInTheFutureReadsAMillionAndAHugeSpanIsARangeError) {
  ManualBattleClock clock;
  TGTime t;
  clock.Advance(-5000); // the system clock was set back
  EXPECT_EQ(t.ElapsedMs(), 1000000u);
  // Undoing the set-back leaves 50 days, or 4,320,000,000 ms, more than the 4,294,967,295 an
  // unsigned 32-bit number can hold; the read raises an error instead of wrapping.
  clock.Advance(5000 + 50LL * 86400000); // fifty days
  EXPECT_THROW(t.ElapsedMs(), ERangeError);
}

TEST(BattleTimers, IntervalCheckRunsFromItsMarkedStart) {
  ManualBattleClock clock;
  JTime j;
  EXPECT_EQ(j.Idle, 1);
  clock.Advance(500);
  j.MarkStart();
  EXPECT_EQ(j.MarkMs, 500);
  EXPECT_TRUE(j.HasElapsed(0));
  EXPECT_EQ(j.Idle, 1);
  // The successful check made the timer idle again, so this call takes a new start, still at 500,
  // and the 300 ms below count from there.
  j.MarkStart();
  clock.Advance(300);
  j.MarkStart(); // a running interval keeps its start
  EXPECT_EQ(j.MarkMs, 500);
  EXPECT_FALSE(j.HasElapsed(301));
  EXPECT_EQ(j.Idle, 0);
  EXPECT_TRUE(j.HasElapsed(300));
}

TEST(BattleTimers, DuelNoticeShowsForOneSecondAfterArming) {
  ManualBattleClock clock;
  TJumpTimeText n;
  EXPECT_FALSE(n.IsShowing());
  n.Arm(1, 90);
  std::string text = "unchanged";
  n.NoticeText(text);
  EXPECT_EQ(text.rfind("模拟比武再过 ", 0), 0u) << text;
  EXPECT_NE(text.find(" 即将结束"), std::string::npos);
  clock.Advance(1000);
  EXPECT_TRUE(n.IsShowing());
  clock.Advance(1);
  // The query itself clears an expired notice: Active and Kind drop to 0 without another call.
  EXPECT_FALSE(n.IsShowing());
  EXPECT_EQ(n.Active, 0);
  EXPECT_EQ(n.Kind, 0);
  clock.Advance(-1001);
  EXPECT_FALSE(n.IsShowing()); // cleared until the next arming

  n.Arm(2, 90); // another kind leaves the text alone
  text = "unchanged";
  n.NoticeText(text);
  EXPECT_EQ(text, "unchanged");
  n.Arm(1, 0);
  EXPECT_FALSE(n.IsShowing());
}

TEST(BattleTimers, PictureHolderWithoutAPackageHoldingTheNameIsEmpty) {
  TJImage holder("no-such-picture");
  EXPECT_EQ(holder.Picture, nullptr);
}

// The server's battle timer (message 93, sub-code 11) arms the duel notice
// of the running battle; without a battle it changes nothing.
TEST_F(BattleDuelTimer, TheServersBattleTimerArmsTheDuelNotice) {
  Tzu_StageCtrl ctrl;
  HandleMessage93(ctrl, std::string("\x0B\x01\x01", 3) + zu::test::I32(75));
  EXPECT_EQ(f().JumpText.Active, 1);
  EXPECT_EQ(f().JumpText.Kind, 1);
  EXPECT_EQ(f().JumpText.Seconds, 75);
  EXPECT_TRUE(f().JumpText.IsShowing());
  // Another selector is not the timer.
  f().JumpText.Clear();
  HandleMessage93(ctrl, std::string("\x0B\x02\x01", 3) + zu::test::I32(75));
  EXPECT_EQ(f().JumpText.Active, 0);
  RO_Fight.reset();
  EXPECT_NO_THROW(HandleMessage93(ctrl, std::string("\x0B\x01\x01", 3) + zu::test::I32(75)));
}
