/*
 * Draws text labels and item icons, and hands the hoverable ones to the menu handler when the
 * mouse is over them. Setters store a caption, font or colour and refresh what depends on it, such
 * as text size, caption offset or blink colour, so painting only adds stored offsets to the
 * origin. Fields written directly skip that refresh. Painting also advances the blink, and an icon
 * carries a drag from press to release through the shared cursor and canvas.
 */
#include "gui/widgets/tzu_label.h"

#include <algorithm>

#include "base/clock.h"
#include "base/errors.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/rich_text.h"
#include "gui/widgets/tzu_form.h"
#include "text/gbk_cut.h"

namespace zu {

namespace {

constexpr uint32_t kBlinkMs = 250;

// Line height of a size code; other codes measure as the small font.
int32_t HeightOfFont(uint8_t size) {
  // The small font's cell is preset because GetFontGlyphSize leaves it untouched for a code it
  // does not know.
  TPoint cell{8, 15};
  GetFontGlyphSize(size, cell);
  return cell.Y;
}

// Blinks and picks the text colour of this frame.
uint16_t BlinkStep(bool blink, bool &phase, uint32_t &time, uint16_t fontColor, uint16_t blinkColor) {
  // The comparison is strict and a call flips at most once: with time at 1000, a call at 1250
  // changes nothing and one at 1251 flips the phase and restarts the count there. A long pause is
  // not caught up.
  if (blink && TicksBetween(time, zu_NowTime) > kBlinkMs) {
    time = zu_NowTime;
    phase = !phase;
  }
  return blink && phase ? blinkColor : fontColor;
}

// Draws a visible label and makes it the hover while the mouse is over it.
void RenderHovered(Tzu_GrBasic &label, Tzu_MenuHandler &handler) {
  if (!label.Visible)
    return;
  label.Paint();
  // Of overlapping labels the one rendered last keeps the hover, since each hit overwrites it.
  if (PtInRectXY(label.ScreenRect(), handler.MouseX, handler.MouseY))
    handler.Hover = &label;
}

// A label's hint: dark text on a yellow box just under the label, as wide
// as the text at 8 pixels a byte.
void DrawHintBox(const Tzu_GrBasic &label, const std::string &text) {
  const int32_t n = static_cast<int32_t>(text.size());
  const TPoint o = label.Origin();
  const int32_t x = o.X + label.Left;
  const int32_t y = o.Y + label.Top;
  // Ten bytes give a box 84 pixels wide: 80 for the text and a margin of 2 on either side.
  GuiCanvas().FillRect({x, y + 20, x + 8 * n + 4, y + 39}, 0xFFE0);
  GuiCanvas().DrawText(kFontSmall, x + 2, y + 22, 0, 0x0841, 0, 8 * n + 4, 19, text, true);
}

// A colour setter of the blinking labels: a new font or back colour
// re-derives the blink colour (from the font colour); the same value
// changes nothing.
template <class Label> void SetBlinkingColor(Label &label, uint16_t &field, uint16_t c) {
  if (c == field)
    return;
  field = c;
  // This overwrites a BlinkColor assigned by hand, so assign one after the colour setters.
  label.BlinkColor = BlinkColorOf(label.FontColor);
}

} // namespace

uint16_t BlinkColorOf(uint16_t fc) {
  const uint16_t r = fc >> 11;
  const uint16_t g5 = (fc >> 6) & 0x1F;
  const uint16_t b = fc & 0x1F;
  // Red takes green, green takes blue and blue takes red; green's lowest bit is dropped to make it
  // 5 bits wide. Pure red 0xF800 thus blinks as blue 0x001F.
  uint16_t c = static_cast<uint16_t>(g5 * 2048 + (2 * b) * 32 + r);
  if (c == fc) {
    // The rotation returns a grey such as 0x4208 (each 5-bit channel at 8) unchanged, so red and
    // blue are doubled, giving 0x8110; the cap of 31 stops a channel from spilling into the next.
    const uint16_t red = std::min<uint16_t>(2 * g5, 31);
    const uint16_t blue = std::min<uint16_t>(2 * r, 31);
    c = static_cast<uint16_t>(red * 2048 + b * 32 + blue);
  }
  return c;
}

// ---- Tzu_Label ----

Tzu_Label::Tzu_Label(Tzu_GrBasic *owner) : Tzu_GrBasic(owner) {
  BackColor = 0xFFFF;
  FontColor = 0;
  Transparent = true;
  BlinkColor = BlinkColorOf(FontColor);
}

void Tzu_Label::Measure() {
  TextWidth = GuiCanvas().TextWidth(FontSize, Caption, Outlined == 1);
  TextHeight = HeightOfFont(FontSize);
}

// Works from the stored text size, so Measure must run first. Centring also moves the label
// itself: 100 wide in an area of 800, it goes to Left 350, replacing the x given to SetLeft.
void Tzu_Label::SetAlignment(uint8_t a) {
  Alignment = a;
  int32_t avail = 800;
  if (auto *form = dynamic_cast<Tzu_Form *>(Parent))
    avail = form->GetClientRect().Width();
  CaptionY = TextHeight < Height ? (Height - TextHeight) / 2 : 0;
  switch (Alignment) {
  case 0:
    CaptionX = 0;
    break;
  case 1:
    CaptionX = (Width - TextWidth) / 2;
    Left = (avail - Width) / 2;
    break;
  case 2:
    CaptionX = Width - TextWidth;
    Left = Left + Width - TextWidth;
    break;
  default:
    break;
  }
}

void Tzu_Label::SetCaption(const std::string &s) {
  if (s == Caption)
    return;
  Caption = s;
  Measure();
  SetAlignment(Alignment);
  if (AutoSize) {
    Width = TextWidth;
    Height = TextHeight;
  }
}

void Tzu_Label::SetFontSize(uint8_t size) {
  if (size == FontSize)
    return;
  FontSize = size;
  Measure();
  // Sizing first lets the alignment below see the new Width.
  if (AutoSize) {
    Width = TextWidth;
    Height = TextHeight;
  }
  SetAlignment(Alignment);
}

void Tzu_Label::SetAutoSize(bool b) {
  AutoSize = b;
  if (!b)
    return;
  Measure();
  Width = TextWidth;
  Height = TextHeight;
  SetAlignment(Alignment);
}

void Tzu_Label::SetLeft(int32_t v) {
  Tzu_GrBasic::SetLeft(v);
  SetAlignment(Alignment);
}

void Tzu_Label::SetTop(int32_t v) {
  Tzu_GrBasic::SetTop(v);
  SetAlignment(Alignment);
}

void Tzu_Label::MoveTo(int32_t x, int32_t y) {
  Left = x;
  Top = y;
  SetAutoSize(AutoSize);
}

void Tzu_Label::SetFontColor(uint16_t c) { SetBlinkingColor(*this, FontColor, c); }

void Tzu_Label::SetBackColor(uint16_t c) { SetBlinkingColor(*this, BackColor, c); }

// The returned view points into Caption or cutCaption_, so it holds only until that string
// changes. cutCaption_ is rebuilt when Width or Caption differs from the last cut.
std::string_view Tzu_Label::ShownCaption() {
  if (!CutToWidth || AutoSize || TextWidth <= Width)
    return Caption;
  if (cutWidth_ != Width || cutFrom_ != Caption) {
    cutFrom_ = Caption;
    cutWidth_ = Width;
    cutCaption_ = Caption;
    // Each pass allows one byte less, which drops a whole last character, until the rest fits or
    // nothing is left.
    while (!cutCaption_.empty() && GuiCanvas().TextWidth(FontSize, cutCaption_, Outlined == 1) > Width)
      cutCaption_ = CutGbkText(cutCaption_, cutCaption_.size() - 1);
  }
  return cutCaption_;
}

void Tzu_Label::Paint() {
  const uint16_t color = BlinkStep(Blink, BlinkPhase, BlinkTime, FontColor, BlinkColor);
  TPoint o = Origin();
  GuiCanvas().DrawText(FontSize, o.X + Left + CaptionX, o.Y + Top + CaptionY, Outlined == 1 ? 1 : 0, color, BackColor,
                       TextWidth, TextHeight, ShownCaption(), Transparent);
}

void Tzu_Label::Render(Tzu_MenuHandler &handler) { RenderHovered(*this, handler); }

// Comparing lengths is enough, because the shown text is Caption itself or a head of it.
void Tzu_Label::ShowHint() {
  // Only a caption cut to the label's width has more to show: the whole of
  // it, in the hint box under the label.
  if (ShownCaption().size() != Caption.size())
    DrawHintBox(*this, Caption);
}

// ---- Tzu_FixedLabel ----

Tzu_FixedLabel::Tzu_FixedLabel(Tzu_GrBasic *owner) : Tzu_GrBasic(owner) {
  BackColor = 0xFFFF;
  Transparent = true;
  BlinkColor = BlinkColorOf(FontColor);
}

// Takes every byte as one glyph wide and leaves Left alone: 6 bytes at 8 pixels in a Width of 100
// start at 26 centred and at 52 on the right. Text wider than the label gets a negative offset in
// both cases.
void Tzu_FixedLabel::SetAlignment(uint8_t a) {
  Alignment = a;
  const int32_t w = static_cast<int32_t>(Caption.size()) * GlyphWidth;
  CaptionY = GlyphHeight < Height ? (Height - GlyphHeight) / 2 : 0;
  switch (Alignment) {
  case 0:
    CaptionX = 0;
    break;
  case 1:
    CaptionX = (Width - w) / 2;
    break;
  case 2:
    CaptionX = Width - w;
    break;
  default:
    break;
  }
}

void Tzu_FixedLabel::SetCaption(const std::string &s) {
  if (s == Caption)
    return;
  Caption = s;
  if (AutoAlign)
    SetAlignment(Alignment);
}

void Tzu_FixedLabel::SetFontSize(uint8_t size) {
  FontSize = size;
  GetFontGlyphSize(size, GlyphWidth, GlyphHeight);
  if (AutoAlign)
    SetAlignment(Alignment);
}

void Tzu_FixedLabel::SetLeft(int32_t v) {
  Tzu_GrBasic::SetLeft(v);
  if (AutoAlign)
    SetAlignment(Alignment);
}

void Tzu_FixedLabel::SetTop(int32_t v) {
  Tzu_GrBasic::SetTop(v);
  if (AutoAlign)
    SetAlignment(Alignment);
}

void Tzu_FixedLabel::SetFontColor(uint16_t c) { SetBlinkingColor(*this, FontColor, c); }

void Tzu_FixedLabel::SetBackColor(uint16_t c) { SetBlinkingColor(*this, BackColor, c); }

void Tzu_FixedLabel::Paint() {
  const uint16_t color = BlinkStep(Blink, BlinkPhase, BlinkTime, FontColor, BlinkColor);
  TPoint o = Origin();
  GuiCanvas().DrawText(FontSize, o.X + Left + CaptionX, o.Y + Top + CaptionY, 0, color, BackColor, Width, GlyphHeight,
                       Caption, Transparent);
}

void Tzu_FixedLabel::Render(Tzu_MenuHandler &) {
  if (Visible)
    Paint();
}

// ---- TRav_Label ----

void TRav_Label::Render(Tzu_MenuHandler &handler) { RenderHovered(*this, handler); }

void TRav_Label::ShowHint() {
  // A label whose row has no hint text (an empty place of a list) shows no
  // box at all.
  if (!Hint.empty())
    DrawHintBox(*this, Hint);
}

// ---- Tzu_Image ----

Tzu_Image::Tzu_Image(Tzu_GrBasic *owner) : Tzu_GrBasic(owner) {}

namespace {

void CheckIconNumber(int32_t icon) {
  if (icon < 0 || icon > 65535)
    throw ERangeError("item icon number out of range");
}

} // namespace

void Tzu_Image::Paint() {
  if (Empty)
    return;
  CheckIconNumber(Picture);
  TPoint o = Origin();
  GuiCanvas().DrawItemIcon(o.X + Left, o.Y + Top, true, Picture);
}

void Tzu_Image::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  // A dragged icon leaves the hover to what lies under the pointer.
  if (!Dragging && PtInRectXY(ScreenRect(), handler.MouseX, handler.MouseY))
    handler.Hover = this;
}

void Tzu_Image::LeftDown(TShiftState, int32_t, int32_t) {
  if (Empty)
    return;
  // Checked before the drag begins, so a bad number throws with no drag half started.
  CheckIconNumber(Picture);
  Dragging = true;
  BeginWidgetDrag(this);
  if (zu_Cursor)
    zu_Cursor->DragIconShown = 1;
  GuiCanvas().PrepareDragIcon(Picture);
  if (OnDragStart)
    OnDragStart();
}

void Tzu_Image::LeftUp(TShiftState, int32_t, int32_t) {
  if (!Dragging)
    return;
  Dragging = false;
  TObject *target = EndWidgetDrag(this);
  if (zu_Cursor)
    zu_Cursor->DragIconShown = 0;
  // Drag state is cleared before OnDrop, so the handler sees the drag finished.
  if (OnDrop)
    OnDrop(this, target);
}

void Tzu_Image::DblClick() {
  if (OnDblClick)
    OnDblClick(ID);
}

} // namespace zu
