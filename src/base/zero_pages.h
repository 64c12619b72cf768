// An allocator for large tables that are mostly never written: the memory
// comes zeroed from the system (calloc maps fresh pages for large blocks),
// and value-initialising an element whose bytes are already zero writes
// nothing, so the pages of untouched elements never become resident.
// Only for element types whose value-initialised state is all zero bytes.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>

namespace zu {

template <typename T> struct ZeroPagesAllocator {
  static_assert(std::is_trivially_copyable_v<T>, "elements are taken as plain bytes");
  using value_type = T;

  ZeroPagesAllocator() = default;
  template <typename U> ZeroPagesAllocator(const ZeroPagesAllocator<U> &) {}

  T *allocate(std::size_t n) {
    if (void *p = std::calloc(n, sizeof(T)))
      return static_cast<T *>(p);
    throw std::bad_alloc();
  }
  void deallocate(T *p, std::size_t) { std::free(p); }

  // Value-initialisation: memory that reads as zero is left as it is
  // (reading an untouched page does not make it resident); anything else,
  // a reused element, is written.
  template <typename U> void construct(U *p) {
    const auto *bytes = reinterpret_cast<const unsigned char *>(p);
    for (std::size_t i = 0; i < sizeof(U); ++i)
      if (bytes[i] != 0) {
        ::new (static_cast<void *>(p)) U();
        return;
      }
  }
  template <typename U, typename... Args> void construct(U *p, Args &&...args) {
    ::new (static_cast<void *>(p)) U(std::forward<Args>(args)...);
  }

  template <typename U> bool operator==(const ZeroPagesAllocator<U> &) const { return true; }
};

} // namespace zu
