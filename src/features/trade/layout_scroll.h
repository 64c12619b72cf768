// The view of a layout being edited (home or headquarters) scrolls when the
// mouse stands at a screen edge or an arrow key is pressed: 96 pixels across,
// 32 down, kept within the map below the 512-pixel edit area. Both editors
// take the mouse's presses alike too.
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

// A left press (while the editor's cursor is active) takes the undo
// snapshot and leaves the click to the next step; a right press turns the
// current kind.
template <class Editor, class Snapshot>
void LayoutEditPress(Editor &e, bool active, int32_t button, Snapshot snapshot) {
  if (!active)
    return;
  if (button == 0) {
    snapshot();
    e.ClickPending = 1;
  } else if (button == 1) {
    e.RotateCurrentKind();
  }
}

// A pending click acts on the cell under the mouse by the editor's mode: 0
// places the current kind, 1 deletes, 2 picks a piece up; 3 puts the picked
// piece down (and `deselect` empties the kind), but only once the button was
// let go since the last step.
template <class Editor, class Deselect> void LayoutEditStep(Editor &e, int32_t mode, Deselect deselect) {
  if (!e.ClickPending)
    return;
  int32_t x = 0, y = 0;
  e.ScreenToCell(e.MouseX, e.MouseY, x, y);
  switch (mode) {
  case 0:
    e.PlaceCurrentKindAt(x, y);
    break;
  case 1:
    e.DeletePieceAt(x, y);
    break;
  case 2:
    e.PickUpPieceAt(x, y);
    break;
  case 3:
    if (e.ButtonReleased) {
      e.PlaceCurrentKindAt(x, y);
      deselect();
    }
    break;
  default:
    break;
  }
  e.ButtonReleased = 0;
}

template <class Editor> void LayoutEditRelease(Editor &e, int32_t button) {
  if (button != 0)
    return;
  e.ClickPending = 0;
  e.ButtonReleased = 1;
}

} // namespace zu
