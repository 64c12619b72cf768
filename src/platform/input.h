// Keyboard and mouse input in the shapes the Windows client knew: keys as
// virtual-key codes with a shift-state set, typed characters as GBK bytes
// (one event per byte, the two bytes of a Chinese character in order),
// mouse buttons with the pointer position in window pixels (800 x 600 however
// the window is scaled).
//
// A double click arrives as the window framework delivered it: down, up,
// then for the second press OnDblClick followed by a down whose shift state
// holds ssDouble, then up. Only the left button reports OnDblClick.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/rect.h"

namespace zu {

// The shift-state set: test with (Shift & ssCtrl) != 0.
using TShiftState = uint16_t;
constexpr TShiftState ssShift = 1 << 0;
constexpr TShiftState ssAlt = 1 << 1;
constexpr TShiftState ssCtrl = 1 << 2;
constexpr TShiftState ssLeft = 1 << 3;
constexpr TShiftState ssRight = 1 << 4;
constexpr TShiftState ssMiddle = 1 << 5;
constexpr TShiftState ssDouble = 1 << 6;

enum TMouseButton : uint8_t { mbLeft = 0, mbRight = 1, mbMiddle = 2 };

// Windows virtual-key codes. Letters and digits are their upper-case ASCII
// codes ('A' = 0x41, '0' = 0x30).
constexpr uint16_t VK_LBUTTON = 0x01, VK_RBUTTON = 0x02, VK_CANCEL = 0x03, VK_MBUTTON = 0x04;
constexpr uint16_t VK_BACK = 0x08, VK_TAB = 0x09, VK_CLEAR = 0x0C, VK_RETURN = 0x0D;
constexpr uint16_t VK_SHIFT = 0x10, VK_CONTROL = 0x11, VK_MENU = 0x12, VK_PAUSE = 0x13, VK_CAPITAL = 0x14;
constexpr uint16_t VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23;
constexpr uint16_t VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28;
constexpr uint16_t VK_SELECT = 0x29, VK_PRINT = 0x2A, VK_EXECUTE = 0x2B, VK_SNAPSHOT = 0x2C;
constexpr uint16_t VK_INSERT = 0x2D, VK_DELETE = 0x2E, VK_HELP = 0x2F;
constexpr uint16_t VK_LWIN = 0x5B, VK_RWIN = 0x5C, VK_APPS = 0x5D;
constexpr uint16_t VK_NUMPAD0 = 0x60, VK_NUMPAD1 = 0x61, VK_NUMPAD2 = 0x62, VK_NUMPAD3 = 0x63, VK_NUMPAD4 = 0x64;
constexpr uint16_t VK_NUMPAD5 = 0x65, VK_NUMPAD6 = 0x66, VK_NUMPAD7 = 0x67, VK_NUMPAD8 = 0x68, VK_NUMPAD9 = 0x69;
constexpr uint16_t VK_MULTIPLY = 0x6A, VK_ADD = 0x6B, VK_SEPARATOR = 0x6C, VK_SUBTRACT = 0x6D;
constexpr uint16_t VK_DECIMAL = 0x6E, VK_DIVIDE = 0x6F;
constexpr uint16_t VK_F1 = 0x70, VK_F2 = 0x71, VK_F3 = 0x72, VK_F4 = 0x73, VK_F5 = 0x74, VK_F6 = 0x75;
constexpr uint16_t VK_F7 = 0x76, VK_F8 = 0x77, VK_F9 = 0x78, VK_F10 = 0x79, VK_F11 = 0x7A, VK_F12 = 0x7B;
constexpr uint16_t VK_NUMLOCK = 0x90, VK_SCROLL = 0x91;
constexpr uint16_t VK_LSHIFT = 0xA0, VK_RSHIFT = 0xA1, VK_LCONTROL = 0xA2, VK_RCONTROL = 0xA3;
constexpr uint16_t VK_LMENU = 0xA4, VK_RMENU = 0xA5;
constexpr uint16_t VK_OEM_1 = 0xBA;      // ;:
constexpr uint16_t VK_OEM_PLUS = 0xBB;   // =+
constexpr uint16_t VK_OEM_COMMA = 0xBC;  // ,<
constexpr uint16_t VK_OEM_MINUS = 0xBD;  // -_
constexpr uint16_t VK_OEM_PERIOD = 0xBE; // .>
constexpr uint16_t VK_OEM_2 = 0xBF;      // /?
constexpr uint16_t VK_OEM_3 = 0xC0;      // `~
constexpr uint16_t VK_OEM_4 = 0xDB;      // [{
constexpr uint16_t VK_OEM_5 = 0xDC;      // \|
constexpr uint16_t VK_OEM_6 = 0xDD;      // ]}
constexpr uint16_t VK_OEM_7 = 0xDE;      // '"
// The key an input method reports for the key presses it composes text of.
constexpr uint16_t VK_PROCESSKEY = 0xE5;

// The handlers the owner of the game window binds. Key handlers take the
// key by reference as the framework did (a handler may change it; the
// change has no further effect here).
struct InputHandlers {
  std::function<void(uint16_t &Key, TShiftState Shift)> OnKeyDown;
  std::function<void(uint16_t &Key, TShiftState Shift)> OnKeyUp;
  std::function<void(char &Key)> OnKeyPress; // one GBK byte or control character
  std::function<void(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)> OnMouseDown;
  std::function<void(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)> OnMouseUp;
  std::function<void(TShiftState Shift, int32_t X, int32_t Y)> OnMouseMove;
  std::function<void()> OnDblClick;
  // Whether a press at (X, Y) waits for the next frame. The game finds what
  // lies under the mouse while it draws a frame, at the pointer's place of
  // that frame: a press at another place (the pointer moved since, or the
  // press came with the move in one turn) would reach what lay under the
  // pointer before it moved. The loop holds such a press, and the input
  // after it, until a frame has looked at its place.
  std::function<bool(int32_t X, int32_t Y)> PressWaitsForFrame;
};

// The handlers in force (one set for the one game window).
InputHandlers &Input();

// The last pointer position in window pixels, and whether a key is held now
// (by virtual-key code, VK_LBUTTON/VK_RBUTTON/VK_MBUTTON for the buttons).
TPoint GetCursorPos();
bool IsKeyDown(uint16_t vk);
// The current shift state of keyboard and mouse buttons.
TShiftState CurrentShiftState();

// UTF-8 text (as a text-input event delivers it) as the GBK byte sequence a
// Windows client received: one or two bytes per character, in order.
// Characters GBK cannot write are dropped.
std::string TypedTextToGbk(std::string_view utf8);

// The clipboard's text as GBK (empty when none) and setting it. Headless,
// the clipboard is a text kept in the process.
std::string GetClipboardText();
void SetClipboardText(std::string_view gbk);

// Input made up by a program (tests, the end-to-end driver): queued like
// real input and delivered in order by the loop's next pump, through the same
// translation as real input. Positions are window pixels.
void SimulateKey(uint16_t vk, bool down);
void SimulateText(std::string_view utf8);
void SimulateMouseMove(int32_t x, int32_t y);
void SimulateMouseButton(TMouseButton button, bool down, int32_t x, int32_t y, int clicks = 1);

} // namespace zu
