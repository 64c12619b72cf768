// Text helpers of the protocol side: account normalisation for the login
// request, duration texts, field splitting, the client's file version and
// the system's language flag.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zu {

// True when the system's language is Simplified Chinese (set once at
// start-up from the locale).
extern bool SimplifiedSystem;

// The client executable's file version text, sent with the login request.
struct TFileVersionInfo {
  std::string Version;
};
extern TFileVersionInfo TFileVersion;

// Removes every blank and lower-cases A-Z (never a GBK trail byte).
std::string StripBlanksLower(std::string_view s);
// After trimming blanks, only 0-9 (true for an empty text).
bool IsAllDigits(std::string_view s);
int32_t StrToIntOrZero(std::string_view s);
// The n-th field (from 1) of text split at delimiter; empty when there are
// fewer fields or the text is empty.
std::string GetDelimitedField(std::string_view text, int32_t n, std::string_view delimiter);
// prefix + number with at least `digits` digits, when number < 10^(digits+1);
// otherwise `otherwise` (the caller's result stays as it was).
std::string FormatAccountNumber(std::string_view prefix, int64_t number, int32_t digits,
                                std::string_view otherwise = {});
// The account as the login request sends it (prefix: the launcher's account
// switch, empty when absent).
std::string NormalizeAccount(std::string_view account, std::string_view prefix);
std::string UpperAsciiLetters(std::string_view s);
std::string ReverseText(std::string_view s);

// "1天1时1分1秒500毫秒" and the short form that shows days and hours only
// from one hour on.
std::string DurationMsToText(int64_t ms, bool withMs);
std::string DurationMsToShortText(int64_t ms, bool withMs);
// "1天1小时1分"; under one minute the empty text.
std::string SecondsToDurationText(int32_t seconds);

// Built-in (GB) texts for the system's own windows: unchanged on a
// Simplified Chinese system, else in Big5.
std::string GbToDisplayText(std::string_view s);
std::string Big5ToGbSystemText(std::string_view s);
// The date-time in the short date and time form ("yyyy-mm-dd hh:nn:ss"),
// in Big5 where the system is not Simplified Chinese.
std::string DateTimeToDisplayText(double t);
// A plain system message box with a built-in text.
void ShowDisplayMessage(std::string_view s);

// The version text of a file of the client: the build's version for a file
// that exists, empty otherwise (Linux executables carry no version resource).
std::string ReadFileVersion(std::string_view fileName);

// The dotted address of this computer: the last of (at most) the first
// eleven addresses its name resolves to; empty when the look-up fails.
std::string LocalIpAddress();
} // namespace zu
