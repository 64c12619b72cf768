// A fixed number of plain records (a battle's ground and cell grids), every
// one starting as a copy of one value. A vector made its 63,504 cells one at
// a time, each cleared and then given its member defaults: in the sanitized
// build that was most of what setting up a battle cost. Here one record is
// written and the filled part copied over the rest in blocks that double.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>

namespace zu {

template <typename T> class RecordGrid {
  // Records that a byte copy creates and that need no destruction.
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T> &&
                alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

public:
  explicit RecordGrid(std::size_t count, const T &value = T{})
      : items_(static_cast<T *>(::operator new(count * sizeof(T)))), count_(count) {
    if (count == 0)
      return;
    std::memcpy(static_cast<void *>(items_.get()), &value, sizeof(T));
    for (std::size_t filled = 1; filled < count;) {
      const std::size_t n = std::min(filled, count - filled);
      std::memcpy(static_cast<void *>(items_.get() + filled), items_.get(), n * sizeof(T));
      filled += n;
    }
  }

  T &operator[](std::size_t i) { return items_.get()[i]; }
  const T &operator[](std::size_t i) const { return items_.get()[i]; }
  std::size_t size() const { return count_; }

private:
  struct Release {
    void operator()(T *p) const { ::operator delete(static_cast<void *>(p)); }
  };
  std::unique_ptr<T, Release> items_;
  std::size_t count_;
};

} // namespace zu
