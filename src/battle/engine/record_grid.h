// A grid of plain records (a battle's ground and cell grids), every record
// starting as a copy of one value. A vector made all 63,504 cells of a
// battle one at a time and touched all 4.8 MB of them when the battle began,
// though a battle field uses only the rows up to its own size (76 of 252 on
// a field of 1,200 pixels). Here a row gets its records when it is first
// asked for: one record written, the filled part copied over the rest in
// blocks that double.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

namespace zu {

template <typename T> class RecordGrid {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T> &&
                alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

public:
  RecordGrid(std::size_t rows, std::size_t columns, const T &value = T{})
      : items_(static_cast<T *>(::operator new(rows *columns * sizeof(T)))), made_(rows, false), columns_(columns),
        value_(value) {}

  // Row `r` (below the row count), its records made on the first call.
  T *Row(std::size_t r) {
    T *row = items_.get() + r * columns_;
    if (!made_[r]) {
      made_[r] = true;
      if (columns_ > 0)
        std::memcpy(static_cast<void *>(row), &value_, sizeof(T));
      for (std::size_t filled = 1; filled < columns_;) {
        const std::size_t n = std::min(filled, columns_ - filled);
        std::memcpy(static_cast<void *>(row + filled), row, n * sizeof(T));
        filled += n;
      }
    }
    return row;
  }

private:
  struct Release {
    void operator()(T *p) const { ::operator delete(static_cast<void *>(p)); }
  };
  std::unique_ptr<T, Release> items_;
  std::vector<bool> made_;
  std::size_t columns_;
  T value_;
};

} // namespace zu
