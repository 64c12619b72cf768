/*
 * Text helpers that bring accounts to one form, cut fields out of delimited text, word durations
 * and convert Chinese text between GB and Big5. SimplifiedSystem is set from the system locale
 * during static initialisation, and the display functions consult it on each call: text passes
 * unchanged when it is true and is converted to Big5 otherwise. The duration functions leave out
 * units that are zero.
 */
#include "net/nettext.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "base/datetime.h"
#include "base/pstring.h"
#include "platform/codepage.h"
#include "platform/msgbox.h"
#include "platform/socket.h"
#include "text/tgbbig5convert.h"

namespace zu {

// The system locale's primary language Chinese (4) and sublanguage Simplified
// (2); the platform layer's system is one whatever the Linux locale.
static bool LocaleIsSimplifiedChinese() {
  const uint32_t locale = SystemLocaleId();
  // The low ten bits hold the language and the next six the sublanguage: 0x0804 gives 4 and 2 and
  // passes, 0x0404 gives 4 and 1 and does not.
  return (locale & 0x3FF) == 4 && ((locale >> 10) & 0x3F) == 2;
}

bool SimplifiedSystem = LocaleIsSimplifiedChinese();
TFileVersionInfo TFileVersion;

std::string StripBlanksLower(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s)
    if (c != ' ')
      out.push_back(c);
  return LowerCase(out);
}

bool IsAllDigits(std::string_view s) {
  // Empty or blank text has no character to refuse and so counts as all digits.
  for (char c : Trim(s))
    if (c < '0' || c > '9')
      return false;
  return true;
}

int32_t StrToIntOrZero(std::string_view s) { return StrToIntDef(s, 0); }

std::string GetDelimitedField(std::string_view text, int32_t n, std::string_view delimiter) {
  if (text.empty() || n < 1 || delimiter.empty())
    return {};
  std::string all(text);
  // The added delimiter closes the last field like the others: "a,b" becomes "a,b,", so field 2 is
  // "b" and field 3 finds no end and is empty.
  all.append(delimiter);
  std::size_t start = 0;
  for (int32_t field = 1;; ++field) {
    std::size_t end = all.find(delimiter, start);
    if (end == std::string::npos)
      return {};
    if (field == n)
      return all.substr(start, end - start);
    start = end + delimiter.size();
  }
}

std::string FormatAccountNumber(std::string_view prefix, int64_t number, int32_t digits, std::string_view otherwise) {
  int64_t limit = 1;
  // The limit is ten to the power digits + 1, so 8 digits give 1000000000. The second condition
  // stops the loop before the product could overflow.
  for (int32_t i = 0; i < digits + 1 && limit < INT64_MAX / 10; ++i)
    limit *= 10;
  if (number >= limit)
    return std::string(otherwise);
  // The width is a minimum padded with zeros: 123 at width 8 prints 00000123, and a longer number
  // keeps all its digits.
  int32_t width = (digits >= 5 && digits <= 10) ? digits : 8;
  return std::string(prefix) + Format("%." + IntToStr(width) + "d", number);
}

std::string NormalizeAccount(std::string_view account, std::string_view prefix) {
  if (IsAllDigits(account))
    return FormatAccountNumber(prefix, StrToIntOrZero(Trim(account)), 8, account);
  std::string s = StripBlanksLower(account);
  // Letters followed by digits get the number padded to eight: "Ab 12" is stripped to "ab12" and
  // becomes "ab00000012". The prefix is not used here.
  if (s.size() < 10) {
    std::size_t firstDigit = s.find_first_of("0123456789");
    if (firstDigit != std::string::npos) {
      std::string head = s.substr(0, firstDigit);
      std::string tail = s.substr(firstDigit);
      if (IsAllDigits(tail) && tail.find(' ') == std::string::npos)
        return Format("%s%.8d", head, StrToIntOrZero(tail));
    }
  }
  // Other accounts come back exactly as given, not stripped or lowered.
  return std::string(account);
}

std::string UpperAsciiLetters(std::string_view s) { return UpperCase(s); }

std::string ReverseText(std::string_view s) { return std::string(s.rbegin(), s.rend()); }

namespace {
struct Duration {
  int64_t days, hours, minutes, seconds, rest;
};
// Each unit is taken from what the larger ones leave: 90061001 ms gives 1 day, 1 hour, 1 minute, 1
// second and a rest of 1.
Duration SplitMs(int64_t ms) {
  Duration d{};
  int64_t s = ms / 1000;
  d.days = s / 86400;
  s -= d.days * 86400;
  d.hours = s / 3600;
  s -= d.hours * 3600;
  d.minutes = s / 60;
  d.seconds = s - d.minutes * 60;
  d.rest = ms - (d.days * 86400 + d.hours * 3600 + d.minutes * 60 + d.seconds) * 1000;
  return d;
}
} // namespace

std::string DurationMsToText(int64_t ms, bool withMs) {
  Duration d = SplitMs(ms);
  std::string text = d.days >= 1 ? Format("%d天", d.days) : std::string();
  if (d.hours >= 1)
    text = Format("%s%d时", text, d.hours);
  if (d.minutes >= 1)
    text = Format("%s%d分", text, d.minutes);
  if (d.seconds >= 1)
    text = Format("%s%d秒", text, d.seconds);
  if (withMs && d.rest >= 1)
    text = Format("%s%d毫秒", text, d.rest);
  return text;
}

std::string DurationMsToShortText(int64_t ms, bool withMs) {
  Duration d = SplitMs(ms);
  std::string text = d.days >= 1 ? Format("%d天", d.days) : std::string();
  if (d.hours >= 1)
    text = Format("%s%d时", text, d.hours);
  // Smaller units appear only below one hour: 3725000 ms gives just the hour, 125000 ms gives 2
  // minutes and 5 seconds.
  if (d.days == 0 && d.hours == 0) {
    if (d.minutes >= 1)
      text = Format("%d分", d.minutes);
    if (d.seconds >= 1)
      text = Format("%s%d秒", text, d.seconds);
    if (withMs && d.rest >= 1)
      text = Format("%s%d毫秒", text, d.rest);
  }
  return text;
}

// Left-over seconds are dropped, so anything under a minute gives an empty text.
std::string SecondsToDurationText(int32_t seconds) {
  int32_t days = seconds / 86400;
  int32_t hours = seconds % 86400 / 3600;
  int32_t minutes = seconds % 3600 / 60;
  std::string text;
  if (days > 0)
    text += Format("%d天", days);
  if (hours > 0)
    text += Format("%d小时", hours);
  if (minutes > 0)
    text += Format("%d分", minutes);
  return text;
}

std::string GbToDisplayText(std::string_view s) {
  return SimplifiedSystem ? std::string(s) : TGBBIG5Convert::GbToBig5(s);
}

std::string Big5ToGbSystemText(std::string_view s) { return TGBBIG5Convert::Big5ToGb(s); }

std::string DateTimeToDisplayText(double t) {
  std::string text = DateTimeToStr(t);
  return SimplifiedSystem ? text : TGBBIG5Convert::GbToBig5(text);
}

void ShowDisplayMessage(std::string_view s) { ShowMessage(GbToDisplayText(s)); }

std::string ReadFileVersion(std::string_view fileName) {
  std::error_code ec;
  // With ec, exists reports a failed lookup as false instead of throwing.
  if (fileName.empty() || !std::filesystem::exists(std::filesystem::path(std::string(fileName)), ec))
    return {};
  return LANYU_FILE_VERSION;
}

std::string LocalIpAddress() {
  std::vector<std::string> all = LocalHostAddresses();
  if (all.empty())
    return {};
  // Takes the last address, but none beyond the eleventh: 3 addresses give index 2, 20 give index
  // 10.
  return all[std::min<std::size_t>(all.size(), 11) - 1];
}
} // namespace zu
