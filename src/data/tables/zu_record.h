// A fixed-size record that mirrors a data file's layout byte for byte.
// Fields are read and written by offset with little-endian accessors; an
// offset outside the record raises ERangeError, as the range checks did.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "base/errors.h"
#include "base/le.h"

namespace zu {

template <std::size_t N> struct FixedRecord {
  static constexpr std::size_t kSize = N;
  std::array<uint8_t, N> raw{};

  uint8_t u8(std::size_t off) const { return raw[check(off, 1)]; }
  uint16_t u16(std::size_t off) const { return GetU16LE(&raw[check(off, 2)]); }
  int16_t i16(std::size_t off) const { return static_cast<int16_t>(u16(off)); }
  uint32_t u32(std::size_t off) const { return GetU32LE(&raw[check(off, 4)]); }
  int32_t i32(std::size_t off) const { return static_cast<int32_t>(u32(off)); }

  void setU8(std::size_t off, uint8_t v) { raw[check(off, 1)] = v; }
  void setU16(std::size_t off, uint16_t v) { SetU16LE(&raw[check(off, 2)], v); }
  void setI32(std::size_t off, int32_t v) { SetU32LE(&raw[check(off, 4)], static_cast<uint32_t>(v)); }

  // A Pascal short string of at most `cap` bytes stored at `off` (a length
  // byte then the text); a length beyond the field is cut to the field.
  std::string shortString(std::size_t off, std::size_t cap) const {
    check(off, cap + 1);
    std::size_t len = raw[off];
    if (len > cap)
      len = cap;
    return std::string(reinterpret_cast<const char *>(&raw[off + 1]), len);
  }
  void setShortString(std::size_t off, std::size_t cap, std::string_view s) {
    check(off, cap + 1);
    std::size_t len = s.size() < cap ? s.size() : cap;
    raw[off] = static_cast<uint8_t>(len);
    std::memset(&raw[off + 1], 0, cap);
    std::memcpy(&raw[off + 1], s.data(), len);
  }

  void clear() { raw.fill(0); }
  // Copies N bytes from `src` (which must hold at least N).
  void assign(const void *src) { std::memcpy(raw.data(), src, N); }

private:
  static std::size_t check(std::size_t off, std::size_t width) {
    if (off > N || width > N - off)
      throw ERangeError("record field outside its record");
    return off;
  }
};

} // namespace zu
