/*
 * Asks the player a question in a modal SDL box and returns the ID of the button chosen. Texts
 * arrive as GBK and are turned into UTF-8 for SDL and stderr, while a hook gets them unconverted.
 * A set hook answers first, even when a window is open; the headless answer and a failed SDL call
 * both fall back to the set's first button.
 */
#include "platform/msgbox.h"

#include <csignal>
#include <cstdio>
#include <string>

#include "platform/sdl_detail.h"

namespace zu {

namespace {

MessageBoxHook gHook;
volatile std::sig_atomic_t gShowing = 0;

// Clears the flag on each way out of MessageBox, the failure return included.
struct Showing {
  Showing() { gShowing = 1; }
  ~Showing() { gShowing = 0; }
};

// Text that cannot be converted is passed on byte for byte rather than dropped.
std::string Utf8(std::string_view gbk) {
  auto u = detail::ConvertCharset("UTF-8", "GB18030", gbk);
  return u ? *u : std::string(gbk);
}

int FirstButton(uint32_t flags) { return (flags & 0xF) == MB_YESNO ? IDYES : IDOK; }

} // namespace

void SetMessageBoxHook(MessageBoxHook hook) { gHook = std::move(hook); }

bool MessageBoxShowing() { return gShowing != 0; }

int MessageBox(std::string_view text, std::string_view caption, uint32_t flags) {
  const uint32_t buttons = flags & 0xF;
  SDL_Window *parent = detail::CurrentSdlWindow();
  if (gHook || (!parent && HeadlessRequested())) {
    std::fprintf(stderr, "[message box] %s: %s\n", Utf8(caption).c_str(), Utf8(text).c_str());
    return gHook ? gHook(text, caption, flags) : FirstButton(flags);
  }
  std::string t = Utf8(text), c = Utf8(caption);
  SDL_MessageBoxButtonData ok[] = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDOK, "确定"}};
  SDL_MessageBoxButtonData okCancel[] = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDOK, "确定"},
                                         {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDCANCEL, "取消"}};
  SDL_MessageBoxButtonData yesNo[] = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDYES, "是"},
                                      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDNO, "否"}};
  // The button texts above are GBK (narrow literals); SDL wants UTF-8.
  std::string labels[2];
  SDL_MessageBoxButtonData *set = buttons == MB_YESNO ? yesNo : buttons == MB_OKCANCEL ? okCancel : ok;
  int count = buttons == MB_OK ? 1 : 2;
  for (int i = 0; i < count; ++i) {
    // SDL gets only a pointer, so the converted text must stay in labels until the box has closed.
    labels[i] = Utf8(set[i].text);
    set[i].text = labels[i].c_str();
  }
  uint32_t kind = SDL_MESSAGEBOX_INFORMATION;
  // The icon is a number in bits 4 to 7, not separate flags: 0x34 gives 0x30, a warning, with
  // button set 4, yes/no. Testing single bits would take 0x30 for an error, as it contains 0x10.
  if ((flags & 0xF0) == MB_ICONERROR)
    kind = SDL_MESSAGEBOX_ERROR;
  else if ((flags & 0xF0) == MB_ICONWARNING)
    kind = SDL_MESSAGEBOX_WARNING;
  SDL_MessageBoxData data{kind, parent, c.c_str(), t.c_str(), count, set, nullptr};
  int pressed = -1;
  const Showing showing;
  if (SDL_ShowMessageBox(&data, &pressed) != 0) {
    std::fprintf(stderr, "[message box] %s: %s\n", c.c_str(), t.c_str());
    return FirstButton(flags);
  }
  if (pressed < 0) // closed without a button: the Escape answer
    return buttons == MB_OK ? IDOK : buttons == MB_YESNO ? IDNO : IDCANCEL;
  return pressed;
}

void ShowMessage(std::string_view text) { MessageBox(text, "", MB_OK); }

} // namespace zu
