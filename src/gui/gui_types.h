// Small value types shared by the widgets: points, rectangles and the
// keyboard/mouse state set that the game window delivers with its events.
#pragma once

#include <cstdint>

namespace zu {

struct TGuiPoint {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const TGuiPoint &) const = default;
};

// Left and top edges inside, right and bottom edges outside.
struct TGuiRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  bool operator==(const TGuiRect &) const = default;
  int32_t Width() const { return Right - Left; }
  int32_t Height() const { return Bottom - Top; }
};

inline bool PtInGuiRect(const TGuiRect &r, int32_t x, int32_t y) {
  return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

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
