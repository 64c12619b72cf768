/*
 * Edits one line of text that may hold item links and draws the part of it around the caret. Text
 * keeps a link as a 6-byte code, a zero byte and five data bytes, while DisplayText shows the
 * item's name in brackets. CaretPos therefore counts displayed bytes and RawCaretPos bytes of
 * Text, and the two must move together. An edit changes Text, calls Refresh to rebuild the display
 * text, links and lengths, and then settles the caret. CaretColumn is the caret's cell in the
 * visible window, from which Paint derives the slice to draw; Alignment 2 sets the text against
 * the right edge.
 */
#include "gui/widgets/tzu_editor.h"

#include <algorithm>

#include "base/clock.h"
#include "base/pstring.h"
#include "gui/gui_canvas.h"
#include "gui/gui_hooks.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/rich_text.h"
#include "platform/screen_rest.h"
#include "text/charset.h"
#include "text/textmode.h"
#include "text/typed_text.h"

namespace zu {

namespace {

constexpr uint32_t kEditorBlinkMs = 250;
constexpr int32_t kLinkCodeLength = 6;
constexpr int64_t kInt32Max = 2147483647;

// A trail byte can have its high bit set too, so the answer holds only for a byte known to start a
// character, as in a walk from the start of the text.
bool IsLead(char c) { return static_cast<uint8_t>(c) >= 0x80; }

// The value of a text of digits, saturated far above the int32 range so a
// long number never wraps.
int64_t DigitsValue(const std::string &s) {
  int64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9')
      break;
    // The cap is applied at each digit, so the next v * 10 + 9 stays near 1.1e13 and fits in 64
    // bits.
    v = std::min<int64_t>(v * 10 + (c - '0'), int64_t{1} << 40);
  }
  return v;
}

} // namespace

Tzu_Editor::Tzu_Editor(Tzu_GrBasic *owner) : Tzu_GrBasic(owner) {
  FontColor = 0xFFFF;
  BackColor = 0;
  CaptionColor = 0x07E0;
  Picture = -1;
  CaretPicture = GuiCanvas().PictureIndex("crt003");
  SetFontSize(0);
}

// ---- text and layout ----

void Tzu_Editor::Refresh() {
  // Has to follow each change of Text, because caret moves and limit checks read the stored
  // lengths. The caret is not touched here, so the caller must bring it back into range.
  DisplayText = ExpandLinks(Text);
  DisplayLength = static_cast<int32_t>(DisplayText.size());
  RawLength = static_cast<int32_t>(Text.size());
}

std::string Tzu_Editor::ExpandLinks(const std::string &text) {
  LinkCount = 0;
  Links = {};
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    // A zero byte starts a code; once five links are found, further zero bytes are copied like
    // ordinary text.
    if (text[i] != 0 || LinkCount >= 5) {
      out += text[i++];
      continue;
    }
    // A code needs its five data bytes and an item that exists; anything
    // else (a truncated or forged code) ends the expansion and the rest is
    // shown as it stands.
    bool wellFormed = i + kLinkCodeLength <= text.size();
    uint16_t id = 0;
    if (wellFormed) {
      // The item id is the first two data bytes, low byte first: 0x34 0x12 gives 0x1234. With no
      // itemKnown hook set, no code is accepted.
      id = static_cast<uint16_t>(static_cast<uint8_t>(text[i + 1]) | (static_cast<uint8_t>(text[i + 2]) << 8));
      wellFormed = GuiHooks().itemKnown && GuiHooks().itemKnown(id);
    }
    if (!wellFormed) {
      out.append(text, i, std::string::npos);
      break;
    }
    TLink &link = Links[LinkCount];
    std::copy_n(reinterpret_cast<const uint8_t *>(text.data() + i + 1), 5, link.data.begin());
    link.display = "【" + (GuiHooks().itemName ? GuiHooks().itemName(id) : std::string()) + "】";
    link.position = static_cast<uint16_t>(out.size());
    out += link.display;
    ++LinkCount;
    i += kLinkCodeLength;
  }
  CanAddLink = LinkCount < 5;
  HasLinks = LinkCount > 0;
  return out;
}

// Neither Editable nor MaxLength is consulted here, and the caret goes to the end.
void Tzu_Editor::SetText(const std::string &text) {
  Text = text;
  Refresh();
  KeyEnd();
}

void Tzu_Editor::Clear() {
  Text.clear();
  DisplayText.clear();
  DisplayLength = 0;
  RawLength = 0;
  LinkCount = 0;
  Links = {};
  HasLinks = false;
  CanAddLink = true;
  CaretOnLink = false;
  // Comes last because right-aligned layout copies DisplayLength and RawLength into the caret, and
  // both must be 0 by then.
  UpdateLayout();
}

void Tzu_Editor::SetMaxLength(int32_t n) {
  MaxLength = n;
  if (n > 0)
    LimitOn = true;
  else if (n == 0)
    LimitOn = false;
}

void Tzu_Editor::SetFontSize(uint8_t code) {
  FontSize = code;
  // Unlike the other text widgets, an unknown code falls back to the small
  // cell rather than keeping the old one.
  GlyphWidth = 8;
  GlyphHeight = 15;
  GetFontGlyphSize(code, GlyphWidth, GlyphHeight);
  // The text's place follows the glyph size at once: a size set after the
  // bounds would otherwise leave the text where the old glyphs sat until the
  // next layout. The caret stays in the text it is in.
  const int32_t caret = CaretPos, rawCaret = RawCaretPos, column = CaretColumn;
  UpdateLayout();
  if (Alignment != 2) {
    CaretPos = caret;
    RawCaretPos = rawCaret;
    CaretColumn = column < VisibleChars ? column : VisibleChars;
  }
}

void Tzu_Editor::SetLeft(int32_t v) {
  Tzu_GrBasic::SetLeft(v);
  UpdateLayout();
}

void Tzu_Editor::SetTop(int32_t v) {
  Tzu_GrBasic::SetTop(v);
  UpdateLayout();
}

void Tzu_Editor::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  Tzu_GrBasic::SetBounds(left, top, width, height);
  UpdateLayout();
}

// Also resets the caret, to the start or, right-aligned, to the end, so moving the editor loses
// the caret's place. With Width 100, no caption and 8-pixel glyphs the strip is 4 and the area 94,
// giving 11 cells and a rest of 8; the cells span Left + 4 to Left + 92 in both alignments.
void Tzu_Editor::UpdateLayout() {
  const int32_t captionStrip = static_cast<int32_t>(Caption.size()) * GlyphWidth + 4;
  CaptionX = Left + 2;
  const int32_t area = Width - captionStrip - 2;
  VisibleChars = area / GlyphWidth;
  const int32_t rest = area % GlyphWidth + 2;
  if (Alignment == 2) {
    TextX = Left + Width - rest;
    CaretPos = DisplayLength;
    RawCaretPos = RawLength;
    CaretColumn = VisibleChars;
  } else {
    TextX = Left + captionStrip;
    CaretPos = 0;
    RawCaretPos = 0;
    CaretColumn = 0;
  }
  TextY = Top + (Height - GlyphHeight) / 2;
  CaptionY = TextY;
}

// ---- double-byte helpers ----

bool Tzu_Editor::IsSingleByteAt(int32_t p) const {
  if (p < 1 || p > DisplayLength)
    return true;
  const std::string &s = Shown();
  int32_t i = 1;
  while (i < p)
    i += IsLead(s[static_cast<std::size_t>(i - 1)]) ? 2 : 1;
  if (i == p)
    return !IsLead(s[static_cast<std::size_t>(p - 1)]);
  return true; // p is a trail byte
}

// Takes a 0-based display offset and gives the whole length of the link covering it. CaretOnLink
// is a second result, which the editing methods read straight after to choose between 6 raw bytes
// and the display length; another call overwrites it.
int32_t Tzu_Editor::LinkLengthAt(int32_t at) {
  CaretOnLink = false;
  if (!HasLinks)
    return 0;
  for (int32_t k = 0; k < LinkCount; ++k) {
    const TLink &l = Links[static_cast<std::size_t>(k)];
    const int32_t len = static_cast<int32_t>(l.display.size());
    if (l.position <= at && at < l.position + len) {
      CaretOnLink = true;
      return len;
    }
  }
  return 0;
}

// The character before the caret ends at 1-based byte pos, so it is double when byte pos - 1 is a
// lead byte: after lead and trail, pos is 2, byte 1 is a lead and the result is 2.
int32_t Tzu_Editor::CharLenBefore(int32_t pos) {
  if (pos <= 0 || pos > DisplayLength)
    return 0;
  if (const int32_t len = LinkLengthAt(pos - 1))
    return len;
  return IsSingleByteAt(pos - 1) ? 1 : 2;
}

int32_t Tzu_Editor::CharLenAt(int32_t pos) {
  if (pos < 0 || pos >= DisplayLength)
    return 0;
  if (const int32_t len = LinkLengthAt(pos))
    return len;
  return IsSingleByteAt(pos + 1) ? 1 : 2;
}

// ---- caret column ----

int32_t Tzu_Editor::ScrollBack() const {
  if (Alignment == 2)
    return IsSingleByteAt(CaretPos + VisibleChars - 5) ? 5 : 4;
  if (CaretPos <= 4)
    return CaretPos;
  return IsSingleByteAt(CaretPos - 4) ? 4 : 3;
}

// The counterpart for the right side, keeping about four bytes visible after the caret.
// Right-aligned and within four bytes of the end, the column is chosen so that the window ends
// exactly at DisplayLength.
int32_t Tzu_Editor::ScrollForward() const {
  if (Alignment == 2) {
    if (CaretPos >= DisplayLength - 4)
      return VisibleChars - DisplayLength + CaretPos;
    return IsSingleByteAt(CaretPos + 4) ? VisibleChars - 4 : VisibleChars - 5;
  }
  return IsSingleByteAt(CaretPos + 4 - VisibleChars) ? VisibleChars - 4 : VisibleChars - 3;
}

// With 20 bytes in 11 cells the window starts at byte 10; if byte 9 is a lead, column 10 starts it
// at byte 11, so no lone trail byte is drawn.
int32_t Tzu_Editor::ColumnAtEnd() const {
  return IsSingleByteAt(DisplayLength - VisibleChars) ? VisibleChars : VisibleChars - 1;
}

int32_t Tzu_Editor::ColumnAtHome() const { return IsSingleByteAt(VisibleChars) ? 0 : 1; }

// CaretPos must already be moved, since ScrollForward computes the new window from it; the same
// holds for RetreatColumn and ScrollBack.
void Tzu_Editor::AdvanceColumn(int32_t n) {
  if (CaretColumn + n <= VisibleChars)
    CaretColumn += n;
  else
    CaretColumn = ScrollForward();
}

void Tzu_Editor::RetreatColumn(int32_t n) {
  if (CaretColumn - n > 0)
    CaretColumn -= n;
  else
    CaretColumn = ScrollBack();
}

void Tzu_Editor::ReenableLinks() {
  if (LimitOn && LinkCount < 5 && DisplayLength <= MaxLength - 6)
    CanAddLink = true;
}

// ---- typing ----

void Tzu_Editor::KeyPress(uint8_t c) {
  if (!Editable)
    return;
  // Control bytes are never text: Backspace, Tab, Enter and Esc come through
  // KeyDown, and a 0x00 byte would forge the start of an item link. A
  // control byte where a trail byte was due drops the half character.
  if (c < 0x20) {
    LeadPending = false;
    return;
  }
  if (InputMode == 1 && (c < '0' || c > '9'))
    return;
  // A double-byte character arrives as two calls. The first only stores the lead byte; conversion
  // and insertion need the full pair and wait for the second.
  if (LeadPending) {
    PendingChar += static_cast<char>(c);
    if (!IsSimplifiedText(true))
      PendingChar = Big5ToGbText(PendingChar);
    LeadPending = false;
    PendingChar = EditorFormOfTypedChar(PendingChar);
    if (PendingChar.empty())
      return;
  } else {
    PendingChar.assign(1, static_cast<char>(c));
    if (c >= 0x80) {
      LeadPending = true;
      return;
    }
  }
  if (InputMode != 1) {
    AcceptChar();
    return;
  }
  // Digits: a number beyond the 32-bit range is refused whole.
  const std::string text = Text;
  // The caret is saved along with the text because Refresh does not restore it.
  const int32_t caret = CaretPos, rawCaret = RawCaretPos, column = CaretColumn;
  if (!AcceptChar())
    return;
  if (DigitsValue(Text) > kInt32Max) {
    Text = text;
    Refresh();
    CaretPos = caret;
    RawCaretPos = rawCaret;
    CaretColumn = column;
    return;
  }
  ClampDigits();
}

// Puts PendingChar in at the caret, or over the character there when overwriting; false means the
// limit refused it and nothing changed. The limit counts displayed bytes, so a link weighs as much
// as its shown name.
bool Tzu_Editor::AcceptChar() {
  const int32_t n = static_cast<int32_t>(PendingChar.size());
  if (InsertMode || CaretPos == DisplayLength) {
    if (LimitOn && DisplayLength + n > MaxLength)
      return false;
    Text.insert(static_cast<std::size_t>(HasLinks ? RawCaretPos : CaretPos), PendingChar);
    Refresh();
    CaretPos += n;
    RawCaretPos += n;
    // Right-aligned, the text before the caret shifts left to make room, so the caret keeps its
    // column unless the new character would not fit before it.
    if (Alignment != 2)
      AdvanceColumn(n);
    else if (n > CaretColumn)
      CaretColumn = ScrollBack();
    return true;
  }
  int32_t k;
  if (IsSingleByteAt(CaretPos + 1)) {
    if (LimitOn && DisplayLength + n - 1 > MaxLength)
      return false;
    Text.replace(static_cast<std::size_t>(RawCaretPos), 1, PendingChar);
    k = 1;
  } else {
    // A link's display text begins with a double-byte bracket, so links come here too and are
    // replaced whole: b displayed bytes go, but 6 bytes of Text.
    const int32_t b = CharLenAt(CaretPos);
    const int32_t raw = CaretOnLink ? kLinkCodeLength : b;
    if (LimitOn && DisplayLength + n - b > MaxLength)
      return false;
    Text.replace(static_cast<std::size_t>(RawCaretPos), static_cast<std::size_t>(raw), PendingChar);
    k = 2;
  }
  Refresh();
  ReenableLinks();
  CaretPos += n;
  RawCaretPos += n;
  if (Alignment != 2)
    AdvanceColumn(n);
  else if (n > CaretColumn + k)
    CaretColumn = ScrollBack();
  else
    AdvanceColumn(k);
  return true;
}

// Runs after each accepted digit, so with MinValue 10 a typed 1 becomes 10 at once. A bound of 0
// means no bound.
void Tzu_Editor::ClampDigits() {
  const int64_t value = DigitsValue(Text);
  if (MinValue != 0 && value < MinValue)
    SetText(IntToStr(MinValue));
  else if (MaxValue != 0 && value > MaxValue)
    SetText(IntToStr(MaxValue));
}

// ---- editing keys ----

void Tzu_Editor::KeyDown(uint16_t &key, TShiftState shift) {
  if (!Editable)
    return;
  // The codes are Windows virtual keys: 33 and 34 are Page Up and Page Down, 35 End, 36 Home, 37
  // and 39 the left and right arrows, 45 Insert, 46 Delete. Esc (27) empties the whole text.
  switch (key) {
  case 8:
    KeyBackspace();
    break;
  case 9:
    if (OnTab)
      OnTab(key, shift);
    break;
  case 13:
    if (OnEnter)
      OnEnter(key, shift);
    break;
  case 27:
    Clear();
    break;
  case 33:
    if (OnPageUp)
      OnPageUp(key, shift);
    break;
  case 34:
    if (OnPageDown)
      OnPageDown(key, shift);
    break;
  case 35:
    KeyEnd();
    break;
  case 36:
    KeyHome();
    break;
  case 37:
    KeyLeft();
    break;
  case 39:
    KeyRight();
    break;
  case 45:
    InsertMode = !InsertMode;
    break;
  case 46:
    KeyDelete();
    break;
  default:
    break;
  }
}

void Tzu_Editor::KeyBackspace() {
  if (Text.empty())
    return;
  const int32_t n = CharLenBefore(CaretPos);
  if (n == 0)
    return;
  CaretPos -= n;
  if (HasLinks) {
    // CharLenBefore has just set CaretOnLink. A link shown in 10 bytes moves CaretPos back by 10
    // but RawCaretPos by 6. Refresh must wait until after the erase, as it recomputes HasLinks.
    const int32_t raw = CaretOnLink ? kLinkCodeLength : n;
    Text.erase(static_cast<std::size_t>(RawCaretPos - raw), static_cast<std::size_t>(raw));
    RawCaretPos -= raw;
  } else {
    Text.erase(static_cast<std::size_t>(CaretPos), static_cast<std::size_t>(n));
    RawCaretPos = CaretPos;
  }
  Refresh();
  ReenableLinks();
  if (Alignment != 2)
    RetreatColumn(n);
  else if (n > CaretColumn)
    CaretColumn = ScrollBack();
}

void Tzu_Editor::KeyDelete() {
  if (Text.empty())
    return;
  const int32_t n = CharLenAt(CaretPos);
  if (n == 0)
    return;
  if (HasLinks) {
    const int32_t raw = CaretOnLink ? kLinkCodeLength : n;
    Text.erase(static_cast<std::size_t>(RawCaretPos), static_cast<std::size_t>(raw));
  } else {
    Text.erase(static_cast<std::size_t>(CaretPos), static_cast<std::size_t>(n));
  }
  Refresh();
  ReenableLinks();
  // Right-aligned, the text before the caret slides right to fill the gap and the caret goes with
  // it; left-aligned, the caret stays where it is.
  if (Alignment == 2) {
    if (CaretColumn < VisibleChars)
      CaretColumn += n;
    else
      CaretColumn = ScrollForward();
  }
}

void Tzu_Editor::KeyEnd() {
  CaretPos = DisplayLength;
  RawCaretPos = RawLength;
  if (Alignment == 2)
    CaretColumn = VisibleChars;
  else
    CaretColumn = DisplayLength < VisibleChars ? DisplayLength : ColumnAtEnd();
}

void Tzu_Editor::KeyHome() {
  CaretPos = 0;
  RawCaretPos = 0;
  // Short right-aligned text fills the last cells: 5 bytes in 11 cells put the caret at column 6.
  if (Alignment == 2)
    CaretColumn = DisplayLength > VisibleChars ? ColumnAtHome() : VisibleChars - DisplayLength;
  else
    CaretColumn = 0;
}

void Tzu_Editor::KeyLeft() {
  const int32_t n = CharLenBefore(CaretPos);
  if (n == 0)
    return;
  RawCaretPos -= CaretOnLink ? kLinkCodeLength : n;
  CaretPos -= n;
  if (Alignment != 2)
    RetreatColumn(n);
  else if (CaretColumn < n)
    CaretColumn = ScrollBack();
  else
    CaretColumn -= n;
}

void Tzu_Editor::KeyRight() {
  const int32_t n = CharLenAt(CaretPos);
  if (n == 0)
    return;
  RawCaretPos += CaretOnLink ? kLinkCodeLength : n;
  CaretPos += n;
  if (Alignment != 2)
    AdvanceColumn(n);
  else if (CaretColumn < VisibleChars)
    CaretColumn += n;
  else
    CaretColumn = ScrollForward();
}

void Tzu_Editor::InsertText(const std::string &s) {
  // The limit here counts bytes of Text, a link code as 6, unlike typing, which counts displayed
  // bytes. Text that does not fit is refused whole.
  if (LimitOn && RawLength + static_cast<int32_t>(s.size()) > MaxLength) {
    CanAddLink = false;
    return;
  }
  // Must be read before Refresh changes DisplayLength. Inside the text KeyRight passes one
  // character or one link, so the caret lands behind s when s is a single link code.
  const bool atEnd = CaretPos == DisplayLength;
  Text.insert(static_cast<std::size_t>(std::clamp(RawCaretPos, 0, RawLength)), s);
  Refresh();
  if (atEnd)
    KeyEnd();
  else
    KeyRight();
}

// One count byte, then five data bytes per link without the leading zero: two links give 11 bytes,
// no links a single zero byte.
std::string Tzu_Editor::GetItemLinkBlock() const {
  std::string block(1, static_cast<char>(LinkCount));
  for (int32_t k = 0; k < LinkCount; ++k)
    block.append(reinterpret_cast<const char *>(Links[static_cast<std::size_t>(k)].data.data()), 5);
  return block;
}

// ---- drawing ----

void Tzu_Editor::DrawPicture(int32_t x, int32_t y) {
  if (Picture != -1)
    GuiCanvas().DrawPicture(Picture, true, x + Left - 10, y + Top);
}

// Right-aligned, TextX is the right edge of the cells, so column 9 of 11 with 8-pixel glyphs lies
// 16 pixels left of it.
int32_t Tzu_Editor::CaretX() const {
  if (Alignment == 2)
    return TextX - (VisibleChars - CaretColumn) * GlyphWidth;
  return TextX + CaretColumn * GlyphWidth;
}

void Tzu_Editor::DrawCaret(int32_t x, int32_t y) {
  if (CaretVisible)
    GuiCanvas().DrawPictureRect(CaretPicture, false, {0, 0, 1, GlyphHeight}, x + CaretX(), y + TextY);
}

void Tzu_Editor::Paint() {
  const TPoint o = Origin();
  const std::string &s = Shown();
  int32_t from, to; // 1-based, inclusive
  if (Alignment == 2) {
    to = CaretPos + VisibleChars - CaretColumn;
    from = CaretPos + 1 - CaretColumn;
    // The slice never starts on the trail byte of a character.
    if (from > 1 && from <= DisplayLength && !IsSingleByteAt(from - 1))
      ++from;
  } else {
    // CaretPos 15 at column 11 of 11 cells shows bytes 5 to 15. If the last of them is a lead
    // byte, its trail would fall outside, so it is dropped.
    from = CaretPos - CaretColumn + 1;
    to = CaretPos - CaretColumn + VisibleChars;
    if (!IsSingleByteAt(to))
      --to;
  }
  from = std::max(from, 1);
  to = std::min(to, DisplayLength);
  const std::string slice = to >= from
                                ? s.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1))
                                : std::string();
  DrawPicture(o.X, o.Y);
  if (!Caption.empty())
    GuiCanvas().DrawText(FontSize, o.X + CaptionX, o.Y + CaptionY, 0, CaptionColor, 0, Width, GlyphHeight, Caption,
                         true);
  if (!slice.empty()) {
    const int32_t sliceLen = static_cast<int32_t>(slice.size());
    const int32_t x0 = Alignment == 2 ? TextX - sliceLen * GlyphWidth : TextX;
    GuiCanvas().DrawText(FontSize, o.X + x0, o.Y + TextY, 0, FontColor, BackColor, sliceLen * GlyphWidth, GlyphHeight,
                         slice, TransparentText);
    // Links stand out in yellow, clipped to the visible part.
    for (int32_t k = 0; k < LinkCount; ++k) {
      const TLink &l = Links[static_cast<std::size_t>(k)];
      // Links use 0-based offsets, hence from - 1. A link at 3 of length 10 in a window of bytes 6
      // to 16 gives a = 5 and b = 13: eight bytes, drawn from the first cell.
      const int32_t a = std::max<int32_t>(l.position, from - 1);
      const int32_t b = std::min<int32_t>(l.position + static_cast<int32_t>(l.display.size()), to);
      if (a >= b)
        continue;
      GuiCanvas().DrawText(kFontSmall, o.X + x0 + (a - (from - 1)) * GlyphWidth, o.Y + TextY, 0, 0xFFE0, BackColor,
                           (b - a) * GlyphWidth, GlyphHeight,
                           s.substr(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a)), TransparentText);
    }
  }
  if (Focused) {
    if (TicksBetween(BlinkTime, zu_NowTime) > kEditorBlinkMs) {
      BlinkTime = zu_NowTime;
      CaretVisible = !CaretVisible;
    }
    // The blink changes the caret's cell alone.
    const int32_t x = o.X + CaretX(), y = o.Y + TextY;
    ScreenAreaChangesAt(BlinkTime + kEditorBlinkMs + 1, {x - 1, y - 1, x + 2, y + GlyphHeight + 1});
    DrawCaret(o.X, o.Y);
  }
}

void Tzu_Editor::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  const TPoint o = Origin();
  bool hit;
  // The picture is drawn 10 pixels left of Left, so its hit test needs the same shift; without a
  // picture the plain rectangle decides.
  if (Picture == -1)
    hit = ScreenRect().Contains(handler.MouseX, handler.MouseY);
  else
    hit = GuiCanvas().PictureHitTest(Picture, handler.MouseX - (o.X + Left - 10), handler.MouseY - (o.Y + Top));
  if (hit)
    handler.Hover = this;
}

void Tzu_Editor::LoadFromStream(TWidgetStream &stream) {
  ReadRecord(stream);
  UpdateLayout();
}

// ---- Tzu_PasswdEditor ----

void Tzu_PasswdEditor::Paint() {
  const TPoint o = Origin();
  // One star per byte of Text, so a double-byte character shows as two.
  Mask.assign(Text.size(), '*');
  DrawPicture(o.X, o.Y);
  if (!Mask.empty()) {
    const int32_t len = static_cast<int32_t>(Mask.size());
    const int32_t x0 = Alignment == 2 ? TextX - len * GlyphWidth : TextX;
    GuiCanvas().DrawText(FontSize, o.X + x0, o.Y + TextY, 0, FontColor, BackColor, len * GlyphWidth, GlyphHeight, Mask,
                         false);
  }
  if (Focused) {
    // BlinkTime counts paints here, not milliseconds: the caret toggles on every sixth focused
    // paint.
    if (++BlinkTime > 5) {
      BlinkTime = 0;
      CaretVisible = !CaretVisible;
    }
    DrawCaret(o.X, o.Y);
  }
}

} // namespace zu
