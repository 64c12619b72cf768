// The few Pascal run-time string helpers the game logic leans on, so that an
// algorithm reads like its description. Text is GBK: the case helpers change
// ASCII letters only and never touch the trail byte of a double-byte
// character (GBK trail bytes include the ASCII letter range).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace zu {

// Pascal Copy: `count` bytes from 1-based `index`, clamped to the string.
std::string Copy(std::string_view s, long index, long count);
// Pascal Pos: 1-based position of `sub` in `s`, 0 when absent or empty.
long Pos(std::string_view sub, std::string_view s);
// Pascal Delete: remove `count` bytes from 1-based `index` (clamped).
void Delete(std::string &s, long index, long count);
// Pascal Insert: insert `sub` before 1-based `index` (clamped to the ends).
void Insert(std::string_view sub, std::string &s, long index);

std::string IntToStr(int64_t v);
std::string IntToHex(uint64_t v, int digits);
// Pascal Val rules: leading blanks, a sign, decimal digits or "$"/"0x" hex;
// anything else, or a value outside 32 bits, yields the default.
int32_t StrToIntDef(std::string_view s, int32_t def);
int64_t StrToInt64Def(std::string_view s, int64_t def);
// As StrToIntDef, but throws EConvertError on a bad number.
int32_t StrToInt(std::string_view s);
bool TryStrToInt(std::string_view s, int32_t &out);

// Remove characters <= ' ' at both ends / the start / the end.
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);

std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
bool SameText(std::string_view a, std::string_view b);

// True when `c` is the lead byte of a GBK double-byte character.
constexpr bool IsGbkLead(uint8_t c) { return c >= 0x81 && c <= 0xFE; }

// One argument of Format: an integer, a real, a text or a character.
class FormatArg {
public:
  enum class Kind { Int, UInt, Real, Text };
  template <typename T>
    requires(std::is_integral_v<T> && std::is_signed_v<T>)
  FormatArg(T v) : kind_(Kind::Int), i_(v) {}
  template <typename T>
    requires(std::is_integral_v<T> && std::is_unsigned_v<T> && !std::is_same_v<T, bool>)
  FormatArg(T v) : kind_(Kind::UInt), u_(v) {}
  FormatArg(bool v) : kind_(Kind::Int), i_(v ? 1 : 0) {}
  FormatArg(double v) : kind_(Kind::Real), d_(v) {}
  FormatArg(float v) : kind_(Kind::Real), d_(v) {}
  FormatArg(std::string_view v) : kind_(Kind::Text), s_(v) {}
  FormatArg(const std::string &v) : kind_(Kind::Text), s_(v) {}
  FormatArg(const char *v) : kind_(Kind::Text), s_(v ? v : "") {}

  Kind kind() const { return kind_; }
  int64_t asInt() const;
  double asReal() const;
  std::string_view asText() const { return s_; }

private:
  Kind kind_;
  int64_t i_ = 0;
  uint64_t u_ = 0;
  double d_ = 0;
  std::string_view s_;
};

// Pascal Format with its specifiers: %d %u %x %X %s %f %e %g %n %m %c %%,
// with optional "-", width and precision. An argument of the wrong kind or
// a missing argument throws EConvertError, as the run-time did.
std::string FormatList(std::string_view fmt, std::initializer_list<FormatArg> args);

template <typename... A> std::string Format(std::string_view fmt, const A &...args) {
  return FormatList(fmt, {FormatArg(args)...});
}

} // namespace zu
