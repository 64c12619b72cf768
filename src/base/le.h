// Little-endian integers over byte strings, for records that mirror a file or
// the wire. Records are read field by field through ByteReader, which is
// bounded to its buffer: reading past the end yields zero and clears ok().
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace zu {

inline uint16_t GetU16LE(const void *p) {
  const auto *b = static_cast<const uint8_t *>(p);
  return static_cast<uint16_t>(b[0] | (b[1] << 8));
}
inline uint32_t GetU32LE(const void *p) {
  const auto *b = static_cast<const uint8_t *>(p);
  return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
         (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
}
inline uint64_t GetU64LE(const void *p) {
  const auto *b = static_cast<const uint8_t *>(p);
  return static_cast<uint64_t>(GetU32LE(b)) | (static_cast<uint64_t>(GetU32LE(b + 4)) << 32);
}
inline void SetU16LE(void *p, uint16_t v) {
  auto *b = static_cast<uint8_t *>(p);
  b[0] = static_cast<uint8_t>(v);
  b[1] = static_cast<uint8_t>(v >> 8);
}
inline void SetU32LE(void *p, uint32_t v) {
  auto *b = static_cast<uint8_t *>(p);
  for (int i = 0; i < 4; ++i)
    b[i] = static_cast<uint8_t>(v >> (8 * i));
}

inline void PutU8(std::string &s, uint8_t v) { s.push_back(static_cast<char>(v)); }
inline void PutU16LE(std::string &s, uint16_t v) {
  PutU8(s, static_cast<uint8_t>(v));
  PutU8(s, static_cast<uint8_t>(v >> 8));
}
inline void PutU32LE(std::string &s, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    PutU8(s, static_cast<uint8_t>(v >> (8 * i)));
}
inline void PutU64LE(std::string &s, uint64_t v) {
  PutU32LE(s, static_cast<uint32_t>(v));
  PutU32LE(s, static_cast<uint32_t>(v >> 32));
}
inline void PutI32LE(std::string &s, int32_t v) { PutU32LE(s, static_cast<uint32_t>(v)); }

// A bounded reader over bytes it does not own. Every read checks the bounds;
// a read that does not fit returns zero (or an empty string), consumes
// nothing and leaves ok() false for the caller to test once at the end.
class ByteReader {
public:
  ByteReader() = default;
  ByteReader(const void *data, std::size_t size) : p_(static_cast<const uint8_t *>(data)), size_(size) {}
  explicit ByteReader(std::string_view s) : ByteReader(s.data(), s.size()) {}

  std::size_t pos() const { return pos_; }
  std::size_t size() const { return size_; }
  std::size_t remaining() const { return size_ - pos_; }
  bool ok() const { return ok_; }
  bool has(std::size_t n) const { return n <= remaining(); }
  const uint8_t *cursor() const { return p_ + pos_; }

  bool seek(std::size_t pos) {
    if (pos > size_)
      return ok_ = false;
    pos_ = pos;
    return true;
  }
  bool skip(std::size_t n) {
    if (!has(n))
      return ok_ = false;
    pos_ += n;
    return true;
  }

  uint8_t u8() { return has(1) ? p_[pos_++] : fail<uint8_t>(); }
  int8_t i8() { return static_cast<int8_t>(u8()); }
  uint16_t u16() { return take<uint16_t>(2, [](const uint8_t *b) { return GetU16LE(b); }); }
  int16_t i16() { return static_cast<int16_t>(u16()); }
  uint32_t u32() { return take<uint32_t>(4, [](const uint8_t *b) { return GetU32LE(b); }); }
  int32_t i32() { return static_cast<int32_t>(u32()); }
  uint64_t u64() { return take<uint64_t>(8, [](const uint8_t *b) { return GetU64LE(b); }); }
  int64_t i64() { return static_cast<int64_t>(u64()); }
  float f32() {
    uint32_t v = u32();
    float f;
    std::memcpy(&f, &v, 4);
    return f;
  }
  double f64() {
    uint64_t v = u64();
    double d;
    std::memcpy(&d, &v, 8);
    return d;
  }
  // n raw bytes; all or nothing.
  std::string bytes(std::size_t n) {
    if (!has(n)) {
      ok_ = false;
      return {};
    }
    std::string s(reinterpret_cast<const char *>(p_ + pos_), n);
    pos_ += n;
    return s;
  }
  // A fixed-width text field: n bytes, cut at the first zero byte.
  std::string fixedText(std::size_t n) {
    std::string s = bytes(n);
    auto z = s.find('\0');
    if (z != std::string::npos)
      s.resize(z);
    return s;
  }
  bool read(void *dst, std::size_t n) {
    if (!has(n))
      return ok_ = false;
    std::memcpy(dst, p_ + pos_, n);
    pos_ += n;
    return true;
  }

private:
  template <typename T> T fail() {
    ok_ = false;
    return T{};
  }
  template <typename T, typename F> T take(std::size_t n, F get) {
    if (!has(n))
      return fail<T>();
    T v = get(p_ + pos_);
    pos_ += n;
    return v;
  }

  const uint8_t *p_ = nullptr;
  std::size_t size_ = 0;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

} // namespace zu
