// A character's three flashing overlays: which drawer plays an overlay.
#include "world/people/zu_man.h"

namespace zu {

// Assigns overlay ids to the character's drawers: starting takes the first one that is idle or
// already holds the id and fails when all are busy with others, while stopping resets the first
// non-empty holder.
bool Tzu_Man::StartOverlay(int32_t id, int32_t seconds) {
  for (TSingleFlashPicDraw &d : FlashOverlays)
    if (!d.IsPlaying() || d.OverlayId() == id)
      return d.Start(id, seconds);
  return false;
}

bool Tzu_Man::StopOverlay(int32_t id) {
  for (TSingleFlashPicDraw &d : FlashOverlays)
    if (!d.IsEmpty() && d.OverlayId() == id) {
      d.Reset();
      return true;
    }
  return false;
}

int32_t Tzu_Man::OverlayDrawerOf(int32_t id) const {
  for (size_t i = 0; i < FlashOverlays.size(); ++i)
    if (!FlashOverlays[i].IsEmpty() && FlashOverlays[i].OverlayId() == id)
      return static_cast<int32_t>(i) + 1;
  return 3;
}

} // namespace zu
