/*
 * Draws a picture cut to the widget's size with an optional line of text, and passes presses and
 * releases to callbacks with the widget's ID. Render also reports the widget as hovered when the
 * mouse is over it. SetText works out the text's place from the bounds and alignment of that
 * moment, so those are set first.
 */
#include "gui/wkit/tw_image.h"

#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"

namespace zu {

TW_Image::TW_Image(Tzu_GrBasic *owner) : Tzu_GrBasic(owner) {
  Enabled = true;
  Visible = true;
  Picture = -1;
  BackColor = 0;
  FontColor = 0x0841;
}

void TW_Image::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  Tzu_GrBasic::SetBounds(left, top, width, height);
  // Resets the cut-out to the picture's top left corner; another one has to be set after the
  // bounds.
  SourceRect = {0, 0, width, height};
}

void TW_Image::SetText(const std::string &text) {
  Text = text;
  // Eight pixels per byte: 5 bytes are 40 wide and, centred in a width of 100, start 30 from the
  // left edge.
  TextWidth = 8 * static_cast<int32_t>(text.size());
  const int32_t ownerLeft = Parent ? Parent->Left : 0;
  const int32_t ownerTop = Parent ? Parent->Top : 0;
  TextY = ownerTop + Top + (Height - 16) / 2;
  TextX = ownerLeft + Left;
  if (Alignment == 1)
    TextX += (Width - TextWidth) / 2;
  else if (Alignment == 2)
    TextX += Width - TextWidth;
}

void TW_Image::Render(Tzu_MenuHandler &handler) {
  // Without a picture the text is not drawn either, and the widget is not hovered.
  if (!Visible || Picture == -1)
    return;
  const TRect r = ScreenRect();
  GuiCanvas().DrawPictureRect(Picture, true, SourceRect, r.Left, r.Top);
  if (!Text.empty())
    GuiCanvas().DrawText(kFontSmall, TextX, TextY, 0, FontColor, BackColor, TextWidth, TextLineHeight, Text, true);
  if (PtInRectXY(r, handler.MouseX, handler.MouseY))
    handler.Hover = this;
}

void TW_Image::LeftDown(TShiftState, int32_t, int32_t) {
  if (Enabled && OnLeftDown)
    OnLeftDown(ID);
}

void TW_Image::LeftUp(TShiftState, int32_t, int32_t) {
  if (Enabled && OnLeftUp)
    OnLeftUp(ID);
}

} // namespace zu
