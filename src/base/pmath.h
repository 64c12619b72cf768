// Pascal arithmetic helpers.
#pragma once

#include <cmath>
#include <cstdint>
#include <utility>

#include "base/errors.h"

namespace zu {

// Pascal Round: to the nearest integer, halves to the even neighbour.
inline int64_t Round(double v) {
  double r = std::nearbyint(v); // the default rounding mode is to nearest-even
  if (!(r >= -9.2e18 && r <= 9.2e18))
    throw ERangeError("Round: value out of range");
  return static_cast<int64_t>(r);
}

// Pascal Trunc.
inline int64_t Trunc(double v) {
  if (!(v >= -9.2e18 && v <= 9.2e18))
    throw ERangeError("Trunc: value out of range");
  return static_cast<int64_t>(v);
}

// A checked narrowing: the value must fit the target type, as with range
// checks on.
template <typename To, typename From> To CheckedCast(From v) {
  if (!std::in_range<To>(v))
    throw ERangeError("value does not fit its type");
  return static_cast<To>(v);
}

} // namespace zu
