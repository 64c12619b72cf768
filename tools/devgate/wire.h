// Little-endian fields of the gateway's messages, as strings to append.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "base/le.h"

namespace devgate {

inline std::string U8(uint8_t v) { return std::string(1, static_cast<char>(v)); }

inline std::string LeI32(int32_t v) {
  std::string p;
  zu::PutI32LE(p, v);
  return p;
}

inline std::string LeU16(uint16_t v) {
  std::string p;
  zu::PutU16LE(p, v);
  return p;
}
inline std::string U16(uint16_t v) { return LeU16(v); }
inline std::string I32(int32_t v) { return LeI32(v); }
inline std::string U32(uint32_t v) {
  std::string p;
  zu::PutU32LE(p, v);
  return p;
}
// Single bytes given as numbers.
inline std::string Bytes(std::initializer_list<int> bytes) {
  std::string p;
  for (int b : bytes)
    p += static_cast<char>(b);
  return p;
}
// A text after its length: one byte (Str8) or two (Str16).
// An item record as the item messages carry it: id, value, quality.
inline std::string ItemRecord(uint16_t id, uint16_t value = 0, uint8_t quality = 0) {
  return LeU16(id) + LeU16(value) + U8(quality);
}
inline std::string Str8(const std::string &s) { return U8(static_cast<uint8_t>(s.size())) + s; }
inline std::string Str16(const std::string &s) { return LeU16(static_cast<uint16_t>(s.size())) + s; }
// A field of a length byte and `capacity` bytes: the text, cut to fit, and
// zeros after it.
inline std::string ShortField(const std::string &text, std::size_t capacity) {
  std::string out(1 + capacity, '\0');
  const std::size_t n = text.size() < capacity ? text.size() : capacity;
  out[0] = static_cast<char>(n);
  out.replace(1, n, text.substr(0, n));
  return out;
}

// Bytes as hexadecimal pairs apart by spaces, as the logs show them: the
// gateway's own lines in lower case, the features' lines in upper case.
inline std::string Hex(const std::string &bytes, bool upper = false) {
  const char *digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    if (!out.empty())
      out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}
inline std::string UpperHex(const std::string &bytes) { return Hex(bytes, true); }

} // namespace devgate
