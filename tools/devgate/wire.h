// Little-endian fields of the gateway's messages, as strings to append.
#pragma once

#include <cstdint>
#include <string>

#include "base/le.h"

namespace devgate {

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

} // namespace devgate
