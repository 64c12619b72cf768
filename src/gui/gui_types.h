// Small value types shared by the widgets: the keyboard/mouse state set that
// the game window delivers with its events, and rectangle helpers.
#pragma once

#include <cstdint>

#include "platform/rect.h"

namespace zu {

// True when (x, y) lies in r (left and top edges inside).
inline bool PtInRectXY(const TRect &r, int32_t x, int32_t y) { return r.Contains(x, y); }

// The modifier and button state of an input event, as the game window hands
// it over: Shift bit 0, Alt bit 1, Ctrl bit 2, then the mouse buttons.
using TShiftState = uint16_t;
inline constexpr TShiftState ssShift = 1;
inline constexpr TShiftState ssAlt = 2;
inline constexpr TShiftState ssCtrl = 4;
inline constexpr TShiftState ssLeft = 8;
inline constexpr TShiftState ssRight = 16;
inline constexpr TShiftState ssMiddle = 32;
inline constexpr TShiftState ssDouble = 64;

// Integer division as the widgets' layout rules use it: truncating toward
// zero (C++ does this already; the name keeps the rule visible).
constexpr int32_t DivTrunc(int32_t a, int32_t b) { return a / b; }

} // namespace zu
