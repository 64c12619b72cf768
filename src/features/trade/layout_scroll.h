// The view of a layout being edited (home or headquarters) scrolls when the
// mouse stands at a screen edge or an arrow key is pressed: 96 pixels across,
// 32 down, kept within the map below the 512-pixel edit area.
#pragma once

#include <algorithm>
#include <cstdint>

namespace zu {

inline void LayoutScrollAtEdges(int32_t mouseX, int32_t mouseY, int32_t mapWidth, int32_t mapHeight, int32_t &viewX,
                                int32_t &viewY) {
  if (mouseX <= 5)
    viewX -= 96;
  else if (mouseX >= 795)
    viewX += 96;
  if (mouseY <= 5)
    viewY -= 32;
  else if (mouseY >= 507)
    viewY += 32;
  viewX = std::max(0, std::min(viewX, mapWidth - 800));
  viewY = std::max(0, std::min(viewY, mapHeight - 512));
}

// Directions 1 up, 2 down, 3 left, 4 right; the key scroll is not clamped.
inline void LayoutScrollByKey(int32_t direction, int32_t &viewX, int32_t &viewY) {
  switch (direction) {
  case 1:
    viewY -= 32;
    break;
  case 2:
    viewY += 32;
    break;
  case 3:
    viewX -= 96;
    break;
  case 4:
    viewX += 96;
    break;
  default:
    break;
  }
}

} // namespace zu
