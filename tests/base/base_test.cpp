/*
 * Checks the basic helpers against fixed values: random numbers, one-based strings, number parsing
 * and formatting, set and range tests, rounding, dates, checked arrays, byte reading and tick
 * differences. The tests do not depend on one another; the random ones share the global RandSeed
 * and set it first. Bad text and impossible dates raise EConvertError, and values or indexes out
 * of range raise ERangeError. ByteReader instead returns zero and clears its ok flag, and dates
 * without a calendar day decode to zeros.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "base/checked_array.h"
#include "base/clock.h"
#include "base/code_sets.h"
#include "base/datetime.h"
#include "base/le.h"
#include "base/pascal_random.h"
#include "base/pmath.h"
#include "base/pstring.h"

using namespace zu;

// Each call sets the seed to seed * 134775813 + 1 modulo 2^32 and returns the upper half of seed *
// range. From 12345 the next seed is 1655067934, about 0.385 of 2^32, so Random(100) gives 38.
TEST(PascalRandom, FollowsTheLinearCongruentialSequence) {
  RandSeed = 12345;
  const int32_t expected[] = {38, 28, 7, 55, 63};
  for (int32_t e : expected)
    EXPECT_EQ(Random(100), e);
  EXPECT_EQ(RandSeed, 2721613530u);
}

TEST(PascalRandom, ZeroRangeStillAdvancesTheState) {
  RandSeed = 0;
  EXPECT_EQ(Random(0), 0);
  // The step from 0 gives 0 * 134775813 + 1 = 1, although the result was 0. The next step gives
  // 134775814, which RandomFloat divides by 2^32.
  EXPECT_EQ(RandSeed, 1u);
  EXPECT_DOUBLE_EQ(RandomFloat(), 134775814.0 / 4294967296.0);
}

// An index of 0 counts as 1, one past the end gives an empty string, and so does a count of zero
// or less.
TEST(PString, CopyAndPosCountFromOne) {
  struct Case {
    const char *s;
    long index, count;
    const char *want;
  } cases[] = {
      {"abcdef", 1, 3, "abc"}, {"abcdef", 4, 100, "def"}, {"abcdef", 0, 2, "ab"},
      {"abcdef", 7, 1, ""},    {"abcdef", 2, 0, ""},      {"abcdef", 6, -1, ""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(Copy(c.s, c.index, c.count), c.want) << c.s << " " << c.index << " " << c.count;
  EXPECT_EQ(Pos("cd", "abcdef"), 3);
  EXPECT_EQ(Pos("x", "abcdef"), 0);
  EXPECT_EQ(Pos("", "abcdef"), 0);
  std::string s = "abcdef";
  Delete(s, 2, 2);
  EXPECT_EQ(s, "adef");
  // A position past the end appends instead of failing.
  Insert("XY", s, 100);
  EXPECT_EQ(s, "adefXY");
}

// Leading blanks are accepted, trailing ones are not. Hex may use all 32 bits, so $FFFFFFFF is -1,
// while the decimal 2147483648 is too large and gives the default.
TEST(PString, StrToIntDefFollowsValRules) {
  struct Case {
    const char *s;
    int32_t want;
  } cases[] = {
      {"123", 123},
      {"  -45", -45},
      {"+7", 7},
      {"$FF", 255},
      {"0x10", 16},
      {"$FFFFFFFF", -1},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", -99},
      {"12a", -99},
      {"", -99},
      {" ", -99},
      {"1 ", -99},
      {"-", -99},
      {"$", -99},
  };
  for (const auto &c : cases)
    EXPECT_EQ(StrToIntDef(c.s, -99), c.want) << "'" << c.s << "'";
  EXPECT_THROW(StrToInt("x"), EConvertError);
}

TEST(PString, CaseHelpersLeaveGbkTrailBytesAlone) {
  // "们" is C3 C7 in GBK; 0xC4 0x61 ('a' as a trail byte) must stay as it is.
  std::string gbkWithAsciiTrail = "a\xC4\x61z";
  EXPECT_EQ(UpperCase(gbkWithAsciiTrail), "A\xC4\x61Z");
  EXPECT_EQ(LowerCase("AB\xC4\x41Z"), "ab\xC4\x41z");
  EXPECT_TRUE(SameText("Hello", "hELLO"));
  EXPECT_EQ(Trim(" \t ab c\r\n"), "ab c");
}

// Covers width, left alignment, leading zeros, hex of a negative number and digit grouping. A
// missing argument or one of the wrong type raises an error.
TEST(PString, FormatCoversTheSpecifiersInUse) {
  EXPECT_EQ(Format("[%d/%d/%d %d:%d:%d.%d] ", 2026, 12, 12, 9, 5, 7, 3), "[2026/12/12 9:5:7.3] ");
  EXPECT_EQ(Format("%s=%5d|%-4s|%.3d", "a", 42, "b", 7), "a=   42|b   |007");
  EXPECT_EQ(Format("%x %X %.2f %%", 255, -1, 3.14159), "ff FFFFFFFF 3.14 %");
  EXPECT_EQ(Format("%u", uint32_t{4000000000u}), "4000000000");
  EXPECT_EQ(Format("%n", 1234567.5), "1,234,567.50");
  EXPECT_THROW(Format("%d %d", 1), EConvertError);
  EXPECT_THROW(Format("%d", "text"), EConvertError);
}

// The three ways of listing the set answer alike, an empty set holds
// nothing, and an item code past 32767 is compared whole.
TEST(OneOfTest, TheListedValuesAndNoOthers) {
  static constexpr int32_t kSet[] = {-1, 7, 60266};
  const struct {
    int32_t v;
    bool in;
  } cases[] = {{7, true}, {-1, true}, {60266, true}, {0, false}, {8, false}, {60266 - 65536, false}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(OneOf(c.v, -1, 7, 60266), c.in);
    EXPECT_EQ(OneOf(c.v, {-1, 7, 60266}), c.in);
    EXPECT_EQ(OneOf(c.v, kSet), c.in);
  }
  EXPECT_FALSE(OneOf(0));
  EXPECT_FALSE(OneOf(0, {}));
  EXPECT_TRUE(OneOf(static_cast<uint16_t>(60266), 60266));
}

// A closed range holds both its ends and nothing past them; a range whose
// low end lies above its high end holds nothing.
TEST(InRangeTest, BothEndsCountAndNothingPast) {
  const struct {
    int32_t v, lo, hi;
    bool in;
  } cases[] = {{10, 10, 20, true}, {20, 10, 20, true},  {9, 10, 20, false}, {21, 10, 20, false},
               {-5, -9, -1, true}, {15, 20, 10, false}, {7, 7, 7, true}};
  for (const auto &c : cases)
    EXPECT_EQ(InRange(c.v, c.lo, c.hi), c.in) << c.v << " in " << c.lo << ".." << c.hi;
}

// A value in any one of several closed ranges, their ends included; none
// at all holds nothing.
TEST(InRangesTest, AnyOneRangeWithItsEnds) {
  const struct {
    int32_t v;
    bool in;
  } cases[] = {{47001, true}, {47036, true}, {47037, false}, {47163, true}, {47000, false}, {47164, false}};
  for (const auto &c : cases)
    EXPECT_EQ(InRanges(c.v, {{47001, 47036}, {47163, 47163}}), c.in) << c.v;
  EXPECT_FALSE(InRanges(47001, {}));
}

// A half goes to the even neighbour: 1.5 and 2.5 both give 2, and -0.5 gives 0.
TEST(PMath, RoundHalvesToEven) {
  struct Case {
    double v;
    int64_t want;
  } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.51, 3}};
  for (const auto &c : cases)
    EXPECT_EQ(Round(c.v), c.want) << c.v;
  // The cast raises an error where a plain conversion would wrap 256 to 0.
  EXPECT_THROW(CheckedCast<uint8_t>(256), ERangeError);
  EXPECT_EQ(CheckedCast<uint8_t>(255), 255);
}

TEST(DateTime, EncodeDecodeRoundTrip) {
  // Day 0 of the count is 30 December 1899; earlier dates are negative.
  EXPECT_DOUBLE_EQ(EncodeDate(1899, 12, 30), 0.0);
  EXPECT_DOUBLE_EQ(EncodeDate(2026, 12, 12), 46368.0);
  EXPECT_DOUBLE_EQ(EncodeDate(2000, 2, 29), 36585.0);
  EXPECT_THROW(EncodeDate(2001, 2, 29), EConvertError);
  EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
  // -693593 is 1 January of year 1, the earliest day that still decodes.
  for (TDateTime d : {0.0, 36585.0, 46368.0, 1.0, -693593.0}) {
    DateParts p = DecodeDate(d);
    EXPECT_DOUBLE_EQ(EncodeDate(p.year, p.month, p.day), d) << d;
  }
  // The whole part is the day and the fraction the time, and the sum must keep the last
  // millisecond of the time.
  TDateTime t = EncodeDate(2026, 1, 31) + EncodeTime(23, 59, 58, 999);
  TimeParts tp = DecodeTime(t);
  EXPECT_EQ(tp.hour, 23);
  EXPECT_EQ(tp.min, 59);
  EXPECT_EQ(tp.sec, 58);
  EXPECT_EQ(tp.msec, 999);
  EXPECT_EQ(DateTimeToStr(t), "2026-01-31 23:59:58");
  // The week counts from Sunday as 1, so Saturday is 7; 0 is left for times without a date.
  EXPECT_EQ(DayOfWeek(EncodeDate(2026, 12, 12)), 7); // a Saturday
  EXPECT_EQ(DateTimeToUnix(UnixToDateTime(1700000000)), 1700000000);
}

// Dates arrive from the server as raw doubles: one with no calendar date must
// decode to zeros instead of overflowing the day count.
TEST(DateTime, TimesWithNoCalendarDateDecodeToZeros) {
  const double inf = std::numeric_limits<double>::infinity();
  // 2958466 is the day after 31 December 9999, and -693594.5 lies before year 1. The others are
  // far too large or no numbers at all.
  for (TDateTime t : {1.59016e73, -1e300, 2958466.0, -693594.5, inf, -inf, std::nan("")}) {
    DateParts d = DecodeDate(t);
    EXPECT_EQ(d.year + d.month + d.day, 0) << t;
    EXPECT_EQ(DayOfWeek(t), 0) << t;
  }
  EXPECT_EQ(DateTimeToStr(std::nan("")), "0000-00-00 00:00:00");
  EXPECT_EQ(DateTimeToStr(EncodeDate(9999, 12, 31) + 0.5), "9999-12-31 12:00:00");
  EXPECT_EQ(DayOfWeek(EncodeDate(9999, 12, 31)), 6); // a Friday
}

TEST(CheckedArrayTest, RaisesOutsideItsBounds) {
  CheckedArray<int, 1, 3> a;
  a[1] = 5;
  a[3] = 7;
  EXPECT_EQ(a[1] + a[3], 12);
  // The bounds are 1 and 3, so index 0 is outside like 4.
  EXPECT_THROW(a[0], ERangeError);
  EXPECT_THROW(a[4], ERangeError);
}

TEST(ByteReaderTest, ReadsLittleEndianAndStopsAtTheEnd) {
  std::string buf;
  PutU8(buf, 0xAB);
  PutU16LE(buf, 0x1234);
  PutU32LE(buf, 0xDEADBEEF);
  buf += "hi";
  ByteReader r(buf);
  EXPECT_EQ(r.u8(), 0xAB);
  EXPECT_EQ(r.u16(), 0x1234);
  EXPECT_EQ(r.u32(), 0xDEADBEEFu);
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.u32(), 0u); // only two bytes left: nothing is consumed
  EXPECT_FALSE(r.ok());
  // The failed read left both bytes in place, so they can still be taken as text.
  EXPECT_EQ(r.bytes(2), "hi");
  EXPECT_EQ(r.remaining(), 0u);
}

TEST(FrameClock, DifferencesSurviveTheWrap) {
  // The counter wraps at 2^32: 0x10 to the wrap and 0x10 after it make 0x20. TicksPassed counts a
  // wait as over when the difference equals it, and 0x21 is one tick too many.
  EXPECT_EQ(TicksBetween(0xFFFFFFF0u, 0x10u), 0x20u);
  EXPECT_TRUE(TicksPassed(0xFFFFFFF0u, 0x10u, 0x20u));
  EXPECT_FALSE(TicksPassed(0xFFFFFFF0u, 0x10u, 0x21u));
}
