// Payload pieces as the server and the request builders write them: single
// bytes, and 16- and 32-bit numbers low byte first.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "base/le.h"

namespace zu::test {

inline std::string BytesOf(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes)
    s += static_cast<char>(b);
  return s;
}
inline std::string U8(uint8_t v) { return std::string(1, static_cast<char>(v)); }
inline std::string U16(uint16_t v) {
  std::string s;
  PutU16LE(s, v);
  return s;
}
inline std::string I32(int32_t v) {
  std::string s;
  PutI32LE(s, v);
  return s;
}
inline std::string U32(uint32_t v) {
  std::string s;
  PutU32LE(s, v);
  return s;
}

} // namespace zu::test
