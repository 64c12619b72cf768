// Fixed-offset reads from a server payload for the handlers. Offsets count
// from the first payload byte (offset 0). A read that does not fit the
// payload raises ERangeError, which ends the handler; the dispatcher's guard
// swallows it.
#pragma once

#include <cstdint>
#include <string>

#include "base/errors.h"
#include "base/le.h"
#include "text/gbk_cut.h"

namespace zu {

inline void RequirePayload(const std::string &p, std::size_t offset, std::size_t width) {
  if (offset > p.size() || width > p.size() - offset)
    throw ERangeError("payload of " + std::to_string(p.size()) + " bytes read at " + std::to_string(offset) + "+" +
                      std::to_string(width));
}
inline uint8_t PayloadU8(const std::string &p, std::size_t offset) {
  RequirePayload(p, offset, 1);
  return static_cast<uint8_t>(p[offset]);
}
inline uint16_t PayloadU16(const std::string &p, std::size_t offset) {
  RequirePayload(p, offset, 2);
  return GetU16LE(p.data() + offset);
}
inline int32_t PayloadI32(const std::string &p, std::size_t offset) {
  RequirePayload(p, offset, 4);
  return static_cast<int32_t>(GetU32LE(p.data() + offset));
}
inline std::string PayloadBytes(const std::string &p, std::size_t offset, std::size_t n) {
  RequirePayload(p, offset, n);
  return p.substr(offset, n);
}

// A role id, amount or price that must not be negative; a negative one
// raises ERangeError with `what`, which ends the handler.
inline int32_t PayloadNonNegative(int32_t v, const char *what) {
  if (v < 0)
    throw ERangeError(what);
  return v;
}

// The text from `offset` to the end of the payload; an offset past the end
// raises ERangeError.
inline std::string PayloadRest(const std::string &p, std::size_t offset) {
  RequirePayload(p, offset, 0);
  return p.substr(offset);
}

} // namespace zu
