/*
 * Runs the chat window's scrolling system line, its history view, its display modes and its
 * resizing. QueueMarqueeEntry puts a system line behind the waiting ones with a gap in front,
 * StepMarquee advances one shared scroll position and drops what has passed, and DrawMarquee
 * paints from that position. Row and column counts derive from the window size and font in
 * Relayout, which must run after either changes. Mouse actions turn a position into a history line
 * through RowAtMouse plus TopLine, then read its sender from LineRecords.
 */
#include "hud/chat/tzu_noteform.h"

#include <algorithm>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/errors.h"
#include "gui/gui_canvas.h"
#include "gui/gui_hooks.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/noteform_lines.h"
#include "hud/chat/trav_notepop.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/hud_world.h"

namespace zu {

Tzu_NoteForm *zu_NoteForm = nullptr;

// One colour number picks from both system tables. They have five entries, which is why
// AddSystemLine refuses numbers above 4.
const std::array<uint16_t, 5> SystemLineFontColors{0xFFFF, 0xFFE0, 0x0841, 0x0000, 0x0000};
const std::array<uint16_t, 5> SystemLineBackColors{0x0000, 0xF800, 0x07FF, 0x0000, 0x0000};
const std::array<uint16_t, 15> ChatKindFontColors{0x07EB, 0x07FE, 0xFFE0, 0x07D2, 0x9FE0, 0xFE04, 0xF01F, 0x07E0,
                                                  0xF816, 0xF800, 0xFFE0, 0x07E0, 0x07FF, 0xFFE0, 0xFFE0};
const std::array<uint16_t, 15> ChatKindBackColors{0x07EB, 0x07FE, 0xFFE0, 0x07D2, 0x9FE0, 0xFE04, 0xF01F, 0x07E0,
                                                  0xF816, 0xF800, 0xF800, 0x001F, 0xF800, 0xFFE0, 0x001F};

namespace {

constexpr int32_t kFullHeight = 368;
constexpr int32_t kThumbLowest = 36;

Tzu_Button *MakeNoteButton(Tzu_NoteForm *owner, int32_t x, int32_t y, const char *picture) {
  auto *b = new Tzu_Button(owner);
  b->SetBounds(x, y, 12, 12);
  b->Picture = GuiCanvas().PictureIndex(picture);
  return b;
}

// Lines printed through the chat interface go to whichever chat window the
// world stage shows at the moment; none while it shows none.
class NoteFormChatOut final : public ChatOut {
public:
  void AddChatLine(const std::string &text, uint8_t kind, int32_t sender, uint8_t onlyReceivedLinks) override {
    if (zu_NoteForm)
      zu_NoteForm->AddChatLine(text, kind, sender, onlyReceivedLinks);
  }
  void AddSystemLine(const std::string &text, uint8_t colour) override {
    if (zu_NoteForm)
      zu_NoteForm->AddSystemLine(text, colour);
  }
};

// A static object, so it outlives each window it prints to; its null tests drop lines that arrive
// while no window is shown.
NoteFormChatOut g_noteFormChatOut;

} // namespace

// Reads two 16-bit numbers, low byte first, and one single byte, so p must point to at least five
// bytes. The bytes 0x34 0x12 give 0x1234. The cast to unsigned stops a byte above 0x7F from
// spreading its sign into the upper half.
ReceivedItemLink ReceivedItemLink::FromBytes(const char *p) {
  auto b = [p](int i) { return static_cast<uint8_t>(p[i]); };
  return {static_cast<uint16_t>(b(0) | b(1) << 8), static_cast<uint16_t>(b(2) | b(3) << 8), b(4)};
}

Tzu_NoteForm::Tzu_NoteForm() {
  SetBounds(0, 64, 280, kFullHeight);
  UseFrameStyle2();
  SetBorderWidth(8);
  SetFontColor(0x001F);
  Picture = GuiCanvas().PictureIndex("add015");
  ScrollTrack = GuiCanvas().PictureIndex("scr004");
  SetFontSize(0);
  Height = 378 - Shrink;
  ModeButton = MakeNoteButton(this, 0, 4, "scr009");
  ModeButton->OnClick = [this] { CycleMode(); };
  ClearButton = MakeNoteButton(this, 0, -23, "scr009");
  ClearButton->OnClick = [this] { ClearAndNotify(); };
  UpButton = MakeNoteButton(this, 0, 20, "scr007");
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton = MakeNoteButton(this, 0, Height - 32, "scr008");
  DownButton->OnClick = [this] { ScrollDown(); };
  Thumb = MakeListThumb(this, 1, kThumbLowest, Height - 46);
  Thumb->OnMove = [this] { ThumbMoved(); };
  // SetFontSize has already computed the layout once, but Height was set after that, so the row
  // count has to be worked out again.
  Relayout();
  // The name popup lives as long as the chat window; a new chat window
  // takes the place of the one before (tests make several).
  if (Rav_NotePop) {
    if (zu_MenuHandler)
      zu_MenuHandler->UnregisterForm(Rav_NotePop);
    delete Rav_NotePop;
  }
  Rav_NotePop = new TRav_NotePop();
  if (zu_MenuHandler)
    zu_MenuHandler->RegisterForm(Rav_NotePop);
  InstallChatOut(&g_noteFormChatOut);
}

// The popup is unregistered before it is deleted so that the menu handler keeps no pointer to it,
// and the global is cleared so that the next window's constructor does not delete it again.
Tzu_NoteForm::~Tzu_NoteForm() {
  if (zu_NoteForm == this)
    zu_NoteForm = nullptr;
  if (zu_MenuHandler)
    zu_MenuHandler->UnregisterForm(Rav_NotePop);
  delete Rav_NotePop;
  Rav_NotePop = nullptr;
}

// The border shifts the origin downwards only: with Left 0, Top 64 and a border of 8 it is (0,
// 72).
TPoint Tzu_NoteForm::GetClientOrigin() const { return {Left, Top + BorderWidth}; }

// The metrics must be filled in before Relayout, which divides by CharWidth and by the line
// height.
void Tzu_NoteForm::SetFontSize(uint8_t size) {
  FontSize = size;
  ChatFontMetrics(size, CharWidth, LineHeight);
  Relayout();
}

// Each row takes one extra pixel as a gap. At a width of 280 and characters 8 pixels wide, a line
// holds 248 / 8 = 31 characters.
void Tzu_NoteForm::Relayout() {
  CharsPerLine = (Width - 32) / CharWidth;
  VisibleRows = (Height - 44) / (LineHeight + 1);
}

// ---- the system line ----

void Tzu_NoteForm::RememberLine(std::vector<RecentLine> &lines, const std::string &text, uint8_t kind) {
  if (lines.size() >= kRecentLines)
    lines.erase(lines.begin());
  lines.push_back({text, kind});
}

// The range test comes first, so a bad colour throws before the line is remembered or queued.
void Tzu_NoteForm::AddSystemLine(const std::string &text, uint8_t colour) {
  if (colour > 4)
    throw ERangeError("system line colour " + std::to_string(colour));
  RememberLine(systemLines, text, colour);
  QueueMarqueeEntry({SystemQueue, ScrollPos, LastStepTime, StepInterval}, text, colour, CharsPerLine);
}

// Chooses the blanks in front of a new entry so that it enters at the right edge, or follows the
// entry before it by at least six blanks. pending is what still has to scroll past, in characters.
// With 31 per line, pending 10 gives 21 blanks, while pending 28 would give 3 and is raised to 6.
void QueueMarqueeEntry(SystemMarquee m, const std::string &text, uint8_t colour, int32_t charsPerLine) {
  // The entry that scrolls stays; the oldest of those waiting behind it goes.
  if (m.queue.size() >= kMarqueeQueueLimit)
    m.queue.erase(m.queue.begin() + 1);
  int32_t pending = 0;
  for (const SystemLineEntry &e : m.queue)
    pending += static_cast<int32_t>(e.text.size()) + e.LeadIn();
  pending -= m.scrollPos;
  // An idle line starts afresh; otherwise the time since the last message would count as elapsed
  // and move the new one at once.
  if (m.queue.empty()) {
    m.scrollPos = 0;
    m.lastStepTime = zu_NowTime;
  }
  int32_t leadIn = pending < charsPerLine ? charsPerLine - pending : 6;
  leadIn = std::max(leadIn, 6);
  static uint64_t serial = 0;
  // Blanks and colour share one number, the colour in the low byte: 21 blanks and colour 2 make 21
  // * 256 + 2 = 5378. The serial tells equal texts apart for TSystemLineSightings.
  m.queue.push_back({text, static_cast<uint32_t>(leadIn) << 8 | colour, ++serial});
}

// Counts an entry once however often it is polled while it stays in front, by remembering its
// serial. The same text queued again has a new serial and counts again. Entries still waiting
// behind the front are not looked at.
uint64_t TSystemLineSightings::Look(const std::vector<SystemLineEntry> &queue, const std::string &text,
                                    const std::string &alternative) {
  if (text.empty() || queue.empty())
    return count_;
  const SystemLineEntry &front = queue.front();
  const bool holds = front.text.find(text) != std::string::npos ||
                     (!alternative.empty() && front.text.find(alternative) != std::string::npos);
  if (holds && front.serial != lastSerial_) {
    lastSerial_ = front.serial;
    ++count_;
  }
  return count_;
}

// n counts bytes. A byte above 0x7F begins a two-byte character, which is never split: three such
// characters cut to 5 bytes give 4.
std::string Tzu_NoteForm::ClipToChars(const std::string &text, int32_t n) {
  if (n <= 0)
    return std::string();
  if (static_cast<int32_t>(text.size()) <= n)
    return text;
  int32_t i = 0;
  while (i < n) {
    const int32_t len = static_cast<uint8_t>(text[static_cast<std::size_t>(i)]) > 0x7F ? 2 : 1;
    if (i + len > n)
      break;
    i += len;
  }
  return text.substr(0, static_cast<std::size_t>(i));
}

void Tzu_NoteForm::StepSystemLine() { StepMarquee({SystemQueue, ScrollPos, LastStepTime, StepInterval}); }

void Tzu_NoteForm::DrawSystemLine() {
  const SystemMarquee m{SystemQueue, ScrollPos, LastStepTime, StepInterval};
  if (!SystemLineSwitchOn())
    return;
  DrawMarquee(m, Left + TextLeft, Top + SystemLineTop, CharsPerLine, Width, LineHeight);
}

// Moves by whole characters, and a two-byte character waits twice as long as a single byte, which
// keeps the speed even. The position runs over the blanks first and then over the text. Once it
// passes the end the entry is removed, and the next one continues from the same place on screen
// because its own blanks now come first.
void StepMarquee(SystemMarquee m) {
  if (m.queue.empty())
    return;
  const SystemLineEntry &first = m.queue.front();
  const std::string head = std::string(static_cast<std::size_t>(first.LeadIn()), ' ') + first.text;
  const uint32_t elapsed = TicksBetween(m.lastStepTime, zu_NowTime);
  if (m.scrollPos < static_cast<int32_t>(head.size())) {
    const uint8_t b = static_cast<uint8_t>(head[static_cast<std::size_t>(m.scrollPos)]);
    if (elapsed > m.stepInterval && b <= 0x7F) {
      m.scrollPos += 1;
      m.lastStepTime = zu_NowTime;
    } else if (elapsed > 2u * m.stepInterval && b > 0x7F) {
      m.scrollPos += 2;
      m.lastStepTime = zu_NowTime;
    }
  }
  // Tested with >= because a two-byte step can go past the end.
  if (m.scrollPos >= static_cast<int32_t>(head.size())) {
    m.queue.erase(m.queue.begin());
    m.scrollPos = 0;
    const std::size_t left = m.queue.size();
    // A longer queue scrolls faster: 4 entries left give an interval of 100, 12 give 20, and more
    // than 20 give 0, which steps as soon as the clock has moved.
    m.stepInterval = left < 5 ? 100 : left < 10 ? 50 : left < 15 ? 20 : left <= 20 ? 10 : 0;
  }
}

void DrawMarquee(SystemMarquee m, int32_t x0, int32_t y, int32_t charsPerLine, int32_t width, int32_t lineHeight) {
  if (m.queue.empty())
    return;
  int32_t x = 0;
  int32_t room = charsPerLine;
  for (std::size_t i = 0; i < m.queue.size(); ++i) {
    const SystemLineEntry &e = m.queue[i];
    const int32_t lead = e.LeadIn();
    std::string text;
    // Only the first entry is affected by scrollPos. While blanks remain the text is shifted
    // right: 31 blanks at position 10 start it at x = 168, with room for 10 of 31 characters.
    // After that the text loses its start instead, and the cut falls between characters because
    // StepMarquee moves by whole ones.
    if (i == 0) {
      if (lead <= m.scrollPos) {
        const std::size_t skip = static_cast<std::size_t>(m.scrollPos - lead);
        const std::string rest = skip < e.text.size() ? e.text.substr(skip) : std::string();
        text = Tzu_NoteForm::ClipToChars(rest, room);
        x = 0;
      } else {
        text = Tzu_NoteForm::ClipToChars(e.text, room + m.scrollPos - lead);
        x = (lead - m.scrollPos) * 8;
      }
    } else {
      x += lead * 8;
      text = Tzu_NoteForm::ClipToChars(e.text, room - lead);
    }
    const uint8_t c = e.Colour();
    GuiCanvas().DrawText(kFontSmall, x0 + x, y, 0, SystemLineFontColors[c], SystemLineBackColors[c], width, lineHeight,
                         text, true);
    x += static_cast<int32_t>(text.size()) * 8;
    if (x >= charsPerLine * 8)
      break;
    // The space left is recomputed from the pixels used, at 8 per byte, so that each following
    // text is clipped at the same right edge.
    room = charsPerLine - x / 8;
  }
}

void Tzu_NoteForm::DrawSystemLineOnTop() {
  if (!BackgroundMode)
    DrawSystemLine();
}

// ---- scrolling ----

void Tzu_NoteForm::ScrollUp() {
  if (TopLine > 0)
    --TopLine;
  SyncThumb();
}

void Tzu_NoteForm::ScrollDown() {
  if (TopLine < LineCount - VisibleRows)
    ++TopLine;
  SyncThumb();
}

void Tzu_NoteForm::SyncThumb() { SyncLineThumb({TopLine, LineCount, VisibleRows, *Thumb}); }

void Tzu_NoteForm::ThumbMoved() { LineFromThumb({TopLine, LineCount, VisibleRows, *Thumb}); }

// A history shorter than the window gives a negative difference, so the line is held at 0.
void Tzu_NoteForm::ScrollToEnd() { TopLine = std::max(0, LineCount - VisibleRows); }

int32_t Tzu_NoteForm::RowTop(int32_t row) const { return Top + 32 + row * (LineHeight + 1); }

// Gives the row on screen, or -1 outside the text area. The row may lie below the last line, so
// callers must compare TopLine + row with LineCount.
int32_t Tzu_NoteForm::RowAtMouse() const {
  if (!zu_MenuHandler)
    return -1;
  const int32_t mx = zu_MenuHandler->MouseX;
  const int32_t my = zu_MenuHandler->MouseY;
  const TRect area{Left + 20, Top + 32, Left + 20 + CharsPerLine * CharWidth,
                   Top + 32 + VisibleRows * (LineHeight + 1)};
  if (!PtInRectXY(area, mx, my))
    return -1;
  return (my - (Top + 32)) / (LineHeight + 1);
}

// ---- display mode and clearing ----

void Tzu_NoteForm::CycleMode() {
  ++Mode;
  if (CurrentSceneKind() == 2) {
    if (Mode == 4)
      Mode = 1;
    else if (Mode == 2)
      Mode = 3;
    return;
  }
  if (Mode == 4)
    Mode = 1;
  BackgroundMode = Mode == 2;
}

void Tzu_NoteForm::ClearHistory() {
  LineCount = 0;
  TopLine = 0;
  MessageCount = 0;
  DisplayLines.clear();
  Thumb->Top = Thumb->MinPos;
  for (auto &slots : LineLinks)
    slots = {};
  for (auto &t : MessageTexts)
    t.clear();
  LineRecords = {};
}

// The notice goes into the system line, not the history, so the window stays empty after clearing.
void Tzu_NoteForm::ClearAndNotify() {
  ClearHistory();
  AddSystemLine("荧幕对话清除", 0);
}

void Tzu_NoteForm::AnnounceFriendPresence(int32_t playerId, uint8_t online) {
  // Game-master roles come and go unannounced; the name must still be known,
  // so the player manager calls this before it forgets a player.
  if (playerId >= 100 && playerId <= 300)
    return;
  std::string name;
  if (!KnownPlayerName(playerId, name) || !IsFriendName(name))
    return;
  AddSystemLine("好友：" + name + (online == 1 ? "  上线罗！" : "  下线罗！"), 0);
}

// ---- mouse ----

int32_t Tzu_NoteForm::GetCursor() {
  if (zu_MenuHandler) {
    const int32_t y = zu_MenuHandler->MouseY;
    if ((y >= Top && y < Top + 10) || (y >= Top + Height - 10 && y < Top + Height))
      return -7;
  }
  return Tzu_Form::GetCursor();
}

void Tzu_NoteForm::MouseEnter() {
  if (!TooltipArmed) {
    TooltipArmed = true;
    MouseInside = true;
  }
}

void Tzu_NoteForm::MouseLeave() {
  LinkHovered = false;
  TooltipArmed = false;
  MouseInside = false;
  // A popup opened by a right click is left alone when the mouse leaves; others are closed.
  if (!PopupByRightClick && zu_MenuHandler && zu_MenuHandler->Popup)
    zu_MenuHandler->SetPopup(nullptr);
}

void Tzu_NoteForm::DblClick() {
  if (MaskedMode())
    return;
  const int32_t row = RowAtMouse();
  if (row < 0)
    return;
  const int32_t line = TopLine + row;
  if (line >= LineCount)
    return;
  const int32_t sender = LineRecords[static_cast<std::size_t>(line)].sender;
  // Lines without a player as sender hold a number below 1 and cannot become a whisper target.
  if (sender < 1)
    return;
  // A shown hero-battle window or ship panel takes the target before the
  // control bar.
  const auto &takeTarget = GuiHooks().takeTalkTarget;
  if (takeTarget && takeTarget(sender))
    return;
  if (zu_ControlForm && zu_ControlForm->Visible)
    zu_ControlForm->SetWhisperTarget(sender);
}

void Tzu_NoteForm::RightDown(TShiftState, int32_t, int32_t) {
  if (MaskedMode())
    return;
  const int32_t row = RowAtMouse();
  if (row >= 0 && TopLine + row < LineCount) {
    // Line and sender are recorded before the popup opens, since its items act on the recorded
    // line and not on the mouse position.
    PopupLine = TopLine + row;
    PopupSender = LineRecords[static_cast<std::size_t>(PopupLine)].sender;
    if (zu_MenuHandler)
      Rav_NotePop->PopupAt(zu_MenuHandler->MouseX, zu_MenuHandler->MouseY - 20);
  }
  PopupByRightClick = true;
}

void Tzu_NoteForm::LeftDown(TShiftState, int32_t, int32_t y) {
  if (y >= Top && y < Top + 10) {
    ResizeEdge = 1;
    Resizing = true;
  } else if (y >= Top + Height - 10 && y < Top + Height) {
    ResizeEdge = 2;
    Resizing = true;
  }
}

void Tzu_NoteForm::LeftUp(TShiftState, int32_t, int32_t) {
  Resizing = false;
  if (zu_Cursor)
    zu_Cursor->SetDragging(false);
}

void Tzu_NoteForm::MouseMove(TShiftState, int32_t, int32_t y) {
  if (Resizing)
    ResizeTo(y);
}

// Dragging the top edge keeps the bottom at 442, since Top is y and Height is 442 - y. Dragging
// the bottom leaves Top alone and gives Height y - Top + 10. A position outside the limits is
// ignored, not clamped, so the last valid size stays.
void Tzu_NoteForm::ResizeTo(int32_t y) {
  if (ResizeEdge == 1) {
    if (y < 74 || y > 342)
      return;
    Shrink = y - 64;
    Top = Shrink + 64;
  } else {
    if (y < Top + 100 || y > Top + 358)
      return;
    Shrink = Top + kFullHeight - y;
  }
  Height = 378 - Shrink;
  // Rows are recounted from the new Height first, because SyncThumb uses both that count and the
  // new end of the track.
  Relayout();
  DownButton->SetTop(Height - 32);
  Thumb->SetMaxPos(Height - 46);
  SyncThumb();
}

// ---- stream ----

void Tzu_NoteForm::SaveToStream(TWidgetStream &stream) { stream.WriteI32(Height); }

// Reads back the single number SaveToStream wrote; the row count is derived from it and not
// stored.
void Tzu_NoteForm::LoadFromStream(TWidgetStream &stream) {
  Height = stream.ReadI32();
  Relayout();
}

} // namespace zu
