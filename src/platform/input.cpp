/*
 * Turns SDL events into Windows-style key, character and mouse callbacks, with text converted from
 * UTF-8 to GBK on the way. DispatchInputEvent is the centre: it updates the shared key table gDown
 * and the position gCursor before it calls a handler, so a callback that asks for the key state or
 * cursor sees the new values. The Simulate functions only queue events in gSimulated; these take
 * effect once PopSimulatedEvent has handed them out and they are dispatched. All this state is
 * global and has no locking.
 */
#include "platform/input.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <exception>

#include "platform/screen_rest.h"
#include "platform/sdl_detail.h"

namespace zu {

namespace {

// The table of these pairs is read in both directions. Where two scan codes share a key code, the
// earlier entry is the one VkToScancode returns, so the order of the entries matters.
struct KeyMap {
  SDL_Scancode sc;
  uint16_t vk;
};

// Keys by position (scan code) to the virtual-key codes of a US layout.
constexpr KeyMap kKeys[] = {
    {SDL_SCANCODE_BACKSPACE, VK_BACK},
    {SDL_SCANCODE_TAB, VK_TAB},
    {SDL_SCANCODE_RETURN, VK_RETURN},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN},
    {SDL_SCANCODE_LSHIFT, VK_SHIFT},
    {SDL_SCANCODE_RSHIFT, VK_SHIFT},
    {SDL_SCANCODE_LCTRL, VK_CONTROL},
    {SDL_SCANCODE_RCTRL, VK_CONTROL},
    {SDL_SCANCODE_LALT, VK_MENU},
    {SDL_SCANCODE_RALT, VK_MENU},
    {SDL_SCANCODE_PAUSE, VK_PAUSE},
    {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL},
    {SDL_SCANCODE_ESCAPE, VK_ESCAPE},
    {SDL_SCANCODE_SPACE, VK_SPACE},
    {SDL_SCANCODE_PAGEUP, VK_PRIOR},
    {SDL_SCANCODE_PAGEDOWN, VK_NEXT},
    {SDL_SCANCODE_END, VK_END},
    {SDL_SCANCODE_HOME, VK_HOME},
    {SDL_SCANCODE_LEFT, VK_LEFT},
    {SDL_SCANCODE_UP, VK_UP},
    {SDL_SCANCODE_RIGHT, VK_RIGHT},
    {SDL_SCANCODE_DOWN, VK_DOWN},
    {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT},
    {SDL_SCANCODE_INSERT, VK_INSERT},
    {SDL_SCANCODE_DELETE, VK_DELETE},
    {SDL_SCANCODE_LGUI, VK_LWIN},
    {SDL_SCANCODE_RGUI, VK_RWIN},
    {SDL_SCANCODE_APPLICATION, VK_APPS},
    {SDL_SCANCODE_KP_0, VK_NUMPAD0},
    {SDL_SCANCODE_KP_1, VK_NUMPAD1},
    {SDL_SCANCODE_KP_2, VK_NUMPAD2},
    {SDL_SCANCODE_KP_3, VK_NUMPAD3},
    {SDL_SCANCODE_KP_4, VK_NUMPAD4},
    {SDL_SCANCODE_KP_5, VK_NUMPAD5},
    {SDL_SCANCODE_KP_6, VK_NUMPAD6},
    {SDL_SCANCODE_KP_7, VK_NUMPAD7},
    {SDL_SCANCODE_KP_8, VK_NUMPAD8},
    {SDL_SCANCODE_KP_9, VK_NUMPAD9},
    {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY},
    {SDL_SCANCODE_KP_PLUS, VK_ADD},
    {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT},
    {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL},
    {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE},
    {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDL_SCANCODE_SCROLLLOCK, VK_SCROLL},
    {SDL_SCANCODE_SEMICOLON, VK_OEM_1},
    {SDL_SCANCODE_EQUALS, VK_OEM_PLUS},
    {SDL_SCANCODE_COMMA, VK_OEM_COMMA},
    {SDL_SCANCODE_MINUS, VK_OEM_MINUS},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD},
    {SDL_SCANCODE_SLASH, VK_OEM_2},
    {SDL_SCANCODE_GRAVE, VK_OEM_3},
    {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4},
    {SDL_SCANCODE_BACKSLASH, VK_OEM_5},
    {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6},
    {SDL_SCANCODE_APOSTROPHE, VK_OEM_7},
};

// Returns 0 for a key without a code, which DispatchInputEvent takes as the sign to ignore the
// event.
uint16_t ScancodeVk(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
    return static_cast<uint16_t>('A' + (sc - SDL_SCANCODE_A));
  // SDL numbers the digit row 1 to 9 and then 0, while the character codes start at '0', so 0
  // needs its own case. SDL_SCANCODE_3 is two past SDL_SCANCODE_1 and gives '1' + 2 = '3'.
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
    return static_cast<uint16_t>('1' + (sc - SDL_SCANCODE_1));
  if (sc == SDL_SCANCODE_0)
    return '0';
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
    return static_cast<uint16_t>(VK_F1 + (sc - SDL_SCANCODE_F1));
  for (auto &k : kKeys)
    if (k.sc == sc)
      return k.vk;
  return 0;
}

SDL_Scancode VkToScancode(uint16_t vk) {
  if (vk >= 'A' && vk <= 'Z')
    return static_cast<SDL_Scancode>(SDL_SCANCODE_A + (vk - 'A'));
  if (vk >= '1' && vk <= '9')
    return static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (vk - '1'));
  if (vk == '0')
    return SDL_SCANCODE_0;
  if (vk >= VK_F1 && vk <= VK_F12)
    return static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + (vk - VK_F1));
  // The first match wins: VK_SHIFT gives the left Shift key and VK_RETURN the main Enter key, not
  // the keypad's.
  for (auto &k : kKeys)
    if (k.vk == vk)
      return k.sc;
  return SDL_SCANCODE_UNKNOWN;
}

InputHandlers gHandlers;
// Indexed by virtual-key code; the mouse buttons share the table under their own codes, which lets
// CurrentShiftState read both kinds alike.
std::array<bool, 256> gDown{};
TPoint gCursor;
std::deque<SDL_Event> gSimulated;

uint16_t ButtonVk(TMouseButton b) { return b == mbLeft ? VK_LBUTTON : b == mbRight ? VK_RBUTTON : VK_MBUTTON; }

// Returns false for buttons beyond these three, and the dispatcher then drops the event before it
// moves the cursor.
bool ToButton(uint8_t sdlButton, TMouseButton &out) {
  switch (sdlButton) {
  case SDL_BUTTON_LEFT:
    out = mbLeft;
    return true;
  case SDL_BUTTON_RIGHT:
    out = mbRight;
    return true;
  case SDL_BUTTON_MIDDLE:
    out = mbMiddle;
    return true;
  default:
    return false;
  }
}

void Press(char c) {
  if (gHandlers.OnKeyPress) {
    char k = c;
    gHandlers.OnKeyPress(k);
  }
}

// The character message Windows makes of a key press that types no text:
// Backspace, Tab, Enter, Esc, and Ctrl with a letter (1..26).
void ControlCharacter(uint16_t vk, TShiftState shift) {
  if (vk == VK_BACK || vk == VK_TAB || vk == VK_RETURN || vk == VK_ESCAPE) {
    Press(static_cast<char>(vk == VK_RETURN ? 13 : vk));
    return;
  }
  // Ctrl with C gives 'C' - 'A' + 1 = 3. Ctrl together with Alt makes no control character.
  if ((shift & ssCtrl) && !(shift & ssAlt) && vk >= 'A' && vk <= 'Z')
    Press(static_cast<char>(vk - 'A' + 1));
}

} // namespace

InputHandlers &Input() { return gHandlers; }

TPoint GetCursorPos() { return gCursor; }

// The range check comes first because a 16-bit code can exceed the 256 entries.
bool IsKeyDown(uint16_t vk) { return vk < gDown.size() && gDown[vk]; }

TShiftState CurrentShiftState() {
  static constexpr struct {
    uint16_t vk;
    TShiftState flag;
  } kFlags[] = {{VK_SHIFT, ssShift},  {VK_MENU, ssAlt},      {VK_CONTROL, ssCtrl},
                {VK_LBUTTON, ssLeft}, {VK_RBUTTON, ssRight}, {VK_MBUTTON, ssMiddle}};
  TShiftState s = 0;
  for (const auto &f : kFlags)
    if (gDown[f.vk])
      s |= f.flag;
  return s;
}

// Converts one character at a time, so that one without a GBK form is dropped alone and the rest
// of the text is kept.
std::string TypedTextToGbk(std::string_view utf8) {
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    uint8_t c = static_cast<uint8_t>(utf8[i]);
    // The lead byte tells the length: 0xE4 >> 4 is 14, so E4 B8 AD is taken as three bytes and
    // becomes the GBK pair D6 D0. A stray byte counts as one, so the loop always moves on.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    // A character cut off at the end of the text must not reach past it.
    n = std::min(n, utf8.size() - i);
    auto g = detail::ConvertCharset("GB18030", "UTF-8", utf8.substr(i, n));
    // One or two bytes is a GBK character; four bytes is a GB18030-only one
    // that a GBK client cannot show.
    if (g && (g->size() == 1 || g->size() == 2))
      out += *g;
    i += n;
  }
  return out;
}

// Without a window system the clipboard lives in the process (headless
// runs and tests can still paste).
std::string gLocalClipboard;

std::string GetClipboardText() {
  if (!SDL_WasInit(SDL_INIT_VIDEO))
    return gLocalClipboard;
  if (!SDL_HasClipboardText())
    return {};
  // SDL allocates this text, so it is copied and then released with SDL_free.
  char *t = SDL_GetClipboardText();
  std::string utf8 = t ? t : "";
  SDL_free(t);
  return TypedTextToGbk(utf8);
}

void SetClipboardText(std::string_view gbk) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    gLocalClipboard = gbk;
    return;
  }
  auto u = detail::ConvertCharset("UTF-8", "GB18030", gbk);
  // When the conversion gives nothing, the clipboard is emptied rather than left with its old
  // text.
  SDL_SetClipboardText(u ? u->c_str() : "");
}

// A code without a scan code is queued as SDL_SCANCODE_UNKNOWN, which the dispatcher ignores. A
// plain letter key types nothing by itself; its character has to come from SimulateText.
void SimulateKey(uint16_t vk, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = VkToScancode(vk);
  gSimulated.push_back(e);
}

void SimulateText(std::string_view utf8) {
  // One event per character, as an input method commits them.
  std::size_t i = 0;
  while (i < utf8.size()) {
    uint8_t c = static_cast<uint8_t>(utf8[i]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    n = std::min(n, utf8.size() - i);
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // Leaves room for the closing NUL, which the zeroed event already holds; the dispatcher reads
    // the field as a C string.
    std::size_t m = std::min(n, sizeof e.text.text - 1);
    std::memcpy(e.text.text, utf8.data() + i, m);
    gSimulated.push_back(e);
    i += n;
  }
}

void SimulateMouseMove(int32_t x, int32_t y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  gSimulated.push_back(e);
}

// For a press, clicks is its place in a quick series: 1 is a plain press, 2 is reported as a
// double click.
void SimulateMouseButton(TMouseButton button, bool down, int32_t x, int32_t y, int clicks) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button == mbLeft ? SDL_BUTTON_LEFT : button == mbRight ? SDL_BUTTON_RIGHT : SDL_BUTTON_MIDDLE;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = static_cast<uint8_t>(clicks);
  e.button.x = x;
  e.button.y = y;
  gSimulated.push_back(e);
}

namespace detail {

// Hands events out in the order they were queued; e is left as it was when there is none.
bool PopSimulatedEvent(SDL_Event &e) {
  if (gSimulated.empty())
    return false;
  e = gSimulated.front();
  gSimulated.pop_front();
  return true;
}

void PushSimulatedEvent(const SDL_Event &e) { gSimulated.push_back(e); }

// Forgets held keys and buttons without sending any release to the handlers; the cursor and the
// queued events stay.
void ResetInputState() { gDown.fill(false); }

void DispatchInputEvent(const SDL_Event &e) {
  // Whatever the player does may change the screen.
  MarkScreenChanged();
  switch (e.type) {
  case SDL_KEYDOWN:
  case SDL_KEYUP: {
    uint16_t vk = ScancodeVk(e.key.keysym.scancode);
    if (vk == 0)
      return;
    bool down = e.type == SDL_KEYDOWN;
    // Set before the shift state is taken, so pressing Shift reports ssShift with its own key
    // down, and releasing it reports the state without it.
    gDown[vk] = down;
    TShiftState shift = CurrentShiftState();
    uint16_t key = vk;
    if (down) {
      // The key comes before its character, as Windows orders them. Repeats of a held key are not
      // filtered, so each one calls the handler again. ControlCharacter works from vk, whatever
      // the handler does with key.
      if (gHandlers.OnKeyDown)
        gHandlers.OnKeyDown(key, shift);
      ControlCharacter(vk, shift);
    } else if (gHandlers.OnKeyUp) {
      gHandlers.OnKeyUp(key, shift);
    }
    return;
  }
  case SDL_TEXTINPUT: {
    // With Alt held the characters are system characters, which the game
    // window swallows.
    if (gDown[VK_MENU])
      return;
    const std::string gbk = TypedTextToGbk(e.text.text);
    // Text an input method composed comes without a key of its own, where
    // Windows reports its key presses as the input method's key: the game
    // hears that key first, as it hears a letter's, so that a Chinese
    // character typed with no field focused lands in the chat line as a
    // letter would.
    if (std::any_of(gbk.begin(), gbk.end(), [](char c) { return static_cast<uint8_t>(c) >= 0x80; }) &&
        gHandlers.OnKeyDown) {
      // Sent once per text event, however many characters it holds, and no key release follows.
      uint16_t key = VK_PROCESSKEY;
      gHandlers.OnKeyDown(key, CurrentShiftState());
    }
    // A two-byte character arrives as two calls, lead byte first, so the handler has to join them.
    for (char c : gbk)
      Press(c);
    return;
  }
  case SDL_MOUSEMOTION:
    gCursor = {e.motion.x, e.motion.y};
    if (gHandlers.OnMouseMove)
      gHandlers.OnMouseMove(CurrentShiftState(), gCursor.X, gCursor.Y);
    return;
  case SDL_MOUSEBUTTONDOWN:
  case SDL_MOUSEBUTTONUP: {
    TMouseButton b;
    if (!ToButton(e.button.button, b))
      return;
    bool down = e.type == SDL_MOUSEBUTTONDOWN;
    gCursor = {e.button.x, e.button.y};
    // As with keys, the table changes first: a left press carries ssLeft, its release does not.
    gDown[ButtonVk(b)] = down;
    TShiftState shift = CurrentShiftState();
    if (down) {
      // Every second press of a quick series is the double click.
      bool dbl = e.button.clicks >= 2 && e.button.clicks % 2 == 0;
      // Of four quick presses the second and fourth count as double. OnDblClick is for the left
      // button and runs before OnMouseDown, which still follows, marked with ssDouble for
      // whichever button it was.
      if (dbl && b == mbLeft && gHandlers.OnDblClick)
        gHandlers.OnDblClick();
      if (gHandlers.OnMouseDown)
        gHandlers.OnMouseDown(b, static_cast<TShiftState>(shift | (dbl ? ssDouble : 0)), gCursor.X, gCursor.Y);
    } else if (gHandlers.OnMouseUp) {
      gHandlers.OnMouseUp(b, shift, gCursor.X, gCursor.Y);
    }
    return;
  }
  default:
    return;
  }
}

} // namespace detail

namespace detail {

// Makes the lookup reachable from outside, since ScancodeVk is local to the unnamed namespace.
uint16_t ScancodeToVk(SDL_Scancode sc) { return ScancodeVk(sc); }

} // namespace detail

} // namespace zu
