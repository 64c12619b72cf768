// Platform-internal: the SDL pieces shared by the display, the loop, input
// and message boxes. Never included above src/platform.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/charset_detail.h"
#include "platform/display.h"

namespace zu {

struct SdlWindowDeleter {
  void operator()(SDL_Window *w) const { SDL_DestroyWindow(w); }
};
struct SdlRendererDeleter {
  void operator()(SDL_Renderer *r) const { SDL_DestroyRenderer(r); }
};
struct SdlTextureDeleter {
  void operator()(SDL_Texture *t) const { SDL_DestroyTexture(t); }
};

struct TDXDraw::Window {
  std::unique_ptr<SDL_Window, SdlWindowDeleter> window;
  std::unique_ptr<SDL_Renderer, SdlRendererDeleter> renderer;
  std::unique_ptr<SDL_Texture, SdlTextureDeleter> texture;
  bool videoInitialised = false;
  // Set when the window system may have lost what the window shows, so the
  // next Flip shows the whole frame even when it did not change.
  bool showAll = true;
  ~Window();
};

namespace detail {

// The SDL window of the current device, or null (headless, none open).
SDL_Window *CurrentSdlWindow();
// Turns one SDL event into the client's input events.
void DispatchInputEvent(const SDL_Event &e);
// Takes the next made-up input event, if any.
bool PopSimulatedEvent(SDL_Event &e);
// Forgets held keys and buttons (focus lost).
void ResetInputState();
// Hands an event of a shown conventional window to it; false for the
// events of other windows.
bool ConvWindowEvent(const SDL_Event &e);

} // namespace detail

} // namespace zu
