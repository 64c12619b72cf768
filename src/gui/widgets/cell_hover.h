// The hover of an item cell, shared by the bag's cells, the shortcut bar and
// every window that shows items the same way: the tooltip opens once after
// 400 ms.
#pragma once

#include <cstdint>

namespace zu {

struct TCellHover {
  bool hovering = false;
  uint32_t start = 0;
  void Enter();
  // The hover ends and the tooltip closes.
  void Leave();
  // True (once) when the tooltip is due at this paint.
  bool Due(bool empty);
};

} // namespace zu
