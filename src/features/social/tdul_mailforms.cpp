/*
 * Builds the mailbox and reading windows, carries out their buttons and scrolling, and frees all
 * the mail windows together. The parsed lists feed them: Fill turns Dul_MailBox into rows, and
 * ShowReadMail shows the first mail of Dul_MailRead. Replies pass from either window to a writing
 * window, which shares the memo and scroll helpers defined here. Closing a window queues its
 * deletion and clears its global at once, so a successor can be open before the old one is
 * destroyed; the destructors check for that before they release a list.
 */
#include "features/social/tdul_mailforms.h"

#include <algorithm>

#include "base/pstring.h"
#include "features/social/tdul_editmailform.h"
#include "features/social/tdul_mail.h"
#include "features/social/tmox_maillists.h"
#include "gui/kits/tdul_listbox.h"
#include "gui/memos/tdul_memo.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_label.h"
#include "hud/chat/zu_chatchannels.h"
#include "hud/commands/zu_commandform.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "text/gbk_cut.h"
#include "text/textmode.h"
#include "text/typed_text.h"
#include "world/people/zu_man.h"

namespace zu {

TDul_ListMailForm *Dul_ListMailForm = nullptr;
TDul_ReadMailForm *Dul_ReadMailForm = nullptr;

namespace {

using namespace formkit;

// Values for the mail bird's Busy field, telling which window was shown last; closing the mailbox
// window sets the field back to 0.
constexpr uint8_t kMailboxShown = 1, kMailRead = 2;
constexpr int32_t kListThumbMin = 126, kListThumbMax = 280;
constexpr int32_t kMemoThumbMin = 111, kMemoThumbMax = 233;
const std::string kServiceName = "客服中心";
const std::string kMailformsConfessionTitle = "情人节告白信";

Tzu_Label *MakeLabel(Tzu_GrBasic *owner, int32_t x, int32_t y, uint16_t font, uint16_t back) {
  auto *l = new Tzu_Label(owner);
  l->SetLeft(x);
  l->SetTop(y);
  l->SetFontColor(font);
  l->SetBackColor(back);
  l->Visible = true;
  return l;
}

// lowest and highest are values of Top: lowest is the upper end of the travel, where the first row
// or line is on top, and highest the lower end.
Tzu_ScrollButton *MakeThumb(Tzu_GrBasic *owner, int32_t x, int32_t y, int32_t size, const char *picture, int32_t lowest,
                            int32_t highest) {
  auto *t = new Tzu_ScrollButton(owner);
  t->SetBounds(x, y, size, size);
  t->Picture = GuiCanvas().PictureIndex(picture);
  t->Axis = 1;
  t->SetMinPos(lowest);
  t->SetMaxPos(highest);
  return t;
}

// The reply's title: "Re:" and as much of the title as fills the title's
// 30 bytes, in whole characters (a Chinese title of 14 characters or more
// would otherwise end in half a character).
constexpr std::size_t kReplyTitleHead = 27;
std::string ReplyTitle(const std::string &title) { return "Re:" + CutGbkText(title, kReplyTitleHead); }

// A mailbox row's title: its first 22 bytes in whole characters, a halved
// character's place kept by a blank so that the senders stand in one column.
constexpr std::size_t kRowTitleBytes = 22;
constexpr std::size_t kRowSenderBytes = 20;
std::string RowTitle(const std::string &title) {
  std::string cut = CutGbkText(title, kRowTitleBytes);
  if (title.size() >= kRowTitleBytes)
    cut.resize(kRowTitleBytes, ' ');
  return cut;
}

// Fills the ordinary writing window for a reply to a mail.
void ReplyInOrdinaryWindow(const TDul_Mail::TMail &mail) {
  TDul_EditMailForm &w = OpenMailWindow(TDul_EditMailForm::Ordinary);
  w.Memo->Clear();
  // The service name may stand anywhere in the sender, not only at its start.
  if (mail.Sender.find(kServiceName) != std::string::npos && zu_CommandForm)
    zu_CommandForm->ServiceMail = 1;
  w.RecipientEditor->SetText(mail.Sender);
  w.TitleEditor->SetText(ReplyTitle(mail.Title));
  w.TitleEditor->UpdateLayout();
}

} // namespace

// ---- the body memo, shared by the reading and writing windows ----

Tzu_BirdButton *MailBird() { return zu_ControlForm ? zu_ControlForm->Bird : nullptr; }

TMailBody MakeMailBody(Tzu_GrBasic *owner, const char *thumbPicture) {
  TMailBody b;
  b.Memo = new TDul_Memo(owner);
  b.Memo->SetBounds(32, 101, 201, 153);
  b.Memo->Visible = true;
  b.Memo->Enabled = true;
  // The thumb starts at its smallest Top, 111, which stands for the first line; its travel to 233
  // is 122 pixels.
  b.Thumb = MakeThumb(owner, 235, kMemoThumbMin, 12, thumbPicture, kMemoThumbMin, kMemoThumbMax);
  b.Up = MakeButton<Tzu_Button>(owner, 234, 99, 12, 12, "bok003");
  b.Down = MakeButton<Tzu_Button>(owner, 234, 245, 12, 12, "bok004");
  for (Tzu_GrBasic *c :
       {static_cast<Tzu_GrBasic *>(b.Thumb), static_cast<Tzu_GrBasic *>(b.Up), static_cast<Tzu_GrBasic *>(b.Down)}) {
    c->Visible = true;
    c->Enabled = true;
  }
  return b;
}

void MailMemoScrollUp(TDul_Memo &m) {
  if (m.FirstVisible > 0) {
    --m.FirstVisible;
    // CaretRow counts from the first visible line, so it moves against FirstVisible. Their sum,
    // the caret's line in the text, stays the same, even if the caret leaves the visible rows.
    ++m.CaretRow;
  }
}

void MailMemoScrollDown(TDul_Memo &m) {
  // With 30 lines and 12 visible rows the top line stops at 18. When all lines fit, the difference
  // is zero or negative and nothing moves.
  if (m.FirstVisible < m.LineCount - m.VisibleRows) {
    ++m.FirstVisible;
    --m.CaretRow;
  }
}

void MailMemoThumbMoved(TDul_Memo &m, const Tzu_ScrollButton &thumb) {
  const int32_t range = thumb.MaxPos - thumb.MinPos;
  if (m.LineCount > m.VisibleRows && range > 0) {
    const int32_t oldTop = m.FirstVisible;
    // Maps the thumb's travel onto the hidden lines, rounding down. With MinPos 111, MaxPos 233,
    // 30 lines and 12 rows, a thumb at 172 gives 61 * 18 / 122 = 9.
    const int32_t top = (thumb.Top - thumb.MinPos) * (m.LineCount - m.VisibleRows) / range;
    m.CaretRow = oldTop + m.CaretRow - top;
    m.FirstVisible = top;
  } else {
    m.FirstVisible = 0;
  }
}

// False when all lines fit (the thumb is left to the caller).
bool MailMemoPlaceThumb(const TDul_Memo &m, Tzu_ScrollButton &thumb) {
  if (m.LineCount <= m.VisibleRows)
    return false;
  thumb.Top = thumb.MinPos + (thumb.MaxPos - thumb.MinPos) * m.FirstVisible / (m.LineCount - m.VisibleRows);
  return true;
}

// ---- TDul_ListMailForm ----

TDul_ListMailForm::TDul_ListMailForm() {
  SetBounds(300, 60, 323, 186);
  Picture = GuiCanvas().PictureIndex(TextModePictureName("bok015"));
  CountLabel = MakeLabel(this, 77, 29, 0xF800, 0);
  UnreadLabel = MakeLabel(this, 77, 59, 0xF800, 0);
  CloseButton = MakeButton<Tzu_Button>(this, 375, 20, 16, 16, "cls002");
  CloseButton->OnClick = [this] { CloseClick(); };
  ReplyButton = MakeButton<Tzu_Button>(this, 109, 315, 48, 20, TextModePictureName("bok009").c_str());
  ReplyButton->OnClick = [this] { ReplyClick(); };
  DeleteButton = MakeButton<Tzu_Button>(this, 180, 315, 48, 20, TextModePictureName("bok010").c_str());
  DeleteButton->OnClick = [this] { DeleteClick(); };
  WriteButton = MakeButton<Tzu_Button>(this, 251, 315, 48, 20, TextModePictureName("bok011").c_str());
  WriteButton->OnClick = [this] { WriteClick(); };
  MailList = new TDul_ListBox(this);
  MailList->SetBounds(39, 116, 323, 186);
  MailList->SetFontColor(0xFFFF);
  MailList->SetAutoSize(false);
  MailList->RowsShown = kRows;
  UpButton = MakeButton<Tzu_Button>(this, 362, 113, 12, 12, "bok003");
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton = MakeButton<Tzu_Button>(this, 362, 292, 12, 12, "bok004");
  DownButton->OnClick = [this] { ScrollDown(); };
  Thumb = MakeThumb(this, 364, 116, 10, "bok005", kListThumbMin, kListThumbMax);
  Thumb->OnMove = [this] { ThumbMoved(); };
  // During a drag the rows follow the thumb; on release the thumb is put at the exact position of
  // the row it reached, since several thumb positions can mean the same row.
  Thumb->OnRelease = [this] { PlaceThumb(); };
  for (Tzu_GrBasic *b : {static_cast<Tzu_GrBasic *>(CloseButton), static_cast<Tzu_GrBasic *>(ReplyButton),
                         static_cast<Tzu_GrBasic *>(DeleteButton), static_cast<Tzu_GrBasic *>(WriteButton),
                         static_cast<Tzu_GrBasic *>(UpButton), static_cast<Tzu_GrBasic *>(DownButton),
                         static_cast<Tzu_GrBasic *>(Thumb)}) {
    b->Visible = true;
    b->Enabled = true;
  }
}

TDul_ListMailForm::~TDul_ListMailForm() {
  // After CloseClick the global is already null or names a newer window. It still names this one
  // when the window is deleted directly, as FreeMailWindows does.
  if (Dul_ListMailForm == this)
    Dul_ListMailForm = nullptr;
  // A mailbox opened again meanwhile keeps its list.
  if (!Dul_ListMailForm)
    Dul_MailBox.reset();
}

// Adds one row and one mark for each mail in mailbox order, so that a row number is also the index
// into Marks and Dul_MailBox->Mails. ReplyClick and DeleteClick depend on this, so a change to the
// mailbox has to be followed by another Fill.
void TDul_ListMailForm::Fill() {
  MailList->Clear();
  MailList->FirstShownRow = 0;
  Tzu_BirdButton *bird = MailBird();
  // The flag starts as all read and the first unread mail takes it back, so an empty mailbox
  // counts as all read.
  if (bird)
    bird->ReadFlag = 1;
  int32_t unread = 0;
  const int32_t count = Dul_MailBox ? Dul_MailBox->Count() : 0;
  for (int32_t i = 0; i < count; ++i) {
    const TDul_Mail::TMail &mail = Dul_MailBox->Mails[static_cast<std::size_t>(i)];
    std::string state = "已读";
    if (mail.ReadFlag == 0) {
      state = "未读";
      ++unread;
      if (bird)
        bird->ReadFlag = 0;
    }
    MailList->AddItem(" " + state + " " + RowTitle(mail.Title) + "   " + CutGbkText(mail.Sender, kRowSenderBytes));
    MailList->Marks.push_back("0");
  }
  CountLabel->SetCaption(IntToStr(count));
  UnreadLabel->SetCaption(IntToStr(unread));
}

void TDul_ListMailForm::CloseClick() {
  QueueFree(this);
  Dul_ListMailForm = nullptr;
  if (Tzu_BirdButton *bird = MailBird())
    bird->Busy = 0;
}

void TDul_ListMailForm::ReplyClick() {
  const int32_t row = MailList->SelectedRow;
  // Without a selected row, or with one beyond the mailbox, no writing window is opened.
  if (row < 0 || !Dul_MailBox || row >= Dul_MailBox->Count())
    return;
  // Taken by value, so the reply does not depend on the mailbox list staying unchanged while the
  // writing window is opened and filled.
  const TDul_Mail::TMail mail = Dul_MailBox->Mails[static_cast<std::size_t>(row)];
  ReplyInOrdinaryWindow(mail);
  if (Dul_EditMailForm)
    Focus(Dul_EditMailForm->RecipientEditor);
}

void TDul_ListMailForm::DeleteClick() {
  // A row number travels as one byte: rows past 255 cannot be deleted
  // from here (their marks cannot be set either).
  std::string rows;
  const int32_t count = static_cast<int32_t>(MailList->Marks.size());
  for (int32_t i = 0; i < count && i <= 255; ++i)
    if (MailList->Marks[static_cast<std::size_t>(i)] == "1")
      rows += static_cast<char>(i);
  // The row bytes are positions in the list as it stood before deletion, so they are collected
  // before anything is removed here. Marks on rows 0 and 2 send the bytes 0 and 2; with no marks
  // the string sent is empty.
  if (zu_MsgSender)
    zu_MsgSender->SendMailboxMarks(rows);
  // Runs from the back so that an erase cannot shift rows still to be checked: with rows 1 and 3
  // marked, 3 goes first and 1 keeps its number. Starting at 255 at most matches the rows that
  // were sent. Mark and mail are erased together to keep their indices equal.
  for (int32_t i = std::min(count, 256) - 1; i >= 0; --i) {
    if (MailList->Marks[static_cast<std::size_t>(i)] != "1")
      continue;
    MailList->Marks.erase(MailList->Marks.begin() + i);
    if (Dul_MailBox)
      Dul_MailBox->DeleteAt(i);
  }
  // Fill rebuilds rows, marks and counts from the shortened mailbox and returns to the first row,
  // so the thumb can only be placed afterwards.
  Fill();
  PlaceThumb();
}

void TDul_ListMailForm::WriteClick() {
  TDul_EditMailForm &w = OpenMailWindow(TDul_EditMailForm::Ordinary);
  w.Memo->Clear();
  w.RecipientEditor->Clear();
  w.TitleEditor->Clear();
  w.TitleEditor->UpdateLayout();
  Focus(w.RecipientEditor);
}

void TDul_ListMailForm::ScrollUp() {
  if (MailList->FirstShownRow >= 1)
    --MailList->FirstShownRow;
  PlaceThumb();
}

void TDul_ListMailForm::ScrollDown() {
  const int32_t count = static_cast<int32_t>(MailList->Texts.size());
  // With 19 mails and 8 rows the first shown row stops at 11, which leaves the last page full; 8
  // mails or fewer do not scroll.
  if (MailList->FirstShownRow < count - kRows)
    ++MailList->FirstShownRow;
  PlaceThumb();
}

void TDul_ListMailForm::ThumbMoved() {
  const int32_t count = static_cast<int32_t>(MailList->Texts.size());
  const int32_t range = Thumb->MaxPos - Thumb->MinPos;
  if (count > kRows && range > 0)
    MailList->FirstShownRow = (Thumb->Top - Thumb->MinPos) * (count - kRows) / range;
  else
    MailList->FirstShownRow = 0;
}

void TDul_ListMailForm::PlaceThumb() {
  const int32_t count = static_cast<int32_t>(MailList->Texts.size());
  // The reverse of ThumbMoved: row 3 of 11 gives 126 + 154 * 3 / 11 = 168. The test above keeps
  // the divisor positive.
  if (count > kRows)
    Thumb->Top = Thumb->MinPos + (Thumb->MaxPos - Thumb->MinPos) * MailList->FirstShownRow / (count - kRows);
}

void TDul_ListMailForm::Paint() { GuiCanvas().DrawPicture(Picture, true, Left, Top); }

void TDul_ListMailForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// ---- TDul_ReadMailForm ----

TDul_ReadMailForm::TDul_ReadMailForm() {
  SetBounds(200, 60, 274, 315);
  Picture = GuiCanvas().PictureIndex(TextModePictureName("bok006"));
  Image = new TDul_Image(this);
  Image->SetBounds(27, 30, 52, 80);
  Image->Picture = GuiCanvas().PictureIndex(TextModePictureName("bok008"));
  Image->Visible = true;
  SenderLabel = MakeLabel(this, 91, 31, 0xFFFF, 0x001F);
  TitleLabel = MakeLabel(this, 91, 63, 0x001F, 0);
  for (Tzu_Label *l : {SenderLabel, TitleLabel}) {
    l->SetAutoSize(false);
    l->SetWidth(155);
    l->SetHeight(20);
    // A title of thirty bytes is wider than its field: the field shows its
    // head, the hint the whole of it.
    l->CutToWidth = true;
    l->SetHasHint(true);
  }
  ReplyButton = MakeButton<Tzu_Button>(this, 79, 267, 48, 20, TextModePictureName("bok001").c_str());
  ReplyButton->CaptionColor = 0xFFE0;
  ReplyButton->OnClick = [this] { ReplyClick(); };
  CloseButton = MakeButton<Tzu_Button>(this, 148, 267, 48, 20, TextModePictureName("bok002").c_str());
  CloseButton->CaptionColor = 0xFFE0;
  CloseButton->OnClick = [this] { CloseClick(); };
  // This creates Memo, Thumb and the two arrows, so it has to come before any use of Memo below.
  AttachMailBody(*this, "scr005");
  Memo->ReadOnly = true;
  for (Tzu_GrBasic *b : {static_cast<Tzu_GrBasic *>(ReplyButton), static_cast<Tzu_GrBasic *>(CloseButton)}) {
    b->Visible = true;
    b->Enabled = true;
  }
  // AddReadMail can caption only a window that already exists. For a mail parsed before this
  // window was made, the title is taken over here; the body is set later by ShowReadMail.
  if (Dul_MailRead && Dul_MailRead->Count() > 0) {
    const TDul_Mail::TMail &mail = Dul_MailRead->Mails.front();
    SenderLabel->SetCaption(MarkNameEdges(mail.Sender));
    TitleLabel->SetCaption(mail.Title);
  }
}

TDul_ReadMailForm::~TDul_ReadMailForm() {
  if (Dul_ReadMailForm == this)
    Dul_ReadMailForm = nullptr;
  // Holds the same rule as the mailbox window: a reading window opened before this one was
  // destroyed goes on using Dul_MailRead, so the list is released only when there is none.
  if (!Dul_ReadMailForm)
    Dul_MailRead.reset();
}

bool TDul_ReadMailForm::IsBlankChar(const std::string &name, std::size_t at, std::size_t size) {
  // A character that would run past the end of the name counts as not blank, which also keeps the
  // reads below inside the string.
  if (at + size > name.size())
    return false;
  const auto a = static_cast<uint8_t>(name[at]);
  if (size == 1)
    return a == 0 || a == 32;
  return IsBlankCode(2, a, static_cast<uint8_t>(name[at + 1]));
}

std::string TDul_ReadMailForm::MarkNameEdges(const std::string &name) {
  // A lead byte without its second byte leaves nothing to show.
  std::vector<std::pair<std::size_t, std::size_t>> chars; // (start, size)
  for (std::size_t i = 0; i < name.size();) {
    // A byte of 0x80 or more starts a two-byte character. Walking from the front is the only way
    // to find the last character, because a second byte cannot be told from a single one by
    // looking at it alone.
    const std::size_t size = static_cast<uint8_t>(name[i]) >= 0x80 ? 2 : 1;
    if (i + size > name.size())
      return {};
    chars.emplace_back(i, size);
    i += size;
  }
  std::string out = name;
  // Replaces a blank by a mark of the same size, so the name keeps its length and the recorded
  // positions stay valid. A name of space, A, B, space becomes byte 10, A, B, byte 10. With two
  // leading spaces just the outer one is marked.
  auto mark = [&](std::pair<std::size_t, std::size_t> c) {
    if (!IsBlankChar(name, c.first, c.second))
      return;
    if (c.second == 1) {
      out[c.first] = '\n';
    } else {
      out[c.first] = static_cast<char>(0xA1);
      out[c.first + 1] = static_cast<char>(0xB7);
    }
  };
  if (!chars.empty()) {
    mark(chars.front());
    // A name of one character has the same first and last character, which has been handled
    // already.
    if (chars.size() > 1)
      mark(chars.back());
  }
  return out;
}

void TDul_ReadMailForm::ReplyClick() {
  if (!Dul_MailRead || Dul_MailRead->Count() == 0)
    return;
  // A copy, because the mail is needed while another window is opened and must not depend on
  // Dul_MailRead.
  const TDul_Mail::TMail mail = Dul_MailRead->Mails.front();
  TDul_EditMailForm *target = nullptr;
  // Compares just the head of the title, so text after it does not matter. A title shorter than
  // the head compares unequal and takes the ordinary reply.
  if (mail.Title.compare(0, kMailformsConfessionTitle.size(), kMailformsConfessionTitle) == 0) {
    if (zu_MsgSender)
      zu_MsgSender->SendMailboxCommand(1);
    // The letter went out from the confession window as typed, and its
    // title is known by its GBK head above: the writer's name and the title
    // come back in that form. Read as Big5 they would turn into other
    // characters, and the answer would go to a name nobody has.
    const std::string name = ServerTextToShown(mail.Sender, TypedTextForm::AsTyped);
    TDul_EditMailForm &w = OpenMailWindow(TDul_EditMailForm::Confession);
    w.RecipientEditor->SetText(name);
    w.RecipientEditor->UpdateLayout();
    // Recipient and title are fixed by the letter being answered, so both fields are locked and
    // just the body is left to write.
    w.RecipientEditor->Editable = false;
    const std::string title = ReplyTitle(mail.Title);
    w.TitleEditor->SetText(ServerTextToShown(title, TypedTextForm::AsTyped));
    w.TitleEditor->Editable = false;
    w.TitleEditor->UpdateLayout();
    target = &w;
  } else {
    ReplyInOrdinaryWindow(mail);
    // ReplyInOrdinaryWindow returns nothing, so the window it opened is picked up from its global.
    target = Dul_EditMailForm;
  }
  // The reading window is given up first and the focus set last, so that it ends in the body of
  // the reply. Only the local target is used after the close.
  CloseClick();
  if (target)
    Focus(target->Memo);
}

void TDul_ReadMailForm::CloseClick() {
  QueueFree(this);
  Dul_ReadMailForm = nullptr;
}

void TDul_ReadMailForm::ScrollUp() {
  MailMemoScrollUp(*Memo);
  PlaceThumb();
}

void TDul_ReadMailForm::ScrollDown() {
  MailMemoScrollDown(*Memo);
  PlaceThumb();
}

// Leaves the thumb where the drag has it; PlaceThumb aligns it on release.
void TDul_ReadMailForm::ThumbMoved() { MailMemoThumbMoved(*Memo, *Thumb); }

void TDul_ReadMailForm::PlaceThumb() { MailMemoPlaceThumb(*Memo, *Thumb); }

void TDul_ReadMailForm::Paint() { GuiCanvas().DrawPicture(Picture, true, Left, Top); }

void TDul_ReadMailForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// ---- the handlers' steps ----

void ShowMailbox() {
  formkit::EnsureWindow(Dul_ListMailForm).Fill();
  Focus(Dul_ListMailForm);
  if (Tzu_BirdButton *bird = MailBird())
    bird->Busy = kMailboxShown;
}

void ShowReadMail() {
  // Checked before the window is made: front() on an empty list is undefined, and a new window
  // would have no mail to show.
  if (!Dul_MailRead || Dul_MailRead->Count() == 0)
    return;
  formkit::EnsureWindow(Dul_ReadMailForm);
  const TDul_Mail::TMail &mail = Dul_MailRead->Mails.front();
  // The title is not set here: the constructor takes it for a new window, and AddReadMail sets it
  // on one that was already open. The thumb is placed after SetText because its position depends
  // on the number of lines.
  Dul_ReadMailForm->SenderLabel->SetCaption(TDul_ReadMailForm::MarkNameEdges(mail.Sender));
  Dul_ReadMailForm->Memo->SetText(mail.Body);
  Dul_ReadMailForm->PlaceThumb();
  Focus(Dul_ReadMailForm);
  if (Tzu_BirdButton *bird = MailBird())
    bird->Busy = kMailRead;
}

void FreeMailWindows() {
  // Takes the global pointer by reference, and as a generic lambda since each window has its own
  // type. Working through the copy w keeps the pointer usable while the destructor clears the
  // global.
  auto drop = [](auto *&window) {
    if (!window)
      return;
    auto *w = window;
    if (zu_MenuHandler) {
      // The menu handler has to let go of the window before the delete, or it would keep a pointer
      // to a destroyed object.
      zu_MenuHandler->UnregisterForm(w);
      zu_MenuHandler->ForgetObject(w);
    }
    delete w; // clears its global
    window = nullptr;
  };
  // The friend and saved-mail lists go before the writing windows they serve.
  drop(Mox_FriListForm);
  drop(Mox_MailListForm);
  drop(Dul_ListMailForm);
  drop(Dul_ReadMailForm);
  drop(Dul_EditMailForm);
  drop(Dul_OrgMailForm);
  drop(Dul_FactionMailForm);
  drop(Dul_LoveMailForm);
  // The destructors above release the lists of windows that were open; these resets cover lists
  // that were filled while no window showed them.
  Dul_MailBox.reset();
  Dul_MailRead.reset();
  MailRecipientLine.clear();
}

} // namespace zu
