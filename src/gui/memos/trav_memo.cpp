/*
 * Edits a list of lines through a working copy of one of them: CurrentLine and CurrentLength
 * mirror the line at CaretLine, and CaretColumn counts bytes in it. Keys and typed bytes change
 * the copy, StoreCurrentLine writes it back, and ReloadCurrentLine takes a fresh copy once the
 * caret or the lines have moved. An edit must therefore be stored before a reload or a reflow,
 * since both read Lines. Typing near a line's end sends itself an Enter, and a line that is still
 * too long has the whole text cut anew. Paint draws from Lines, not from the copy.
 */
#include "gui/memos/trav_memo.h"

#include <algorithm>

#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/memos/memo_caret.h"

namespace zu {

namespace {

bool RavMemoIsLead(char c) { return static_cast<uint8_t>(c) >= 0x80; }

// Cuts a text into lines of 29 bytes (30 when a double-byte character
// starts at the 29th byte) while more than 30 bytes remain; the rest becomes
// the last line. An empty rest adds no line.
std::vector<std::string> CutLines(const std::string &text) {
  std::vector<std::string> out;
  size_t pos = 0;
  // A rest of exactly 30 bytes stays whole, while 31 single-byte characters become lines of 29 and
  // 2. As more than 30 bytes remain here, the inner loop cannot read past the text.
  while (text.size() - pos > 30) {
    size_t n = 0;
    while (n < 29)
      n += RavMemoIsLead(text[pos + n]) ? 2 : 1;
    out.push_back(text.substr(pos, n));
    pos += n;
  }
  if (pos < text.size())
    out.push_back(text.substr(pos));
  return out;
}

} // namespace

TRav_Memo::TRav_Memo(Tzu_GrBasic *owner) : Tzu_GrBasic(owner) {
  Visible = true;
  Enabled = true;
  BackColor = 0;
  FontColor = 0xFFFF;
  CaptionColor = 0x07E0;
  CaretPicture = GuiCanvas().PictureIndex("crt002");
  SetFontSize(0);
}

// A code above kFontLarge is stored but keeps the former glyph size, as the tables are not read
// for it. The limits derived in SetBounds are not recomputed, so the font is to be chosen before
// the bounds.
void TRav_Memo::SetFontSize(uint8_t code) {
  FontSize = code;
  if (code <= kFontLarge) {
    GlyphWidth = kFontHalfWidth[code];
    GlyphHeight = kFontRowHeight[code];
  }
}

void TRav_Memo::SetMaxLength(int32_t n) {
  if (n > 0) {
    LengthLimit = n;
    LimitOn = true;
  } else if (n == 0) {
    LimitOn = false;
  } else {
    LengthLimit = n;
  }
}

void TRav_Memo::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  Tzu_GrBasic::SetBounds(left, top, width, height);
  Relayout();
  // This replaces a limit set earlier with SetMaxLength, so a window that wants its own limit sets
  // it after the bounds.
  LengthLimit = Width / GlyphWidth;
  LimitOn = true;
  // The index of the last row that fits: a height of 170 with glyphs 15 high gives 170 / 17 - 1 =
  // 9.
  LastRowIndex = Height / (GlyphHeight + 2) - 1;
}

void TRav_Memo::Relayout() {
  FirstVisible = 0;
  CaptionX = Left + 2;
  CaptionY = Top + 2;
  // The text begins to the right of the caption, one glyph width for each caption byte.
  TextX = Left + static_cast<int32_t>(Caption.size()) * GlyphWidth + 4;
  TextY = Top + 2;
  CaretColumn = 0;
}

void TRav_Memo::SetText(const std::string &text) {
  CurrentLine = text;
  CurrentLength = static_cast<int32_t>(text.size());
  CaretColumn = CurrentLength;
}

int32_t TRav_Memo::CharSizeAt(int32_t column) const { return MemoCharSizeAt(CurrentLine, CurrentLength, column); }

void TRav_Memo::StoreCurrentLine() {
  if (CaretLine >= 0 && CaretLine < LineCount())
    Lines[static_cast<size_t>(CaretLine)] = CurrentLine;
}

void TRav_Memo::ReloadCurrentLine() {
  // The clamp needs at least one line. The other methods keep to that: RemoveCurrentLine empties a
  // sole line instead of erasing it, and Reflow puts an empty line back when nothing is left.
  CaretLine = std::clamp(CaretLine, 0, LineCount() - 1);
  CurrentLine = Lines[static_cast<size_t>(CaretLine)];
  CurrentLength = static_cast<int32_t>(CurrentLine.size());
  CaretColumn = std::min(CaretColumn, CurrentLength);
}

void TRav_Memo::Reflow(int32_t n) {
  if (n == -1) {
    std::string all;
    for (const std::string &l : Lines)
      all += l;
    Lines = CutLines(all);
    if (Lines.empty())
      Lines.emplace_back();
    return;
  }
  if (n < 0 || n + 1 >= LineCount())
    return;
  // Lines of 20 and 15 single-byte characters become 29 and 6. Whatever does not fit the first
  // line is joined again into line n + 1, so the line count stays or falls by one.
  std::vector<std::string> parts = CutLines(Lines[static_cast<size_t>(n)] + Lines[static_cast<size_t>(n + 1)]);
  Lines[static_cast<size_t>(n)] = parts.empty() ? std::string() : parts[0];
  std::string rest;
  for (size_t i = 1; i < parts.size(); ++i)
    rest += parts[i];
  if (rest.empty())
    Lines.erase(Lines.begin() + n + 1);
  else
    Lines[static_cast<size_t>(n + 1)] = rest;
}

// ---- keys ----

void TRav_Memo::KeyDown(uint16_t &key, TShiftState) {
  if (MemoCaretKey(key, CurrentLine, CurrentLength, CaretColumn))
    return;
  switch (key) {
  case 8:
    Backspace();
    break;
  case 13:
    Enter();
    break;
  case 38:
    CaretLine = std::max(CaretLine - 1, 0);
    FirstVisible = std::max(FirstVisible - 1, 0);
    ReloadCurrentLine();
    break;
  case 40:
    // Down stops at the last row of the page, even if Lines holds more.
    if (CaretLine < LastRowIndex) {
      CaretLine = std::min(CaretLine + 1, LineCount() - 1);
      ReloadCurrentLine();
    }
    break;
  case 45:
    InsertMode = !InsertMode;
    break;
  case 46:
    Delete();
    break;
  default:
    break;
  }
}

void TRav_Memo::RemoveCurrentLine() {
  if (LineCount() == 1) {
    Lines[0].clear();
  } else {
    Lines.erase(Lines.begin() + CaretLine);
  }
  CaretLine = std::max(CaretLine - 1, 0);
  FirstVisible = std::max(FirstVisible - 1, 0);
  // The caret goes to the end of the line it lands on; the reload then keeps this column.
  CaretColumn = static_cast<int32_t>(Lines[static_cast<size_t>(CaretLine)].size());
  ReloadCurrentLine();
}

void TRav_Memo::Backspace() {
  if (CurrentLength == 0) {
    RemoveCurrentLine();
    return;
  }
  if (CaretColumn > 0) {
    MemoEraseBefore(CurrentLine, CurrentLength, CaretColumn);
    StoreCurrentLine();
    return;
  }
  if (CaretLine == 0)
    return;
  // The old length of the line above is where the two texts meet, so it becomes the caret column:
  // 10 bytes above and 5 here give one line of 15 with the caret at 10. It has to be read before
  // Reflow changes that line.
  const int32_t above = static_cast<int32_t>(Lines[static_cast<size_t>(CaretLine - 1)].size());
  if (above >= 30)
    return;
  Reflow(CaretLine - 1);
  --CaretLine;
  CaretColumn = above;
  ReloadCurrentLine();
}

void TRav_Memo::Enter() {
  if (CaretLine >= LastRowIndex - 1)
    return;
  std::string tail;
  // At column 0 nothing is split: the line stays whole and an empty line is added below it, which
  // takes the caret.
  if (CaretColumn > 0) {
    tail = CurrentLine.substr(static_cast<size_t>(CaretColumn));
    CurrentLine.erase(static_cast<size_t>(CaretColumn));
    CurrentLength = CaretColumn;
    StoreCurrentLine();
  }
  Lines.insert(Lines.begin() + CaretLine + 1, tail);
  ++CaretLine;
  CaretColumn = 0;
  ReloadCurrentLine();
}

void TRav_Memo::Delete() {
  if (CurrentLength == 0) {
    RemoveCurrentLine();
    CaretColumn = CurrentLength;
    return;
  }
  if (CaretColumn >= CurrentLength)
    return;
  MemoEraseAt(CurrentLine, CurrentLength, CaretColumn);
  StoreCurrentLine();
}

// ---- typing ----

bool TRav_Memo::TextTakes(int32_t more, int32_t less) const {
  if (TextLimit <= 0)
    return true;
  // The caret's line counts with the length of the working copy, the others with their stored
  // size. With a TextLimit of 60 and 59 bytes held, a double-byte character is refused and a
  // single-byte one still fits.
  int64_t total = CurrentLength;
  for (int32_t i = 0; i < LineCount(); ++i)
    if (i != CaretLine)
      total += static_cast<int64_t>(Lines[static_cast<size_t>(i)].size());
  return total + more - less <= TextLimit;
}

void TRav_Memo::KeyPress(uint8_t b) {
  // These control bytes are not text, and Backspace and Enter are served by KeyDown. After a lead
  // byte the same values pass, since they are then taken as the trail.
  if (!LeadPending && (b == 8 || b == 9 || b == 13 || b == 27))
    return;
  std::string c;
  if (!TakeTypedByte(LeadPending, PendingChar, b, c))
    return;
  const int32_t size = static_cast<int32_t>(c.size());
  if (InsertMode || CaretColumn >= CurrentLength) {
    if ((LimitOn && CurrentLength + size > LengthLimit) || !TextTakes(size, 0))
      return;
    // On these rows Enter refuses to open another line, so typing stops at column 28, where it
    // would otherwise wrap.
    if (CaretLine >= LastRowIndex - 1 && CaretColumn + size > MaxLineLength - 2)
      return;
    CurrentLine.insert(static_cast<size_t>(CaretColumn), c);
    CurrentLength += size;
    CaretColumn += size;
    StoreCurrentLine();
    // With MaxLineLength at 30, a character that brings the caret to 29 triggers an Enter: what
    // follows the caret moves to a new line, and CurrentLength is from then on that line's length.
    if (CaretColumn > MaxLineLength - 2) {
      uint16_t enter = 13;
      KeyDown(enter, 0);
    }
    if (CurrentLength > MaxLineLength)
      ReflowAroundCaret();
    return;
  }
  // The new character may differ in size from the one it replaces: a double-byte one over a
  // single-byte one adds one byte, and both limits are checked against that difference.
  const int32_t replaced = CharSizeAt(CaretColumn);
  if ((LimitOn && CurrentLength + size - replaced > LengthLimit) || !TextTakes(size, replaced))
    return;
  CurrentLine.replace(static_cast<size_t>(CaretColumn), static_cast<size_t>(replaced), c);
  CurrentLength += size - replaced;
  CaretColumn += size;
  StoreCurrentLine();
}

void TRav_Memo::ReflowAroundCaret() {
  // The caret keeps its place in the whole text: the reflow moves the
  // characters before it to other lines and columns.
  int32_t offset = CaretColumn;
  // Adding the lines above turns the caret into an offset in the whole text. With 20 bytes above
  // and column 12 the offset is 32; if the new first line has 29 bytes, the caret lands on the
  // second at column 3.
  for (int32_t i = 0; i < CaretLine && i < LineCount(); ++i)
    offset += static_cast<int32_t>(Lines[static_cast<size_t>(i)].size());
  Reflow(-1);
  int32_t line = 0;
  // A caret at a line's end stays on that line, after its last character.
  while (line + 1 < LineCount() && offset > static_cast<int32_t>(Lines[static_cast<size_t>(line)].size())) {
    offset -= static_cast<int32_t>(Lines[static_cast<size_t>(line)].size());
    ++line;
  }
  CaretLine = line;
  CaretColumn = offset;
  ReloadCurrentLine();
}

// ---- drawing ----

void TRav_Memo::Paint() {
  const TPoint o = Origin();
  const int32_t pitch = GlyphHeight + 2;
  for (int32_t i = 0; i <= LastRowIndex && FirstVisible + i < LineCount(); ++i)
    GuiCanvas().DrawText(FontSize, o.X + TextX, o.Y + TextY + i * pitch, 0, FontColor, BackColor, Width, GlyphHeight,
                         Lines[static_cast<size_t>(FirstVisible + i)], true);
  if (!Focused)
    return;
  // The blink counts paints, not time: the phase flips at every third paint with the focus.
  if (++BlinkCounter % 3 == 0)
    BlinkPhase = !BlinkPhase;
  if (BlinkPhase)
    GuiCanvas().DrawPictureRect(CaretPicture, false, {0, 0, 1, GlyphHeight}, o.X + CaretColumn * GlyphWidth + TextX,
                                o.Y + TextY + (CaretLine - FirstVisible) * pitch);
}

void TRav_Memo::Render(Tzu_MenuHandler &handler) { RenderWidget(handler); }

} // namespace zu
