/*
 * Edits a wrapped text held as lines that carry a one-byte terminator, through CurrentLine, a copy
 * of the caret's line without it. The caret's row counts from FirstVisible, so moving past the
 * page's edge changes FirstVisible instead of the row and tells the parent form. Edits write the
 * copy back to Lines and then recount TotalLength, which the next key is checked against. The
 * bounds come before the text, because SetBounds resets the lines and sets the width at which
 * typing wraps.
 */
#include "gui/memos/twrapmemo.h"

#include <algorithm>

#include "base/clock.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/memos/memo_caret.h"
#include "gui/widgets/tzu_form.h"

namespace zu {

namespace {

constexpr uint32_t kMemoBlinkMs = 250;

bool WrapMemoIsLead(char c) { return static_cast<uint8_t>(c) >= 0x80; }

// The largest character boundary at or below `want` bytes of s.
int32_t BoundaryAtOrBelow(const std::string &s, int32_t want) {
  // Walks from the start, as a single byte does not show whether it is a lead or a trail. Two
  // double-byte characters with a want of 3 give 2; a want beyond the end gives the full size.
  int32_t i = 0;
  while (i < static_cast<int32_t>(s.size())) {
    const int32_t step = WrapMemoIsLead(s[static_cast<size_t>(i)]) ? 2 : 1;
    if (i + step > want)
      break;
    i += step;
  }
  return i;
}

} // namespace

TWrapMemo::TWrapMemo(Tzu_GrBasic *owner) : Tzu_GrBasic(owner) {
  Visible = true;
  Enabled = true;
  BackColor = 0;
  FontColor = 0xFFFF;
  CaptionColor = 0x07E0;
  CaretPicture = GuiCanvas().PictureIndex("crt002");
  SetFontSize(0);
}

// LineWidth and VisibleRows are worked out from these sizes in SetBounds only, so the font has to
// be set before it. An unknown code keeps the former sizes.
void TWrapMemo::SetFontSize(uint8_t code) {
  FontSize = code;
  switch (code) {
  case 0:
    GlyphWidth = 8;
    LineHeight = 18;
    break;
  case 1:
    GlyphWidth = 10;
    LineHeight = 22;
    break;
  case 2:
    GlyphWidth = 12;
    LineHeight = 27;
    break;
  default:
    break;
  }
}

void TWrapMemo::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  Tzu_GrBasic::SetBounds(left, top, width, height);
  Reset();
  // A width of 200 in font 0 gives (200 - 8) / 8 = 24 bytes a line, and a height of 108 gives 100
  // / 20 = 5 rows.
  LineWidth = (Width - 8) / GlyphWidth;
  VisibleRows = (Height - 8) / (LineHeight + 2);
  LaidOut = true;
}

void TWrapMemo::Reset() {
  FirstVisible = 0;
  TextX = Left + 4;
  TextY = Top + 8;
  CaretColumn = 0;
  CaretRow = 0;
  // An empty memo still has one line holding just its terminator, which is why TotalLength starts
  // at 1.
  Lines.assign(1, "\r");
  TotalLength = 1;
  LineCount = 1;
}

void TWrapMemo::Clear() {
  CurrentLine.clear();
  CurrentLength = 0;
  Reset();
}

void TWrapMemo::LoadLines(std::vector<std::string> pieces) {
  if (pieces.empty())
    return;
  Lines = std::move(pieces);
  LineCount = static_cast<int32_t>(Lines.size());
  CurrentLine = Lines[0].substr(0, Lines[0].size() - 1);
  CurrentLength = static_cast<int32_t>(CurrentLine.size());
  RecountTotal();
}

// Terminators count too: "ab\r" and "\r" make 4.
void TWrapMemo::RecountTotal() {
  TotalLength = 0;
  for (const std::string &l : Lines)
    TotalLength += static_cast<int32_t>(l.size());
}

void TWrapMemo::NotifyScrolled() {
  if (auto *form = dynamic_cast<Tzu_Form *>(Parent))
    form->ContentScrolled();
}

int32_t TWrapMemo::CharSizeAt(int32_t column) const { return MemoCharSizeAt(CurrentLine, CurrentLength, column); }

void TWrapMemo::NormaliseRow() {
  if (CaretRow < 0) {
    FirstVisible = std::max(0, FirstVisible + CaretRow);
    CaretRow = 0;
    NotifyScrolled();
  } else if (VisibleRows > 0 && CaretRow >= VisibleRows) {
    // The caret stays on the same line of text: with 5 visible rows, row 6 becomes row 4 and
    // FirstVisible grows by 2.
    FirstVisible += CaretRow - (VisibleRows - 1);
    CaretRow = VisibleRows - 1;
    NotifyScrolled();
  }
}

void TWrapMemo::StoreCurrentLine() {
  const int32_t line = CaretLine();
  // The terminator is written as "\r" whatever it was before, so an edited line loses a soft " ".
  if (line >= 0 && line < LineCount)
    Lines[static_cast<size_t>(line)] = CurrentLine + "\r";
}

void TWrapMemo::ReloadCurrentLine() {
  // Reads the line the caret is on now, so the row or FirstVisible must be changed before the
  // call, and unsaved changes in CurrentLine are lost. An index outside Lines throws.
  const std::string &l = Lines.at(static_cast<size_t>(CaretLine()));
  CurrentLine = l.substr(0, l.size() - 1);
  CurrentLength = static_cast<int32_t>(CurrentLine.size());
  CaretColumn = std::min(CaretColumn, CurrentLength);
  // A column in the middle of a double-byte character moves back to its start.
  CaretColumn = BoundaryAtOrBelow(CurrentLine, CaretColumn);
}

// ---- keys ----

void TWrapMemo::KeyDown(uint16_t &key, TShiftState) {
  NormaliseRow();
  if (MemoCaretKey(key, CurrentLine, CurrentLength, CaretColumn))
    return;
  switch (key) {
  case 8:
    if (!ReadOnly)
      Backspace();
    break;
  case 13:
    // Enter adds one terminator byte, so there must be room for at least one more.
    if (!ReadOnly && TotalLength < MaxTotal)
      Enter();
    break;
  case 38:
    Up();
    break;
  case 40:
    Down();
    break;
  case 45:
    InsertMode = !InsertMode;
    break;
  case 46:
    if (!ReadOnly)
      Delete();
    break;
  default:
    break;
  }
}

void TWrapMemo::Backspace() {
  const int32_t line = CaretLine();
  if (CaretColumn > 0) {
    MemoEraseBefore(CurrentLine, CurrentLength, CaretColumn);
    StoreCurrentLine();
    RecountTotal();
    return;
  }
  if (line <= 0)
    return;
  // At column 0 the last character of the line above goes, and the two lines are not joined:
  // "ab\r" becomes "a\r" and the caret moves to its end.
  std::string above = Lines[static_cast<size_t>(line - 1)];
  above.pop_back(); // its terminator
  const bool hadText = !above.empty();
  if (hadText)
    above.erase(static_cast<size_t>(BoundaryAtOrBelow(above, static_cast<int32_t>(above.size()) - 1)));
  // The derived class picks the rule: either a line above goes as soon as this erasure empties it,
  // or only if it was empty beforehand. When it goes, CurrentLine is still the caret's line, one
  // index lower.
  const bool remove = RemoveLineAboveWhenEmptyAfter() ? above.empty() : !hadText;
  if (remove) {
    Lines.erase(Lines.begin() + (line - 1));
    --LineCount;
  } else {
    Lines[static_cast<size_t>(line - 1)] = above + "\r";
    CurrentLine = above;
    CurrentLength = static_cast<int32_t>(above.size());
    CaretColumn = CurrentLength;
  }
  // In both cases the caret's line index falls by one, by scrolling on the top row and by the row
  // elsewhere.
  if (CaretRow == 0) {
    FirstVisible = std::max(0, FirstVisible - 1);
    NotifyScrolled();
  } else {
    --CaretRow;
  }
  RecountTotal();
}

void TWrapMemo::Enter() {
  const int32_t line = CaretLine();
  const std::string head = CurrentLine.substr(0, static_cast<size_t>(CaretColumn));
  const std::string tail = CurrentLine.substr(static_cast<size_t>(CaretColumn));
  Lines[static_cast<size_t>(line)] = head + "\r";
  Lines.insert(Lines.begin() + line + 1, tail + "\r");
  ++LineCount;
  CurrentLine = tail;
  CurrentLength = static_cast<int32_t>(tail.size());
  CaretColumn = 0;
  ++CaretRow;
  // On the last visible row the page scrolls by one and the caret keeps its row.
  if (CaretRow >= VisibleRows) {
    ++FirstVisible;
    --CaretRow;
    NotifyScrolled();
  }
  RecountTotal();
}

void TWrapMemo::Up() {
  if (CaretLine() <= 0)
    return;
  if (CaretRow == 0) {
    --FirstVisible;
    NotifyScrolled();
  } else {
    --CaretRow;
  }
  ReloadCurrentLine();
}

void TWrapMemo::Down() {
  if (CaretLine() + 1 >= LineCount)
    return;
  if (CaretRow + 1 >= VisibleRows) {
    ++FirstVisible;
    NotifyScrolled();
  } else {
    ++CaretRow;
  }
  ReloadCurrentLine();
}

void TWrapMemo::Delete() {
  // At a line's end nothing happens; the next line is not pulled up.
  if (CurrentLength == 0 || CaretColumn >= CurrentLength)
    return;
  MemoEraseAt(CurrentLine, CurrentLength, CaretColumn);
  StoreCurrentLine();
  RecountTotal();
}

// ---- typing ----

void TWrapMemo::KeyPress(uint8_t b) {
  if (ReadOnly)
    return;
  if (!LeadPending && (b == 8 || b == 9 || b == 13 || b == 27))
    return;
  // Asked before TakeTypedByte, so that a refused byte is not held as a lead.
  if (!AcceptsByte(b))
    return;
  NormaliseRow();
  std::string c;
  if (!TakeTypedByte(LeadPending, PendingChar, b, c))
    return;
  TypeCharacter(c);
}

void TWrapMemo::TypeCharacter(const std::string &c) {
  const int32_t size = static_cast<int32_t>(c.size());
  const bool overwrite = !InsertMode && CaretColumn < CurrentLength;
  const int32_t replaced = overwrite ? CharSizeAt(CaretColumn) : 0;
  const int32_t newLength = CurrentLength + size - replaced;
  // A wrap adds a terminator, so it is counted in advance: at LineWidth 24, a single-byte
  // character appended to a full line needs two more bytes of MaxTotal.
  const int32_t needed = TotalLength + size - replaced + (newLength > LineWidth ? 1 : 0);
  if (needed > MaxTotal)
    return;
  // With replaced at 0 this is a plain insertion.
  CurrentLine.replace(static_cast<size_t>(CaretColumn), static_cast<size_t>(replaced), c);
  CurrentLength = newLength;
  const int32_t line = CaretLine();
  if (LaidOut && CurrentLength > LineWidth) {
    // The cut falls on a character border: at LineWidth 5, three double-byte characters split into
    // 4 and 2 bytes. A caret after the third, at 6, lies beyond the cut and goes to column 2 of
    // the new line; one at or before 4 stays on the first.
    const int32_t cut = BoundaryAtOrBelow(CurrentLine, LineWidth);
    const std::string head = CurrentLine.substr(0, static_cast<size_t>(cut));
    const std::string rest = CurrentLine.substr(static_cast<size_t>(cut));
    Lines[static_cast<size_t>(line)] = head + "\r";
    Lines.insert(Lines.begin() + line + 1, rest + "\r");
    ++LineCount;
    const int32_t caretAfter = CaretColumn + size;
    if (caretAfter > cut) {
      CurrentLine = rest;
      CaretColumn = caretAfter - cut;
      ++CaretRow;
      if (CaretRow >= VisibleRows) {
        ++FirstVisible;
        --CaretRow;
        NotifyScrolled();
      }
    } else {
      CurrentLine = head;
      CaretColumn = caretAfter;
    }
    CurrentLength = static_cast<int32_t>(CurrentLine.size());
  } else {
    CaretColumn += size;
    StoreCurrentLine();
  }
  RecountTotal();
}

// ---- drawing ----

void TWrapMemo::Paint() {
  const TPoint o = Origin();
  const int32_t pitch = LineHeight + 2;
  for (int32_t i = 0; i < VisibleRows && FirstVisible + i < LineCount; ++i) {
    if (FirstVisible + i < 0)
      continue;
    const std::string &l = Lines[static_cast<size_t>(FirstVisible + i)];
    GuiCanvas().DrawText(DrawFont(), o.X + TextX, o.Y + TextY + i * pitch, 0, FontColor, BackColor, Width, LineHeight,
                         std::string_view(l).substr(0, l.size() - 1), true);
  }
  // The phase follows the clock, so the blink does not speed up with the number of paints.
  if (TicksBetween(BlinkTime, zu_NowTime) >= kMemoBlinkMs) {
    BlinkPhase = !BlinkPhase;
    BlinkTime = zu_NowTime;
  }
  if (CaretRow < 0 || CaretRow >= VisibleRows)
    return;
  if (Focused && !ReadOnly && !BlinkPhase)
    return;
  // The column counts bytes, so a double-byte character moves the caret by two glyph widths.
  GuiCanvas().DrawPictureRect(CaretPicture, false, {0, 0, 1, LineHeight}, o.X + CaretColumn * GlyphWidth + TextX,
                              o.Y + TextY + pitch * CaretRow - 1);
}

void TWrapMemo::Render(Tzu_MenuHandler &handler) { RenderWidget(handler); }

} // namespace zu
