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

// The devices alive, oldest first: the current one is the last. A device
// destroyed before a younger one leaves the list whatever its place, so that
// none is left naming it. The list itself is never destroyed: a device held
// in a global goes at the program's exit, after the function's statics.
std::vector<TDXDraw *> &LiveDevices() {
  static auto *const live = new std::vector<TDXDraw *>;
  return *live;
}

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

TDXDraw::TDXDraw() { LiveDevices().push_back(this); }

TDXDraw::~TDXDraw() {
  if (initialized_)
    Finalize();
  window_.reset();
  std::vector<TDXDraw *> &live = LiveDevices();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

TDXDraw *TDXDraw::Current() { return LiveDevices().empty() ? nullptr : LiveDevices().back(); }

SDL_Window *detail::CurrentSdlWindow() {
  TDXDraw *d = TDXDraw::Current();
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
  appliedFullScreen_ = fullScreen_ ? 1 : 0;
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
  if (appliedFullScreen_ == (on ? 1 : 0))
    return;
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

// The most rectangles one Flip hands the window system.
constexpr size_t kMaxShownRects = 16;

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

void TDXDraw::Flip(const std::vector<TRect> &changed) {
  changedOnly_ = &changed;
  Flip();
  changedOnly_ = nullptr;
}

void TDXDraw::Flip() {
  if (!initialized_)
    return;
  ++flips_;
  if (!window_) {
    if (!changedOnly_) {
      last_.Draw(0, 0, back_, false);
      return;
    }
    for (const TRect &r : *changedOnly_)
      last_.Draw(r.Left, r.Top, r, back_, false);
    return;
  }
  // The rows any changed rectangle crosses; the others are as shown.
  const auto rowMayDiffer = [this](int32_t y) {
    if (!changedOnly_)
      return true;
    for (const TRect &r : *changedOnly_)
      if (y >= r.Top && y < r.Bottom)
        return true;
    return false;
  };
  // In a window only the rectangles that changed since the last frame are
  // kept, converted, scaled and shown again: each run of changed rows with
  // the columns that changed in it. A client at rest costs one comparison
  // of the frame.
  Window &w = *window_;
  SDL_Surface *surface = SDL_GetWindowSurface(w.window.get());
  // The surface follows the window's size (full screen, restored); the
  // frame keeps the largest whole factor that fits, centred.
  if (surface && (surface->w != w.surfaceWidth || surface->h != w.surfaceHeight)) {
    w.surfaceWidth = surface->w;
    w.surfaceHeight = surface->h;
    w.factor = std::max(1, std::min(surface->w / kWidth, surface->h / kHeight));
    // A window smaller than the frame (a desktop or a window manager that
    // shrank it) shows the frame's top left.
    w.originX = std::max(0, (surface->w - kWidth * w.factor) / 2);
    w.originY = std::max(0, (surface->h - kHeight * w.factor) / 2);
    w.showAll = true;
  }
  const bool whole = surface && w.showAll;
  if (whole)
    w.showAll = false;
  const SurfaceView v = back_.View(), kept = last_.View();
  const int32_t factor = w.factor, bytes = surface ? surface->format->BytesPerPixel : 0;
  // The part of the frame the surface holds.
  const int32_t shownWidth = surface ? std::min(v.width, surface->w) : 0;
  const int32_t shownRows = surface ? std::min(v.height, surface->h) : 0;
  bool locked = false;
  w.rects.clear();
  SDL_Rect run{0, 0, 0, 0};
  const auto closeRun = [&] {
    if (run.h == 0)
      return;
    // Many small rectangles go to the window system as fewer larger ones.
    if (w.rects.size() >= kMaxShownRects) {
      SDL_Rect &last = w.rects.back();
      SDL_UnionRect(&last, &run, &last);
    } else {
      w.rects.push_back(run);
    }
    run = {0, 0, 0, 0};
  };
  for (int32_t y = 0; y < v.height; ++y) {
    const uint16_t *from = v.row(y);
    uint16_t *to = kept.row(y);
    int32_t left = 0, right = v.width - 1;
    if (!whole) {
      if (!rowMayDiffer(y)) {
        closeRun();
        continue;
      }
      if (std::memcmp(from, to, static_cast<size_t>(v.width) * 2) == 0) {
        closeRun();
        continue;
      }
      while (from[left] == to[left])
        ++left;
      while (from[right] == to[right])
        --right;
    }
    std::memcpy(to + left, from + left, static_cast<size_t>(right - left + 1) * 2);
    if (!surface || y >= shownRows || left >= shownWidth)
      continue;
    if (!locked) {
      if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        surface = nullptr;
        continue;
      }
      locked = true;
      if (whole)
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    }
    const int32_t count = std::min(right, shownWidth - 1) - left + 1;
    auto *line = static_cast<uint8_t *>(surface->pixels) +
                 static_cast<ptrdiff_t>(w.originY + y * factor) * surface->pitch +
                 static_cast<ptrdiff_t>(w.originX + left * factor) * bytes;
    w.rowPixels.resize(static_cast<size_t>(v.width) * static_cast<size_t>(bytes));
    uint8_t *converted = factor == 1 ? line : w.rowPixels.data();
    SDL_ConvertPixels(count, 1, SDL_PIXELFORMAT_RGB565, from + left, static_cast<int>(v.pitch), surface->format->format,
                      converted, static_cast<int>(w.rowPixels.size()));
    if (factor > 1) {
      WidenRow(converted, line, count, factor, bytes);
      for (int32_t k = 1; k < factor; ++k)
        std::memcpy(line + static_cast<ptrdiff_t>(k) * surface->pitch, line,
                    static_cast<size_t>(count) * static_cast<size_t>(factor * bytes));
    }
    const SDL_Rect row{w.originX + left * factor, w.originY + y * factor, count * factor, factor};
    if (run.h == 0)
      run = row;
    else
      SDL_UnionRect(&run, &row, &run);
  }
  closeRun();
  if (!surface)
    return;
  if (locked && SDL_MUSTLOCK(surface))
    SDL_UnlockSurface(surface);
  if (whole) {
    SDL_UpdateWindowSurface(w.window.get());
    return;
  }
  if (w.rects.empty())
    return;
  // The rectangles stay inside the surface.
  const SDL_Rect all{0, 0, surface->w, surface->h};
  for (SDL_Rect &r : w.rects)
    if (!SDL_IntersectRect(&r, &all, &r))
      r = {0, 0, 0, 0};
  SDL_UpdateWindowSurfaceRects(w.window.get(), w.rects.data(), static_cast<int>(w.rects.size()));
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
