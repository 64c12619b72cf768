// The game's part of the window manager's input routing and of the cursor's
// command modes. The toolkit keeps what any window system needs: keys go to
// the focused widget, presses to the widget under the mouse, a press outside
// an open pop-up closes it, and the modal window keeps the rest away. Which
// stage, scene, battle, hot key or world object hears an event first, and
// what a command cursor does when it is clicked or cancelled, is the game's:
// it installs these once at start-up (InstallGameHooks). While a hook is
// missing the toolkit's own routing runs, as it does in tools and in the
// toolkit's own tests.
#pragma once

#include <cstdint>
#include <functional>

#include "base/tobject.h"
#include "platform/input.h"

namespace zu {

class Tzu_Cursor;
class Tzu_GrBasic;
class Tzu_MenuHandler;

struct MenuRoutingHooks {
  // The input entries of the game window, whole: the game decides the order
  // in which the stage, its hot keys, the scene, the battle and the widgets
  // hear them (the mouse position is already recorded for a move).
  std::function<void(Tzu_MenuHandler &mh, uint16_t &key, TShiftState shift)> keyDown;
  std::function<void(Tzu_MenuHandler &mh, uint16_t &key, TShiftState shift)> keyUp;
  std::function<void(Tzu_MenuHandler &mh, uint8_t c)> keyPress;
  std::function<void(Tzu_MenuHandler &mh, int32_t button, TShiftState shift, int32_t x, int32_t y)> mouseDown;
  std::function<void(Tzu_MenuHandler &mh, int32_t button, TShiftState shift, int32_t x, int32_t y)> mouseUp;
  std::function<void(Tzu_MenuHandler &mh, TShiftState shift, int32_t x, int32_t y)> mouseMove;
  std::function<void(Tzu_MenuHandler &mh)> dblClick;
  // A press while the cursor is in a command mode: true when a control of
  // the game (the control bar, the talk target list, a confirmation) or the
  // game itself took it.
  std::function<bool(Tzu_MenuHandler &mh, int32_t button, TShiftState shift, int32_t x, int32_t y)> commandCursorClick;
};

struct CursorCommandHooks {
  // The presses while a target pick is armed (the pick is already
  // disarmed), and the right press on nothing that repeats the last command.
  std::function<void(Tzu_Cursor &cursor)> pickTargetClick;
  std::function<void(Tzu_Cursor &cursor)> cancelPick;
  std::function<void(Tzu_Cursor &cursor)> repeatLastCommand;
  // The work and practice steps that the server's answers and the scene's
  // update drive.
  std::function<bool(Tzu_Cursor &cursor, bool start)> beginAdvancedWork;
  std::function<void(Tzu_Cursor &cursor, int32_t reason)> endTimedAction;
  std::function<void(Tzu_Cursor &cursor)> finishActionByShape;
  // A cursor file's command of mode 2 starts the scene's advanced work.
  std::function<void()> advancedWorkStarted;
  // A drag abandoned by a reset: the game drops what it dragged (an object
  // of the world, a button of its bars) at the mouse; true when it did.
  std::function<bool(TObject *dragged, Tzu_GrBasic *source, int32_t x, int32_t y)> dropAbandonedDrag;
  // The idle cursor over something that is no widget: a world object may
  // show a cursor of its own.
  std::function<void(Tzu_Cursor &cursor, TObject *hover)> worldObjectCursor;
};

MenuRoutingHooks &MenuRouting();
CursorCommandHooks &CursorCommands();

} // namespace zu
