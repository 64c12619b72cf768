/*
 * Pins the numeric edges of small startup and timing helpers: cache levels and budgets, the one or
 * two option bytes, the frame and server clocks, and the keep-alive ping. Most checks are plain
 * calls with a value on either side of a limit. The server clock and ping tests work on globals
 * instead, so they set them up first and put them back at the end.
 */
#include <gtest/gtest.h>

#include "base/datetime.h"
#include "data/session/frame_clock.h"
#include "data/settings/other_dat.h"
#include "net/zu_commute.h"
#include "shell/stage/tping.h"
#include "shell/startup/cache_levels.h"

using namespace zu;

// A limit still belongs to the level below it: 50000 KB is level 0 and 50001 KB is level 1.
TEST(CacheLevels, MemoryLevelBoundariesAreExclusive) {
  struct Case {
    uint64_t kb;
    uint8_t level;
  } cases[] = {{0, 0}, {50000, 0}, {50001, 1}, {80000, 1}, {80001, 2}, {150000, 2}, {150001, 3}, {16000000, 3}};
  for (const auto &c : cases)
    EXPECT_EQ(MemoryLevelOf(c.kb), c.level) << c.kb;
}

TEST(CacheLevels, VideoLevelBoundariesAreExclusive) {
  struct Case {
    uint64_t kb;
    uint8_t level;
  } cases[] = {{0, 0}, {2400, 0}, {2401, 1}, {6300, 1}, {6301, 2}};
  for (const auto &c : cases)
    EXPECT_EQ(VideoLevelOf(c.kb), c.level) << c.kb;
}

TEST(CacheLevels, BudgetTables) {
  EXPECT_EQ(MemoryBudgetsOf(0).spriteBank[0], 4 * 1024 * 1024);
  EXPECT_EQ(MemoryBudgetsOf(2).spriteBank[1], 6 * 1024 * 1024);
  EXPECT_EQ(MemoryBudgetsOf(3).skillEffectCache, 30 * 1024 * 1024);
  EXPECT_EQ(MemoryBudgetsOf(1).uiPictureBudget, 2000000);
  EXPECT_EQ(MemoryBudgetsOf(3).uiPictureBudget, 4000000);
  EXPECT_EQ(VideoBudgetsOf(0).uiCacheLimit, 430080);
  EXPECT_TRUE(VideoBudgetsOf(0).lowMemory);
  EXPECT_FALSE(VideoBudgetsOf(1).lowMemory);
  EXPECT_EQ(VideoBudgetsOf(2).glyphCacheSizes[3], 240);
  EXPECT_EQ(VideoBudgetsOf(2).glyphSurfaces[2].height, 680);
}

TEST(OtherDat, ReadsZeroOneAndTwoBytes) {
  // Lengths are passed to std::string because a "\x00" literal would otherwise end at its first
  // byte. Only 1 in the first byte means full screen, so 2 reads as false, while the second byte
  // is kept as it is, here 7.
  struct Case {
    std::string bytes;
    bool fullScreen;
    uint8_t unattended;
  } cases[] = {
      {"", false, 0},
      {std::string("\x01", 1), true, 0},
      {std::string("\x00", 1), false, 0},
      {std::string("\x02", 1), false, 0},
      {std::string("\x01\x01", 2), true, 1},
      {std::string("\x00\x07", 2), false, 7},
  };
  for (const auto &c : cases) {
    TOtherDat d = ParseOtherDat(c.bytes);
    EXPECT_EQ(d.fullScreen, c.fullScreen) << c.bytes.size();
    EXPECT_EQ(d.unattended, c.unattended) << c.bytes.size();
  }
}

// Without an option the second byte repeats the full-screen flag. With one, 1 is written as 1, but
// 5 is written as 0.
TEST(OtherDat, SecondByteFollowsTheAutoReconnectOption) {
  EXPECT_EQ(BuildOtherDat(true, std::nullopt), std::string("\x01\x01", 2));
  EXPECT_EQ(BuildOtherDat(false, std::nullopt), std::string("\x00\x00", 2));
  EXPECT_EQ(BuildOtherDat(true, uint8_t{0}), std::string("\x01\x00", 2));
  EXPECT_EQ(BuildOtherDat(false, uint8_t{1}), std::string("\x00\x01", 2));
  EXPECT_EQ(BuildOtherDat(false, uint8_t{5}), std::string("\x00\x00", 2));
}

// The result is milliseconds since the epoch with a floor of 1000, which also covers times before
// the epoch. One day gives 86400000, and 432000 is 0.005 of a day.
TEST(FrameClock, CountsFromTheEpoch) {
  TDateTime epoch = EncodeDate(2026, 1, 1);
  EXPECT_EQ(FrameClockFrom(epoch, epoch), 1000u);
  EXPECT_EQ(FrameClockFrom(epoch - 1, epoch), 1000u);
  EXPECT_EQ(FrameClockFrom(epoch + ClockEpochLead, epoch), 432000u);
  EXPECT_EQ(FrameClockFrom(epoch + 1.0, epoch), 86400000u);
}

TEST(ServerClock, AdvancesByWholeSeconds) {
  ServerDateTime = 0;
  LastSecondStamp = 0;
  AdvanceServerClock(5000);
  EXPECT_EQ(ServerDateTime, 0.0);
  EXPECT_EQ(LastSecondStamp, 0u);

  TDateTime start = EncodeDate(2026, 6, 1);
  ServerDateTime = start;
  LastSecondStamp = 10000;
  AdvanceServerClock(10999);
  EXPECT_EQ(ServerDateTime, start);
  EXPECT_EQ(LastSecondStamp, 10000u);
  // 2500 ms have passed since the stamp, so two whole seconds are added. The stamp then moves to
  // 12500, not 12000, so the odd 500 ms are not carried over.
  AdvanceServerClock(12500);
  EXPECT_NEAR((ServerDateTime - start) * SecsPerDay, 2.0, 1e-6);
  EXPECT_EQ(LastSecondStamp, 12500u);
  // Across the 32-bit wrap of the clock.
  LastSecondStamp = 0xFFFFFC18u; // 1000 ms before the wrap
  // In 32-bit unsigned arithmetic 2000 minus the stamp is 3000 ms, so three seconds join the
  // earlier two.
  AdvanceServerClock(2000);
  EXPECT_NEAR((ServerDateTime - start) * SecsPerDay, 5.0, 1e-6);
  ServerDateTime = 0;
}

TEST(Ping, SendsOnlyWhenArmedAndAfterThirtySeconds) {
  uint64_t now = 1000;
  auto saved = TPing::TickCount;
  // The replacement clock holds a reference to the local variable now, so the saved one must be
  // restored before this test returns.
  TPing::TickCount = [&] { return now; };
  zu_Commute = std::make_unique<Tzu_Commute>();
  TPing p;
  now = 100000;
  EXPECT_FALSE(p.Tick()) << "not armed before the login reply";
  p.armed = true;
  p.Start();
  EXPECT_EQ(p.lastSent, 100000u);
  EXPECT_EQ(p.startTick, 100000u);
  now += 29999;
  EXPECT_FALSE(p.Tick());
  // The limit is inclusive: 29999 ms after Start sends nothing, and 30000 ms sends.
  now += 1;
  EXPECT_TRUE(p.Tick());
  EXPECT_EQ(p.lastSent, 130000u);
  // The packet may wait in either queue, so the sizes are added and the next check reads whichever
  // queue is not empty.
  ASSERT_EQ(zu_Commute->normalQueue.size() + zu_Commute->priorityQueue.size(), 1u);
  EXPECT_EQ(zu_Commute->normalQueue.empty() ? zu_Commute->priorityQueue.front() : zu_Commute->normalQueue.front(),
            std::string("\xAA", 1));
  now += 15000;
  EXPECT_FALSE(p.Tick());
  now += 40000;
  EXPECT_TRUE(p.Tick());
  TPing::TickCount = saved;
  zu_Commute.reset();
}
