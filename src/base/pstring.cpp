/*
 * Byte-based text helpers with 1-based positions, number parsing and a formatter, built so that
 * odd input has a defined result. The integer readers share one parser that works in 64 bits
 * against the bounds of the target type; they differ only in how they report failure. Formatting
 * walks the pattern once, pulling arguments in order, turning each into a body text and padding
 * that body last. Nothing here keeps state between calls.
 */
#include "base/pstring.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "base/errors.h"
#include "base/warnings.h"

namespace zu {

// An index below 1 becomes 1 without shortening count. The end is clamped by comparing count with
// what is left, so a huge count cannot overflow: index 5, count 10 on "abcdef" gives min(10, 2)
// bytes, "ef".
std::string Copy(std::string_view s, long index, long count) {
  if (index < 1)
    index = 1;
  long len = static_cast<long>(s.size());
  if (index > len || count <= 0)
    return {};
  long n = std::min(count, len - index + 1);
  return std::string(s.substr(static_cast<size_t>(index - 1), static_cast<size_t>(n)));
}

long Pos(std::string_view sub, std::string_view s) {
  // find would report an empty text at offset 0, which would come out as position 1.
  if (sub.empty())
    return 0;
  auto at = s.find(sub);
  return at == std::string_view::npos ? 0 : static_cast<long>(at) + 1;
}

// Unlike Copy, an index below 1 is not moved to 1: the string stays as it is.
void Delete(std::string &s, long index, long count) {
  long len = static_cast<long>(s.size());
  if (index < 1 || index > len || count <= 0)
    return;
  long n = std::min(count, len - index + 1);
  s.erase(static_cast<size_t>(index - 1), static_cast<size_t>(n));
}

void Insert(std::string_view sub, std::string &s, long index) {
  long len = static_cast<long>(s.size());
  // len + 1 is a valid place and appends.
  index = std::clamp(index, 1L, len + 1);
  s.insert(static_cast<size_t>(index - 1), sub);
}

std::string IntToStr(int64_t v) { return std::to_string(v); }

// digits is a minimum width filled with zeros; a longer value is not cut. The clamp to 16 keeps
// the text inside buf.
std::string IntToHex(uint64_t v, int digits) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%0*llX", std::clamp(digits, 0, 16), static_cast<unsigned long long>(v));
  return buf;
}

// Reads the whole text or fails: a trailing blank or other stray character gives false, and out is
// written only on success. lo and hi are the signed bounds of the target type.
static bool ParseInt(std::string_view s, int64_t lo, int64_t hi, int64_t &out) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
    ++i;
  bool neg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-'))
    neg = s[i++] == '-';
  int base = 10;
  if (i < s.size() && s[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // A sign or hex prefix with no digit after it is not a number.
  if (i >= s.size())
    return false;
  uint64_t v = 0;
  // Hex literals may fill the whole unsigned range of the type (as "$FFFFFFFF"
  // reads -1 into a 32-bit integer); decimal ones must fit the signed range.
  uint64_t limit = base == 16 ? (static_cast<uint64_t>(hi) * 2 + 1) : static_cast<uint64_t>(hi) + (neg ? 1 : 0);
  for (; i < s.size(); ++i) {
    char c = s[i];
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      return false;
    // Tests v * base + d <= limit without computing the product, which could wrap. With limit
    // 2147483647 and v 214748364, digit 7 passes, but digit 8 gives (limit - 8) / 10 = 214748363
    // and is refused.
    if (v > (limit - static_cast<uint64_t>(d)) / static_cast<uint64_t>(base))
      return false;
    v = v * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
  }
  int64_t r;
  // For 32 bits, $FFFFFFFF is 4294967295 - 4294967296 = -1. For 64 bits, hi * 2 + 2 wraps to 0 and
  // the cast alone gives the signed value. The lowest value has no positive counterpart, so a
  // minus sign leaves it unchanged.
  if (base == 16 && v > static_cast<uint64_t>(hi)) {
    // Wrap into the signed range of the type, as the run-time does for hex.
    r = static_cast<int64_t>(v - (static_cast<uint64_t>(hi) * 2 + 2));
    if (neg && r != lo)
      r = -r;
  } else {
    // Negating while still unsigned lets the lowest 64-bit value through without signed overflow.
    r = neg ? static_cast<int64_t>(0 - v) : static_cast<int64_t>(v);
  }
  if (r < lo || r > hi)
    return false;
  out = r;
  return true;
}

int32_t StrToIntDef(std::string_view s, int32_t def) {
  int64_t v;
  return ParseInt(s, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), v)
             ? static_cast<int32_t>(v)
             : def;
}

int64_t StrToInt64Def(std::string_view s, int64_t def) {
  int64_t v;
  return ParseInt(s, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), v) ? v : def;
}

bool TryStrToInt(std::string_view s, int32_t &out) {
  int64_t v;
  if (!ParseInt(s, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), v))
    return false;
  out = static_cast<int32_t>(v);
  return true;
}

int32_t StrToInt(std::string_view s) {
  int32_t v;
  if (!TryStrToInt(s, v))
    throw EConvertError("'" + std::string(s) + "' is not a valid integer value");
  return v;
}

std::string TrimLeft(std::string_view s) {
  size_t a = 0;
  // The unsigned cast matters: where char is signed, GBK bytes would be negative and be trimmed as
  // blanks.
  while (a < s.size() && static_cast<uint8_t>(s[a]) <= ' ')
    ++a;
  return std::string(s.substr(a));
}

std::string TrimRight(std::string_view s) {
  size_t b = s.size();
  while (b > 0 && static_cast<uint8_t>(s[b - 1]) <= ' ')
    --b;
  return std::string(s.substr(0, b));
}

std::string Trim(std::string_view s) { return TrimRight(TrimLeft(s)); }

// Applies f to single-byte characters only and keeps the length. A lead byte at the very end has
// no trail byte, and the loop simply ends.
template <typename F> static std::string MapAscii(std::string_view s, F f) {
  std::string r(s);
  for (size_t i = 0; i < r.size(); ++i) {
    auto c = static_cast<uint8_t>(r[i]);
    if (IsGbkLead(c)) {
      ++i; // keep the trail byte as it is
      continue;
    }
    r[i] = static_cast<char>(f(c));
  }
  return r;
}

std::string UpperCase(std::string_view s) {
  return MapAscii(s, [](uint8_t c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; });
}

std::string LowerCase(std::string_view s) {
  return MapAscii(s, [](uint8_t c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; });
}

// Case mapping never changes the length, so differing sizes settle the answer without building two
// copies.
bool SameText(std::string_view a, std::string_view b) { return a.size() == b.size() && UpperCase(a) == UpperCase(b); }

int64_t FormatArg::asInt() const {
  switch (kind_) {
  case Kind::Int:
    return i_;
  // A value above the signed range turns negative here; the %u branch casts it back to the same
  // bits.
  case Kind::UInt:
    return static_cast<int64_t>(u_);
  default:
    throw EConvertError("Format: integer expected");
  }
}

double FormatArg::asReal() const {
  switch (kind_) {
  case Kind::Real:
    return d_;
  default:
    throw EConvertError("Format: real expected");
  }
}

// Width counts bytes, so a GBK character takes two. A body already wide enough is never cut, and a
// width of 0 or less pads nothing.
static std::string Pad(std::string body, bool left, int width) {
  if (width > 0 && static_cast<int>(body.size()) < width) {
    std::string fill(static_cast<size_t>(width) - body.size(), ' ');
    body = left ? body + fill : fill + body;
  }
  return body;
}

static std::string Thousands(std::string digits) {
  // digits is "[-]123456.78"
  size_t start = (!digits.empty() && digits[0] == '-') ? 1 : 0;
  size_t dot = digits.find('.');
  size_t end = dot == std::string::npos ? digits.size() : dot;
  // Goes from right to left so that an insertion does not shift the places still to come.
  // "1234567.89" gets commas at 4 and then 1, giving "1,234,567.89"; stopping above start keeps
  // "-123456" from becoming "-,123,456".
  for (long i = static_cast<long>(end) - 3; i > static_cast<long>(start); i -= 3) {
    LANYU_STRING_INSERT_BEGIN // GCC 12 false positive (base/warnings.h)
    digits.insert(static_cast<size_t>(i), ",");
    LANYU_STRING_INSERT_END
  }
  return digits;
}

// Arguments left over after the last specifier are ignored.
std::string FormatList(std::string_view fmt, std::initializer_list<FormatArg> args) {
  std::string out;
  auto next = args.begin();
  auto take = [&]() -> const FormatArg & {
    if (next == args.end())
      throw EConvertError("Format '" + std::string(fmt) + "': missing argument");
    return *next++;
  };
  for (size_t i = 0; i < fmt.size(); ++i) {
    char c = fmt[i];
    if (c != '%') {
      out.push_back(c);
      continue;
    }
    if (++i >= fmt.size())
      throw EConvertError("Format '" + std::string(fmt) + "': bad specifier");
    if (fmt[i] == '%') {
      out.push_back('%');
      continue;
    }
    bool left = false;
    if (fmt[i] == '-') {
      left = true;
      ++i;
    }
    // -1 means not given, which differs from an explicit precision of 0.
    int width = -1, prec = -1;
    // A "*" takes its number from the argument list, so width, precision and value are consumed in
    // that order: "%*.*f" with 8, 2, 3.14159 gives "3.14" after four blanks. Written digits are
    // capped at 4096 on each step, so dst cannot overflow.
    auto number = [&](int &dst) {
      if (i < fmt.size() && fmt[i] == '*') {
        dst = static_cast<int>(take().asInt());
        ++i;
        return;
      }
      if (i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9') {
        dst = 0;
        while (i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9')
          dst = std::min(dst * 10 + (fmt[i++] - '0'), 4096);
      }
    };
    number(width);
    if (i < fmt.size() && fmt[i] == '.') {
      ++i;
      prec = 0;
      number(prec);
    }
    if (i >= fmt.size())
      throw EConvertError("Format '" + std::string(fmt) + "': bad specifier");
    // Setting bit 0x20 folds letters to lower case, so "%D" works as "%d"; the case of X has to be
    // noted separately.
    char spec = static_cast<char>(fmt[i] | 0x20);
    bool upperHex = fmt[i] == 'X';
    const FormatArg &a = take();
    std::string body;
    char buf[512];
    switch (spec) {
    case 'd': {
      int64_t v = a.asInt();
      body = std::to_string(v < 0 ? -v : v);
      // Precision is a minimum digit count. The sign goes on after the zeros, so -5 with "%.3d"
      // reads "-005".
      if (prec > static_cast<int>(body.size()))
        body.insert(0, static_cast<size_t>(prec) - body.size(), '0');
      if (v < 0)
        body.insert(0, "-");
      break;
    }
    case 'u': {
      int64_t v = a.asInt();
      // A negative signed argument prints as its 32-bit pattern, -1 as 4294967295; an unsigned one
      // keeps all 64 bits.
      body = std::to_string(a.kind() == FormatArg::Kind::Int && v < 0 ? static_cast<uint32_t>(v)
                                                                      : static_cast<uint64_t>(v));
      if (prec > static_cast<int>(body.size()))
        body.insert(0, static_cast<size_t>(prec) - body.size(), '0');
      break;
    }
    case 'x': {
      int64_t v = a.asInt();
      // A negative 32-bit value prints as its 32-bit pattern, as it did.
      uint64_t u = (v < 0 && v >= INT32_MIN) ? static_cast<uint32_t>(v) : static_cast<uint64_t>(v);
      std::snprintf(buf, sizeof buf, upperHex ? "%llX" : "%llx", static_cast<unsigned long long>(u));
      body = buf;
      if (prec > static_cast<int>(body.size()))
        body.insert(0, static_cast<size_t>(prec) - body.size(), '0');
      break;
    }
    case 'f':
    case 'e':
    case 'g':
    case 'n':
    case 'm': {
      // Integers are accepted for the real specifiers; a text argument throws from asInt.
      double v = a.kind() == FormatArg::Kind::Real ? a.asReal() : static_cast<double>(a.asInt());
      // The cap of 100 keeps the longest "%f" text, 309 digits before the point plus sign, point
      // and decimals, within buf.
      int p = prec < 0 ? (spec == 'g' ? 15 : 2) : std::min(prec, 100);
      const char *f = spec == 'e' ? "%.*E" : spec == 'g' ? "%.*G" : "%.*f";
      std::snprintf(buf, sizeof buf, f, p, v);
      body = buf;
      if (spec == 'n' || spec == 'm')
        body = Thousands(body);
      break;
    }
    case 's': {
      std::string_view t = a.asText();
      // For text, precision is a maximum length in bytes.
      if (prec >= 0 && static_cast<size_t>(prec) < t.size())
        t = t.substr(0, static_cast<size_t>(prec));
      body = std::string(t);
      break;
    }
    case 'c':
      body = std::string(1, static_cast<char>(a.asInt()));
      break;
    default:
      throw EConvertError("Format '" + std::string(fmt) + "': bad specifier");
    }
    out += Pad(std::move(body), left, width);
  }
  return out;
}

} // namespace zu
