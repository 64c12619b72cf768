// The Pascal date-time: days since 1899-12-30 as a double, the fraction being
// the time of day. The logs and the server clock use it.
#pragma once

#include <cstdint>
#include <string>

namespace zu {

using TDateTime = double;

struct DateParts {
  uint16_t year = 0, month = 0, day = 0;
};
struct TimeParts {
  uint16_t hour = 0, min = 0, sec = 0, msec = 0;
};

constexpr double MSecsPerDay = 86400000.0;
constexpr double SecsPerDay = 86400.0;

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// Throws EConvertError for a date or time outside the valid ranges.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int min, int sec, int msec);
bool TryEncodeDate(int year, int month, int day, TDateTime &out);
bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime &out);
// A time outside 0001-01-01 .. 9999-12-31 (or not a number) decodes to a
// zero date, and a time that is not a number to a zero time.
DateParts DecodeDate(TDateTime t);
TimeParts DecodeTime(TDateTime t);
// 1 = Sunday ... 7 = Saturday, as the run-time numbers days; 0 outside the
// dates DecodeDate knows.
int DayOfWeek(TDateTime t);

// The local date and time of the system clock.
TDateTime Now();
TDateTime Date();

// "yyyy-mm-dd hh:nn:ss", the form the logs and windows show.
std::string DateTimeToStr(TDateTime t);
// Seconds from 1970-01-01 00:00 (UTC taken as local) and back.
TDateTime UnixToDateTime(int64_t secs);
int64_t DateTimeToUnix(TDateTime t);

// Days, hours, minutes and seconds, each part only when it is not 0, with
// its unit ("1天1小时1分1秒"); "无" for 0.
std::string FormatDuration(uint32_t seconds);

} // namespace zu
