/*
 * Draws the hint box of the picture buttons and implements the card button, the two cart buttons
 * with their creation and removal, and the martial-art label. Render paints a visible widget
 * first, then tests the mouse and makes the widget the handler's Hover object. LeftDown passes the
 * widget's ID and the x position to its callback. The cart buttons live in two globals that are
 * created and freed as a pair.
 */
#include "hud/tzu_cardbutton.h"

#include "base/clock.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/hud_world.h"

namespace zu {

void DrawButtonHint(const Tzu_GrBasic &button) {
  const TPoint o = button.Origin();
  const int32_t x = o.X + button.Left, y = o.Y + button.Top;
  // The width follows the byte count of the hint: 8 bytes give 68 pixels, which is 64 for the text
  // and 2 on either side.
  const int32_t w = 8 * static_cast<int32_t>(button.Hint.size()) + 4;
  GuiCanvas().FillRect({x, y, x + w, y + 19}, 0xFFE0);
  GuiCanvas().DrawText(kFontSmall, x + 2, y + 2, 0, 0x0841, 0, w, 19, button.Hint, true);
}

// ---- Tzu_CardButton ----

void Tzu_CardButton::LeftDown(TShiftState, int32_t x, int32_t) {
  // A press while State is still 1 is ignored, so OnCard is not called again before the button has
  // been released.
  if (!Enabled || State == 1)
    return;
  PressTime = zu_NowTime;
  State = 1;
  if (OnCard)
    OnCard(ID, x);
}

// ---- TRav_CartButton ----

void TRav_CartButton::Paint() {
  ReleaseAfterPress();
  DrawFrame(true);
}

// The caption appears anywhere inside the button's rectangle, but the button becomes Hover only
// over a pixel of its picture that passes the hit test.
void TRav_CartButton::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  const TPoint o = Origin();
  const TRect r{o.X + Left, o.Y + Top, o.X + Left + Width, o.Y + Top + Height};
  if (!r.Contains(handler.MouseX, handler.MouseY))
    return;
  // The states lie side by side in the picture, so the column moves by whole widths: 10 pixels
  // into a 36-pixel button in State 1 tests column 46.
  if (Picture != -1 &&
      GuiCanvas().PictureHitTest(Picture, handler.MouseX - r.Left + State * Width, handler.MouseY - r.Top))
    handler.Hover = this;
  if (!Caption.empty())
    GuiCanvas().DrawText(kFontSmall, o.X + CaptionX, o.Y + CaptionY + 30, 0, 0x0841, 0xFFE0, 100, 15, Caption, true);
}

TRav_CartButton *Rav_CartSwitchButton = nullptr;
TRav_CartButton *Rav_CartAlightButton = nullptr;

// Frees an existing pair first, so a second call neither leaks the old buttons nor leaves them
// registered.
void CreateCartButtons() {
  FreeCartButtons();
  const auto make = [](int32_t x, const char *picture, const char *caption) {
    auto *b = new TRav_CartButton(nullptr);
    b->SetBounds(x, 20, 36, 36);
    b->Picture = GuiCanvas().PictureIndex(picture);
    b->Hint = caption;
    b->Caption = caption;
    b->Enabled = true;
    b->Visible = false;
    if (zu_MenuHandler)
      zu_MenuHandler->RegisterForm(b);
    return b;
  };
  Rav_CartSwitchButton = make(345, "ctg006", "切换内外");
  Rav_CartAlightButton = make(390, "ctg007", "下车");
}

void FreeCartButtons() {
  for (TRav_CartButton **b : {&Rav_CartSwitchButton, &Rav_CartAlightButton}) {
    if (!*b)
      continue;
    // The menu handler must let go of the button before the delete, or its form list and object
    // references would keep a dangling pointer.
    if (zu_MenuHandler) {
      zu_MenuHandler->UnregisterForm(*b);
      zu_MenuHandler->ForgetObject(*b);
    }
    delete *b;
    *b = nullptr;
  }
}

// ---- Tzu_WugonLabel ----

Tzu_WugonLabel::Tzu_WugonLabel(Tzu_GrBasic *owner) : Tzu_Label(owner) {
  SetAutoSize(false);
  Transparent = true;
  SetFontColor(NormalColor);
}

void Tzu_WugonLabel::SetSelected(bool flag) {
  Selected = flag ? 1 : 0;
  SetFontColor(Selected ? SelectedColor : NormalColor);
}

// With CharsPerLine at 16 the area is 128 pixels wide; a caption of 17 bytes already makes it 30
// high.
TRect Tzu_WugonLabel::HitRect() const {
  const TPoint o = Origin();
  const int32_t h = static_cast<int32_t>(Caption.size()) > CharsPerLine ? 30 : 15;
  return {o.X + Left, o.Y + Top, o.X + Left + 8 * CharsPerLine, o.Y + Top + h};
}

void Tzu_WugonLabel::MouseEnter() {
  FontColor = HoverFontColor;
  BackColor = HoverBackColor;
  Transparent = false;
}

// Goes back to the colour that belongs to Selected, so a label picked while hovered stays marked
// after the mouse leaves.
void Tzu_WugonLabel::MouseLeave() {
  FontColor = Selected ? SelectedColor : NormalColor;
  BackColor = 0;
  Transparent = true;
}

void Tzu_WugonLabel::LeftDown(TShiftState, int32_t x, int32_t) {
  if (OnPick)
    OnPick(ID, x);
}

void Tzu_WugonLabel::Paint() {
  const TPoint o = Origin();
  GuiCanvas().DrawText(kFontSmall, o.X + Left, o.Y + Top, 0, FontColor, BackColor, 8 * CharsPerLine, 15, Caption,
                       Transparent);
  if (Selected && MarkerPicture != -1)
    GuiCanvas().DrawPicture(MarkerPicture, true, o.X + Left - 12, o.Y + Top);
}

void Tzu_WugonLabel::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  const TRect r = HitRect();
  if (!r.Contains(handler.MouseX, handler.MouseY))
    return;
  handler.Hover = this;
  if (BattleControllerExists() && !Hint.empty())
    GuiCanvas().DrawText(kFontSmall, r.Left + 8 * CharsPerLine, r.Top, 0, 0x0841, 0xFFE0, 100, 15, Hint, Transparent);
}

} // namespace zu
