// Item and scene numbers that the rules list as closed ranges.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace zu {

struct IdRange {
  uint16_t lo, hi;
};

// Whether the id lies inside one of the closed ranges.
inline bool InRanges(uint16_t id, std::initializer_list<IdRange> ranges) {
  for (const IdRange &r : ranges)
    if (id >= r.lo && id <= r.hi)
      return true;
  return false;
}

} // namespace zu
