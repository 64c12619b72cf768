/*
 * Sorts a memory size in KB into a level and hands out, by reference, the constant table row of a
 * level; the levels it computes, 0 to 3 and 0 to 2, pass its own range checks.
 */
#include "shell/startup/cache_levels.h"

#include "base/errors.h"

namespace zu {

namespace {
constexpr int32_t MiB = 1024 * 1024;

constexpr TMemoryBudgets MemoryTable[4] = {
    {{4 * MiB, 4 * MiB, 4 * MiB}, 8 * MiB, 1000000},
    {{4 * MiB, 5 * MiB, 5 * MiB}, 10 * MiB, 2000000},
    {{5 * MiB, 6 * MiB, 5 * MiB}, 16 * MiB, 4000000},
    {{10 * MiB, 10 * MiB, 10 * MiB}, 30 * MiB, 4000000},
};

constexpr TVideoBudgets VideoTable[3] = {
    {{100, 40, 360, 40}, {{{200, 85}, {360, 52}, {360, 306}, {520, 52}}}, 430080, true},
    {{100, 60, 500, 60}, {{{200, 85}, {360, 78}, {360, 425}, {520, 78}}}, 1572864, false},
    {{100, 100, 800, 240}, {{{200, 85}, {360, 130}, {360, 680}, {520, 312}}}, 5242880, false},
};
} // namespace

uint8_t MemoryLevelOf(uint64_t physicalKb) {
  // The strict tests run from the largest limit down and the first that holds decides: 80,001 KB
  // gives 2, exactly 80,000 KB falls through to 1.
  if (physicalKb > 150000)
    return 3;
  if (physicalKb > 80000)
    return 2;
  if (physicalKb > 50000)
    return 1;
  return 0;
}

uint8_t VideoLevelOf(uint64_t freeVideoKb) {
  if (freeVideoKb > 6300)
    return 2;
  if (freeVideoKb > 2400)
    return 1;
  return 0;
}

const TMemoryBudgets &MemoryBudgetsOf(uint8_t memoryLevel) {
  if (memoryLevel > 3)
    throw ERangeError("memory level");
  return MemoryTable[memoryLevel];
}

const TVideoBudgets &VideoBudgetsOf(uint8_t videoLevel) {
  if (videoLevel > 2)
    throw ERangeError("video level");
  return VideoTable[videoLevel];
}

} // namespace zu
