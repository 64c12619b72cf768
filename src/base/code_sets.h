// The membership tests that the game's rules read as sets of codes: a value
// one of a few listed ones, OneOf(kind, 3, 7, 12), OneOf(kind, {3, 7, 12})
// or OneOf(kind, kTable) for a fixed table; within a closed range,
// InRange(kind, 3, 12); or within one of several, InRanges(id, {{47001,
// 47036}, {47163, 47163}}).
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace zu {

template <typename... T> constexpr bool OneOf([[maybe_unused]] int32_t v, T... list) { return ((v == list) || ...); }

constexpr bool OneOf(int32_t v, std::initializer_list<int32_t> list) {
  for (int32_t x : list)
    if (x == v)
      return true;
  return false;
}

template <std::size_t N> constexpr bool OneOf(int32_t v, const int32_t (&list)[N]) {
  for (int32_t x : list)
    if (x == v)
      return true;
  return false;
}

// lo <= v <= hi.
constexpr bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

struct CodeRange {
  int32_t lo, hi; // both ends included
};

constexpr bool InRanges(int32_t v, std::initializer_list<CodeRange> ranges) {
  for (const CodeRange &r : ranges)
    if (v >= r.lo && v <= r.hi)
      return true;
  return false;
}

} // namespace zu
