/*
 * Keeps a bounded history of wrapped lines and draws the slice that TopLine and VisibleRows
 * select. AddLine cuts a text into pieces, AppendLine files each piece under the same index in
 * DisplayLines and LineRecords, and DrawLines reads both back by that index. Sizes flow one way:
 * ResizeTo and SetFontSize change the height or the character cell, then Relayout derives the line
 * length and row count that wrapping, scrolling and drawing use; lines already stored keep their
 * old wrapping. SyncThumb and ThumbMoved convert between TopLine and the thumb's position.
 * CreateNoteForm2 and FreeNoteForm2 bound the life of the single shared window.
 */
#include "hud/chat/tzu_noteform2.h"

#include <algorithm>

#include "base/errors.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/noteform_lines.h"
#include "hud/controlbar/zu_controlform.h"

namespace zu {

Tzu_NoteForm2 *zu_NoteForm2 = nullptr;

namespace {

constexpr int32_t kScreenBottom = 600;
constexpr int32_t kNoteform2ThumbLowest = 36;
// The scroll track's column on the screen.
constexpr int32_t kTrackX = 779;

struct KindColours {
  uint16_t font, back;
  uint8_t style; // 0 plain, 1 outlined
};

// The eight server notice colours, kinds 21..28; always drawn opaque.
constexpr std::array<KindColours, 8> kNoticeColours{{{0x07E0, 0x001F, 1},
                                                     {0xFFE0, 0, 0},
                                                     {0xFFFF, 0, 0},
                                                     {0xF800, 0, 0},
                                                     {0x0418, 0, 0},
                                                     {0x07E0, 0, 0},
                                                     {0xFC00, 0, 0},
                                                     {0x87FF, 0, 0}}};

bool IsNoticeKind(uint8_t kind) { return kind >= 21 && kind <= 28; }

// The kind tables of kinds 0..16: the chat window's fifteen, then two more.
uint16_t FontOf(uint8_t kind) {
  if (kind < ChatKindFontColors.size())
    return ChatKindFontColors[kind];
  // Only kinds 15 and 16 get here, because AddLine refuses 17 to 20 and above 28, and DrawLines
  // handles 21 to 28 from its own table.
  return kind == 15 ? 0xFFFF : 0x07FE;
}

uint16_t BackOf(uint8_t kind) {
  if (kind < ChatKindBackColors.size())
    return ChatKindBackColors[kind];
  return kind == 15 ? 0x07FE : 0x001F;
}

Tzu_Button *MakeNote2Button(Tzu_NoteForm2 *owner, int32_t x, int32_t y, const char *picture) {
  auto *b = new Tzu_Button(owner);
  b->SetBounds(x, y, 12, 12);
  b->Picture = GuiCanvas().PictureIndex(picture);
  return b;
}

} // namespace

// The bounds come first because the lower button and the thumb's range are computed from Height.
// SetFontSize comes last and runs Relayout, so the line length and row count match those bounds
// before a line can be added.
Tzu_NoteForm2::Tzu_NoteForm2() {
  SetBounds(548, kLowestTop, 252, kScreenBottom - kLowestTop);
  UseFrameStyle2();
  SetBorderWidth(8);
  SetFontColor(0x001F);
  Picture = GuiCanvas().PictureIndex("yu005");
  ScrollTrack = GuiCanvas().PictureIndex("scr004");
  ClearButton = MakeNote2Button(this, 230, 6, "scr009");
  ClearButton->OnClick = [this] { ClearAndNotify(); };
  UpButton = MakeNote2Button(this, 230, 20, "scr007");
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton = MakeNote2Button(this, 230, Height - 32, "scr008");
  DownButton->OnClick = [this] { ScrollDown(); };
  Thumb = MakeListThumb(this, 230, kNoteform2ThumbLowest, Height - 46);
  Thumb->OnMove = [this] { ThumbMoved(); };
  SetFontSize(0);
}

// The check keeps the global intact when a window other than the shared one is destroyed.
Tzu_NoteForm2::~Tzu_NoteForm2() {
  if (zu_NoteForm2 == this)
    zu_NoteForm2 = nullptr;
}

TPoint Tzu_NoteForm2::GetClientOrigin() const { return {Left, Top + BorderWidth}; }

void Tzu_NoteForm2::SetFontSize(uint8_t size) {
  FontSize = size;
  ChatFontMetrics(size, CharWidth, LineHeight);
  Relayout();
}

// Must run after each change of Width, Height or CharWidth. At the starting size of 252 by 108
// with an 8 by 15 cell this gives 220 / 8 = 27 characters and 64 / 16 = 4 rows.
void Tzu_NoteForm2::Relayout() {
  CharsPerLine = (Width - 32) / CharWidth;
  VisibleRows = (Height - 44) / (LineHeight + 1);
}

// ---- lines ----

void Tzu_NoteForm2::AddSystemLine(const std::string &text, uint8_t colour) {
  if (colour > 4)
    throw ERangeError("system line colour " + std::to_string(colour));
  QueueMarqueeEntry({SystemQueue, ScrollPos, LastStepTime, StepInterval}, text, colour, CharsPerLine);
}

// When the history is full, the oldest line leaves both stores together, so an index still names
// the same line in each, and the last record slot is overwritten. The message index stays 0
// because this window keeps no whole message texts.
void Tzu_NoteForm2::AppendLine(const std::string &text, uint8_t kind, int32_t sender) {
  if (LineCount == Capacity) {
    DisplayLines.erase(DisplayLines.begin());
    std::move(LineRecords.begin() + 1, LineRecords.end(), LineRecords.begin());
  } else {
    ++LineCount;
  }
  DisplayLines.push_back(text);
  LineRecords[static_cast<std::size_t>(LineCount - 1)] = {kind, sender, 0};
}

void Tzu_NoteForm2::AddLine(const std::string &text, uint8_t kind, int32_t sender) {
  // A kind without colours is refused before it is stored: it would fail
  // every later frame that draws it.
  if (kind > 16 && !IsNoticeKind(kind))
    throw ERangeError("notice kind " + std::to_string(kind));
  // Taken before the loop, since the scroll test at the end asks whether the old last line was in
  // view.
  const int32_t shownBefore = LineCount;
  if (kind == 9)
    sender = -1;
  // Notices wrap short of the line's end; chat kinds use the whole line.
  const int32_t limit = kind > 9 ? CharsPerLine - 4 : CharsPerLine;
  std::string rest = text;
  bool continuation = false;
  while (!rest.empty()) {
    // With a limit of 23, a 50-byte ASCII notice gives lines of 23, 19 and 8 new bytes, the last
    // two behind four blanks. A split of 0 means that the rest fits.
    int32_t split = SplitPointAt(rest, limit);
    // A continuation begins with four blanks: a cut inside them would never
    // end, so the rest goes whole.
    if (continuation && split <= 4)
      split = 0;
    if (split <= 0 || split >= static_cast<int32_t>(rest.size())) {
      AppendLine(rest, kind, sender);
      break;
    }
    AppendLine(rest.substr(0, static_cast<std::size_t>(split)), kind, sender);
    rest = "    " + rest.substr(static_cast<std::size_t>(split));
    // Only the first line of a message carries the sender.
    sender = -1;
    continuation = true;
  }
  // The view follows new lines only if it already showed the end. With 10 lines and 4 rows,
  // TopLine 6 follows (6 + 4 >= 10), while TopLine 5 stays where the reader left it.
  if (TopLine + VisibleRows >= shownBefore) {
    TopLine = std::max(0, LineCount - VisibleRows);
    SyncThumb();
  }
}

// The old records may stay in place: LineCount bounds every read of them, and AppendLine
// overwrites them.
void Tzu_NoteForm2::ClearHistory() {
  DisplayLines.clear();
  LineCount = 0;
  TopLine = 0;
  Thumb->Top = Thumb->MinPos;
}

void Tzu_NoteForm2::ClearAndNotify() {
  ClearHistory();
  AddSystemLine("荧幕对话清除", 0);
}

// ---- scrolling ----

void Tzu_NoteForm2::ScrollUp() {
  if (TopLine > 0)
    --TopLine;
  SyncThumb();
}

void Tzu_NoteForm2::ScrollDown() {
  // With fewer lines than rows the right side is zero or negative, so the view stays at the first
  // line.
  if (TopLine < LineCount - VisibleRows)
    ++TopLine;
  SyncThumb();
}

void Tzu_NoteForm2::SyncThumb() { SyncLineThumb({TopLine, LineCount, VisibleRows, *Thumb}); }

void Tzu_NoteForm2::ThumbMoved() { LineFromThumb({TopLine, LineCount, VisibleRows, *Thumb}); }

// Gives a row of the view, not a line index, and the row may lie below the last stored line. At
// line height 15, a mouse 40 pixels below the text's start is on row 40 / 16 = 2.
int32_t Tzu_NoteForm2::RowAtMouse() const {
  if (!zu_MenuHandler)
    return -1;
  const int32_t mx = zu_MenuHandler->MouseX;
  const int32_t my = zu_MenuHandler->MouseY;
  const TRect area{Left + TextLeft, Top + 32, Left + TextLeft + CharsPerLine * CharWidth,
                   Top + 32 + VisibleRows * (LineHeight + 1)};
  if (!PtInRectXY(area, mx, my))
    return -1;
  return (my - (Top + 32)) / (LineHeight + 1);
}

// ---- drawing ----

void Tzu_NoteForm2::Paint() {
  TGuiCanvas &c = GuiCanvas();
  if (BackgroundMode) {
    // The picture's top edge follows the window's top.
    c.DrawPicture(Picture, true, Left, kLowestTop);
    // These 99 rows hide the seam with the picture drawn above: even at the highest top, 402, they
    // reach row 501, past the other copy's start at 492.
    c.DrawPictureRect(Picture, true, {0, 0, Width, 99}, Left, Top);
  }
  // The two pieces join exactly: Top + 44 plus Height - 80 rows ends at Top + Height - 36, where
  // the eight-row end piece begins.
  c.DrawPictureRect(ScrollTrack, true, {0, 0, 10, Height - 80}, kTrackX, Top + 44);
  c.DrawPictureRect(ScrollTrack, true, {0, 288, 10, 296}, kTrackX, Top + Height - 36);
  if (BackgroundMode) {
    // The notice moves and shows only in BackgroundMode; otherwise Paint leaves the queue as it
    // stands.
    const SystemMarquee m{SystemQueue, ScrollPos, LastStepTime, StepInterval};
    StepMarquee(m);
    DrawMarquee(m, Left + TextLeft, Top + SystemLineTop, CharsPerLine, Width, LineHeight);
  }
  if (LinesShown)
    DrawLines();
}

void Tzu_NoteForm2::DrawLines() {
  // May be zero or negative, in which case the loop draws nothing.
  const int32_t rows = std::min(LineCount - TopLine, VisibleRows);
  TGuiCanvas &c = GuiCanvas();
  const int32_t hoverRow = RowAtMouse();
  const int32_t x = Left + TextLeft;
  const int32_t lh = LineHeight + 1;
  for (int32_t r = 0; r < rows; ++r) {
    const std::size_t line = static_cast<std::size_t>(TopLine + r);
    const uint8_t k = LineRecords[line].kind;
    const std::string &text = DisplayLines[line];
    const int32_t y = Top + 32 + r * lh;
    if (IsNoticeKind(k)) {
      const KindColours &kc = kNoticeColours[static_cast<std::size_t>(k - 21)];
      c.DrawText(kFontSmall, x, y, kc.style, kc.font, kc.back, Width, lh, text, false);
    } else if (BackgroundMode && r == hoverRow) {
      // The row under the mouse is drawn in its kind's back colour on the window's BackColor,
      // except kind 14, which has a fixed pair. Notice kinds were handled before this and do not
      // change under the mouse.
      if (k == 14)
        c.DrawText(kFontSmall, x, y, 0, 0x001F, 0xFFE0, Width, lh, text, false);
      else
        c.DrawText(kFontSmall, x, y, 0, BackOf(k), BackColor, Width, lh, text, false);
    } else if (k == 14) {
      c.DrawText(kFontSmall, x, y, 1, FontOf(k), BackOf(k), Width, lh, text, false);
    } else {
      c.DrawText(kFontSmall, x, y, 0, FontOf(k), 0, Width, lh, text, true);
    }
  }
}

void Tzu_NoteForm2::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  if (BackgroundMode && PtInRectXY({Left, Top, Left + Width, Top + Height}, handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
  // Drawn after the children, so that the clear button cannot paint over the letter.
  GuiCanvas().DrawText(kFontSmall, kTrackX, Top + 11, 0, 0x528A, 0, 16, 16, "c", true);
}

// ---- mouse ----

int32_t Tzu_NoteForm2::GetCursor() {
  if (zu_MenuHandler) {
    const int32_t y = zu_MenuHandler->MouseY;
    if ((y >= Top && y < Top + 10) || (y >= Top + Height - 10 && y < Top + Height))
      return -7;
  }
  return Tzu_Form::GetCursor();
}

// Here y is a screen row. Only the top edge starts a drag, since the bottom is fixed at row 600.
void Tzu_NoteForm2::LeftDown(TShiftState, int32_t, int32_t y) {
  if (y >= Top && y < Top + 10) {
    ResizeEdge = 1;
    Resizing = true;
  }
}

void Tzu_NoteForm2::LeftUp(TShiftState, int32_t, int32_t) {
  Resizing = false;
  if (zu_Cursor)
    zu_Cursor->SetDragging(false);
}

void Tzu_NoteForm2::MouseMove(TShiftState, int32_t, int32_t y) {
  if (Resizing)
    ResizeTo(y);
}

// A row out of range is ignored, not clamped, so a fast drag past a limit leaves the last accepted
// size.
void Tzu_NoteForm2::ResizeTo(int32_t y) {
  if (y < kHighestTop || y > kLowestTop)
    return;
  Top = y;
  // The control bar's view and bird buttons sit on this window's top edge
  // (bar coordinates grow upward from the screen's bottom).
  if (zu_ControlForm) {
    if (Tzu_Button *b = zu_ControlForm->ViewCycleButton)
      b->SetBounds(761, Top - 657, 19, 19);
    if (Tzu_Button *b = zu_ControlForm->BirdModeButton)
      b->SetBounds(743, Top - 652, 19, 18);
  }
  // The order matters: Relayout needs the new Height, and SyncThumb needs both the new row count
  // and the thumb's new range. A top of 402 gives height 198 and 154 / 16 = 9 rows.
  Height = kScreenBottom - y;
  Relayout();
  DownButton->SetTop(Height - 32);
  Thumb->SetMaxPos(Height - 46);
  SyncThumb();
}

// ---- stream ----

void Tzu_NoteForm2::SaveToStream(TWidgetStream &stream) { stream.WriteI32(Height); }

// The height is the only value in the stream, so this must read exactly what SaveToStream writes.
void Tzu_NoteForm2::LoadFromStream(TWidgetStream &stream) {
  Height = stream.ReadI32();
  Relayout();
}

// ---- life ----

void CreateNoteForm2() {
  if (zu_NoteForm2)
    return;
  zu_NoteForm2 = new Tzu_NoteForm2();
  // Without a window manager the window is still created and made visible, only not registered.
  if (zu_MenuHandler) {
    zu_MenuHandler->RegisterForm(zu_NoteForm2);
    zu_MenuHandler->SetFormVisible(zu_NoteForm2, true);
  } else {
    zu_NoteForm2->SetVisible(true);
  }
}

void FreeNoteForm2() {
  if (!zu_NoteForm2)
    return;
  // Unregistering comes before the delete, while the pointer is still valid.
  if (zu_MenuHandler)
    zu_MenuHandler->UnregisterForm(zu_NoteForm2);
  delete zu_NoteForm2; // clears its global
  zu_NoteForm2 = nullptr;
}

void ShowNoteForm2(bool visible) {
  if (!zu_NoteForm2)
    return;
  if (zu_MenuHandler)
    zu_MenuHandler->SetFormVisible(zu_NoteForm2, visible);
  else
    zu_NoteForm2->SetVisible(visible);
}

} // namespace zu
