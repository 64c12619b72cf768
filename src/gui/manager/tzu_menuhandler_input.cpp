// The window manager's input entries. The game installs its routing (which
// stage, scene, battle, hot key or world object hears an event first) and
// the entries hand every event to it; without it the toolkit routes alone:
// keys to the focused widget, presses to the widget under the mouse, the
// modal window keeping the rest away. The pop-up handling below serves both.
#include "gui/manager/input_routing.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_form.h"
#include "gui/wkit/tw_combobox.h"
#include "gui/wkit/tw_image.h"
#include "platform/input.h"

namespace zu {

namespace {

Tzu_GrBasic *InputAsWidget(TObject *o) { return dynamic_cast<Tzu_GrBasic *>(o); }

// Whether a widget may hear an event while the modal window is up.
bool InputReachesModal(const Tzu_MenuHandler &mh, const Tzu_GrBasic *w) {
  return !mh.ModalActive || (w && mh.ModalForm && mh.ModalForm->Contains(w));
}

} // namespace

// ---- keys ----

void Tzu_MenuHandler::KeyDown(uint16_t &key, TShiftState shift) {
  if (const auto &route = MenuRouting().keyDown) {
    route(*this, key, shift);
    return;
  }
  if (Focus && (ModalActive ? InputReachesModal(*this, Focus) : Focus->AcceptsText()))
    Focus->KeyDown(key, shift);
}

void Tzu_MenuHandler::KeyUp(uint16_t &key, TShiftState shift) {
  if (const auto &route = MenuRouting().keyUp) {
    route(*this, key, shift);
    return;
  }
  if (Focus && InputReachesModal(*this, Focus))
    Focus->KeyUp(key, shift);
}

void Tzu_MenuHandler::KeyPress(uint8_t c) {
  if (const auto &route = MenuRouting().keyPress) {
    route(*this, c);
    return;
  }
  if (Focus && Focus->AcceptsText() && InputReachesModal(*this, Focus))
    Focus->KeyPress(c);
}

// ---- mouse ----

void Tzu_MenuHandler::MouseDown(int32_t button, TShiftState shift, int32_t x, int32_t y) {
  if (const auto &route = MenuRouting().mouseDown) {
    route(*this, button, shift, x, y);
    return;
  }
  if (HoverStale)
    RefreshHover();
  bool stop = false;
  ClosePopupOnPress(button, shift, x, y, stop);
  if (stop)
    return;
  Tzu_GrBasic *hover = InputAsWidget(Hover);
  if (!InputReachesModal(*this, hover))
    return;
  if (button == mbLeft) {
    LeftButtonDown(button, shift, x, y);
  } else if (button == mbRight && !(ButtonFlags & 2)) {
    ButtonFlags |= 4;
    if (hover)
      hover->RightDown(shift, x, y);
  }
}

void Tzu_MenuHandler::MouseUp(int32_t button, TShiftState shift, int32_t x, int32_t y) {
  if (const auto &route = MenuRouting().mouseUp) {
    route(*this, button, shift, x, y);
    return;
  }
  // A release goes to the control it was pressed on (the drag source first)
  // unless the other button is still held.
  if (button == mbRight) {
    const bool leftHeld = ButtonFlags & 2;
    ButtonFlags &= static_cast<uint8_t>(~4);
    if (Tzu_GrBasic *target = DragSource ? DragSource : Focus; target && !leftHeld)
      target->RightUp(shift, x, y);
  } else if (button == mbLeft) {
    const bool rightHeld = ButtonFlags & 4;
    ButtonFlags &= static_cast<uint8_t>(~3);
    if (Tzu_GrBasic *target = DragSource ? DragSource : Focus; target && !rightHeld)
      target->LeftUp(shift, x, y);
  }
}

void Tzu_MenuHandler::MouseMove(TShiftState shift, int32_t x, int32_t y) {
  SetMousePos(x, y);
  if (const auto &route = MenuRouting().mouseMove) {
    route(*this, shift, x, y);
    return;
  }
  // A held left button keeps moving the control it pressed (a thumb, a drag).
  if ((ButtonFlags & 1) && Focus)
    Focus->MouseMove(shift, x, y);
}

void Tzu_MenuHandler::DblClick() {
  if (const auto &route = MenuRouting().dblClick) {
    route(*this);
    return;
  }
  if (ModalActive) {
    Tzu_GrBasic *w = InputAsWidget(Hover);
    if (InputReachesModal(*this, w))
      w->DblClick();
    return;
  }
  if (Focus)
    Focus->DblClick();
}

bool Tzu_MenuHandler::HandleCommandCursorClick(int32_t button, TShiftState shift, int32_t x, int32_t y) {
  // Command cursors are the game's: without its routing no press is one.
  const auto &route = MenuRouting().commandCursorClick;
  return route && route(*this, button, shift, x, y);
}

// ---- pop-ups ----

void Tzu_MenuHandler::TextInputPopupClick(int32_t button, TShiftState shift, int32_t x, int32_t y) {
  if (!Popup)
    return;
  Tzu_GrBasic *p = Popup;
  // The suggestion list's up, down and thumb controls take the press and
  // the list stays open. The thumb is focused and the button held, as on the
  // pop-up list form, so that the moves of the drag and the release reach it.
  if (Tzu_GrBasic *hover = InputAsWidget(Hover); hover && hover != p && hover->Parent == p && button == mbLeft) {
    if (dynamic_cast<Tzu_ScrollButton *>(hover))
      SetFocus(hover);
    ButtonFlags |= 3;
    hover->LeftDown(shift, x, y);
    return;
  }
  p->SetVisible(false);
  UnqueueShow(p);
  if (button == mbLeft && Hover == p)
    p->LeftDown(shift, x, y);
  Popup = nullptr;
}

bool Tzu_MenuHandler::DismissPopup(int32_t button, TShiftState shift, int32_t x, int32_t y) {
  Tzu_GrBasic *p = Popup;
  p->SetVisible(false);
  UnqueueShow(p);
  Popup = nullptr;
  if (Hover != p)
    return false;
  if (button == mbLeft)
    p->LeftDown(shift, x, y);
  return true;
}

void Tzu_MenuHandler::LeftButtonDown(int32_t button, TShiftState shift, int32_t x, int32_t y) {
  if (Popup && DismissPopup(button, shift, x, y))
    return;
  if (ButtonFlags & 4)
    return;
  FocusHovered();
  ButtonFlags |= 3;
  if (Focus)
    Focus->LeftDown(shift, x, y);
}

void Tzu_MenuHandler::ClosePopupOnPress(int32_t button, TShiftState shift, int32_t x, int32_t y, bool &stop) {
  stop = false;
  PopFormClosedByPress = nullptr;
  if (dynamic_cast<TW_SelectForm *>(Popup)) {
    // A press handed to a control ends here: passing it on would press the
    // same control a second time below.
    if (PopupPress(button, shift, x, y)) {
      stop = true;
      return;
    }
  } else if (Popup) {
    Tzu_GrBasic *hover = InputAsWidget(Hover);
    if (hover && hover != Popup && hover->Parent == Popup && button == mbLeft) {
      hover->LeftDown(shift, x, y); // a control on the pop-up; it stays open
      stop = true;
      return;
    }
    if (DismissPopup(button, shift, x, y)) {
      stop = true;
      return;
    }
  }
  if (PopForm) {
    TRav_PopForm *pf = PopForm;
    TObject *h = Hover;
    const bool onScroll = h && (h == pf->UpButton || h == pf->DownButton || h == pf->Thumb);
    if (button == mbLeft && onScroll) {
      if (h == pf->Thumb)
        SetFocus(pf->Thumb);
      ButtonFlags |= 3;
      if (Focus)
        InputAsWidget(h)->LeftDown(shift, x, y);
      stop = true;
      return;
    }
    pf->SetVisible(false);
    UnqueueShow(pf);
    PopForm = nullptr;
    PopFormClosedByPress = pf;
    if (button == mbLeft && h == pf)
      pf->LeftDown(shift, x, y);
  }
}

bool Tzu_MenuHandler::PopupPress(int32_t button, TShiftState shift, int32_t x, int32_t y) {
  auto close = [this] {
    if (Tzu_GrBasic *p = Popup) {
      p->SetVisible(false);
      UnqueueShow(p);
    }
    Popup = nullptr;
  };
  Tzu_GrBasic *hover = InputAsWidget(Hover);
  if (dynamic_cast<TW_SelectForm *>(hover)) {
    if (button == mbLeft)
      hover->LeftDown(shift, x, y);
    close();
    return true;
  }
  if (dynamic_cast<Tzu_Button *>(hover) || dynamic_cast<TW_Image *>(hover)) {
    if (button != mbLeft)
      return true;
    hover->LeftDown(shift, x, y);
    return true;
  }
  close();
  return false;
}

} // namespace zu
