// One of the eight shortcut slots of the control bar: it shows the item of
// the own character's shortcut slot of the same index and can be dragged.
// TODO(Tzu_ShortCutImage): the item tooltip, the double click and the use
// of the item on a right press; so far the slot as a draggable icon.
#pragma once

#include "gui/tzu_label.h"

namespace zu {

class Tzu_ShortCutImage : public Tzu_Image {
public:
  using Tzu_Image::Tzu_Image;
  // While dragged the window manager draws the icon at the pointer.
  bool UsesSharedDragIcon() const override { return true; }
};

} // namespace zu
