// The cursor manager: which system cursor shows, the command modes of the
// pointer and the dragging state of icons, ground items and bodies.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "base/tobject.h"

namespace zu {

// TODO(Tzu_Cursor): cursor files, command modes, target picks, timed
// commands and the per-frame update; only the dragging state exists yet.
class Tzu_Cursor {
public:
  Tzu_Cursor() = default;

  uint8_t Dragging = 0;
  uint8_t DragIconShown = 0;
  uint8_t CommandMode = 0;
  int32_t LastCommandShape = 0;
  int32_t Shape = 0;
  TObject *DraggedObject = nullptr;
  int32_t PickTimeout = 5000;
  uint8_t CommandKind = 0;
  uint8_t PickArmed = 0;
  uint8_t ShortcutSlot = 255;
  uint8_t Locked = 0;

  void SetDragging(bool on) { Dragging = on ? 1 : 0; }
};

extern std::unique_ptr<Tzu_Cursor> zu_Cursor;

} // namespace zu
