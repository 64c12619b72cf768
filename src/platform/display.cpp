#include "platform/display.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/screen_rest.h"
#include "platform/sdl_detail.h"

namespace zu {

namespace {

TDXDraw *gCurrent = nullptr;

} // namespace

bool HeadlessRequested() {
  const char *h = std::getenv("LANYU_HEADLESS");
  if (h && *h && std::strcmp(h, "0") != 0)
    return true;
  const char *x = std::getenv("DISPLAY");
  const char *w = std::getenv("WAYLAND_DISPLAY");
  return !(x && *x) && !(w && *w);
}

TDXDraw::Window::~Window() {
  window.reset();
  if (videoInitialised)
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TDXDraw::TDXDraw() : previous_(gCurrent) { gCurrent = this; }

TDXDraw::~TDXDraw() {
  if (initialized_)
    Finalize();
  window_.reset();
  if (gCurrent == this)
    gCurrent = previous_;
}

TDXDraw *TDXDraw::Current() { return gCurrent; }

SDL_Window *detail::CurrentSdlWindow() {
  TDXDraw *d = gCurrent;
  return d ? d->SdlWindow() : nullptr;
}

SDL_Window *TDXDraw::SdlWindow() const { return window_ ? window_->window.get() : nullptr; }

bool TDXDraw::OpenWindow() {
  auto w = std::make_unique<Window>();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL_InitSubSystem(VIDEO) failed: %s\n", SDL_GetError());
    return false;
  }
  w->videoInitialised = true;
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // The frame goes to the window's own surface, which the window system
  // takes band by band; a texture drawn through a graphics driver would cost
  // a whole scaled present for every changed row (and, on a display without
  // a graphics processor, the processor's time for all of it).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

  // The largest whole factor that fits the usable desktop.
  scale_ = 1;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
    scale_ = std::max(1, std::min(usable.w / kWidth, (usable.h - 40) / kHeight));

  auto title = detail::ConvertCharset("UTF-8", "GB18030", caption_);
  w->window.reset(SDL_CreateWindow(title ? title->c_str() : "", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   kWidth * scale_, kHeight * scale_, SDL_WINDOW_SHOWN));
  if (!w->window) {
    std::fprintf(stderr, "SDL_CreateWindow failed: %s\n", SDL_GetError());
    return false;
  }
  if (!SDL_GetWindowSurface(w->window.get())) {
    std::fprintf(stderr, "SDL_GetWindowSurface failed: %s\n", SDL_GetError());
    return false;
  }
  SDL_StartTextInput();
  window_ = std::move(w);
  ApplyFullScreen();
  return true;
}

void TDXDraw::ApplyFullScreen() {
  if (!window_)
    return;
  window_->showAll = true;
  SDL_Window *w = window_->window.get();
  if (fullScreen_) {
    // Cover the display with a borderless window first: without a window
    // manager the full-screen request alone leaves the window as it was.
    SDL_Rect b;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(w), &b) == 0) {
      SDL_SetWindowBordered(w, SDL_FALSE);
      SDL_SetWindowPosition(w, b.x, b.y);
      SDL_SetWindowSize(w, b.w, b.h);
    }
    SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    SDL_SetWindowFullscreen(w, 0);
    SDL_SetWindowBordered(w, SDL_TRUE);
    SDL_SetWindowSize(w, kWidth * scale_, kHeight * scale_);
    SDL_SetWindowPosition(w, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
}

void TDXDraw::SetFullScreen(bool on) {
  fullScreen_ = on;
  ApplyFullScreen();
}

void TDXDraw::SetCaption(std::string_view gbk) {
  caption_ = gbk;
  if (window_) {
    auto t = detail::ConvertCharset("UTF-8", "GB18030", caption_);
    SDL_SetWindowTitle(window_->window.get(), t ? t->c_str() : "");
  }
}

bool TDXDraw::Initialize() {
  // A new back surface holds nothing yet: the next frame composes.
  MarkScreenChanged();
  if (initialized_)
    Finalize();
  if (!window_) {
    headless_ = HeadlessRequested();
    if (!headless_ && !OpenWindow()) {
      std::fprintf(stderr, "no window could be opened; running headless\n");
      window_.reset();
      headless_ = true;
    }
    if (headless_)
      scale_ = 1;
  }
  back_.SetSize(kWidth, kHeight);
  last_.SetSize(kWidth, kHeight);
  initialized_ = true;
  if (OnInitialize)
    OnInitialize();
  if (OnInitializeSurface)
    OnInitializeSurface();
  return true;
}

void TDXDraw::Finalize() {
  if (!initialized_)
    return;
  if (OnFinalizeSurface)
    OnFinalizeSurface();
  if (OnFinalize)
    OnFinalize();
  initialized_ = false;
}

namespace {

// Widens one converted row by a whole factor: each pixel `factor` times.
void WidenRow(const uint8_t *from, uint8_t *to, int32_t width, int32_t factor, int32_t bytes) {
  if (bytes == 4) {
    const auto *f = reinterpret_cast<const uint32_t *>(from);
    auto *t = reinterpret_cast<uint32_t *>(to);
    for (int32_t x = 0; x < width; ++x)
      for (int32_t k = 0; k < factor; ++k)
        *t++ = f[x];
    return;
  }
  for (int32_t x = 0; x < width; ++x)
    for (int32_t k = 0; k < factor; ++k, to += bytes)
      std::memcpy(to, from + static_cast<ptrdiff_t>(x) * bytes, static_cast<size_t>(bytes));
}

} // namespace

void TDXDraw::Flip() {
  if (!initialized_)
    return;
  ++flips_;
  if (!window_) {
    last_.Draw(0, 0, back_, false);
    return;
  }
  // In a window only the band of rows that changed since the last frame is
  // kept, converted, scaled and shown again: a client at rest costs one
  // comparison of the frame.
  const SurfaceView v = back_.View(), kept = last_.View();
  const auto rowBytes = static_cast<size_t>(v.width) * 2;
  const auto same = [&](int32_t y) { return std::memcmp(v.row(y), kept.row(y), rowBytes) == 0; };
  int32_t first = 0, last = v.height - 1;
  while (first <= last && same(first))
    ++first;
  while (last >= first && same(last))
    --last;
  for (int32_t y = first; y <= last; ++y)
    std::memcpy(kept.row(y), v.row(y), rowBytes);
  // The surface follows the window's size (full screen, restored); the
  // frame keeps the largest whole factor that fits, centred.
  Window &w = *window_;
  SDL_Surface *surface = SDL_GetWindowSurface(w.window.get());
  if (!surface)
    return;
  if (surface->w != w.surfaceWidth || surface->h != w.surfaceHeight) {
    w.surfaceWidth = surface->w;
    w.surfaceHeight = surface->h;
    w.factor = std::max(1, std::min(surface->w / kWidth, surface->h / kHeight));
    // A window smaller than the frame (a desktop or a window manager that
    // shrank it) shows the frame's top left.
    w.originX = std::max(0, (surface->w - kWidth * w.factor) / 2);
    w.originY = std::max(0, (surface->h - kHeight * w.factor) / 2);
    w.showAll = true;
  }
  const bool whole = w.showAll;
  if (whole) {
    first = 0;
    last = v.height - 1;
    w.showAll = false;
  }
  if (first > last)
    return;
  const int32_t bytes = surface->format->BytesPerPixel, factor = w.factor;
  w.rowPixels.resize(static_cast<size_t>(v.width) * static_cast<size_t>(bytes));
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
    return;
  if (whole)
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  // The part of the frame the surface holds.
  const int32_t shownWidth = std::min(v.width, surface->w), shownRows = std::min(v.height, surface->h);
  auto *pixels = static_cast<uint8_t *>(surface->pixels);
  for (int32_t y = first; y <= std::min(last, shownRows - 1); ++y) {
    uint8_t *to = pixels + static_cast<ptrdiff_t>(w.originY + y * factor) * surface->pitch +
                  static_cast<ptrdiff_t>(w.originX) * bytes;
    uint8_t *converted = factor == 1 ? to : w.rowPixels.data();
    SDL_ConvertPixels(shownWidth, 1, SDL_PIXELFORMAT_RGB565, v.row(y), static_cast<int>(v.pitch),
                      surface->format->format, converted, static_cast<int>(w.rowPixels.size()));
    if (factor == 1)
      continue;
    WidenRow(converted, to, v.width, factor, bytes);
    for (int32_t k = 1; k < factor; ++k)
      std::memcpy(to + static_cast<ptrdiff_t>(k) * surface->pitch, to,
                  static_cast<size_t>(v.width) * static_cast<size_t>(factor * bytes));
  }
  if (SDL_MUSTLOCK(surface))
    SDL_UnlockSurface(surface);
  if (whole) {
    SDL_UpdateWindowSurface(w.window.get());
    return;
  }
  const SDL_Rect band{w.originX, w.originY + first * factor, v.width * factor, (last - first + 1) * factor};
  const SDL_Rect all{0, 0, surface->w, surface->h};
  SDL_Rect shown;
  if (SDL_IntersectRect(&band, &all, &shown))
    SDL_UpdateWindowSurfaceRects(w.window.get(), &shown, 1);
}

void TDXDraw::WindowPointToFrame(int32_t &x, int32_t &y) const {
  if (!window_)
    return;
  // Rounded down, so a point left of or above the frame stays outside it.
  x = static_cast<int32_t>(std::floor(static_cast<double>(x - window_->originX) / window_->factor));
  y = static_cast<int32_t>(std::floor(static_cast<double>(y - window_->originY) / window_->factor));
}

void TDXDraw::ShowWholeFrameAgain() {
  MarkScreenChanged();
  if (window_)
    window_->showAll = true;
}

} // namespace zu
