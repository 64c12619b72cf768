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
