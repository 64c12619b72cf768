/*
 * Runs the mail writing window from opening to sending. Each opener gets its role's window from
 * OpenMailWindow, which keeps at most one per role in a global, and then presets the fields.
 * SendClick builds the fixed-width title and the body, saves a copy, converts the text for the
 * server and picks the request by which global is set, not by MailRole. The ServiceMail flag of
 * the command form turns an ordinary window into a customer-service mail. Sending and cancelling
 * both end in CloseAndClear, which resets the globals and that flag.
 */
#include "features/social/tdul_editmailform.h"

#include "base/datetime.h"
#include "base/pstring.h"
#include "data/session/zu_confessions.h"
#include "features/social/tdul_mailforms.h"
#include "features/social/tmox_maillists.h"
#include "gui/memos/tdul_memo.h"
#include "gui/widgets/tzu_button.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/chat/zu_chatchannels.h"
#include "hud/commands/zu_commandform.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "text/charset.h"
#include "text/textmode.h"
#include "text/typed_text.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

TDul_EditMailForm *Dul_EditMailForm = nullptr;
TDul_EditMailForm *Dul_OrgMailForm = nullptr;
TDul_EditMailForm *Dul_FactionMailForm = nullptr;
TDul_EditMailForm *Dul_LoveMailForm = nullptr;
std::string MailRecipientLine;

namespace {

using namespace formkit;

// Marks the mail bird as occupied by writing; CloseAndClear resets the bird only while it still
// holds this value.
constexpr uint8_t kWriting = 3;
constexpr uint16_t kConfessionItem = 37280;
constexpr uint32_t kConfessionMoney = 100000;
// Serves twice: as the preset title of a new confession and, with "Re:" in front, as the mark by
// which SendConfession knows an answer.
const std::string kConfessionTitle = "情人节告白信";

// Hands back the global itself by reference, so that OpenMailWindow can store a new window in it.
TDul_EditMailForm *&GlobalOf(TDul_EditMailForm::Role role) {
  switch (role) {
  case TDul_EditMailForm::OrgWide:
    return Dul_OrgMailForm;
  case TDul_EditMailForm::SchoolWide:
    return Dul_FactionMailForm;
  case TDul_EditMailForm::Confession:
    return Dul_LoveMailForm;
  default:
    return Dul_EditMailForm;
  }
}

TDul_Editor *MakeMailEditor(Tzu_GrBasic *owner, int32_t x, int32_t y, int32_t w, int32_t maxBytes) {
  auto *e = new TDul_Editor(owner);
  e->SetBounds(x, y, w, 20);
  e->SetMaxLength(maxBytes);
  // Pure blue on the field's light paper: no black cells behind the words.
  e->SetFontColor(0x001F);
  e->SetBackColor(0);
  e->TransparentText = true;
  e->Visible = true;
  e->Enabled = true;
  return e;
}

// The text and date stamp that requests 55 and 85 add themselves.
std::string Stamped(const std::string &text) { return text + "  " + DateTimeToStr(Now()) + " "; }

// The writing window of a mail to many, opened empty with its recipient
// fixed and the title focused.
void OpenMailToMany(TDul_EditMailForm::Role role, const std::string &recipient) {
  TDul_EditMailForm &w = OpenMailWindow(role);
  // The window may already have been open with text in it, so the fields are emptied and not
  // assumed blank.
  w.Memo->Clear();
  w.RecipientEditor->SetText(recipient);
  w.RecipientEditor->SetEnabled(false);
  w.TitleEditor->Clear();
  w.TitleEditor->UpdateLayout();
  Focus(w.TitleEditor);
  if (Tzu_BirdButton *bird = MailBird())
    bird->Busy = kWriting;
}

} // namespace

TDul_EditMailForm::TDul_EditMailForm(Role role) : MailRole(role) {
  SetBounds(400, 60, 274, 315);
  Picture = GuiCanvas().PictureIndex(TextModePictureName("bok006"));
  RecipientEditor = MakeMailEditor(this, 89, 31, 128, 16);
  // Enter walks through the fields: from the recipient to the title, and from the title to the
  // body.
  RecipientEditor->OnEnter = [this](uint16_t &, TShiftState) { FocusTitle(); };
  TitleEditor = MakeMailEditor(this, 89, 63, 155, static_cast<int32_t>(kTitleBytes));
  TitleEditor->OnEnter = [this](uint16_t &, TShiftState) { FocusBody(); };
  FriendsButton = MakeButton<Tzu_Button>(this, 221, 32, 24, 24, "scr003");
  FriendsButton->OnClick = [this] { FriendsClick(); };
  SavedMailButton = MakeButton<Tzu_Button>(this, 181, 267, 48, 20, TextModePictureName("rea001").c_str());
  SavedMailButton->OnClick = [this] { SavedMailClick(); };
  SendButton = MakeButton<Tzu_Button>(this, 45, 267, 48, 20, TextModePictureName("bok007").c_str());
  SendButton->CaptionColor = 0xFFE0;
  SendButton->OnClick = [this] { SendClick(); };
  CancelButton = MakeButton<Tzu_Button>(this, 113, 267, 48, 20, TextModePictureName("bok002").c_str());
  CancelButton->CaptionColor = 0xFFE0;
  CancelButton->OnClick = [this] { CloseAndClear(); };
  AttachMailBody(*this, "bok005");
  // Memo is null until AttachMailBody has run, so the body limit can only be set after it.
  Memo->MaxTotal = kBodyBytes;
  for (Tzu_GrBasic *b : {static_cast<Tzu_GrBasic *>(FriendsButton), static_cast<Tzu_GrBasic *>(SavedMailButton),
                         static_cast<Tzu_GrBasic *>(SendButton), static_cast<Tzu_GrBasic *>(CancelButton)}) {
    b->Visible = true;
    b->Enabled = true;
  }
}

// Clears a global only if it still points here. CloseAndClear empties them before the queued free
// happens, and a window opened in between must keep its entry.
TDul_EditMailForm::~TDul_EditMailForm() {
  for (TDul_EditMailForm **g : {&Dul_EditMailForm, &Dul_OrgMailForm, &Dul_FactionMailForm, &Dul_LoveMailForm})
    if (*g == this)
      *g = nullptr;
}

void TDul_EditMailForm::FocusTitle() { Focus(TitleEditor); }

void TDul_EditMailForm::FocusBody() { Focus(Memo); }

// Does nothing while a mail to many or a confession is open. Otherwise the recipient field is
// locked against typing, and FromFriendList makes RecipientsBlock read it as a comma-separated
// list from then on.
void TDul_EditMailForm::FriendsClick() {
  if (Dul_OrgMailForm || Dul_FactionMailForm || Dul_LoveMailForm)
    return;
  RecipientEditor->Editable = false;
  FromFriendList = 1;
  AddOnSelect ^= 1;
  Mox_FriListForm = new Tmox_FriListForm();
  Register(Mox_FriListForm);
  Mox_FriListForm->Fill();
}

void TDul_EditMailForm::SavedMailClick() {
  SavedListShown ^= 1;
  LoadSavedMails(OwnRoleId());
  if (Mox_MailListForm)
    return;
  Mox_MailListForm = new Tmox_MailListForm();
  Register(Mox_MailListForm);
  // The number passed matches the Role values, 1 for ordinary to 4 for confession, but it is
  // worked out from the open globals, with the ordinary window winning.
  Mox_MailListForm->Open(Dul_EditMailForm ? 1 : Dul_OrgMailForm ? 2 : Dul_FactionMailForm ? 3 : 4);
}

void TDul_EditMailForm::CloseAndClear() {
  MailRecipientLine.clear();
  RecipientEditor->Clear();
  Memo->Clear();
  // Every role is forgotten at once; a window of another role that is still
  // open goes too, so none stays on the screen without its global.
  for (TDul_EditMailForm **g : {&Dul_EditMailForm, &Dul_OrgMailForm, &Dul_FactionMailForm, &Dul_LoveMailForm}) {
    if (*g && *g != this) {
      Modal(false, *g);
      QueueFree(*g);
    }
    *g = nullptr;
  }
  // The window is queued and not deleted on the spot, because this runs inside the click handler
  // of one of its own buttons.
  QueueFree(this);
  if (Tzu_BirdButton *bird = MailBird(); bird && bird->Busy == kWriting)
    bird->Busy = 0;
  if (zu_CommandForm)
    zu_CommandForm->ServiceMail = 0;
}

// With the friend list used, "Ann,Bob," and "Ann,Bob" both give the bytes 2, 3, Ann, 3, Bob.
// Without it the whole field is one name, commas included, and an empty field still counts as one
// name of length 0.
std::string TDul_EditMailForm::RecipientsBlock() const {
  const std::string &text = RecipientEditor->Text;
  std::vector<std::string> names;
  if (!FromFriendList && !AddOnSelect) {
    names.push_back(text);
  } else if (!text.empty()) {
    std::size_t start = 0;
    for (std::size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
      names.push_back(text.substr(start, comma - start));
      start = comma + 1;
    }
    // The list ends each name it adds with ","; a name after the last one
    // was typed (before the list was opened, or after it closed empty) and
    // is a recipient too, or the letter would go to nobody.
    if (start < text.size())
      names.push_back(text.substr(start));
  }
  // A count and a length are one byte each.
  if (names.size() > 255)
    names.resize(255);
  std::string block(1, static_cast<char>(names.size()));
  for (std::string name : names) {
    // Conversion can change the number of bytes, so it comes before the length is cut and written;
    // the prefix has to count the bytes actually sent.
    name = TypedTextToServer(name, TypedTextForm::AsTyped);
    if (name.size() > 255)
      name.resize(255);
    block += static_cast<char>(name.size());
    block += name;
  }
  return block;
}

void TDul_EditMailForm::SendClick() {
  MailRecipientLine.clear();
  std::string title = TitleEditor->Text;
  if (title.empty())
    title = "无标题";
  // The title always fills 30 bytes, so the body starts at a fixed place: a title of 5 bytes gets
  // 25 spaces.
  if (title.size() < kTitleBytes)
    title.append(kTitleBytes - title.size(), ' ');
  // Each line without its terminator.
  std::string body;
  // The last byte of each line is its terminator and is dropped, joining the lines directly. The
  // test for an empty line keeps size() - 1 from wrapping around.
  for (const std::string &line : Memo->Lines)
    body += line.substr(0, line.empty() ? 0 : line.size() - 1);
  // Saved before anything is sent and in its unconverted form, so the text survives even when
  // SendConfession refuses the letter and the window closes.
  SaveMail(OwnRoleId(), title, body);
  // Letters travel as typed, as their recipients' names do.
  const std::string text = TypedTextToServer(title + body + " ", TypedTextForm::AsTyped);
  const std::string blocks = RecipientsBlock();
  if (zu_MsgSender) {
    // The order matters: the mails to many are tested first and carry no recipients, the service
    // flag comes next, and only what is left uses the recipients block.
    if (Dul_OrgMailForm) {
      zu_MsgSender->SendOrgMail(text);
    } else if (Dul_FactionMailForm) {
      zu_MsgSender->SendFactionCommand(14, Stamped(text));
    } else if (zu_CommandForm && zu_CommandForm->ServiceMail) {
      zu_MsgSender->SendMailRequest199(Stamped(text));
      zu_CommandForm->ServiceMail = 0;
    } else if (Dul_LoveMailForm) {
      SendConfession(blocks, text);
    } else {
      zu_MsgSender->SendMail(blocks, text);
    }
  }
  CloseAndClear();
}

void TDul_EditMailForm::SendConfession(const std::string &blocks, const std::string &text) {
  const std::string replyHead = "Re:" + kConfessionTitle;
  // A title starting with the reply mark takes the answer path, which needs neither the letter
  // item nor money.
  if (TitleEditor->Text.compare(0, replyHead.size(), replyHead) == 0) {
    // The first recipient of the block.
    std::string first;
    // Byte 0 is the count and byte 1 the length of the first name, which starts at byte 2: from 2,
    // 3, Ann, 3, Bob this takes "Ann".
    if (blocks.size() >= 2 && blocks[0] != 0)
      first = blocks.substr(2, static_cast<uint8_t>(blocks[1]));
    const std::string own = zu_Role ? zu_Role->GetName() : std::string();
    bool answered = false;
    for (const TConfessionRecord &r : ConfessionRecords)
      if (r.Author == first && r.Addressee == own && !r.Reply.empty())
        answered = true;
    // Flag 2 goes out ahead of the mail only if no held record shows that the own role has already
    // replied to this author. Later answers travel as plain mail.
    if (!answered)
      zu_MsgSender->SendMailFlag(2);
    zu_MsgSender->SendMail(blocks, text);
    return;
  }
  // The item and the money are tested again, since either may have gone while the window stood
  // open.
  if (!zu_Role || !zu_Role->CompareItemCount(kConfessionItem, 0, 1) || zu_Role->Money < kConfessionMoney) {
    SystemNote("您的条件不符合，请参考月老的刊登告白教学。");
    return;
  }
  zu_MsgSender->SendMailFlag(1);
  zu_MsgSender->SendMail(blocks, text);
}

void TDul_EditMailForm::ScrollUp() {
  MailMemoScrollUp(*Memo);
  PlaceThumb();
}

void TDul_EditMailForm::ScrollDown() {
  MailMemoScrollDown(*Memo);
  PlaceThumb();
}

void TDul_EditMailForm::ThumbMoved() { MailMemoThumbMoved(*Memo, *Thumb); }

// When the memo gives no position for the thumb, it rests at the top of its track.
void TDul_EditMailForm::PlaceThumb() {
  if (!MailMemoPlaceThumb(*Memo, *Thumb))
    Thumb->Top = Thumb->MinPos;
}

void TDul_EditMailForm::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  GuiCanvas().DrawPicture(GuiCanvas().PictureIndex("rea002"), true, Left + 18, Top + 255);
}

void TDul_EditMailForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// ---- the openers ----

TDul_EditMailForm &OpenMailWindow(TDul_EditMailForm::Role role) {
  // A reference to the global, so the assignment below also records the window for its role. A
  // window that is already open comes back with its present contents.
  TDul_EditMailForm *&w = GlobalOf(role);
  if (!w) {
    w = new TDul_EditMailForm(role);
    Register(w);
  }
  return *w;
}

void OpenMailFromBird() {
  TDul_EditMailForm &w = OpenMailWindow(TDul_EditMailForm::Ordinary);
  w.RecipientEditor->Clear();
  w.TitleEditor->Clear();
  w.TitleEditor->UpdateLayout();
  Focus(w.RecipientEditor);
  if (Tzu_BirdButton *bird = MailBird())
    bird->Busy = kWriting;
}

// Uses the ordinary window; the flag set here is what makes SendClick choose the service request.
// The recipient is fixed, and the buttons that could bring in other names or saved mails are
// turned off.
void OpenServiceMail() {
  if (zu_CommandForm)
    zu_CommandForm->ServiceMail = 1;
  TDul_EditMailForm &w = OpenMailWindow(TDul_EditMailForm::Ordinary);
  w.RecipientEditor->SetText("客服中心");
  w.RecipientEditor->Editable = false;
  w.TitleEditor->Clear();
  w.FriendsButton->SetEnabled(false);
  w.SavedMailButton->SetEnabled(false);
  w.TitleEditor->UpdateLayout();
  Focus(w.TitleEditor);
}

// The recipient text is for display only, as the organisation and school requests send just the
// title and body.
void OpenOrgWideMail() { OpenMailToMany(TDul_EditMailForm::OrgWide, "全组织人员"); }

void OpenSchoolWideMail() { OpenMailToMany(TDul_EditMailForm::SchoolWide, "全门派人员"); }

// The title is preset and locked without "Re:", so sending takes the path of a new confession,
// with its item and price check. Only the recipient is left open, and it gets the focus.
void OpenConfessionMail() {
  TDul_EditMailForm &w = OpenMailWindow(TDul_EditMailForm::Confession);
  w.RecipientEditor->Clear();
  w.RecipientEditor->Editable = true;
  w.TitleEditor->SetText(kConfessionTitle);
  w.TitleEditor->Editable = false;
  w.TitleEditor->UpdateLayout();
  Focus(w.RecipientEditor);
}

} // namespace zu
