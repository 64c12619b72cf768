/*
 * Draws the clickable controls, finds the one under the mouse and turns mouse events into
 * callbacks. Render paints a visible control and then, if its picture is hit at the mouse
 * position, makes it the handler's Hover. A press on a button sets State to 1 and stores
 * PressTime; no timer undoes this, a later Paint does, so a button that is not painted stays
 * pressed and goes on ignoring presses. Positions are relative to the parent, and Origin() is
 * added for drawing and hit tests.
 */
#include "gui/widgets/tzu_button.h"

#include "base/clock.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/rich_text.h"
#include "platform/screen_rest.h"

namespace zu {

namespace {

constexpr uint32_t kPressedFrameMs = 250;

// A pressed frame still shown wakes a resting screen for its release.
bool PressExpired(uint32_t pressTime) {
  if (TicksBetween(pressTime, zu_NowTime) > kPressedFrameMs)
    return true;
  // The test above is strict, so a press at 1000 still shows at 1250 and ends at 1251, the moment
  // asked for here.
  ScreenChangesAt(pressTime + kPressedFrameMs + 1);
  return false;
}

} // namespace

// ---- Tzu_Button ----

Tzu_Button::Tzu_Button(Tzu_GrBasic *owner) : Tzu_GrBasic(owner) {
  Picture = -1;
  Enabled = true;
  FontColor = 0x0841;
}

void Tzu_Button::SetFontSize(uint8_t size) {
  FontSize = size;
  GetFontGlyphSize(size, GlyphWidth, GlyphHeight);
}

// The length is counted in bytes, one glyph cell each: 4 bytes of width 8 in a button 60 wide
// start at Left + 14. The result includes Left and Top, so the setters that move or resize the
// button call this after the base setter.
void Tzu_Button::CentreCaption() {
  CaptionY = Top + (Height - GlyphHeight) / 2;
  CaptionX = Left + (Width - static_cast<int32_t>(Caption.size()) * GlyphWidth) / 2;
}

void Tzu_Button::SetCaption(const std::string &s) {
  Tzu_GrBasic::SetCaption(s);
  CentreCaption();
}
void Tzu_Button::SetLeft(int32_t v) {
  Tzu_GrBasic::SetLeft(v);
  CentreCaption();
}
void Tzu_Button::SetTop(int32_t v) {
  Tzu_GrBasic::SetTop(v);
  CentreCaption();
}
void Tzu_Button::SetWidth(int32_t v) {
  Tzu_GrBasic::SetWidth(v);
  CentreCaption();
}
void Tzu_Button::SetHeight(int32_t v) {
  Tzu_GrBasic::SetHeight(v);
  CentreCaption();
}
void Tzu_Button::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  Tzu_GrBasic::SetBounds(left, top, width, height);
  CentreCaption();
}

// True once per press, as State leaves 1 here; Tzu_ModalButton and Tzu_DoCloseButton queue their
// form's hiding on that single true.
bool Tzu_Button::ReleaseAfterPress() {
  if (State == 1 && PressExpired(PressTime)) {
    State = 0;
    return true;
  }
  return false;
}

void Tzu_Button::DrawFrame(bool transparent) {
  if (Picture == -1)
    return;
  TPoint o = Origin();
  GuiCanvas().DrawPictureRect(Picture, transparent, {State * Width, 0, State * Width + Width, Height}, o.X + Left,
                              o.Y + Top);
}

void Tzu_Button::DrawCaption() {
  if (Caption.empty())
    return;
  TPoint o = Origin();
  // Captions use the small font whatever FontSize says.
  GuiCanvas().DrawText(kFontSmall, o.X + CaptionX, o.Y + CaptionY, 0, FontColor, BackColor, Width, GlyphHeight, Caption,
                       true);
}

void Tzu_Button::HitTestFrame(Tzu_MenuHandler &handler) {
  TPoint o = Origin();
  const int32_t lx = handler.MouseX - (o.X + Left);
  const int32_t ly = handler.MouseY - (o.Y + Top);
  // Without the range check a point just right of the button would, once State * Width is added,
  // be tested against the next frame of the strip.
  if (lx >= 0 && lx < Width && ly >= 0 && ly < Height && GuiCanvas().PictureHitTest(Picture, lx + State * Width, ly))
    handler.Hover = this;
}

void Tzu_Button::Paint() {
  ReleaseAfterPress();
  DrawFrame(true);
  DrawCaption();
}

void Tzu_Button::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  HitTestFrame(handler);
}

void Tzu_Button::LeftDown(TShiftState, int32_t, int32_t) {
  if (!Enabled || State == 1)
    return;
  PressTime = zu_NowTime;
  State = 1;
  // OnClickId is read after OnClick returns, so an OnClick handler must not destroy the button.
  if (OnClick)
    OnClick();
  if (OnClickId)
    OnClickId(ID);
}

void Tzu_Button::LeftUp(TShiftState, int32_t, int32_t) {}

void Tzu_Button::RightDown(TShiftState, int32_t, int32_t) {
  if (Enabled && OnRightClick)
    OnRightClick();
}

// ---- Dialog buttons ----

void Tzu_ModalButton::Paint() {
  // ReleaseAfterPress stands first so that the frame returns to normal even without a handler or
  // parent.
  if (ReleaseAfterPress() && zu_MenuHandler && Parent)
    zu_MenuHandler->QueueHide(Parent);
  DrawFrame(true);
  DrawCaption();
}

void Tzu_ModalButton2::Paint() {
  ReleaseAfterPress();
  DrawFrame(Transparent);
  DrawCaption();
}

void Tzu_DoCloseButton::LeftDown(TShiftState, int32_t, int32_t) {
  if (!Enabled || State == 1)
    return;
  PressTime = zu_NowTime;
  State = 1;
}

void Tzu_DoCloseButton::Paint() {
  // Windows are freed through the window manager's queue, never from a
  // click handler, so the button is still here after OnClick.
  if (ReleaseAfterPress()) {
    if (zu_MenuHandler && Parent)
      zu_MenuHandler->QueueHide(Parent);
    if (OnClick)
      OnClick();
  }
  DrawFrame(true);
}

// ---- Tzu_DragButton ----

Tzu_DragButton::Tzu_DragButton(Tzu_GrBasic *owner) : Tzu_GrBasic(owner) { Enabled = true; }

void Tzu_DragButton::Paint() {
  if (State == 1 && PressExpired(PressTime))
    State = 0;
  if (Picture == -1)
    return;
  TPoint o = Origin();
  GuiCanvas().DrawPictureRect(Picture, true, {State * Width, 0, State * Width + Width, Height}, o.X + Left, o.Y + Top);
}

void Tzu_DragButton::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  TPoint o = Origin();
  const int32_t lx = handler.MouseX - (o.X + Left);
  const int32_t ly = handler.MouseY - (o.Y + Top);
  if (lx >= 0 && lx < Width && ly >= 0 && ly < Height && GuiCanvas().PictureHitTest(Picture, lx + State * Width, ly))
    handler.Hover = this;
}

void Tzu_DragButton::LeftDown(TShiftState, int32_t, int32_t) {
  if (!Enabled || State == 1)
    return;
  PressTime = zu_NowTime;
  State = 1;
}

// A move delivered here marks the press as a drag, so the next LeftUp is a drop and not a click.
// The button centres on the mouse: x 100 with Width 32 puts Left at 84.
void Tzu_DragButton::MouseMove(TShiftState, int32_t x, int32_t y) {
  Dragging = true;
  Left = x - Width / 2;
  Top = y - Height / 2;
}

void Tzu_DragButton::LeftUp(TShiftState, int32_t, int32_t) {
  const bool dropped = Dragging;
  Dragging = false;
  if (dropped) {
    if (OnDrop)
      OnDrop(this, zu_MenuHandler ? zu_MenuHandler->Hover : nullptr);
  } else if (OnClick) {
    OnClick(ID);
  }
}

// ---- Tzu_ScrollButton ----

Tzu_ScrollButton::Tzu_ScrollButton(Tzu_GrBasic *owner) : Tzu_GrBasic(owner) { Enabled = true; }

// Gives the field itself, so the clamps write Left or Top without going through SetLeft or SetTop;
// callers must check for nullptr.
int32_t *Tzu_ScrollButton::AxisField() {
  if (Axis == 0)
    return &Left;
  if (Axis == 1)
    return &Top;
  return nullptr;
}

void Tzu_ScrollButton::SetMinPos(int32_t v) {
  MinPos = v;
  if (int32_t *p = AxisField(); p && *p < v)
    *p = v;
}

void Tzu_ScrollButton::SetMaxPos(int32_t v) {
  MaxPos = v;
  if (int32_t *p = AxisField(); p && *p > v)
    *p = v;
}

void Tzu_ScrollButton::MoveTo(int32_t pos) {
  if (int32_t *p = AxisField()) {
    // Grabbed at y 105 with Top 100 the offset is 5, so the mouse at 150 asks for 145, which a
    // MaxPos of 140 cuts to 140.
    int32_t v = pos - GrabOffset;
    if (v < MinPos)
      v = MinPos;
    else if (v > MaxPos)
      v = MaxPos;
    *p = v;
  }
  if (OnMove)
    OnMove();
}

void Tzu_ScrollButton::Paint() {
  TPoint o = Origin();
  GuiCanvas().DrawPicture(Picture, true, o.X + Left, o.Y + Top);
}

void Tzu_ScrollButton::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  TPoint o = Origin();
  if (GuiCanvas().PictureHitTest(Picture, handler.MouseX - (o.X + Left), handler.MouseY - (o.Y + Top)))
    handler.Hover = this;
}

void Tzu_ScrollButton::LeftDown(TShiftState, int32_t x, int32_t y) {
  if (!Enabled)
    return;
  Dragging = true;
  GrabOffset = Axis == 0 ? x - Left : y - Top;
}

void Tzu_ScrollButton::MouseMove(TShiftState, int32_t x, int32_t y) {
  if (!Dragging)
    return;
  if (Axis == 0)
    MoveTo(x);
  else if (Axis == 1)
    MoveTo(y);
}

void Tzu_ScrollButton::LeftUp(TShiftState, int32_t, int32_t) {
  if (!Enabled)
    return;
  if (Dragging && OnRelease)
    OnRelease();
  Dragging = false;
}

Tzu_ScrollButton *MakeListThumb(Tzu_GrBasic *owner, int32_t x, int32_t top, int32_t bottom) {
  auto *thumb = new Tzu_ScrollButton(owner);
  thumb->SetBounds(x, top, 10, 10);
  thumb->Picture = GuiCanvas().PictureIndex("scr005");
  // Axis must be set before the limits: with the default 0 they would clamp Left, and a thumb at x
  // 20 with top 100 would jump to column 100.
  thumb->Axis = 1;
  thumb->SetMinPos(top);
  thumb->SetMaxPos(bottom);
  return thumb;
}

} // namespace zu
