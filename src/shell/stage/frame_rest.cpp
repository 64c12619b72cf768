#include "shell/stage/frame_rest.h"

#include <cstdlib>

#include "platform/screen_rest.h"

namespace zu {

TFrameRestHooks FrameRestHooks;
const TRect *FramePartRect = nullptr;

namespace {
TFrameRest MakeFrameRest() {
  TFrameRest r;
  const char *check = std::getenv("LANYU_REST_CHECK");
  r.checking = check && *check && *check != '0';
  const char *parts = std::getenv("LANYU_REST_PARTS");
  r.partsEnabled = !(parts && *parts == '0');
  return r;
}
} // namespace

TFrameRest FrameRest = MakeFrameRest();

bool FrameMayRest(uint32_t now) {
  // The stage's look is asked every drawn frame, so that it compares with
  // the frame before.
  const bool stageRests = FrameRestHooks.screenAtRest && FrameRestHooks.screenAtRest();
  FrameRest.toldChange = ScreenChangeCount() != FrameRest.composedAtChange || ScreenChangeTimeReached(now);
  const bool rest = FrameRest.enabled && stageRests && !FrameRest.toldChange;
  FrameRest.lastRested = rest;
  if (!rest) {
    FrameRest.composedAtChange = ScreenChangeCount();
    ClearScreenChangeTimes();
  }
  return rest;
}

} // namespace zu
