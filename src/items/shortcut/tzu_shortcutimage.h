// A slot of the shortcut bar (ID = the slot 0..7); the control bar holds the
// eight of them.
// TODO(Tzu_ShortCutImage): the slot's drawing, drops and use.
#pragma once

#include "gui/tzu_label.h"

namespace zu {

class Tzu_ShortCutImage : public Tzu_Image {
public:
  explicit Tzu_ShortCutImage(Tzu_GrBasic *owner) : Tzu_Image(owner) {}
  bool UsesSharedDragIcon() const override { return true; }
};

} // namespace zu
