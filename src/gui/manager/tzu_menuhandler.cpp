#include "gui/manager/tzu_menuhandler.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "base/clock.h"
#include "gui/gui_canvas.h"
#include "gui/gui_hooks.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_form.h"
#include "gui/widgets/tzu_label.h"
#include "net/net_hooks.h"
#include "net/requests/zu_msgsender_req.h"
#include "platform/screen_rest.h"
#include "res/res_hooks.h"

namespace zu {

std::unique_ptr<Tzu_MenuHandler> zu_MenuHandler;

namespace {

// Compares a stored reference with an object by address only: the object
// may already be half destroyed when it is forgotten, so no cast that needs
// its dynamic type is made.
bool Same(const void *a, const void *b) { return a != nullptr && a == b; }

void EraseAll(std::vector<Tzu_GrBasic *> &q, const void *obj) {
  std::erase_if(q, [obj](Tzu_GrBasic *w) { return static_cast<const void *>(w) == obj; });
}

void EraseFirst(std::vector<Tzu_GrBasic *> &q, const Tzu_GrBasic *w) {
  auto it = std::find(q.begin(), q.end(), w);
  if (it != q.end())
    q.erase(it);
}

Tzu_GrBasic *AsWidget(TObject *o) { return dynamic_cast<Tzu_GrBasic *>(o); }

} // namespace

// The floors below reach the window manager through hooks it installs when
// it is made: the hit-testing draws of the pictures report the object under
// the mouse, which becomes the hover, and a game-master request leaves what
// the repeat key sends again, while the headquarters test reads the scene
// and seconds the End key's prompt set.
Tzu_MenuHandler::Tzu_MenuHandler() {
  ResHooks().objectHovered = [](TObject *control) {
    if (zu_MenuHandler)
      zu_MenuHandler->Hover = control;
  };
  NetHooks().rememberGm = [](const msgreq::GmMemory &m) {
    if (!zu_MenuHandler)
      return;
    Tzu_MenuHandler &mh = *zu_MenuHandler;
    mh.GmValue = static_cast<int32_t>(m.value);
    mh.GmCode = static_cast<uint8_t>(m.code);
    if (m.value16 >= 0)
      mh.GmValue16 = static_cast<uint32_t>(m.value16);
    if (m.extra >= 0)
      mh.GmByte = static_cast<uint8_t>(m.extra);
    if (m.text)
      mh.GmText = *m.text;
  };
  NetHooks().gmHqTest = [] {
    return zu_MenuHandler ? std::pair{zu_MenuHandler->GmTestScene, zu_MenuHandler->GmTestSeconds}
                          : std::pair<int32_t, int32_t>{0, 0};
  };
}

Tzu_MenuHandler::~Tzu_MenuHandler() {
  ShowQueue.clear();
  HideQueue.clear();
  // Windows still waiting to be freed are freed here, in queue order. A
  // window queued twice is freed once: freeing it removes its other entries.
  walking_ = std::move(FreeQueue);
  FreeQueue.clear();
  for (std::size_t i = 0; i < walking_.size(); ++i) {
    Tzu_GrBasic *w = walking_[i];
    if (!w)
      continue;
    UnregisterForm(w);
    ForgetObject(w);
    delete w;
  }
  walking_.clear();
  // At exit the global's own destructor deletes the handler, and the
  // compiler may drop its clearing of the pointer afterwards (the global is
  // dead by then); windows held by other globals are destroyed later and
  // ask the global whether a handler is left to forget them.
  if (zu_MenuHandler.get() == this)
    (void)zu_MenuHandler.release();
}

// ---- Registration ----

void Tzu_MenuHandler::RegisterForm(Tzu_GrBasic *window) {
  // A window registered twice would be painted twice per frame; nothing in
  // the client needs that, so a second registration is ignored.
  if (!window || IsRegistered(window))
    return;
  Forms.Add(window);
  FormCount = Forms.Count();
}

void Tzu_MenuHandler::UnregisterForm(Tzu_GrBasic *window) {
  if (!window || !IsRegistered(window))
    return;
  Forms.Remove(window);
  FormCount = Forms.Count();
  ClearReferencesInto(window);
}

template <class Matches> void Tzu_MenuHandler::ClearReferencesWhere(Matches matches) {
  if (matches(Focus))
    Focus = nullptr;
  if (matches(Hover))
    Hover = nullptr;
  if (matches(PrevHover))
    PrevHover = nullptr;
  if (matches(ModalForm)) {
    ModalForm = nullptr;
    ModalActive = 0;
  }
  if (matches(Popup))
    Popup = nullptr;
  if (matches(PopForm))
    PopForm = nullptr;
  if (matches(PopFormClosedByPress))
    PopFormClosedByPress = nullptr;
  if (matches(DragSource))
    DragSource = nullptr;
}

void Tzu_MenuHandler::ClearReferencesInto(const Tzu_GrBasic *window) {
  // Not only focus and hover: the modal window, the pop-ups and the drag
  // source must not outlive the window either, as it may be freed right after.
  ClearReferencesWhere([window](const TObject *p) { return p && window->Contains(p); });
}

void Tzu_MenuHandler::ForgetObject(const TObject *object) {
  if (!object)
    return;
  const void *obj = object;
  bool wasRegistered = false;
  for (int32_t i = Forms.Count() - 1; i >= 0; --i) {
    if (Same(Forms.Get(i), obj)) {
      Forms.Delete(i);
      wasRegistered = true;
    }
  }
  if (wasRegistered)
    FormCount = Forms.Count();
  ClearReferencesWhere([obj](const void *p) { return Same(p, obj); });
  EraseAll(ShowQueue, obj);
  EraseAll(HideQueue, obj);
  EraseAll(FreeQueue, obj);
  for (auto &w : walking_)
    if (Same(w, obj))
      w = nullptr;
}

Tzu_GrBasic *Tzu_MenuHandler::WindowOf(const TObject *control) const {
  if (!control)
    return nullptr;
  for (int32_t i = Forms.Count() - 1; i >= 0; --i) {
    Tzu_GrBasic *w = Forms.Get(i);
    if (w && w->Contains(control))
      return w;
  }
  return nullptr;
}

// ---- Focus ----

Tzu_GrBasic *Tzu_MenuHandler::SetFocus(Tzu_GrBasic *control) {
  Tzu_GrBasic *previous = Focus;
  if (control == Focus)
    return previous;
  if (Focus)
    Focus->SetFocused(false);
  if (control) {
    if (Tzu_GrBasic *w = WindowOf(control)) {
      w->SetVisible(true);
      Forms.BringToFront(Forms.IndexOf(w));
    }
    control->SetFocused(true);
  }
  Focus = control;
  return previous;
}

void Tzu_MenuHandler::FocusHovered() {
  if (Same(Hover, Focus) || (!Hover && !Focus))
    return;
  if (Focus)
    Focus->SetFocused(false);
  Tzu_GrBasic *w = AsWidget(Hover);
  if (!w) {
    Focus = nullptr;
    return;
  }
  if (Tzu_GrBasic *window = WindowOf(w))
    Forms.BringToFront(Forms.IndexOf(window));
  w->SetFocused(true);
  Focus = w;
}

// ---- Modal state ----

void Tzu_MenuHandler::SetModal(bool on, Tzu_GrBasic *window) {
  if (on && ModalActive && ModalForm) {
    // The dialog that held the modal state is closed with its cancel action;
    // any other window simply loses the state.
    if (auto *form = dynamic_cast<Tzu_Form *>(ModalForm))
      form->ModalCancel();
  }
  // While the yes/no question still holds the pending joint-practice
  // partner, a change of the modal state ends the self-practice.
  if (GuiHooks().practiceModalChanged)
    GuiHooks().practiceModalChanged(window);
  const bool comesUp = on && window && !(ModalActive && ModalForm == window);
  ModalActive = on ? 1 : 0;
  ModalForm = on ? window : nullptr;
  if (comesUp)
    StandClearOf(window);
}

void Tzu_MenuHandler::StandClearOf(Tzu_GrBasic *window) {
  // A question that comes up is read first: the widget under the mouse, when
  // it lies outside the question, is left as if the mouse had moved off it,
  // so that its tooltip, shown or still waiting for the mouse to rest, does
  // not cover the question. The hover itself stays: the widget is entered
  // again only once the mouse has left it and comes back. A window whose own
  // widget is under the mouse keeps that widget's tooltip.
  Tzu_GrBasic *under = AsWidget(PrevHover);
  if (under && window->Contains(under))
    return;
  if (under && !prevHoverLeft_) {
    prevHoverLeft_ = true;
    try {
      under->MouseLeave();
    } catch (const std::exception &) {
    }
  }
  if (Popup && !window->Contains(Popup)) {
    UnqueueShow(Popup);
    Popup->SetVisible(false);
    Popup = nullptr;
  }
}

void Tzu_MenuHandler::ResetPointerState() {
  PrevHover = nullptr;
  Hover = nullptr;
  if (Focus)
    Focus->SetFocused(false);
  Focus = nullptr;
  ModalActive = 0;
  ModalForm = nullptr;
}

// ---- Showing and hiding ----

void Tzu_MenuHandler::SetFormVisible(Tzu_GrBasic *window, bool visible) {
  if (!window)
    return;
  if (IsRegistered(window))
    window->SetVisible(visible);
  if (visible)
    return;
  if (Focus && window->Contains(Focus)) {
    Focus = nullptr;
    window->SetFocused(false);
  }
  if (Same(Hover, window))
    Hover = nullptr;
  if (ModalActive && ModalForm == window) {
    ModalActive = 0;
    ModalForm = nullptr;
  }
}

void Tzu_MenuHandler::UnqueueShow(Tzu_GrBasic *control) {
  if (control)
    EraseFirst(ShowQueue, control);
}

void Tzu_MenuHandler::UnqueueHide(Tzu_GrBasic *window) {
  if (window)
    EraseFirst(HideQueue, window);
}

void Tzu_MenuHandler::SetPopup(Tzu_GrBasic *control) {
  // A pop-up closed before its queued showing came stays closed: a tooltip
  // put up and taken down within one frame showed after all, and stayed.
  if (Popup) {
    UnqueueShow(Popup);
    Popup->SetVisible(false);
  }
  Popup = control;
  if (control)
    QueueShow(control);
}

void Tzu_MenuHandler::SetPopForm(TRav_PopForm *form) {
  if (PopForm)
    PopForm->SetVisible(false);
  PopForm = form;
  if (form)
    QueueShow(form);
}

// ---- Per frame ----

void Tzu_MenuHandler::WalkQueue(std::vector<Tzu_GrBasic *> &queue, void (Tzu_MenuHandler::*step)(Tzu_GrBasic *)) {
  // Walk the entries the queue held when the walk began; entries added to
  // this queue meanwhile are dropped with the rest when it is emptied.
  walking_ = queue;
  for (std::size_t i = 0; i < walking_.size(); ++i) {
    if (Tzu_GrBasic *w = walking_[i])
      (this->*step)(w);
  }
  walking_.clear();
  queue.clear();
}

void Tzu_MenuHandler::ApplyHide(Tzu_GrBasic *w) { SetFormVisible(w, false); }

void Tzu_MenuHandler::ApplyShow(Tzu_GrBasic *w) {
  // A pop-up (an item's tooltip, a list of suggestions) comes up over a text
  // field without taking its focus: a tooltip of a bag cell beside a count
  // prompt would otherwise swallow every key typed into the prompt until the
  // field was clicked again.
  if (w == Popup && Focus && Focus->AcceptsText() && WindowOf(Focus) != w) {
    if (Tzu_GrBasic *window = WindowOf(w))
      Forms.BringToFront(Forms.IndexOf(window));
    w->SetVisible(true);
    return;
  }
  SetFocus(w);
  // SetFocus may have run code that freed the window.
  if (std::find(walking_.begin(), walking_.end(), w) != walking_.end())
    w->SetVisible(true);
}

void Tzu_MenuHandler::ApplyFree(Tzu_GrBasic *w) {
  UnregisterForm(w);
  // Its other entries in this walk are cleared before it goes.
  ForgetObject(w);
  delete w;
}

void Tzu_MenuHandler::ProcessQueues() {
  WalkQueue(HideQueue, &Tzu_MenuHandler::ApplyHide);
  WalkQueue(ShowQueue, &Tzu_MenuHandler::ApplyShow);
  WalkQueue(FreeQueue, &Tzu_MenuHandler::ApplyFree);
}

void Tzu_MenuHandler::HoverStep() {
  if (Hover != PrevHover && !(ButtonFlags & 1)) {
    try {
      if (Tzu_GrBasic *w = AsWidget(PrevHover); w && !prevHoverLeft_)
        w->MouseLeave();
    } catch (const std::exception &) {
    }
    try {
      if (Tzu_GrBasic *w = AsWidget(Hover))
        w->MouseEnter();
    } catch (const std::exception &) {
    }
  }
  if (Hover != PrevHover)
    prevHoverLeft_ = false;
  PrevHover = Hover;
  Hover = nullptr;
  PopFormClosedByPress = nullptr;
}

void Tzu_MenuHandler::PaintAll(const TRect *part, TRect (*extentOf)(const Tzu_GrBasic &)) {
  HoverStale = false;
  for (int32_t i = 0; i < Forms.Count(); ++i) {
    Tzu_GrBasic *w = Forms.Get(i);
    if (!w)
      continue;
    if (part && extentOf && w->Visible) {
      if (const TRect extent = extentOf(*w); IntersectRect(extent, *part).IsEmpty()) {
        if (extent.Contains(MouseX, MouseY))
          WithProbeCanvas([this, w] { w->Render(*this); });
        continue;
      }
    }
    w->Render(*this);
  }
  if (GuiHooks().drawSystemLineOnTop)
    GuiHooks().drawSystemLineOnTop();
  const bool dragging = zu_Cursor && zu_Cursor->Dragging;
  if (!Popup && TicksBetween(LastMoveTime, zu_NowTime) > 400 && !dragging) {
    Tzu_GrBasic *w = AsWidget(Hover);
    if (w && w->HasHint)
      w->ShowHint();
  } else if (const Tzu_GrBasic *w = AsWidget(Hover); w && w->HasHint) {
    // The hint shows once the mouse has stood still long enough.
    ScreenChangesAt(LastMoveTime + 401);
  }
  if (auto *slot = dynamic_cast<Tzu_Image *>(DragSource); slot && slot->UsesSharedDragIcon())
    GuiCanvas().DrawItemIcon(MouseX - 18, MouseY - 18, true, DraggedIcon);
  DraggedIcon = 0;
}

TWindowCoverScope::TWindowCoverScope(const uint16_t *frame) : saved_(ScenePictureCover) {
  if (!zu_MenuHandler || !GuiCanvasDrawsOnto(frame))
    return;
  // The largest areas first: a figure or a span of ground is left out only
  // under one of them.
  const auto area = [](const TRect &a) { return int64_t{a.Width()} * a.Height(); };
  const Tzu_ZOrderList &forms = zu_MenuHandler->Forms;
  for (int32_t i = 0; i < forms.Count(); ++i) {
    const Tzu_GrBasic *w = forms.Get(i);
    if (!w || !w->Visible)
      continue;
    const TRect r = w->OpaqueArea();
    if (r.IsEmpty())
      continue;
    if (cover_.count < TSceneCover::kMost) {
      cover_.Add(r);
      continue;
    }
    TRect *smallest = std::min_element(cover_.rects, cover_.rects + cover_.count,
                                       [&](const TRect &a, const TRect &b) { return area(a) < area(b); });
    if (area(r) > area(*smallest))
      *smallest = r;
  }
  if (cover_.count > 0)
    ScenePictureCover = &cover_;
}

TWindowCoverScope::~TWindowCoverScope() { ScenePictureCover = saved_; }

void Tzu_MenuHandler::SetMousePos(int32_t x, int32_t y) {
  if (x != MouseX || y != MouseY) {
    LastMoveTime = zu_NowTime;
    HoverStale = true;
  }
  MouseX = x;
  MouseY = y;
}

void Tzu_MenuHandler::RefreshHover() {
  HoverStale = false;
  // What the scene's drawing found stays the hover unless a window now lies
  // under the mouse, or it can tell that the mouse has left it.
  TObject *const world = !Hover || AsWidget(Hover) || !Hover->HoverStaysAt(MouseX, MouseY) ? nullptr : Hover;
  Hover = nullptr;
  WithProbeCanvas([this] {
    for (int32_t i = 0; i < Forms.Count(); ++i) {
      if (Tzu_GrBasic *w = Forms.Get(i))
        w->Render(*this);
    }
  });
  if (!Hover)
    Hover = world;
}

void BeginWidgetDrag(Tzu_GrBasic *source) {
  if (zu_MenuHandler)
    zu_MenuHandler->DragSource = source;
  if (zu_Cursor)
    zu_Cursor->SetDragging(true);
}

TObject *EndWidgetDrag(const Tzu_GrBasic *source) {
  TObject *target = nullptr;
  if (zu_MenuHandler) {
    if (zu_MenuHandler->DragSource == source)
      zu_MenuHandler->DragSource = nullptr;
    target = zu_MenuHandler->Hover;
  }
  if (zu_Cursor)
    zu_Cursor->SetDragging(false);
  return target;
}

// The input entries live in tzu_menuhandler_keys.cpp and
// tzu_menuhandler_mouse.cpp.

} // namespace zu
