/*
 * Converts between calendar values and date-times held as doubles, where whole days count from
 * 1899-12-30 and the fraction is the time of day. Encoding and decoding share DaysBeforeYear and
 * DaysInMonth, so they agree on leap years. Now builds its result from the same encoders unless
 * another source is installed.
 */
#include "base/datetime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "base/clock_sources.h"
#include "base/errors.h"
#include "base/pstring.h"

namespace zu {

namespace {
// Days from 0001-01-01 to 1899-12-30.
constexpr int64_t DateDelta = 693594;
// The first day after 9999-12-31: a date from the server at or past it (or
// not a number at all) has no calendar date, and converting it to a day
// count would overflow.
constexpr double DateEnd = 2958466.0;

// Written so that not-a-number fails both comparisons and is refused.
bool HasCalendarDate(TDateTime t) { return t > -static_cast<double>(DateDelta) && t < DateEnd; }

// Counts the days of the full years before y, leap days included: year 1 gives 0, year 5 gives 4 *
// 365 + 1 = 1461.
int64_t DaysBeforeYear(int64_t y) {
  --y;
  return y * 365 + y / 4 - y / 100 + y / 400;
}
} // namespace

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int year, int month) {
  static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12)
    return 0;
  return days[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

// On failure `out` is left untouched. 1900-01-01 has 693595 days before its year, plus 1 for the
// day, minus DateDelta gives 2.
bool TryEncodeDate(int year, int month, int day, TDateTime &out) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
    return false;
  int64_t days = DaysBeforeYear(year);
  for (int m = 1; m < month; ++m)
    days += DaysInMonth(year, m);
  days += day;
  out = static_cast<double>(days - DateDelta);
  return true;
}

TDateTime EncodeDate(int year, int month, int day) {
  TDateTime t;
  if (!TryEncodeDate(year, month, day, t))
    throw EConvertError("Invalid argument to date encode");
  return t;
}

bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime &out) {
  if (hour < 0 || hour > 23 || min < 0 || min > 59 || sec < 0 || sec > 59 || msec < 0 || msec > 999)
    return false;
  // 18:00 becomes 0.75.
  out = (((hour * 60.0 + min) * 60.0 + sec) * 1000.0 + msec) / MSecsPerDay;
  return true;
}

TDateTime EncodeTime(int hour, int min, int sec, int msec) {
  TDateTime t;
  if (!TryEncodeTime(hour, min, sec, msec, t))
    throw EConvertError("Invalid argument to time encode");
  return t;
}

// A date outside the calendar returns the default DateParts instead of raising an error.
DateParts DecodeDate(TDateTime t) {
  DateParts r;
  if (!HasCalendarDate(t))
    return r;
  int64_t days = static_cast<int64_t>(std::floor(t)) + DateDelta - 1; // days since 0001-01-01, 0-based
  if (days < 0)
    return r;
  // Dividing by 366 can only guess too low, so the loop needs to step upwards only. For 1900-01-01
  // days is 693595, the guess is 1896 and the loop climbs to 1900.
  int64_t y = days / 366 + 1;
  while (DaysBeforeYear(y + 1) <= days)
    ++y;
  int64_t d = days - DaysBeforeYear(y);
  int m = 1;
  while (d >= DaysInMonth(static_cast<int>(y), m)) {
    d -= DaysInMonth(static_cast<int>(y), m);
    ++m;
  }
  r.year = static_cast<uint16_t>(y);
  r.month = static_cast<uint16_t>(m);
  r.day = static_cast<uint16_t>(d + 1);
  return r;
}

TimeParts DecodeTime(TDateTime t) {
  if (!std::isfinite(t))
    return {};
  double frac = std::fabs(t - std::trunc(t));
  auto ms = static_cast<int64_t>(std::llround(frac * MSecsPerDay));
  // Rounding can reach a full day, which would decode as hour 24; it is held at 23:59:59.999.
  if (ms >= static_cast<int64_t>(MSecsPerDay))
    ms = static_cast<int64_t>(MSecsPerDay) - 1;
  TimeParts r;
  r.hour = static_cast<uint16_t>(ms / 3600000);
  r.min = static_cast<uint16_t>(ms / 60000 % 60);
  r.sec = static_cast<uint16_t>(ms / 1000 % 60);
  r.msec = static_cast<uint16_t>(ms % 1000);
  return r;
}

int DayOfWeek(TDateTime t) {
  // 1899-12-30 was a Saturday (7).
  if (!HasCalendarDate(t))
    return 0;
  int64_t d = static_cast<int64_t>(std::floor(t));
  // The remainder of a negative number is negative in C++, hence the added 7. Day 0 gives 6,
  // returned as 7.
  int64_t w = ((d - 1) % 7 + 7) % 7; // 0 = Sunday
  return static_cast<int>(w) + 1;
}

namespace {
NowSourceFn gNowSource = nullptr;
} // namespace

void SetNowSource(NowSourceFn source) { gNowSource = source; }

TDateTime Now() {
  if (gNowSource)
    return gNowSource();
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t tt = system_clock::to_time_t(now);
  // The frame asks every 20 ms: the local calendar of a second is worked out
  // once (it looks up the time zone's rules each time).
  thread_local std::time_t lastSecond = -1;
  thread_local std::tm lt{};
  if (tt != lastSecond) {
    localtime_r(&tt, &lt);
    lastSecond = tt;
  }
  int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  // tm_year counts from 1900 and tm_mon from 0.
  return EncodeDate(lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday) + EncodeTime(lt.tm_hour, lt.tm_min, lt.tm_sec, ms);
}

TDateTime Date() { return std::floor(Now()); }

std::string DateTimeToStr(TDateTime t) {
  DateParts d = DecodeDate(t);
  TimeParts tm = DecodeTime(t);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04u-%02u-%02u %02u:%02u:%02u", d.year, d.month, d.day, tm.hour, tm.min, tm.sec);
  return buf;
}

// 25569 is 1970-01-01 in this day count. No time-zone shift is applied.
TDateTime UnixToDateTime(int64_t secs) { return 25569.0 + static_cast<double>(secs) / SecsPerDay; }

// Rounded, because a fraction of a day seldom gives a whole second exactly in a double.
int64_t DateTimeToUnix(TDateTime t) { return std::llround((t - 25569.0) * SecsPerDay); }

// Units that are zero are left out: 3661 gives "1小时1分1秒", and 0 seconds gives "无".
std::string FormatDuration(uint32_t seconds) {
  const uint32_t parts[4] = {seconds / 86400, seconds / 3600 % 24, seconds / 60 % 60, seconds % 60};
  static const char *const kUnits[4] = {"天", "小时", "分", "秒"};
  std::string text;
  for (int i = 0; i < 4; ++i)
    if (parts[i] != 0)
      text += IntToStr(static_cast<int64_t>(parts[i])) + kUnits[i];
  return text.empty() ? std::string("无") : text;
}

} // namespace zu
