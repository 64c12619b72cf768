// What the widgets share of the platform's types: rectangles, points and the
// shift-state set of input events (Shift bit 0, Alt bit 1, Ctrl bit 2, then
// the mouse buttons).
#pragma once

#include <cstdint>

#include "platform/input.h"
#include "platform/rect.h"

namespace zu {

// True when (x, y) lies in r (left and top edges inside).
inline bool PtInRectXY(const TRect &r, int32_t x, int32_t y) { return r.Contains(x, y); }

} // namespace zu
