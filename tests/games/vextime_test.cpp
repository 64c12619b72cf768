/*
 * Drives VEXTime from a fake millisecond clock, so periods pass by adding to g_now instead of
 * waiting. StartIfIdle sets a mark only when none is running, and HasPassed compares the time
 * since that mark with a period; a true answer makes the timer idle again. The last test checks
 * that integers are packed low byte first.
 */
#include <gtest/gtest.h>

#include <string>

#include "games/table/vextime.h"
#include "net/qitime.h"

namespace zu::test {
namespace {

int64_t g_now = 0;
int64_t FakeMonotonic() { return g_now; }

class VEXTimeTest : public ::testing::Test {
protected:
  void SetUp() override {
    g_now = 1000;
    SetTimerClocks(FakeMonotonic, nullptr);
  }
  void TearDown() override { SetTimerClocks(nullptr, nullptr); }
};

TEST_F(VEXTimeTest, UnarmedTimerMeasuresFromCreation) {
  VEXTime t;
  g_now += 1500;
  EXPECT_TRUE(t.HasPassed(1000));
  EXPECT_TRUE(t.Idle());
}

TEST_F(VEXTimeTest, PeriodOfZeroOrLessPassesAtOnceAndReopens) {
  for (int32_t period : {0, -5}) {
    VEXTime t;
    t.StartIfIdle();
    EXPECT_FALSE(t.Idle());
    EXPECT_TRUE(t.HasPassed(period)) << period;
    EXPECT_TRUE(t.Idle()) << period;
  }
}

TEST_F(VEXTimeTest, SecondArmingKeepsTheFirstMark) {
  VEXTime t;
  g_now += 100;
  t.StartIfIdle(); // mark 100
  g_now += 400;
  t.StartIfIdle(); // still 100
  EXPECT_FALSE(t.HasPassed(500));
  EXPECT_FALSE(t.Idle()); // a false answer changes nothing
  g_now += 100;
  EXPECT_TRUE(t.HasPassed(500));
  g_now += 10;
  t.StartIfIdle(); // a new period from here
  EXPECT_FALSE(t.HasPassed(500));
}

TEST_F(VEXTimeTest, PeriodicUseAnswersOncePerPeriodWithFrameDrift) {
  // The mark from frame 0 passes at frame 10. StartIfIdle has already run in that frame, so the
  // next mark waits for frame 11. True answers fall on frames 10, 21, 32 and so on up to 98, nine
  // in all.
  VEXTime t;
  int trues = 0;
  for (int frame = 0; frame < 100; ++frame) { // 2 s of 20 ms frames
    t.StartIfIdle();
    if (t.HasPassed(200))
      ++trues;
    g_now += 20;
  }
  // Each period starts one frame after the last one ended: 220 ms apart.
  EXPECT_EQ(trues, 9);
}

TEST_F(VEXTimeTest, KeepsWorkingLongPastTheSignedMillisecondRange) {
  VEXTime t;
  // Sixty days are 5,184,000,000 ms, beyond both the signed and the unsigned 32-bit range.
  // ElapsedMs counts from creation, not from the mark.
  g_now += int64_t{60} * 24 * 3600 * 1000; // sixty days of running
  t.StartIfIdle();
  EXPECT_FALSE(t.HasPassed(1000));
  g_now += 1000;
  EXPECT_TRUE(t.HasPassed(1000));
  EXPECT_EQ(t.ElapsedMs(), int64_t{60} * 24 * 3600 * 1000 + 1000);
}

TEST(DicePackTest, PacksLowByteFirst) {
  EXPECT_EQ(DicePackInt32LE(0x12345678), std::string("\x78\x56\x34\x12", 4));
  EXPECT_EQ(DicePackInt32LE(-1), std::string("\xFF\xFF\xFF\xFF", 4));
  EXPECT_EQ(DicePackInt32LE(0), std::string(4, '\0'));
  EXPECT_EQ(DicePackInt16LE(0x0102), std::string("\x02\x01", 2));
  EXPECT_EQ(DicePackInt16LE(0xFFFF), std::string("\xFF\xFF", 2));
}

} // namespace
} // namespace zu::test
