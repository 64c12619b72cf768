#include "platform/display.h"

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
  texture.reset();
  renderer.reset();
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
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");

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
  w->renderer.reset(SDL_CreateRenderer(w->window.get(), -1, 0));
  if (!w->renderer) {
    std::fprintf(stderr, "SDL_CreateRenderer failed: %s\n", SDL_GetError());
    return false;
  }
  SDL_RenderSetLogicalSize(w->renderer.get(), kWidth, kHeight);
  SDL_RenderSetIntegerScale(w->renderer.get(), SDL_TRUE);
  w->texture.reset(
      SDL_CreateTexture(w->renderer.get(), SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight));
  if (!w->texture) {
    std::fprintf(stderr, "SDL_CreateTexture failed: %s\n", SDL_GetError());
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

void TDXDraw::Flip() {
  if (!initialized_)
    return;
  ++flips_;
  if (!window_) {
    last_.Draw(0, 0, back_, false);
    return;
  }
  // In a window only the band of rows that changed since the last frame is
  // kept, converted and shown again: a client at rest costs one comparison
  // of the frame instead of an upload, a scaling and a present.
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
  if (window_->showAll) {
    first = 0;
    last = v.height - 1;
    window_->showAll = false;
  }
  if (first > last)
    return;
  SDL_Renderer *r = window_->renderer.get();
  const SDL_Rect band{0, first, v.width, last - first + 1};
  SDL_UpdateTexture(window_->texture.get(), &band, v.row(first), v.pitch);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  SDL_RenderCopy(r, window_->texture.get(), nullptr, nullptr);
  SDL_RenderPresent(r);
}

void TDXDraw::ShowWholeFrameAgain() {
  MarkScreenChanged();
  if (window_)
    window_->showAll = true;
}

} // namespace zu
