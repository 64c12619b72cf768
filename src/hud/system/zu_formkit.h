// Small building blocks of the account, recharge and game-master windows:
// placing buttons and editors, drawing a window's texts, the window
// manager's focus, modal, register and free steps (skipped when there is no
// window manager, as in tools), and wiping an editor that held a secret.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "gui/gui_canvas.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "gui/widgets/tzu_grbasic.h"
#include "net/zu_commute.h"

namespace zu::formkit {

template <class B> B *MakeButton(Tzu_GrBasic *owner, int32_t x, int32_t y, int32_t w, int32_t h, const char *picture) {
  auto *b = new B(owner);
  b->SetBounds(x, y, w, h);
  b->Picture = GuiCanvas().PictureIndex(picture);
  return b;
}
// A button as MakeButton makes it, shown and enabled at once.
template <class B>
B *MakeShownButton(Tzu_GrBasic *owner, int32_t x, int32_t y, int32_t w, int32_t h, const std::string &picture) {
  auto *b = new B(owner);
  b->SetBounds(x, y, w, h);
  b->Picture = GuiCanvas().PictureIndex(picture);
  b->Visible = true;
  b->Enabled = true;
  return b;
}
// Where a button of a window stands: the member that holds it, its bounds
// and its picture.
struct TButtonPlace {
  Tzu_Button **button;
  int32_t x, y, w, h;
  const char *picture;
};
// Each button of a window's table, made shown and enabled.
inline void PlaceShownButtons(Tzu_GrBasic *owner, std::initializer_list<TButtonPlace> places) {
  for (const TButtonPlace &b : places)
    *b.button = MakeShownButton<Tzu_Button>(owner, b.x, b.y, b.w, b.h, b.picture);
}

// An editor of the dialogs: caret "crt007", glyph size code 0, yellow text
// on black, at most maxBytes bytes.
template <class E>
E *MakeEditor(Tzu_GrBasic *owner, int32_t x, int32_t y, int32_t w, int32_t h, const char *picture, int32_t maxBytes) {
  auto *e = new E(owner);
  e->SetBounds(x, y, w, h);
  e->Picture = GuiCanvas().PictureIndex(picture);
  e->CaretPicture = GuiCanvas().PictureIndex("crt007");
  e->SetFontSize(0);
  e->SetFontColor(0xFFE0);
  e->SetBackColor(0);
  e->SetMaxLength(maxBytes);
  return e;
}

// Overwrites the editor's bytes before emptying it, so a typed secret does
// not linger in freed memory.
inline void Wipe(Tzu_Editor &e) {
  for (char &c : e.Text)
    c = '\0';
  for (char &c : e.DisplayText)
    c = '\0';
  e.Clear();
}

// Overwrites a string that held a secret, then empties it.
inline void WipeText(std::string &s) {
  for (char &c : s)
    c = '\0';
  s.clear();
}

// Text at a screen point with every choice of the canvas's text drawing,
// transparent unless asked otherwise.
inline void PutText(uint8_t font, int32_t x, int32_t y, uint8_t style, uint16_t colour, uint16_t back, int32_t width,
                    int32_t lineHeight, const std::string &text, bool transparent = true) {
  GuiCanvas().DrawText(font, x, y, style, colour, back, width, lineHeight, text, transparent);
}

// A request's bytes written as numbers.
inline std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values)
    s.push_back(static_cast<char>(v));
  return s;
}

// Queued for the gateway; nothing without a connection object (tools, tests
// without one).
inline void Queue(const std::string &bytes) {
  if (zu_Commute)
    zu_Commute->QueueRequest(bytes);
}

// Text at (x, y) relative to the window, small font unless `font` says.
inline void DrawAt(const Tzu_GrBasic &w, int32_t x, int32_t y, const std::string &text, uint16_t colour, int32_t wrap,
                   int32_t lineHeight = 18, uint8_t font = kFontSmall) {
  GuiCanvas().DrawText(font, w.Left + x, w.Top + y, 0, colour, 0, wrap, lineHeight, text, true);
}

inline void Focus(Tzu_GrBasic *control) {
  if (zu_MenuHandler)
    zu_MenuHandler->SetFocus(control);
  else if (control && control->Parent)
    control->Parent->SetVisible(true);
  else if (control)
    control->SetVisible(true);
}
inline void Modal(bool on, Tzu_GrBasic *w) {
  if (zu_MenuHandler)
    zu_MenuHandler->SetModal(on, w);
}
inline void Register(Tzu_GrBasic *w) {
  if (zu_MenuHandler && !zu_MenuHandler->IsRegistered(w))
    zu_MenuHandler->RegisterForm(w);
}
inline void Unregister(Tzu_GrBasic *w) {
  if (zu_MenuHandler)
    zu_MenuHandler->UnregisterForm(w);
}
// Queued for freeing at the next frame (the pressed button belongs to the
// window); without a window manager it is freed at once.
inline void QueueFree(Tzu_GrBasic *w) {
  if (zu_MenuHandler)
    zu_MenuHandler->QueueFree(w);
  else
    delete w;
}
// Takes a window away for good: out of the modal place it holds, out of
// the register, hidden, and freed at the next frame, since the call may
// come from one of its own buttons; without a window manager it is freed
// at once. No window: nothing.
inline void CloseAndQueueFree(Tzu_GrBasic *w) {
  if (!w)
    return;
  if (!zu_MenuHandler) {
    delete w;
    return;
  }
  if (zu_MenuHandler->ModalForm == w)
    zu_MenuHandler->SetModal(false, w);
  zu_MenuHandler->UnregisterForm(w);
  w->SetVisible(false);
  zu_MenuHandler->QueueFree(w);
}
inline void QueueHide(Tzu_GrBasic *w) {
  if (zu_MenuHandler)
    zu_MenuHandler->QueueHide(w);
  else
    w->SetVisible(false);
}
inline void QueueShow(Tzu_GrBasic *w) {
  if (zu_MenuHandler)
    zu_MenuHandler->QueueShow(w);
  else
    w->SetVisible(true);
}
inline void Hide(Tzu_GrBasic *w) {
  if (zu_MenuHandler)
    zu_MenuHandler->SetFormVisible(w, false);
  else
    w->SetVisible(false);
}

// The window held in `global`, made and registered with the window manager
// when it is opened for the first time.
template <class W> W &EnsureWindow(W *&global) {
  if (!global) {
    global = new W();
    Register(global);
  }
  return *global;
}

// Takes the window held in `global` off the screen and out of the global,
// and frees it after the frame; the cursor lets go of what it carried.
template <class W> void CloseAndFreeGlobal(W *&global) {
  W *w = global;
  if (!w)
    return;
  if (zu_Cursor)
    zu_Cursor->Reset();
  global = nullptr;
  Hide(w);
  Unregister(w);
  QueueFree(w);
}

// The common end of a window held in one global: it leaves the modal lock
// and the register, the global lets go of it, and it is freed after the
// frame, since the call may come from one of its own buttons.
// A global that does not own the window: it is cleared when it holds `w`,
// and `w` is freed either way.
template <class W> void CloseAndFreeWindow(Tzu_GrBasic *w, W *&global) {
  Modal(false, w);
  Unregister(w);
  if (global == w)
    global = nullptr;
  QueueFree(w);
}

// A global that owns the window: `w` is freed only when the global holds it
// (nothing else owns it to free it twice). Nothing of `w` may be touched
// after this call.
template <class W> void CloseAndFreeWindow(Tzu_GrBasic *w, std::unique_ptr<W> &global) {
  Modal(false, w);
  Unregister(w);
  if (global.get() == w)
    QueueFree(global.release());
}

// Frees a window at once (the stage's clean-up) and leaves the window
// manager no trace of it: out of the modal place it holds, the register and
// every queue. Its destructor clears its global. No window: nothing.
inline void FreeNow(Tzu_GrBasic *w) {
  if (!w)
    return;
  if (zu_MenuHandler) {
    if (zu_MenuHandler->ModalForm == w)
      zu_MenuHandler->SetModal(false, w);
    zu_MenuHandler->UnregisterForm(w);
    zu_MenuHandler->ForgetObject(w);
  }
  delete w;
}

// Frees at once the windows the globals hold and clears the globals (the
// stage's clean-up, where no button of them is pressed): each is out of the
// global before it goes, so a window freeing another finds it gone.
template <class... W> void FreeGlobalsNow(W *&...globals) { (FreeNow(std::exchange(globals, nullptr)), ...); }
// The same for globals that own their windows.
template <class... W> void FreeOwnedNow(std::unique_ptr<W> &...globals) { (FreeNow(globals.release()), ...); }

// Takes the modal window held in `global` off the screen, out of the global
// and out of the modal lock, and frees it after the frame.
template <class W> void CloseModalAndFreeGlobal(W *&global) {
  W *w = global;
  if (!w)
    return;
  global = nullptr;
  Modal(false, w);
  Hide(w);
  Unregister(w);
  QueueFree(w);
}

} // namespace zu::formkit
