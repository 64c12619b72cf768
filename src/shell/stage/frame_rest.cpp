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

const char *WholeCauseName(TWholeCause cause) {
  static const char *const names[wcCount] = {"told",     "timed",  "busy", "look", "view", "ground",
                                             "newpiece", "limits", "line", "clip", "other"};
  return cause < wcCount ? names[cause] : "?";
}

bool FrameMayRest(uint32_t now) {
  FrameRest.wholeCause = wcOther;
  // The stage's look is asked every drawn frame, so that it compares with
  // the frame before.
  const bool stageRests = FrameRestHooks.screenAtRest && FrameRestHooks.screenAtRest();
  const bool told = ScreenChangeCount() != FrameRest.composedAtChange;
  const bool timed = ScreenChangeTimeReached(now);
  FrameRest.toldChange = told || timed;
  FrameRest.dueAreas.clear();
  const bool areasDue = ScreenAreasDue(now, FrameRest.dueAreas);
  if (FrameRest.toldChange)
    FrameRest.wholeCause = told ? wcTold : wcTimed;
  else if (areasDue && FrameRest.wholeCause == wcOther)
    FrameRest.wholeCause = wcTimed;
  const bool rest = FrameRest.enabled && stageRests && !FrameRest.toldChange && !areasDue;
  FrameRest.lastRested = rest;
  // A frame composed tells its timed looks anew: those that came are done
  // (the whole composition forgets the rest too).
  if (!rest) {
    FrameRest.composedAtChange = ScreenChangeCount();
    ForgetScreenChangesDue(now);
  }
  return rest;
}

} // namespace zu
