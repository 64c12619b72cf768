// A fixed array indexed from an arbitrary low bound, with the range check the
// original had on every index (an index outside raises ERangeError).
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "base/errors.h"

namespace zu {

template <typename T, long Low, long High> class CheckedArray {
  static_assert(High >= Low, "empty array range");

public:
  static constexpr long low = Low;
  static constexpr long high = High;
  static constexpr std::size_t count = static_cast<std::size_t>(High - Low + 1);

  T &operator[](long i) { return items_[slot(i)]; }
  const T &operator[](long i) const { return items_[slot(i)]; }

  static constexpr bool inRange(long i) { return i >= Low && i <= High; }
  static constexpr std::size_t size() { return count; }

  void fill(const T &v) { items_.fill(v); }
  T *data() { return items_.data(); }
  const T *data() const { return items_.data(); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

private:
  static std::size_t slot(long i) {
    if (i < Low || i > High)
      throw ERangeError("index " + std::to_string(i) + " outside [" + std::to_string(Low) + ".." +
                        std::to_string(High) + "]");
    return static_cast<std::size_t>(i - Low);
  }
  std::array<T, count> items_{};
};

} // namespace zu
