// The game's side of the window manager's input routing and of the cursor's
// command modes: which stage, scene, battle, hot key, game window or world
// object hears a key or a press, and what a command cursor does when it is
// clicked, cancelled or its action ends. The toolkit (gui/) keeps the
// dispatch to widgets and calls these through the hooks of
// gui/manager/input_routing.h, which InstallInputRouting fills at start-up.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/input.h"

namespace zu {

class Tzu_Cursor;
class Tzu_MenuHandler;

// Fills the toolkit's routing and cursor hooks (called by InstallGameHooks).
void InstallInputRouting();

// ---- keys (menu_keys.cpp) ----
void RouteKeyDown(Tzu_MenuHandler &mh, uint16_t &key, TShiftState shift);
void RouteKeyUp(Tzu_MenuHandler &mh, uint16_t &key, TShiftState shift);
void RouteKeyPress(Tzu_MenuHandler &mh, uint8_t c);
// The global hot keys; true when the key's handling ends there.
bool GlobalKey(Tzu_MenuHandler &mh, uint16_t key, TShiftState shift);
// The server name of a gateway address from server.ini (first field of the
// first line whose second field is the address); result unchanged without a
// match.
void LookUpServerName(const std::string &address, std::string &result);
// Saves the drawing surface as the next free numbered bitmap.
void Screenshot();
// Sends the last game-master command again (Alt+Z).
void RepeatGmCommand(Tzu_MenuHandler &mh);
// The folder of a recorded battle's screenshots: month, day, the server
// name reduced to a safe file-name component, and the battle id.
std::string ScreenshotFolderName(int32_t month, int32_t day, std::string_view server, int32_t battleId);

// ---- mouse (menu_mouse.cpp) ----
void RouteMouseDown(Tzu_MenuHandler &mh, int32_t button, TShiftState shift, int32_t x, int32_t y);
void RouteMouseUp(Tzu_MenuHandler &mh, int32_t button, TShiftState shift, int32_t x, int32_t y);
void RouteMouseMove(Tzu_MenuHandler &mh, TShiftState shift, int32_t x, int32_t y);
void RouteDblClick(Tzu_MenuHandler &mh);
// A press while the cursor is in a command mode; true when taken.
bool HandleCommandCursorClick(Tzu_MenuHandler &mh, int32_t button, TShiftState shift, int32_t x, int32_t y);
// A left press that no widget took: the world object under the mouse or the
// walk click. False when the press ends without the final checks.
bool WorldLeftClick(Tzu_MenuHandler &mh, TShiftState shift, int32_t x, int32_t y);
bool WalkClick(Tzu_MenuHandler &mh, int32_t x, int32_t y);

// ---- the cursor's command modes (cursor_commands.cpp) ----
void CursorPickTargetClick(Tzu_Cursor &c);
void CursorCancelPick(Tzu_Cursor &c);
void CursorRepeatLastCommand(Tzu_Cursor &c);
bool CursorBeginAdvancedWork(Tzu_Cursor &c, bool start);
void CursorEndTimedAction(Tzu_Cursor &c, int32_t reason);
void CursorFinishActionByShape(Tzu_Cursor &c);

} // namespace zu
