// The game window's drawing device: an 800 x 600 RGB565 back surface shown
// in an SDL window (windowed, or full screen on the desktop's resolution;
// scaled up by a whole factor where the screen is large enough), with the
// initialise and finalise events of the device and its surfaces, and Flip.
//
// Headless mode (LANYU_HEADLESS=1, or no display to open): no window at all;
// Flip keeps the frame for LastFrame(), which tests and benchmarks read.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/surface.h"

struct SDL_Window;

namespace zu {

// True when the environment asks for headless running or there is no
// display server to talk to.
bool HeadlessRequested();

class TDXDraw {
public:
  static constexpr int32_t kWidth = 800;
  static constexpr int32_t kHeight = 600;

  TDXDraw();
  ~TDXDraw(); // finalises when still initialised
  TDXDraw(const TDXDraw &) = delete;
  TDXDraw &operator=(const TDXDraw &) = delete;

  // Full screen (the doFullScreen option). Set before Initialize, or at any
  // time to switch the open window.
  bool FullScreen() const { return fullScreen_; }
  void SetFullScreen(bool on);
  // The window's title (GBK).
  void SetCaption(std::string_view gbk);

  // The device's events: Initialize fires OnInitialize then
  // OnInitializeSurface; Finalize fires OnFinalizeSurface then OnFinalize.
  std::function<void()> OnInitialize, OnFinalize, OnInitializeSurface, OnFinalizeSurface;

  // Opens the window (once; it stays open until this object goes) or
  // the headless device, and creates the back surface. False when the window
  // could not be opened and headless running was not possible either.
  bool Initialize();
  // Releases the device's surfaces; the window stays until destruction.
  void Finalize();
  bool Initialized() const { return initialized_; }
  bool Headless() const { return headless_; }

  // The back surface everything draws onto (null when not initialised).
  TDirectDrawSurface *Surface() { return initialized_ ? &back_ : nullptr; }
  // Shows the back surface and keeps a copy of it. In a window only the
  // rows that changed since the last Flip are converted and shown again.
  void Flip();
  // The same when the back surface is known to differ from the last frame
  // shown only inside `changed` (a frame composed in part): only those
  // rectangles are kept and compared.
  void Flip(const std::vector<TRect> &changed);
  // The window system lost what the window shows (uncovered, resized): the
  // next Flip shows the whole frame.
  void ShowWholeFrameAgain();
  const TDirectDrawSurface &LastFrame() const { return last_; }
  uint32_t FlipCount() const { return flips_; }
  // The whole factor the window is scaled by (1 headless).
  int32_t Scale() const { return scale_; }
  // A point of the window (a mouse event's) as a point of the frame, which
  // lies scaled and centred in it.
  void WindowPointToFrame(int32_t &x, int32_t &y) const;

  // The device the loop pumps and message boxes attach to (the one most
  // recently constructed and still alive).
  static TDXDraw *Current();

  struct Window; // the SDL side, private to the platform
  SDL_Window *SdlWindow() const;

private:
  bool OpenWindow();
  void ApplyFullScreen();

  bool fullScreen_ = false;
  // The mode the window was last put in (-1: none yet): a device restarted
  // in the mode it has leaves the window alone, so that it keeps its place
  // and does not come up over the windows shown above it.
  int appliedFullScreen_ = -1;
  bool initialized_ = false;
  bool headless_ = false;
  int32_t scale_ = 1;
  uint32_t flips_ = 0;
  std::string caption_;
  TDirectDrawSurface back_, last_;
  std::unique_ptr<Window> window_;
  // Set for the length of a Flip(changed).
  const std::vector<TRect> *changedOnly_ = nullptr;
};

} // namespace zu
