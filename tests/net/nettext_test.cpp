/*
 * Checks the helpers that format and take apart short texts, and two timers that measure
 * intervals. The text helpers are called with fixed inputs and compared with exact results,
 * including double-byte characters whose second byte looks like a letter. The timers read two
 * replaceable clocks, so time passes only when a test adds to fakeMono or fakeLocal. The last test
 * switches the global language flag and has to put it back.
 */
#include <gtest/gtest.h>

#include "net/nettext.h"
#include "net/qitime.h"

using namespace zu;

namespace {

// Blanks go, letters become small and the closing digits are padded to eight, so "Ab C12" gives
// abc00000012. The prefix is used only when the account has no letters of its own. Digits in the
// middle, as in ab12cd, leave the account as it is.
TEST(NetText, NormalizeAccount) {
  struct Case {
    const char *account, *prefix, *want;
  } cases[] = {
      {"abc123", "", "abc00000123"},
      {"", "", "00000000"},
      {"Ab C12", "", "abc00000012"},
      {"42", "x", "x00000042"},
      {"abcdefghij1", "", "abcdefghij1"},
      {"ab12cd", "", "ab12cd"},
      {"999999999", "", "999999999"},
      {"1000000000", "p", "1000000000"}, // too large: unchanged
      {"abc", "", "abc"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(NormalizeAccount(c.account, c.prefix), c.want) << c.account;
}

TEST(NetText, Durations) {
  // 90061500 is 86400000 + 3600000 + 60000 + 1000 + 500, one of each unit and half a second.
  EXPECT_EQ(DurationMsToText(90061500, true), "1天1时1分1秒500毫秒");
  EXPECT_EQ(DurationMsToText(90061500, false), "1天1时1分1秒");
  // The short form stops at hours once there are days; below an hour it goes down to milliseconds.
  EXPECT_EQ(DurationMsToShortText(90061500, true), "1天1时");
  EXPECT_EQ(DurationMsToShortText(61500, true), "1分1秒500毫秒");
  EXPECT_EQ(DurationMsToShortText(0, true), "");
  EXPECT_EQ(SecondsToDurationText(90061), "1天1小时1分");
  // Seconds are dropped here, so anything under a minute gives an empty text.
  EXPECT_EQ(SecondsToDurationText(59), "");
}

TEST(NetText, FieldsAndLetters) {
  EXPECT_EQ(GetDelimitedField("a*b*c", 2, "*"), "b");
  EXPECT_EQ(GetDelimitedField("a*b*c", 3, "*"), "c");
  EXPECT_EQ(GetDelimitedField("a*b*c", 4, "*"), "");
  EXPECT_EQ(GetDelimitedField("", 1, "*"), "");
  EXPECT_TRUE(IsAllDigits(" 123 "));
  // An empty text passes, so a caller that needs a number must check for that separately.
  EXPECT_TRUE(IsAllDigits(""));
  EXPECT_FALSE(IsAllDigits("12a"));
  EXPECT_EQ(StrToIntOrZero("x"), 0);
  // The trail byte 0x61 of a double-byte character stays as it is.
  EXPECT_EQ(UpperAsciiLetters("ab\x81\x61z"), "AB\x81\x61Z");
  EXPECT_EQ(StripBlanksLower(" A B\x81\x41 "), "ab\x81\x41");
  EXPECT_EQ(ReverseText("abc"), "cba");
  EXPECT_EQ(FormatAccountNumber("k", 7, 5), "k00007");
  EXPECT_EQ(FormatAccountNumber("k", 7, 3), "k00000007");
}

// At namespace scope so that the lambdas in SetUp can read them without a capture. Values carry
// over between tests, so each test sets the clock it uses first.
int64_t fakeMono = 0;
int64_t fakeLocal = 0;

class Timers : public ::testing::Test {
protected:
  void SetUp() override {
    SetTimerClocks([] { return fakeMono; }, [] { return fakeLocal; });
  }
  void TearDown() override { SetTimerClocks(nullptr, nullptr); }
};

TEST_F(Timers, QiTimeExpiresOnceAndSurvivesTheWrap) {
  fakeMono = 4294967295LL - 50; // start just before the 32-bit count wraps
  TqiTime t;
  t.Start();
  // One millisecond short of the limit; reaching it exactly already counts as expired.
  fakeMono += 99;
  EXPECT_FALSE(t.Expired(100));
  fakeMono += 1;
  EXPECT_TRUE(t.Expired(100));
  EXPECT_FALSE(t.Expired(100)); // idle until started again
  t.Start();
  EXPECT_FALSE(t.Expired(100));
  // Fifty days are 4320000000 ms, more than a 32-bit count holds. Even the remainder after one
  // wrap, 25032704, is well above the limit.
  fakeMono += 50LL * 86400000; // fifty days later: no error
  EXPECT_TRUE(t.Expired(100));
}

TEST_F(Timers, QiTimeStartDoesNotRestartARunningTimer) {
  fakeMono = 1000;
  TqiTime t;
  t.Start();
  fakeMono += 60;
  t.Start();
  fakeMono += 40;
  // 60 + 40 reaches the limit only if the second Start was ignored; a restart would have left 40.
  EXPECT_TRUE(t.Expired(100));
}

TEST_F(Timers, QiTimeNewStaysExpiredUntilStarted) {
  fakeLocal = 5000000;
  TqiTime_New t;
  t.Start();
  fakeLocal += 4999;
  EXPECT_FALSE(t.Expired(5000));
  fakeLocal += 1;
  EXPECT_TRUE(t.Expired(5000));
  // Asking does not stop this timer, unlike TqiTime, and Start begins a new interval at once.
  EXPECT_TRUE(t.Expired(5000));
  t.Start();
  EXPECT_FALSE(t.Expired(5000));
}

} // namespace

namespace {

TEST(NetText, DisplayTextFollowsTheSystemLanguage) {
  const bool saved = zu::SimplifiedSystem;
  zu::SimplifiedSystem = true;
  EXPECT_EQ(zu::GbToDisplayText("网路"), "网路");
  zu::SimplifiedSystem = false;
  const std::string big5 = zu::GbToDisplayText("网路");
  EXPECT_NE(big5, "网路");
  // The checks are EXPECT and not ASSERT, so a failure still reaches the line that restores the
  // flag.
  EXPECT_EQ(zu::Big5ToGbSystemText(big5), "网路");
  zu::SimplifiedSystem = saved;
}

} // namespace
