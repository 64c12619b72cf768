/*
 * Shows the fifteen notes of a school and lets its head edit them locally, sending the differences
 * when the window closes. ParseNotes splits the received block into Titles and Contents and keeps
 * the block itself in Received. Title prompt, content editor and delete question change only the
 * two lists, at the index Selected. CloseWindow then has ChangedNotes rebuild each note and
 * compare it with Received, so that block must stay untouched while the window is open. The editor
 * window is created on first use, reused afterwards and freed together with its owner.
 */
#include "features/social/trav_myfactionrecord.h"

#include <algorithm>

#include "base/errors.h"
#include "base/pstring.h"
#include "features/social/trav_school_kit.h"
#include "gui/kits/trav_scrollbar.h"
#include "gui/memos/trav_memo.h"
#include "gui/widgets/tzu_button.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "text/gbk_cut.h"
#include "world/registries/tzu_factionmanager.h"
#include "world/role/zu_role.h"

namespace zu {

// The prompt and question callbacks reach the window through this pointer and do nothing once it
// is null.
TRav_MyFactionRecord *Rav_MyFactionRecord = nullptr;

namespace {

using namespace formkit;

// The text bytes of one note: the first 16 are the title, which leaves 100 for the content.
constexpr std::size_t kNoteTextMax = 116;
// The shown rows and the editor's lines use different widths, so the same content may break at
// different places in the two.
constexpr std::size_t kNoteRowBytes = 31;
constexpr std::size_t kMemoLineBytes = 30;
constexpr int32_t kNoteRows = 10;

// Title row k's box, relative to the window.
TRect MfrNoteRowBox(int32_t k, const std::string &title) {
  // The clickable width follows the title at 8 pixels a byte: ten bytes in row 2 give a box from
  // 365 to 450 and from 150 to 166.
  return {365, 110 + 20 * k, 370 + 8 * static_cast<int32_t>(title.size()), 126 + 20 * k};
}

constexpr TRect kEditBox{363, 355, 427, 371}, kDeleteBox{457, 355, 521, 371};

TRect MfrShifted(const Tzu_GrBasic &w, const TRect &r) {
  return {w.Left + r.Left, w.Top + r.Top, w.Left + r.Right, w.Top + r.Bottom};
}

} // namespace

// ---- TRav_EditMemo ----

TRav_EditMemo::TRav_EditMemo(TRav_MyFactionRecord *notes) : Notes(notes) {
  SetBounds(380, 200, 353, 217);
  SetBorderWidth(0);
  Background = GuiCanvas().PictureIndex("amuse21");
  EntryFrame = GuiCanvas().PictureIndex("amuse22");
  OkButton = MakeButton<Tzu_Button>(this, 118, 170, 48, 20, "yes001");
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton = MakeButton<Tzu_Button>(this, 187, 170, 48, 20, "yes002");
  CancelButton->OnClick = [this] { CancelClick(); };
  Entry = new TRav_Memo(this);
  Entry->SetBounds(56, 57, 265, 102);
  Entry->SetMaxLength(static_cast<int32_t>(TRav_MyFactionRecord::kContentBytes));
  // What the record keeps of all the lines: the typing stops there.
  Entry->TextLimit = static_cast<int32_t>(TRav_MyFactionRecord::kContentBytes);
  // The same width by which Load splits a stored content into lines.
  Entry->MaxLineLength = static_cast<uint8_t>(kMemoLineBytes);
  Entry->Visible = true;
  Entry->Enabled = true;
}

TRav_EditMemo::~TRav_EditMemo() = default;

// Replaces what the editor held and moves focus and modal lock to it; OkClick and CancelClick hand
// the lock back to the notes window.
void TRav_EditMemo::Load(const std::string &text) {
  Focus(Entry);
  Modal(true, this);
  Entry->Lines.clear();
  Entry->FirstVisible = 0;
  std::string rest = text;
  // A text of exactly 30 bytes stays one line. From 31 on, lines are split off until fewer than 30
  // bytes are left.
  if (rest.size() > kMemoLineBytes)
    while (rest.size() >= kMemoLineBytes) {
      const std::size_t n = schoolkit::WalkChars(rest, 0, kMemoLineBytes - 1);
      Entry->Lines.push_back(rest.substr(0, n));
      rest.erase(0, n);
    }
  // Pushed even when empty, so there is at least one line and CaretLine is never -1.
  Entry->Lines.push_back(rest);
  Entry->CaretLine = static_cast<int32_t>(Entry->Lines.size()) - 1;
  Entry->SetText(rest);
}

// The caret's line is read from CurrentLine because its entry in Lines may lag behind the typing.
// Lines are trimmed and joined without a separator, so line breaks and blanks at line ends are not
// kept.
std::string TRav_EditMemo::JoinedText() const {
  std::string text;
  for (std::size_t i = 0; i < Entry->Lines.size(); ++i)
    text += Trim(static_cast<int32_t>(i) == Entry->CaretLine ? Entry->CurrentLine : Entry->Lines[i]);
  // Cut on a character's edge: half a character would be kept, drawn and
  // sent with the notes.
  return CutGbkText(text, TRav_MyFactionRecord::kContentBytes);
}

// Puts the text into the selected note and redraws it there. It reaches the server only when the
// notes window closes.
void TRav_EditMemo::OkClick() {
  const std::string text = JoinedText();
  if (Notes && Notes->Selected >= 0 && Notes->Selected < TRav_MyFactionRecord::kNotes) {
    Notes->Contents[static_cast<std::size_t>(Notes->Selected)] = text;
    Notes->ShowContent(text);
  }
  Hide(this);
  if (Notes)
    Modal(true, Notes);
}

// The note's content stays as it was. A title entered just before is kept too, since TitleEntered
// stored it already.
void TRav_EditMemo::CancelClick() {
  Hide(this);
  if (Notes)
    Modal(true, Notes);
}

void TRav_EditMemo::Paint() {
  GuiCanvas().DrawPicture(Background, true, Left, Top);
  GuiCanvas().DrawPicture(EntryFrame, true, Left + 46, Top + 50);
}

void TRav_EditMemo::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

void TRav_EditMemo::LeftDown(TShiftState, int32_t x, int32_t y) {
  Dragging = true;
  // Remembers where inside the window it was gripped, so it moves with the pointer and its corner
  // does not jump there.
  DragX = x - Left;
  DragY = y - Top;
}

void TRav_EditMemo::MouseMove(TShiftState, int32_t x, int32_t y) {
  if (!Dragging)
    return;
  SetLeft(x - DragX);
  SetTop(y - DragY);
}

void TRav_EditMemo::LeftUp(TShiftState, int32_t, int32_t) {
  Dragging = false;
  // A window dropped beyond the right or bottom edge is pulled back so that a 20-pixel strip stays
  // in reach: a Left of 810 becomes 780, while 790 is left alone.
  if (Left >= 800)
    SetLeft(780);
  if (Top >= 600)
    SetTop(580);
}

// ---- TRav_MyFactionRecord ----

TRav_MyFactionRecord::TRav_MyFactionRecord() {
  SetBounds(125, 80, 599, 422);
  SetBorderWidth(0);
  TGuiCanvas &c = GuiCanvas();
  Background = c.PictureIndex("merc02");
  FramePicture = c.PictureIndex("teach04");
  BoxPicture = c.PictureIndex("myteam06");
  CloseButton = MakeButton<Tzu_CloseButton>(this, 560, 27, 16, 16, "cls002");
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { CloseWindow(); };
  // Ten of the fifteen titles fit, so the bar's first row has to be added wherever a screen line
  // is turned into a note.
  ScrollBar = schoolkit::MakeScrollBar(this, 516, 88, 25, 240, kNoteRows);
}

TRav_MyFactionRecord::~TRav_MyFactionRecord() {
  if (Rav_MyFactionRecord == this)
    Rav_MyFactionRecord = nullptr;
}

// Head decides whether the edit and delete boxes exist and whether changes are sent at closing. It
// is 0 when the role or the faction manager is missing.
void TRav_MyFactionRecord::Fill(const std::string &payload) {
  const uint16_t school = zu_Role ? zu_Role->GetFactionId() : 0;
  Head = zu_FactionManager && zu_Role && zu_FactionManager->IsFactionHead(school, zu_Role->RoleId) ? 1 : 0;
  ParseNotes(payload);
  ScrollBar->SetItemCount(kNotes);
  Focus(this);
  Modal(true, this);
}

// An empty payload is valid and gives fifteen empty notes. The defaults are set first, so notes
// skipped in the loop keep them.
void TRav_MyFactionRecord::ParseNotes(const std::string &payload) {
  Titles.assign(kNotes, kEmptyTitle);
  Contents.assign(kNotes, std::string());
  Received.assign(kPayloadSize, '\0');
  if (!payload.empty()) {
    // The fifteen records come whole; a cut block is a broken message.
    if (payload.size() < kPayloadSize)
      throw ERangeError("school notes of " + IntToStr(static_cast<int64_t>(payload.size())) + " bytes");
    Received = payload.substr(0, kPayloadSize);
    for (int32_t n = 0; n < kNotes; ++n) {
      const std::string text = ReceivedText(n);
      const std::string title = Trim(text.substr(0, std::min(text.size(), kTitleBytes)));
      // A note with a blank title counts as empty and its content is not shown. ChangedNotes
      // applies the same test, so such a note is not sent back as deleted.
      if (title.empty())
        continue;
      Titles[static_cast<std::size_t>(n)] = title;
      Contents[static_cast<std::size_t>(n)] = text.size() > kTitleBytes ? text.substr(kTitleBytes) : std::string();
    }
  }
  Selected = 0;
  ShownTitle = Titles[0];
  ShowContent(Contents[0]);
}

// A record begins with its length byte, followed by the text. The byte is read as unsigned, since
// a signed 200 would turn into a huge size.
std::string TRav_MyFactionRecord::ReceivedText(int32_t note) const {
  const std::size_t at = kRecordSize * static_cast<std::size_t>(note);
  // A length above the record's 116 text bytes is taken as 116.
  const std::size_t n = std::min<std::size_t>(static_cast<uint8_t>(Received[at]), kNoteTextMax);
  return Received.substr(at + 1, n);
}

void TRav_MyFactionRecord::ShowContent(const std::string &content) {
  ShownRows.fill(std::string());
  std::string rest = content;
  std::size_t row = 0;
  // Up to 32 bytes stay on one row; splitting starts at 33. The last row takes whatever remains,
  // however long, so no text is dropped and the index stays inside the array.
  if (rest.size() >= kNoteRowBytes + 2)
    while (rest.size() > kNoteRowBytes && row + 1 < ShownRows.size()) {
      const std::size_t n = schoolkit::WalkChars(rest, 0, kNoteRowBytes);
      ShownRows[row++] = rest.substr(0, n);
      rest.erase(0, n);
    }
  ShownRows[row] = rest;
}

// Numbers outside the list are ignored, so Selected remains a valid index for the code that uses
// it unchecked.
void TRav_MyFactionRecord::Select(int32_t note) {
  if (note < 0 || note >= kNotes)
    return;
  Selected = note;
  ShownTitle = Titles[static_cast<std::size_t>(note)];
  ShowContent(Contents[static_cast<std::size_t>(note)]);
}

void TRav_MyFactionRecord::EditContent() {
  // The editor keeps a pointer back to this window, which is why CloseWindow disposes of both.
  if (!Editor) {
    Editor = new TRav_EditMemo(this);
    Register(Editor);
  }
  Editor->Load(Contents[static_cast<std::size_t>(Selected)]);
}

// Runs for a cancelled prompt too. An accepted title leads straight on to the content editor,
// which takes the modal lock; in the other cases the lock returns to this window.
void TRav_MyFactionRecord::TitleEntered(bool ok, const std::string &text) {
  if (zu_TextInputForm && zu_TextInputForm->Editor)
    zu_TextInputForm->Editor->SetMaxLength(16);
  // A note keeps 16 title bytes: a longer title would push its content.
  const std::string title = Trim(schoolkit::CutChars(text, kTitleBytes));
  // The placeholder for an empty note is refused as a title, because a note bearing it would be
  // treated as deleted.
  if (ok && !title.empty() && title != kEmptyTitle) {
    Titles[static_cast<std::size_t>(Selected)] = title;
    ShownTitle = title;
    EditContent();
    return;
  }
  Modal(true, this);
}

void TRav_MyFactionRecord::DeleteAnswered(bool ok) {
  if (ok) {
    // The slot is emptied in place and the other notes keep their numbers, which ChangedNotes
    // sends as their identity.
    Titles[static_cast<std::size_t>(Selected)] = kEmptyTitle;
    Contents[static_cast<std::size_t>(Selected)].clear();
    Select(Selected);
  }
  Modal(true, this);
}

// Builds one entry per changed note: its number from 1, a length byte, then the text. A deleted
// third note goes out as the bytes 3 and 0; a 3-byte title with 10 bytes of content has length 16
// + 10 = 26.
std::string TRav_MyFactionRecord::ChangedNotes() const {
  std::string data;
  for (int32_t n = 0; n < kNotes; ++n) {
    const std::string received = ReceivedText(n);
    std::string text;
    if (Titles[static_cast<std::size_t>(n)] == kEmptyTitle) {
      // A deleted note goes out as an empty text; one that was empty stays
      // unsent.
      if (Trim(received.substr(0, std::min(received.size(), kTitleBytes))).empty())
        continue;
    } else {
      text = Titles[static_cast<std::size_t>(n)];
      // The title was trimmed when read, so it is padded back to its 16 bytes. Without that the
      // content would shift and untouched notes would look changed.
      text.resize(std::max(text.size(), kTitleBytes), ' ');
      text += Contents[static_cast<std::size_t>(n)];
    }
    if (text == received)
      continue;
    data += static_cast<char>(n + 1);
    // One byte is enough, as title and content together stay within 116.
    data += static_cast<char>(text.size());
    data += text;
  }
  return data;
}

void TRav_MyFactionRecord::CloseWindow() {
  if (closed_)
    return;
  closed_ = true;
  // The changes are gathered before anything is released. Viewers who are not the head send
  // nothing.
  if (Head) {
    const std::string data = ChangedNotes();
    if (!data.empty() && zu_MsgSender)
      zu_MsgSender->SendFactionCommand(25, data);
  }
  // Cleared here already, so a late prompt answer finds no window and a new one can be opened.
  if (Rav_MyFactionRecord == this)
    Rav_MyFactionRecord = nullptr;
  if (Editor) {
    Unregister(Editor);
    QueueFree(Editor);
    Editor = nullptr;
  }
  Modal(false, this);
  Unregister(this);
  QueueFree(this);
}

// Returns the note's index, not the screen line, or -1 when the point is on no title. The right
// edge depends on the title, so blank space beside a short one does not hit.
int32_t TRav_MyFactionRecord::NoteAt(int32_t x, int32_t y) const {
  for (int32_t k = 0; k < kNoteRows; ++k) {
    const int32_t note = ScrollBar->FirstRow + k;
    if (note >= kNotes)
      break;
    if (MfrShifted(*this, MfrNoteRowBox(k, Titles[static_cast<std::size_t>(note)])).Contains(x, y))
      return note;
  }
  return -1;
}

void TRav_MyFactionRecord::LeftDown(TShiftState, int32_t x, int32_t y) {
  const int32_t note = NoteAt(x, y);
  if (note >= 0) {
    Select(note);
    return;
  }
  // Anyone may pick a note to read; what follows is for the head alone.
  if (!Head)
    return;
  const std::string &title = Titles[static_cast<std::size_t>(Selected)];
  if (MfrShifted(*this, kEditBox).Contains(x, y)) {
    // A note with a title goes directly to its content. An empty slot asks for the title first,
    // and TitleEntered then opens the content.
    if (title != kEmptyTitle) {
      EditContent();
    } else if (zu_TextInputForm) {
      zu_TextInputForm->AskText("请输入记事的标题", [](bool ok, const std::string &text) {
        if (Rav_MyFactionRecord)
          Rav_MyFactionRecord->TitleEntered(ok, text);
      });
      if (zu_TextInputForm->Editor)
        zu_TextInputForm->Editor->SetMaxLength(static_cast<int32_t>(kTitleBytes));
    }
    return;
  }
  if (MfrShifted(*this, kDeleteBox).Contains(x, y) && title != kEmptyTitle && zu_OKCancelForm)
    zu_OKCancelForm->AskWithTag(0, "确定要删除" + title + "标题", [](bool ok, int32_t) {
      if (Rav_MyFactionRecord)
        Rav_MyFactionRecord->DeleteAnswered(ok);
    });
}

void TRav_MyFactionRecord::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Background, true, Left, Top);
  // Three slices of one picture form a frame 240 high, as tall as the scroll bar: 85 from 88, 79
  // from 173 and 76 from 252, which ends at 328.
  c.DrawPictureRect(FramePicture, true, {0, 0, 285, 85}, Left + 71, Top + 88);
  c.DrawPictureRect(FramePicture, true, {0, 6, 285, 85}, Left + 71, Top + 173);
  c.DrawPictureRect(FramePicture, true, {0, 17, 285, 93}, Left + 71, Top + 252);
  if (Head) {
    c.DrawPictureRect(BoxPicture, true, {0, 0, 88, 24}, Left + 351, Top + 350);
    c.DrawPictureRect(BoxPicture, true, {0, 0, 88, 24}, Left + 445, Top + 350);
    DrawAt(*this, 363, 355, "掌门编辑", 0xFFFF, 250);
    DrawAt(*this, 457, 355, "删除记事", 0xFFFF, 250);
  }
  DrawAt(*this, 404, 90, "记事标题", 0xFFE0, 250);
  DrawAt(*this, 236, 50, "门派记事", 0xFFFF, 250, 30, kFontLarge);
  DrawAt(*this, 85, 100, "标题_", 0x001F, 250);
  DrawAt(*this, 85, 120, "内容_", 0x001F, 250);
  DrawAt(*this, 133, 100, ShownTitle, 0x0841, 150);
  for (std::size_t r = 0; r < ShownRows.size(); ++r)
    DrawAt(*this, 85, 140 + 20 * static_cast<int32_t>(r), ShownRows[r], 0x0841, 400);
}

void TRav_MyFactionRecord::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  TGuiCanvas &c = GuiCanvas();
  // These labels and box corners repeat those in Paint; moving one without the other would make
  // the text jump under the pointer.
  if (Head)
    for (const auto &[box, label] : {std::pair{kEditBox, "掌门编辑"}, std::pair{kDeleteBox, "删除记事"}})
      if (MfrShifted(*this, box).Contains(handler.MouseX, handler.MouseY))
        c.DrawText(kFontSmall, Left + box.Left, Top + box.Top, 0, 0x0841, 0xFFFF, 250, 18, label, false);
  for (int32_t k = 0; k < kNoteRows; ++k) {
    const int32_t note = ScrollBar->FirstRow + k;
    if (note >= kNotes)
      break;
    const std::string &title = Titles[static_cast<std::size_t>(note)];
    const bool hovered = MfrShifted(*this, MfrNoteRowBox(k, title)).Contains(handler.MouseX, handler.MouseY);
    c.DrawText(kFontSmall, Left + 365, Top + 110 + 20 * k, 0, hovered ? 0xF800 : 0xFFFF, hovered ? 0x07E0 : 0, 250, 18,
               title, !hovered);
    // Drawn last, so the selected title keeps its own colours even under the pointer.
    if (note == Selected)
      c.DrawText(kFontSmall, Left + 365, Top + 110 + 20 * k, 0, 0x0841, 0xFFFF, 250, 18, title, false);
  }
  if (MfrShifted(*this, {0, 0, Width, Height}).Contains(handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

// A payload that arrives while the window is open is ignored, which keeps the head's unsent edits.
void OpenFactionRecord(const std::string &payload) {
  if (Rav_MyFactionRecord)
    return;
  // The fifteen records come whole; a cut block is a broken message.
  if (!payload.empty() && payload.size() < TRav_MyFactionRecord::kPayloadSize)
    throw ERangeError("school notes of " + IntToStr(static_cast<int64_t>(payload.size())) + " bytes");
  // Created after the size check because ParseNotes throws on the same fault, and by then the
  // window would be registered.
  auto *w = new TRav_MyFactionRecord();
  Register(w);
  Rav_MyFactionRecord = w;
  w->Fill(payload);
}

} // namespace zu
