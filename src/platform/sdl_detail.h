// Platform-internal: the SDL pieces shared by the display, the loop, input
// and message boxes. Never included above src/platform.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/charset_detail.h"
#include "platform/display.h"

namespace zu {

struct SdlWindowDeleter {
  void operator()(SDL_Window *w) const { SDL_DestroyWindow(w); }
};

struct TDXDraw::Window {
  std::unique_ptr<SDL_Window, SdlWindowDeleter> window;
  bool videoInitialised = false;
  // Set when the window system may have lost what the window shows, so the
  // next Flip shows the whole frame even when it did not change.
  bool showAll = true;
  // Where the frame lies in the window's surface: scaled by a whole factor
  // and centred, black around it. Mouse points are taken back through it.
  int32_t factor = 1;
  int32_t originX = 0, originY = 0;
  int32_t surfaceWidth = 0, surfaceHeight = 0;
  // One frame row in the surface's own pixel format, before it is widened.
  std::vector<uint8_t> rowPixels;
  // The rectangles of the window that the last Flip showed again.
  std::vector<SDL_Rect> rects;
  ~Window();
};

namespace detail {

// The SDL window of the current device, or null (headless, none open).
SDL_Window *CurrentSdlWindow();
// Turns one SDL event into the client's input events.
void DispatchInputEvent(const SDL_Event &e);
// Takes the next made-up input event, if any.
bool PopSimulatedEvent(SDL_Event &e);
// Queues a made-up event of any kind (a window's focus), taken with the
// made-up input at the loop's next turn.
void PushSimulatedEvent(const SDL_Event &e);
// Forgets held keys and buttons (focus lost).
void ResetInputState();
// Hands an event of a shown conventional window to it; false for the
// events of other windows and for the keys the window leaves to the game.
bool ConvWindowEvent(const SDL_Event &e);
// The Windows key code of a key (0 for one the client does not know).
uint16_t ScancodeToVk(SDL_Scancode sc);

} // namespace detail

} // namespace zu
