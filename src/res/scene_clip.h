// A frame composed in part: the clip that keeps the writes onto the scene
// picture inside one rectangle of it, and the gathering of the screen
// extent of what is drawn.
#pragma once

#include <algorithm>

#include "platform/rect.h"

namespace zu {

class Tzu_MemSur;

// While set, the writes onto the scene picture keep inside this rectangle
// of it (the rest of the picture is kept from the last frame). A stage that
// cannot compose in part clears it, which tells the frame to compose whole.
extern const TRect *ScenePictureClip;
// While set, every write onto the scene picture widens this rectangle by the
// part of the picture it would cover, clipped or not: the screen extent of
// what is being drawn.
extern TRect *ScenePictureWrites;
// The parts of the scene picture that the windows painted over it later in
// the same frame overwrite whole (their opaque backgrounds), in the
// picture's coordinates, which are the screen's. While set, a figure wholly
// inside one of them is not drawn unless the mouse lies over it (its hover
// test looks at its pixels), and the kept ground leaves them out. Set only
// around a composition whose windows are painted after it onto the same
// surface.
struct TSceneCover {
  static constexpr int32_t kMost = 4;
  TRect rects[kMost]{};
  int32_t count = 0;
  // Adds a rectangle (an empty one, or one past the fourth, adds nothing).
  void Add(const TRect &r) {
    if (!r.IsEmpty() && count < kMost)
      rects[count++] = r;
  }
};
extern const TSceneCover *ScenePictureCover;
// Whether `area` of `picture` lies wholly inside one rectangle of the cover
// (false when there is none or the picture is not the scene picture).
bool SceneAreaCovered(const Tzu_MemSur &picture, const TRect &area);

// A piece that answers the mouse over `area` (screen pixels) beyond what it
// draws: the extent being gathered covers it too, so that a frame composed
// in part finds the hovered object as the whole frame does.
void SceneHitArea(const TRect &area);
// Both for a write onto `picture` covering `area` of it: widens the extent
// being gathered, then cuts the area to the clip (empty when outside).
TRect SceneWriteArea(const Tzu_MemSur &picture, const TRect &area);

// The smallest rectangle holding both; an empty one adds nothing.
inline TRect UnionRect(const TRect &a, const TRect &b) {
  if (a.IsEmpty())
    return b.IsEmpty() ? TRect{} : b;
  if (b.IsEmpty())
    return a;
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

} // namespace zu
