#include "platform/screen_rest.h"

namespace zu {

namespace {
uint64_t gScreenRestChanges = 0;
bool gScreenRestTimeTold = false;
uint32_t gScreenRestNextTime = 0;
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

void ClearScreenChangeTimes() { gScreenRestTimeTold = false; }

bool ScreenChangeTimeReached(uint32_t now) {
  return gScreenRestTimeTold && static_cast<int32_t>(now - gScreenRestNextTime) >= 0;
}

} // namespace zu
