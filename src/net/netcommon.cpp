/*
 * Turns payload bytes into values and back, all little-endian. The reader copies one payload and
 * moves a 1-based position through it field by field; the writer appends fields to a buffer that
 * grows until Clear. Short input mostly reads as 0 or empty, while a value that does not fit
 * throws before any byte of its field is appended. The free helpers do the same conversions on
 * plain strings.
 */
#include "net/netcommon.h"

#include <algorithm>
#include <cstring>

#include "base/errors.h"
#include "base/le.h"
#include "base/pstring.h"

namespace zu {

std::unique_ptr<TNetCommon_Read> NetCommon_Read = std::make_unique<TNetCommon_Read>();
std::unique_ptr<TNetCommon_Write> NetCommon_Write = std::make_unique<TNetCommon_Write>();

// ---- reader ----

void TNetCommon_Read::SetData(std::string_view data, int32_t position) {
  // The copy lets the caller's buffer go away; views from TakeFixed point into it and end with the
  // next SetData.
  data_.assign(data);
  position_ = position;
}

// With 4 bytes, position 4 still has the last byte and position 5 is the end; an empty payload is
// at its end from position 1.
bool TNetCommon_Read::AtEnd() const { return static_cast<int64_t>(data_.size()) < position_; }

bool TNetCommon_Read::HasBytes(int64_t n) const { return static_cast<int64_t>(data_.size()) >= n; }

std::string_view TNetCommon_Read::TakeFixed(int32_t width) {
  // A position before the first byte (a caller's odd start) reads nothing.
  std::string_view got;
  if (position_ >= 1) {
    auto from = static_cast<std::size_t>(position_ - 1);
    // substr throws when the start lies beyond the data, so callers test AtEnd first.
    got = std::string_view(data_).substr(from, static_cast<std::size_t>(width));
  }
  position_ += width;
  return got;
}

uint8_t TNetCommon_Read::ReadByte() {
  if (AtEnd() || !HasBytes(1))
    return 0;
  auto b = TakeFixed(1);
  return b.size() == 1 ? static_cast<uint8_t>(b[0]) : 0;
}

uint16_t TNetCommon_Read::ReadWord() {
  // HasBytes counts the whole payload, so a read near the end can pass this test and still come up
  // short. In 5 bytes at position 5, the word gets one byte, which becomes its low byte, and the
  // position moves to 7.
  if (AtEnd() || !HasBytes(2))
    return 0;
  auto b = TakeFixed(2);
  if (b.size() == 2)
    return GetU16LE(b.data());
  return b.size() == 1 ? static_cast<uint8_t>(b[0]) : 0;
}

uint32_t TNetCommon_Read::ReadDWord() {
  if (AtEnd() || !HasBytes(4))
    return 0;
  // A field cut to three bytes gives 0; one cut to two or one gives the value of those bytes.
  const auto v = static_cast<uint32_t>(BytesToInt(TakeFixed(4)));
  // The position is already behind the field when this throws.
  if (v & 0x80000000u)
    throw ERangeError("ReadDWord: value above 2147483647");
  return v;
}

int32_t TNetCommon_Read::ReadInt() {
  if (AtEnd() || !HasBytes(4))
    return 0;
  return BytesToInt(TakeFixed(4));
}

int64_t TNetCommon_Read::ReadInt64() {
  if (AtEnd() || !HasBytes(8))
    return 0;
  auto b = TakeFixed(8);
  return b.size() == 8 ? static_cast<int64_t>(GetU64LE(b.data())) : 0;
}

std::string TNetCommon_Read::ReadString() {
  if (AtEnd())
    return {};
  uint16_t n = ReadWord();
  if (n == 0 || AtEnd())
    return {};
  // A length that runs past the payload gives the bytes that are there, and
  // the position stops right behind them: it never passes the end.
  auto from = static_cast<std::size_t>(position_ - 1);
  // A non-zero length means the position was at least 1, so the start cannot wrap below zero. A
  // length of 10 with 3 bytes left returns those 3.
  std::string s = data_.substr(from, n);
  position_ += static_cast<int32_t>(s.size());
  return s;
}

bool TNetCommon_Read::ReadStringToBuffer(void *buffer, int32_t count) {
  // The string is consumed even when the count is then refused; a refusal leaves the buffer
  // untouched.
  std::string s = ReadString();
  if (s.empty() || count < 1 || count > 1024)
    return false;
  auto *out = static_cast<uint8_t *>(buffer);
  std::memset(out, 0, static_cast<std::size_t>(count));
  // A string longer than count is cut without a terminating zero. One above 1024 bytes leaves the
  // zeros and still returns true.
  if (s.size() <= 1024)
    std::memcpy(out, s.data(), std::min<std::size_t>(s.size(), static_cast<std::size_t>(count)));
  return true;
}

std::string TNetCommon_Read::ReadRest() {
  if (AtEnd() || position_ < 1) {
    // A position below 1 jumps to the end without reading; one already past the end stays where it
    // is.
    if (position_ < 1)
      position_ = static_cast<int32_t>(data_.size()) + 1;
    return {};
  }
  std::string s = data_.substr(static_cast<std::size_t>(position_ - 1));
  position_ = static_cast<int32_t>(data_.size()) + 1;
  return s;
}

// ---- writer ----

static void CheckRange(int64_t v, int64_t lo, int64_t hi, const char *what) {
  // Values arrive as 64 bits so that the test sees them before narrowing: 256 would otherwise be
  // written as byte 0.
  if (v < lo || v > hi)
    throw ERangeError(std::string(what) + ": " + IntToStr(v) + " does not fit the field");
}

void TNetCommon_Write::WriteCode(int64_t b) {
  CheckRange(b, 0, 255, "WriteCode");
  PutU8(data_, static_cast<uint8_t>(b));
}

void TNetCommon_Write::WriteByte(int64_t b) {
  CheckRange(b, 0, 255, "WriteByte");
  PutU8(data_, static_cast<uint8_t>(b));
}

void TNetCommon_Write::WriteWord(int64_t w) {
  CheckRange(w, 0, 65535, "WriteWord");
  PutU16LE(data_, static_cast<uint16_t>(w));
}

void TNetCommon_Write::WriteDWord(int64_t d) {
  CheckRange(d, 0, 4294967295LL, "WriteDWord");
  PutU32LE(data_, static_cast<uint32_t>(d));
}

void TNetCommon_Write::WriteInt(int64_t i) {
  CheckRange(i, INT32_MIN, INT32_MAX, "WriteInt");
  PutI32LE(data_, static_cast<int32_t>(i));
}

bool TNetCommon_Write::WriteString(std::string_view s) {
  CheckRange(static_cast<int64_t>(s.size()), 0, 65535, "WriteString");
  PutU16LE(data_, static_cast<uint16_t>(s.size()));
  data_.append(s);
  return !s.empty();
}

// ---- byte helpers ----

std::string WordToStrLE(uint16_t w) {
  std::string s;
  PutU16LE(s, w);
  return s;
}

std::string DWordToStrLE(uint32_t d) {
  std::string s;
  PutU32LE(s, d);
  return s;
}

std::string Int16ToRawStr(int16_t w) { return WordToStrLE(static_cast<uint16_t>(w)); }
std::string Int32ToRawStr(int32_t d) { return DWordToStrLE(static_cast<uint32_t>(d)); }

std::string Int64ToStrLE(int64_t v) {
  std::string s;
  PutU64LE(s, static_cast<uint64_t>(v));
  return s;
}

// The flag tells apart values that share their four bytes: -1 and 4294967295 both store FF FF FF
// FF, with flag 0 and 1.
std::string Int5ToStr(int64_t v) {
  CheckRange(v, INT32_MIN, 4294967295LL, "Int5ToStr");
  std::string s;
  PutU8(s, v >= 0 ? 1 : 0);
  PutU32LE(s, static_cast<uint32_t>(v));
  return s;
}

static void NeedBytes(std::string_view s, std::size_t n, const char *what) {
  if (s.size() < n)
    throw ERangeError(std::string(what) + ": string too short");
}

int64_t StrToInt5(std::string_view s) {
  NeedBytes(s, 5, "StrToInt5");
  uint32_t v = GetU32LE(s.data() + 1);
  // Any non-zero flag selects the unsigned reading, not just 1.
  if (s[0] != 0)
    return v;
  return static_cast<int32_t>(v);
}

uint16_t StrToWordLE(std::string_view s) {
  NeedBytes(s, 2, "StrToWordLE");
  return GetU16LE(s.data());
}

uint16_t StrToWordAtLE(std::string_view s, int32_t pos) {
  // Both pos and pos + 1 must lie inside the string; widening to 64 bits keeps the addition from
  // overflowing at the largest pos.
  if (pos < 1 || static_cast<int64_t>(pos) + 1 > static_cast<int64_t>(s.size()))
    throw ERangeError("StrToWordAtLE: position outside the string");
  return GetU16LE(s.data() + pos - 1);
}

int32_t StrToInt32LE(std::string_view s) {
  NeedBytes(s, 4, "StrToInt32LE");
  return static_cast<int32_t>(GetU32LE(s.data()));
}

int32_t MsgToInt32(std::string_view s) { return StrToInt32LE(s); }

int16_t StrToInt16LE(std::string_view s) {
  NeedBytes(s, 2, "StrToInt16LE");
  return static_cast<int16_t>(GetU16LE(s.data()));
}

int64_t StrToInt64(std::string_view s) {
  NeedBytes(s, 8, "StrToInt64");
  return static_cast<int64_t>(GetU64LE(s.data()));
}

double StrToDouble(std::string_view s) {
  NeedBytes(s, 8, "StrToDouble");
  uint64_t bits = GetU64LE(s.data());
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

// Only the 4-byte form is signed: four FF bytes give -1, two give 65535 and one gives 255.
int32_t BytesToInt(std::string_view s) {
  switch (s.size()) {
  case 4:
    return static_cast<int32_t>(GetU32LE(s.data()));
  case 2:
    return GetU16LE(s.data());
  case 1:
    return static_cast<uint8_t>(s[0]);
  default:
    return 0;
  }
}

std::string MemToStr(const void *p, int64_t n) {
  if (n <= 0 || p == nullptr)
    return {};
  return std::string(static_cast<const char *>(p), static_cast<std::size_t>(n));
}

void PopBytes(std::string &s, void *buffer, int32_t n) {
  // The test runs before the copy, so a throw leaves both s and buffer as they were. A negative n
  // must be caught before the cast makes it huge.
  if (n < 0 || s.size() < static_cast<std::size_t>(n))
    throw Exception(Format("command string size too small: %d %d", n, static_cast<int64_t>(s.size())));
  std::memcpy(buffer, s.data(), static_cast<std::size_t>(n));
  s.erase(0, static_cast<std::size_t>(n));
}

bool FirstByteIsOne(std::string_view s) {
  if (s.empty())
    throw ERangeError("FirstByteIsOne: empty string");
  return s[0] == 1;
}

} // namespace zu
