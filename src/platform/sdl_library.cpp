// The SDL library is loaded the first time the program calls into it, not
// when the program starts: through its own dependencies it maps some fifty
// libraries (the window systems, the sound servers and their codecs), a
// large share of the start-up, and a run without a window (a headless run,
// a test, a tool) never needs any of them.
//
// Every SDL function the program and its libraries call is defined here under
// its own name and passes the call on to the library's; the build links the
// program against these instead of the library. A call the program adds that
// is missing here fails the link, naming the function.
#include <SDL.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

// Written once by SdlLibrary after a successful load and read by SDL_WasInit. The constant initial
// value is in place before any constructor of a static object runs, so even a call that early
// reads a proper false.
std::atomic<bool> gSdlLoaded{false};

// The library, loaded once; without it the program cannot go on.
void *SdlLibrary() {
  // A local static is initialized by the first caller while other threads that arrive meanwhile
  // wait, so dlopen runs once however many wrappers are entered together. The handle is not closed
  // here, because the function pointers that the wrappers keep point into the library.
  static void *const library = [] {
    // RTLD_LOCAL keeps the library's symbols out of the global lookup scope, so they do not mix
    // with the functions of the same names defined here. RTLD_LAZY puts off resolving the
    // library's own function references until they are first used, which keeps the load short.
    void *handle = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_LOCAL);
    if (!handle) {
      // dlerror clears its message when it is read, so it is called once and the result kept. It
      // can return null, which must not reach the %s below.
      const char *why = dlerror();
      std::fprintf(stderr, "the SDL library did not load: %s\n", why ? why : "not found");
      // The wrappers return integers, pointers or nothing, so no single value could tell their
      // callers that the library is missing. Stopping here also keeps a null handle from reaching
      // dlsym.
      std::abort();
    }
    // The release store comes after dlopen has returned and pairs with the acquire load in
    // SDL_WasInit: a thread that reads true also sees the finished load. On a failed load this
    // line is not reached and the flag stays false.
    gSdlLoaded.store(true, std::memory_order_release);
    return handle;
  }();
  return library;
}

// Turns a function's name into a callable pointer of type F, loading the library first if needed.
// The compiler cannot check that F fits the name; the macro below ensures it by deriving both from
// the same token. The result is never null, so callers use it untested.
template <typename F> F SdlFunction(const char *name) {
  // The lookup goes through the library's own handle. A global lookup by name could find the
  // wrapper defined in this program, which would then end up calling itself instead of SDL.
  void *f = dlsym(SdlLibrary(), name);
  if (!f) {
    // This happens when the installed library lacks a function that the header used for the build
    // declares. It shows at the first call of that function, not at load time, so the message
    // gives the name.
    std::fprintf(stderr, "the SDL library has no %s\n", name);
    std::abort();
  }
  return reinterpret_cast<F>(f);
}

} // namespace

// Defines one forwarding function. LANYU_SDL(void, SDL_Delay, (Uint32 ms), (ms)) becomes a C
// function SDL_Delay(Uint32 ms) that looks up "SDL_Delay" on its first call, keeps the pointer in
// a static and returns real(ms). The parameter and argument lists carry their own parentheses, so
// their commas do not split the macro's arguments. Returning a void call from a void function is
// valid C++, so one form serves every return type.
#define LANYU_SDL(ret, name, params, args)                                                                             \
  extern "C" ret name params {                                                                                         \
    static const auto real = SdlFunction<decltype(&name)>(#name);                                                      \
    return real args;                                                                                                  \
  }

// The frame loop and the input ask whether the video part runs on every turn:
// before the library is loaded nothing of it runs.
extern "C" Uint32 SDL_WasInit(Uint32 flags) {
  // Zero means that no subsystem is running, which is true while the library is absent, also for
  // flags of 0, which asks for all of them. Going on to the lookup would load the library just to
  // learn that.
  if (!gSdlLoaded.load(std::memory_order_acquire))
    return 0;
  // Written by hand and not with the macro, because the flag must be tested before this static is
  // initialized: its initializer calls SdlLibrary. Once another wrapper has loaded the library,
  // the first call here finds the real function and later calls go straight to it.
  static const auto real = SdlFunction<decltype(&SDL_WasInit)>("SDL_WasInit");
  return real(flags);
}

// The first call through any of these loads the library, including small helpers such as
// SDL_GetTicks or SDL_IntersectRect. Return type and parameters must agree with SDL.h, or the
// definition conflicts with the header's declaration. The argument list must repeat the parameters
// in order: two swapped values of one type, such as w and h, would still compile. Text from
// SDL_GetClipboardText goes back through SDL_free here, so the same library allocates and frees
// it.
LANYU_SDL(int, SDL_CaptureMouse, (SDL_bool enabled), (enabled))
LANYU_SDL(int, SDL_ConvertPixels,
          (int width, int height, Uint32 src_format, const void *src, int src_pitch, Uint32 dst_format, void *dst,
           int dst_pitch),
          (width, height, src_format, src, src_pitch, dst_format, dst, dst_pitch))
LANYU_SDL(SDL_Cursor *, SDL_CreateColorCursor, (SDL_Surface * surface, int hot_x, int hot_y), (surface, hot_x, hot_y))
LANYU_SDL(SDL_Renderer *, SDL_CreateRenderer, (SDL_Window * window, int index, Uint32 flags), (window, index, flags))
LANYU_SDL(SDL_Surface *, SDL_CreateRGBSurfaceWithFormat,
          (Uint32 flags, int width, int height, int depth, Uint32 format), (flags, width, height, depth, format))
LANYU_SDL(SDL_Surface *, SDL_CreateRGBSurfaceWithFormatFrom,
          (void *pixels, int width, int height, int depth, int pitch, Uint32 format),
          (pixels, width, height, depth, pitch, format))
LANYU_SDL(SDL_Renderer *, SDL_CreateSoftwareRenderer, (SDL_Surface * surface), (surface))
LANYU_SDL(SDL_Cursor *, SDL_CreateSystemCursor, (SDL_SystemCursor id), (id))
LANYU_SDL(SDL_Texture *, SDL_CreateTexture, (SDL_Renderer * renderer, Uint32 format, int access, int w, int h),
          (renderer, format, access, w, h))
LANYU_SDL(SDL_Window *, SDL_CreateWindow, (const char *title, int x, int y, int w, int h, Uint32 flags),
          (title, x, y, w, h, flags))
LANYU_SDL(void, SDL_Delay, (Uint32 ms), (ms))
LANYU_SDL(void, SDL_DestroyRenderer, (SDL_Renderer * renderer), (renderer))
LANYU_SDL(void, SDL_DestroyTexture, (SDL_Texture * texture), (texture))
LANYU_SDL(void, SDL_DestroyWindow, (SDL_Window * window), (window))
LANYU_SDL(int, SDL_FillRect, (SDL_Surface * dst, const SDL_Rect *rect, Uint32 color), (dst, rect, color))
LANYU_SDL(void, SDL_free, (void *mem), (mem))
LANYU_SDL(void, SDL_FreeCursor, (SDL_Cursor * cursor), (cursor))
LANYU_SDL(void, SDL_FreeSurface, (SDL_Surface * surface), (surface))
LANYU_SDL(Sint16, SDL_GameControllerGetAxis, (SDL_GameController * gamecontroller, SDL_GameControllerAxis axis),
          (gamecontroller, axis))
LANYU_SDL(Uint8, SDL_GameControllerGetButton, (SDL_GameController * gamecontroller, SDL_GameControllerButton button),
          (gamecontroller, button))
LANYU_SDL(SDL_GameController *, SDL_GameControllerOpen, (int joystick_index), (joystick_index))
LANYU_SDL(char *, SDL_GetClipboardText, (), ())
LANYU_SDL(const char *, SDL_GetCurrentVideoDriver, (), ())
LANYU_SDL(SDL_Cursor *, SDL_GetDefaultCursor, (), ())
LANYU_SDL(int, SDL_GetDisplayBounds, (int displayIndex, SDL_Rect *rect), (displayIndex, rect))
LANYU_SDL(int, SDL_GetDisplayUsableBounds, (int displayIndex, SDL_Rect *rect), (displayIndex, rect))
LANYU_SDL(const char *, SDL_GetError, (), ())
LANYU_SDL(Uint32, SDL_GetGlobalMouseState, (int *x, int *y), (x, y))
LANYU_SDL(SDL_Window *, SDL_GetKeyboardFocus, (), ())
LANYU_SDL(SDL_Keymod, SDL_GetModState, (), ())
LANYU_SDL(SDL_Window *, SDL_GetMouseFocus, (), ())
LANYU_SDL(Uint32, SDL_GetMouseState, (int *x, int *y), (x, y))
LANYU_SDL(Uint64, SDL_GetPerformanceCounter, (), ())
LANYU_SDL(Uint64, SDL_GetPerformanceFrequency, (), ())
LANYU_SDL(Uint32, SDL_GetTicks, (), ())
LANYU_SDL(int, SDL_GetWindowDisplayIndex, (SDL_Window * window), (window))
LANYU_SDL(Uint32, SDL_GetWindowFlags, (SDL_Window * window), (window))
LANYU_SDL(Uint32, SDL_GetWindowID, (SDL_Window * window), (window))
LANYU_SDL(void, SDL_GetWindowPosition, (SDL_Window * window, int *x, int *y), (window, x, y))
LANYU_SDL(void, SDL_GetWindowSize, (SDL_Window * window, int *w, int *h), (window, w, h))
LANYU_SDL(SDL_Surface *, SDL_GetWindowSurface, (SDL_Window * window), (window))
LANYU_SDL(void, SDL_GL_GetDrawableSize, (SDL_Window * window, int *w, int *h), (window, w, h))
LANYU_SDL(SDL_bool, SDL_HasClipboardText, (), ())
LANYU_SDL(void, SDL_HideWindow, (SDL_Window * window), (window))
LANYU_SDL(int, SDL_InitSubSystem, (Uint32 flags), (flags))
LANYU_SDL(SDL_bool, SDL_IntersectRect, (const SDL_Rect *A, const SDL_Rect *B, SDL_Rect *result), (A, B, result))
LANYU_SDL(int, SDL_LockSurface, (SDL_Surface * surface), (surface))
LANYU_SDL(Uint32, SDL_MapRGB, (const SDL_PixelFormat *format, Uint8 r, Uint8 g, Uint8 b), (format, r, g, b))
LANYU_SDL(int, SDL_PollEvent, (SDL_Event * event), (event))
LANYU_SDL(void, SDL_QuitSubSystem, (Uint32 flags), (flags))
LANYU_SDL(int, SDL_RenderClear, (SDL_Renderer * renderer), (renderer))
LANYU_SDL(int, SDL_RenderGeometryRaw,
          (SDL_Renderer * renderer, SDL_Texture *texture, const float *xy, int xy_stride, const SDL_Color *color,
           int color_stride, const float *uv, int uv_stride, int num_vertices, const void *indices, int num_indices,
           int size_indices),
          (renderer, texture, xy, xy_stride, color, color_stride, uv, uv_stride, num_vertices, indices, num_indices,
           size_indices))
LANYU_SDL(void, SDL_RenderPresent, (SDL_Renderer * renderer), (renderer))
LANYU_SDL(int, SDL_RenderSetClipRect, (SDL_Renderer * renderer, const SDL_Rect *rect), (renderer, rect))
LANYU_SDL(int, SDL_RWclose, (SDL_RWops * context), (context))
LANYU_SDL(SDL_RWops *, SDL_RWFromConstMem, (const void *mem, int size), (mem, size))
LANYU_SDL(SDL_RWops *, SDL_RWFromFile, (const char *file, const char *mode), (file, mode))
LANYU_SDL(int, SDL_SetClipboardText, (const char *text), (text))
LANYU_SDL(void, SDL_SetCursor, (SDL_Cursor * cursor), (cursor))
LANYU_SDL(SDL_bool, SDL_SetHint, (const char *name, const char *value), (name, value))
LANYU_SDL(int, SDL_SetRenderDrawColor, (SDL_Renderer * renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a),
          (renderer, r, g, b, a))
LANYU_SDL(int, SDL_SetTextureBlendMode, (SDL_Texture * texture, SDL_BlendMode blendMode), (texture, blendMode))
LANYU_SDL(void, SDL_SetWindowBordered, (SDL_Window * window, SDL_bool bordered), (window, bordered))
LANYU_SDL(int, SDL_SetWindowFullscreen, (SDL_Window * window, Uint32 flags), (window, flags))
LANYU_SDL(void, SDL_RaiseWindow, (SDL_Window * window), (window))
LANYU_SDL(int, SDL_SetWindowInputFocus, (SDL_Window * window), (window))
LANYU_SDL(void, SDL_SetWindowPosition, (SDL_Window * window, int x, int y), (window, x, y))
LANYU_SDL(void, SDL_SetWindowSize, (SDL_Window * window, int w, int h), (window, w, h))
LANYU_SDL(void, SDL_SetWindowTitle, (SDL_Window * window, const char *title), (window, title))
LANYU_SDL(int, SDL_ShowCursor, (int toggle), (toggle))
LANYU_SDL(int, SDL_ShowMessageBox, (const SDL_MessageBoxData *messageboxdata, int *buttonid),
          (messageboxdata, buttonid))
LANYU_SDL(void, SDL_ShowWindow, (SDL_Window * window), (window))
LANYU_SDL(void, SDL_StartTextInput, (), ())
LANYU_SDL(void, SDL_UnionRect, (const SDL_Rect *A, const SDL_Rect *B, SDL_Rect *result), (A, B, result))
LANYU_SDL(void, SDL_UnlockSurface, (SDL_Surface * surface), (surface))
LANYU_SDL(int, SDL_UpdateTexture, (SDL_Texture * texture, const SDL_Rect *rect, const void *pixels, int pitch),
          (texture, rect, pixels, pitch))
LANYU_SDL(int, SDL_UpdateWindowSurface, (SDL_Window * window), (window))
LANYU_SDL(int, SDL_UpdateWindowSurfaceRects, (SDL_Window * window, const SDL_Rect *rects, int numrects),
          (window, rects, numrects))
LANYU_SDL(int, SDL_WaitEventTimeout, (SDL_Event * event, int timeout), (event, timeout))
LANYU_SDL(void, SDL_WarpMouseInWindow, (SDL_Window * window, int x, int y), (window, x, y))

#undef LANYU_SDL
