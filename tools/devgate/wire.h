// Little-endian fields of the gateway's messages, as strings to append.
#pragma once

#include <cstdint>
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

} // namespace devgate
