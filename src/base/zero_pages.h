// An allocator for large tables that are mostly never written: the memory
// comes zeroed from the system (calloc maps fresh pages for large blocks),
// and value-initialising an element whose bytes are already zero writes
// nothing, so the pages of untouched elements never become resident.
// Only for element types whose value-initialised state is all zero bytes.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace zu {

template <typename T> struct ZeroPagesAllocator {
  static_assert(std::is_trivially_copyable_v<T>, "elements are taken as plain bytes");
  using value_type = T;
  // The allocator knows which slots of its block were never constructed:
  // it goes with its block when a container is assigned or swapped, and a
  // copied container starts with a block of its own.
  using propagate_on_container_copy_assignment = std::true_type;
  using propagate_on_container_move_assignment = std::true_type;
  using propagate_on_container_swap = std::true_type;

  ZeroPagesAllocator() = default;
  template <typename U> ZeroPagesAllocator(const ZeroPagesAllocator<U> &) {}
  ZeroPagesAllocator select_on_container_copy_construction() const { return {}; }

  T *allocate(std::size_t n) {
    if (void *p = std::calloc(n, sizeof(T))) {
      untouched_ = static_cast<T *>(p);
      end_ = untouched_ + n;
      return untouched_;
    }
    throw std::bad_alloc();
  }
  void deallocate(T *p, std::size_t n) {
    if (untouched_ && p <= untouched_ && untouched_ <= p + n)
      untouched_ = end_ = nullptr;
    std::free(p);
  }

  // Value-initialisation. A slot of the block that no element has held yet
  // is still the system's zeroed memory and is not even read: reading a
  // page maps it, which for a table of thirty thousand records cost a fifth
  // of a second a table in the sanitized build. Elsewhere memory that reads
  // as zero is left as it is; anything else, a reused slot, is written.
  template <typename U> void construct(U *p) {
    if (Untouched(p))
      return;
    const auto *bytes = reinterpret_cast<const unsigned char *>(p);
    if (bytes[0] != 0 || (sizeof(U) > 1 && std::memcmp(bytes, bytes + 1, sizeof(U) - 1) != 0))
      ::new (static_cast<void *>(p)) U();
  }
  template <typename U, typename... Args> void construct(U *p, Args &&...args) {
    Untouched(p);
    ::new (static_cast<void *>(p)) U(std::forward<Args>(args)...);
  }

  template <typename U> bool operator==(const ZeroPagesAllocator<U> &) const { return true; }

private:
  // Whether the slot at p has never held an element; from then on it has.
  // Slots are taken in order from the block's start, so the untouched ones
  // are those from the first not yet taken to the block's end.
  template <typename U> bool Untouched(U *p) {
    T *slot = reinterpret_cast<T *>(p);
    if (!untouched_ || slot < untouched_ || slot >= end_)
      return false;
    untouched_ = slot + 1;
    return true;
  }

  T *untouched_ = nullptr;
  T *end_ = nullptr;
};

} // namespace zu
