#include "platform/screen_rest.h"

#include <algorithm>
#include <utility>

namespace zu {

namespace {
uint64_t gScreenRestChanges = 0;
bool gScreenRestTimeTold = false;
uint32_t gScreenRestNextTime = 0;
// The timed changes with an area; a window painted more than once in a
// frame (once per rectangle of a frame composed in part) tells its area
// once.
std::vector<std::pair<uint32_t, TRect>> gScreenRestAreas;
} // namespace

void MarkScreenChanged() { ++gScreenRestChanges; }

uint64_t ScreenChangeCount() { return gScreenRestChanges; }

void ScreenChangesAt(uint32_t at) {
  // The frame clock wraps: the earlier of two times is the one the other
  // lies ahead of.
  if (!gScreenRestTimeTold || static_cast<int32_t>(at - gScreenRestNextTime) < 0)
    gScreenRestNextTime = at;
  gScreenRestTimeTold = true;
}

void ScreenAreaChangesAt(uint32_t at, const TRect &area) {
  const std::pair<uint32_t, TRect> told{at, area};
  if (std::find(gScreenRestAreas.begin(), gScreenRestAreas.end(), told) == gScreenRestAreas.end())
    gScreenRestAreas.push_back(told);
}

bool ScreenAreasDue(uint32_t now, std::vector<TRect> &areas) {
  bool due = false;
  for (const auto &[at, area] : gScreenRestAreas)
    if (static_cast<int32_t>(now - at) >= 0) {
      areas.push_back(area);
      due = true;
    }
  return due;
}

void ClearScreenChangeTimes() {
  gScreenRestTimeTold = false;
  gScreenRestAreas.clear();
}

void ForgetScreenChangesDue(uint32_t now) {
  if (ScreenChangeTimeReached(now))
    gScreenRestTimeTold = false;
  std::erase_if(gScreenRestAreas, [now](const auto &told) { return static_cast<int32_t>(now - told.first) >= 0; });
}

bool ScreenChangeTimeReached(uint32_t now) {
  return gScreenRestTimeTold && static_cast<int32_t>(now - gScreenRestNextTime) >= 0;
}

} // namespace zu
