// How much the client caches follows the machine: a memory level from the
// physical memory and a video level from the free video memory, each with
// its table of budgets.
#pragma once

#include <array>
#include <cstdint>

namespace zu {

// Physical memory in KB: above 150,000 -> 3, above 80,000 -> 2, above
// 50,000 -> 1, else 0.
uint8_t MemoryLevelOf(uint64_t physicalKb);
// Free video memory in KB: above 6300 -> 2, above 2400 -> 1, else 0.
uint8_t VideoLevelOf(uint64_t freeVideoKb);

struct TMemoryBudgets {
  std::array<int32_t, 3> spriteBank; // role-sprite bank budgets in field order
  int32_t skillEffectCache;          // skill-effect picture cache
  int32_t uiPictureBudget;           // UI picture database's global budget
};
const TMemoryBudgets &MemoryBudgetsOf(uint8_t memoryLevel);

struct TGlyphSurface {
  int32_t width, height;
};
struct TVideoBudgets {
  std::array<int32_t, 4> glyphCacheSizes;
  std::array<TGlyphSurface, 4> glyphSurfaces;
  int32_t uiCacheLimit; // UI picture database cache limit
  bool lowMemory;       // its low-memory switch
};
const TVideoBudgets &VideoBudgetsOf(uint8_t videoLevel);

} // namespace zu
