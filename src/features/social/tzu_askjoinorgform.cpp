/*
 * Runs two modal organisation windows, an invitation to be accepted or refused and a paged list of
 * members online. Each is opened from a server payload by a function at the end of the file, which
 * turns the payload away while a window of that kind is open. The invitation is decoded into a
 * card, painted, and answered once through a callback that sends the reply. The member list leads
 * from a clicked row to a talk target. Both windows, when the player ends them, clear their
 * global, unregister and queue themselves for release.
 */
#include "features/social/tzu_askjoinorgform.h"

#include <algorithm>

#include "base/error_log.h"
#include "base/errors.h"
#include "base/le.h"
#include "base/pstring.h"
#include "features/sea/trav_ctrlboat.h"
#include "gui/colours.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_label.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_payload_reader.h"
#include "text/textmode.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

Tzu_AskJoinOrgForm *zu_AskJoinOrgForm = nullptr;
Tzu_OrgManOnLine *zu_OrgManOnLine = nullptr;

namespace {

using namespace formkit;

// A short string of a fixed field: the length byte, cut to the field.
std::string InviteField(const std::string &bytes, std::size_t at, std::size_t size) {
  // A field of 21 bytes holds at most 20 characters: a length byte of 30 is cut to 20, so the text
  // never runs into the next field. The caller must have checked that the field lies inside the
  // bytes.
  const std::size_t n = std::min<std::size_t>(static_cast<uint8_t>(bytes[at]), size - 1);
  return bytes.substr(at + 1, n);
}

const char *InvitePicture(const char *traditional, const char *simplified) {
  return IsSimplifiedText(false) ? simplified : traditional;
}

int32_t InviteMouseX() { return zu_MenuHandler ? zu_MenuHandler->MouseX : -1; }
int32_t InviteMouseY() { return zu_MenuHandler ? zu_MenuHandler->MouseY : -1; }

// Gives null both when there is no manager and when the id is not among the known players, so
// callers need one test only.
const Tzu_Player *InviteKnownPlayer(int32_t roleId) {
  if (!zu_PlayerManager)
    return nullptr;
  const int32_t i = zu_PlayerManager->IndexOfId(roleId);
  return i >= 0 ? zu_PlayerManager->GetPlayer(i) : nullptr;
}

// The officers' places on the card, in chart order (screen coordinates).
constexpr std::array<std::array<int32_t, 2>, 15> kOfficerPlaces = {{{229, 145},
                                                                    {229, 163},
                                                                    {365, 163},
                                                                    {229, 181},
                                                                    {365, 181},
                                                                    {229, 201},
                                                                    {365, 201},
                                                                    {229, 221},
                                                                    {365, 221},
                                                                    {229, 241},
                                                                    {365, 241},
                                                                    {229, 261},
                                                                    {365, 261},
                                                                    {229, 281},
                                                                    {365, 281}}};

} // namespace

// ---- the card ----

TOrgInvitationCard TOrgInvitationCard::Read(const std::string &bytes) {
  // This single check covers the fixed offsets below, which are read without further tests.
  if (bytes.size() < kBytes)
    throw ERangeError("organisation card of " + std::to_string(bytes.size()) + " bytes");
  TOrgInvitationCard c;
  c.Name = InviteField(bytes, 0, 21);
  for (std::size_t i = 0; i < c.Officers.size(); ++i)
    c.Officers[i] = InviteField(bytes, 21 + 17 * i, 17);
  // The fields follow each other without gaps: 15 officers of 17 bytes after the 21 of the name
  // end at 21 + 255 = 276. Two numbers of 4 bytes and one of 8 lead to 292, where the rules start,
  // 101 bytes each.
  c.Value1 = static_cast<int32_t>(GetU32LE(bytes.data() + 276));
  c.Value2 = static_cast<int32_t>(GetU32LE(bytes.data() + 280));
  c.Value3 = static_cast<int64_t>(GetU64LE(bytes.data() + 284));
  for (std::size_t i = 0; i < c.Rules.size(); ++i)
    c.Rules[i] = InviteField(bytes, 292 + 101 * i, 101);
  return c;
}

// ---- Tzu_AskJoinOrgForm ----

Tzu_AskJoinOrgForm::Tzu_AskJoinOrgForm() {
  SetBounds(109, 49, 610, 450);
  Picture = GuiCanvas().PictureIndex(InvitePicture("org017", "org017s"));
  AcceptButton = MakeButton<Tzu_ModalButton>(this, 229, 383, 59, 28, InvitePicture("org018", "org018s"));
  AcceptButton->OnClick = [this] { AcceptClick(); };
  RefuseButton = MakeButton<Tzu_ModalButton>(this, 330, 383, 59, 28, InvitePicture("org019", "org019s"));
  RefuseButton->OnClick = [this] { RefuseClick(); };
  PrevRuleButton = MakeButton<Tzu_Button>(this, 556, 286, 12, 12, "org020");
  PrevRuleButton->OnClick = [this] { PrevRuleClick(); };
  NextRuleButton = MakeButton<Tzu_Button>(this, 556, 320, 12, 12, "org021");
  NextRuleButton->OnClick = [this] { NextRuleClick(); };
  NameLabel = new Tzu_FixedLabel(this);
  NameLabel->SetBounds(237, 38, 144, 20);
  NameLabel->Transparent = true;
  NameLabel->SetFontColor(colours::kWhite);
  // The label's own ground is white: the name stands on the card's face.
  NameLabel->SetBackColor(0);
  NameLabel->SetFontSize(0);
  for (Tzu_GrBasic *c :
       std::initializer_list<Tzu_GrBasic *>{AcceptButton, RefuseButton, PrevRuleButton, NextRuleButton, NameLabel}) {
    c->Visible = true;
    c->Enabled = true;
  }
}

Tzu_AskJoinOrgForm::~Tzu_AskJoinOrgForm() {
  if (zu_AskJoinOrgForm == this)
    zu_AskJoinOrgForm = nullptr;
}

// Left margin that centres a text at 8 pixels a character: length 10 in width 144 gives (144 - 80)
// / 2 = 32. From 18 characters on the text fills the width and the margin is 0, never negative.
int32_t Tzu_AskJoinOrgForm::CentreOffset(int32_t length, int32_t width) {
  return 8 * length < width ? (width - 8 * length) / 2 : 0;
}

// Splits the text at the first "@#@" into the inviter's name and the raw card. Without the mark
// the card is empty and Read throws, which happens before the window takes the focus or turns
// modal.
void Tzu_AskJoinOrgForm::ShowInvitation(const std::string &text, TAnswer callback) {
  const std::size_t cut = text.find("@#@");
  InviterName = text.substr(0, cut);
  const std::string card = cut == std::string::npos ? std::string() : text.substr(cut + 3);
  Card = TOrgInvitationCard::Read(card);
  // Bytes after the card are dropped. Paint draws nothing but the background as long as this text
  // is empty.
  CardText = card.substr(0, TOrgInvitationCard::kBytes);
  RuleNumber = 1;
  OnAnswer = std::move(callback);
  Focus(this);
  Modal(true, this);
}

// Ends the invitation for both buttons. The flag is set before the callback runs, so a call from
// inside it does nothing. The global is still set during the callback, so OpenOrgInvitation would
// turn away another invitation at that moment.
void Tzu_AskJoinOrgForm::Answer(uint8_t flag) {
  if (answered_)
    return;
  answered_ = true;
  Modal(false, this);
  if (OnAnswer)
    OnAnswer(flag, InviterName);
  if (zu_AskJoinOrgForm == this)
    zu_AskJoinOrgForm = nullptr;
  Unregister(this);
  QueueFree(this);
}

void Tzu_AskJoinOrgForm::AcceptClick() { Answer(1); }
void Tzu_AskJoinOrgForm::RefuseClick() { Answer(0); }

// RuleNumber counts from 1 and stays within 1 to 15 through these two methods; Paint uses it less
// one as an index.
void Tzu_AskJoinOrgForm::PrevRuleClick() {
  if (RuleNumber > 1)
    --RuleNumber;
}

void Tzu_AskJoinOrgForm::NextRuleClick() {
  if (RuleNumber < 15)
    ++RuleNumber;
}

void Tzu_AskJoinOrgForm::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Picture, true, Left, Top);
  if (CardText.empty())
    return;
  // The trimmed name decides the margin, so padding blanks do not shift the centring.
  const std::string name = Trim(Card.Name);
  // The label, a child of the window, draws the name after the window.
  NameLabel->SetLeft(237 + CentreOffset(static_cast<int32_t>(name.size()), 144));
  NameLabel->SetCaption(Card.Name);
  auto put = [&c](int32_t x, int32_t y, const std::string &text, int32_t wrap) {
    c.DrawText(kFontSmall, x, y, 0, colours::kWhite, 0, wrap, 20, text, true);
  };
  for (std::size_t i = 0; i < Card.Officers.size(); ++i)
    if (!Card.Officers[i].empty())
      put(kOfficerPlaces[i][0], kOfficerPlaces[i][1], Card.Officers[i], 114);
  // The screen order differs from the card's: Value3 stands between Value1 and Value2.
  const std::array<std::pair<int64_t, int32_t>, 3> values = {
      {{Card.Value1, 143}, {Card.Value3, 162}, {Card.Value2, 181}}};
  for (const auto &[value, y] : values) {
    const std::string text = IntToStr(value);
    // Right-aligned at x 652 with 8 pixels a digit: "1234" starts at 652 - 32 = 620.
    put(652 - 8 * static_cast<int32_t>(text.size()), y, text, 200);
  }
  put(165, 335, IntToStr(RuleNumber) + "." + Card.Rules.at(RuleNumber - 1u), 500);
  put((620 - static_cast<int32_t>(InviterName.size())) / 2, 395, InviterName + "邀请是否愿意加入组织？", 500);
}

void Tzu_AskJoinOrgForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// ---- Tzu_OrgManOnLine ----

Tzu_OrgManOnLine::Tzu_OrgManOnLine() {
  SetBounds(230, 65, 469, 370);
  Picture = GuiCanvas().PictureIndex(InvitePicture("org031", "add025s"));
  PrevPageButton = MakeButton<Tzu_Button>(this, 200, 300, 36, 20, "org032");
  PrevPageButton->OnClick = [this] { PrevPageClick(); };
  NextPageButton = MakeButton<Tzu_Button>(this, 240, 300, 36, 20, "org033");
  NextPageButton->OnClick = [this] { NextPageClick(); };
  CloseButton = MakeButton<Tzu_CloseButton>(this, 425, 28, 16, 16, "cls002");
  // CloseClick ends the window itself, so the button is told not to hide its owner.
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { CloseClick(); };
  for (Tzu_GrBasic *c : std::initializer_list<Tzu_GrBasic *>{PrevPageButton, NextPageButton, CloseButton}) {
    c->Visible = true;
    c->Enabled = true;
  }
  // Overrides the loop above: the first page has no page before it.
  PrevPageButton->Visible = false;
}

Tzu_OrgManOnLine::~Tzu_OrgManOnLine() {
  if (zu_OrgManOnLine == this)
    zu_OrgManOnLine = nullptr;
}

// Reads the entries into local lists first, so an exception in the middle leaves the shown members
// unchanged. The three lists have equal length, and one row number serves them all.
void Tzu_OrgManOnLine::ShowMembers(const std::string &payload) {
  std::vector<std::string> names, ranks, titles;
  TPayloadReader r(payload);
  while (!r.Empty()) {
    names.push_back(r.ShortString());
    ranks.push_back(IntToStr(r.Byte()));
    titles.push_back(r.ShortString());
  }
  Names = std::move(names);
  Ranks = std::move(ranks);
  Titles = std::move(titles);
  const int32_t count = static_cast<int32_t>(Names.size());
  FirstRow = 0;
  // LastRow is inclusive. An empty payload gives LastRow = -1 and PageCount = 0, so the row loops
  // do not run. The page count rounds up: one member more than a full page makes two pages.
  LastRow = count < kRowsPerPage ? count - 1 : kRowsPerPage - 1;
  PageCount = (count + kRowsPerPage - 1) / kRowsPerPage;
  Page = 0;
  Focus(this);
  Modal(true, this);
  PrevPageButton->Visible = false;
  NextPageButton->Visible = count > kRowsPerPage;
}

// Works from FirstRow, so the page methods must set that first. A last page that is not full ends
// at the last member.
void Tzu_OrgManOnLine::SetLastRow() {
  const int32_t count = static_cast<int32_t>(Names.size());
  LastRow = count - FirstRow < kRowsPerPage ? count - 1 : FirstRow + kRowsPerPage - 1;
}

// Pages count from 0. Leaving a page means there is one after it, so the next button always comes
// back here; the previous button goes when page 0 is reached.
void Tzu_OrgManOnLine::PrevPageClick() {
  if (Page <= 0)
    return;
  --Page;
  FirstRow = kRowsPerPage * Page;
  NextPageButton->Visible = true;
  if (Page == 0)
    PrevPageButton->Visible = false;
  SetLastRow();
}

void Tzu_OrgManOnLine::NextPageClick() {
  // Also stops an empty list, where PageCount is 0.
  if (Page + 1 >= PageCount)
    return;
  ++Page;
  PrevPageButton->Visible = true;
  if (Page == PageCount - 1)
    NextPageButton->Visible = false;
  FirstRow = kRowsPerPage * Page;
  SetLastRow();
}

// Empties the lists but leaves FirstRow and LastRow as they were. This is why Paint, Render and
// LeftDown also compare a row with the size of Names. The flag lets the closing steps run once.
void Tzu_OrgManOnLine::CloseClick() {
  if (closed_)
    return;
  closed_ = true;
  Names.clear();
  Ranks.clear();
  Titles.clear();
  Modal(false, this);
  if (zu_OrgManOnLine == this)
    zu_OrgManOnLine = nullptr;
  Unregister(this);
  QueueFree(this);
}

// Gives the absolute row in the lists, not the place on the page, or -1 for none. Rows are 16 high
// and 20 apart: with Top at 65 the first spans 170 to 186, and the 4 pixels before the next belong
// to no row. Render repeats this rectangle for its highlight, and DrawRow uses the same y.
int32_t Tzu_OrgManOnLine::RowAt(int32_t x, int32_t y) const {
  int32_t hit = -1;
  for (int32_t row = FirstRow; row <= LastRow; ++row) {
    const int32_t j = row - FirstRow + 1;
    const TRect r{Left + 60, Top + 85 + 20 * j, Left + 400, Top + 101 + 20 * j};
    if (PtInRectXY(r, x, y))
      hit = row;
  }
  return hit;
}

// Indexes the lists without a check, so the caller must keep row below the size of Names; j is the
// place on the page, from 1.
void Tzu_OrgManOnLine::DrawRow(int32_t row, int32_t j, uint16_t colour, uint16_t back, bool transparent) {
  const std::size_t i = static_cast<std::size_t>(row);
  const int32_t y = Top + 85 + 20 * j;
  TGuiCanvas &c = GuiCanvas();
  c.DrawText(kFontSmall, Left + 60, y, 0, colour, back, 144, 20, Names[i], transparent);
  c.DrawText(kFontSmall, Left + 236, y, 0, colour, back, 16, 20, Ranks[i], transparent);
  c.DrawText(kFontSmall, Left + 270, y, 0, colour, back, 80, 20, Titles[i], transparent);
}

void Tzu_OrgManOnLine::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Picture, true, Left, Top);
  c.DrawText(kFontSmall, Left + 125, Top + 85, 0, colours::kYellow, 0, 114, 20, "姓名", true);
  c.DrawText(kFontSmall, Left + 220, Top + 85, 0, colours::kYellow, 0, 32, 20, "位阶", true);
  c.DrawText(kFontSmall, Left + 315, Top + 85, 0, colours::kYellow, 0, 80, 20, "封号", true);
  for (int32_t row = FirstRow; row <= LastRow && row < static_cast<int32_t>(Names.size()); ++row)
    DrawRow(row, row - FirstRow + 1, colours::kWhite, 0, true);
}

void Tzu_OrgManOnLine::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  const int32_t mx = InviteMouseX(), my = InviteMouseY();
  for (int32_t row = FirstRow; row <= LastRow && row < static_cast<int32_t>(Names.size()); ++row) {
    const int32_t j = row - FirstRow + 1;
    // The row under the mouse is drawn a second time over the plain one, now with a solid ground,
    // so this has to follow Paint. The child buttons come last and stay on top.
    if (PtInRectXY(TRect{Left + 60, Top + 85 + 20 * j, Left + 400, Top + 101 + 20 * j}, mx, my))
      DrawRow(row, j, colours::kGreen, colours::kRed, false);
  }
  if (PtInRectXY(ScreenRect(), handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

// Makes the clicked member the talk target and closes the list. A member who is not among the
// known players, or is the player himself, is ignored and the list stays open.
void Tzu_OrgManOnLine::LeftDown(TShiftState, int32_t x, int32_t y) {
  const int32_t row = RowAt(x, y);
  if (row < 0 || row >= static_cast<int32_t>(Names.size()) || !zu_PlayerManager)
    return;
  const int32_t index = zu_PlayerManager->IndexOfName(Names[static_cast<std::size_t>(row)]);
  if (index < 0)
    return;
  const int32_t roleId = zu_PlayerManager->GetPlayer(index)->roleId;
  if (zu_Role && roleId == zu_Role->RoleId)
    return;
  // The boat window takes precedence while it is visible; the control bar gets the target
  // otherwise.
  if (Rav_CtrlBoat && Rav_CtrlBoat->Visible)
    Rav_CtrlBoat->SetTalkTarget(roleId);
  else if (zu_ControlForm && zu_ControlForm->Visible)
    zu_ControlForm->SetWhisperTarget(roleId);
  CloseClick();
}

// ---- the handlers' openers ----

void OpenOrgInvitation(const std::string &payload) {
  // The payload is the inviter's id in 4 bytes and then the card. A short one is logged and
  // dropped before a window exists, so the size check in Read cannot fail for what is passed on
  // below.
  if (payload.size() < 4 + TOrgInvitationCard::kBytes) {
    LogError("organisation invitation of " + std::to_string(payload.size()) + " bytes refused");
    return;
  }
  if (zu_AskJoinOrgForm)
    return;
  const int32_t inviter = static_cast<int32_t>(GetU32LE(payload.data()));
  if (inviter < 0)
    throw ERangeError("negative inviter id");
  const Tzu_Player *known = InviteKnownPlayer(inviter);
  // An unknown inviter gives an empty name; the text then begins with the mark and the card is
  // still shown.
  const std::string name = known ? known->GetName() : std::string();
  auto *w = new Tzu_AskJoinOrgForm();
  zu_AskJoinOrgForm = w;
  Register(w);
  // The answer goes to the inviter kept from the invitation, even when the
  // inviter has left the known players meanwhile.
  w->ShowInvitation(name + "@#@" + payload.substr(4), [inviter](uint8_t flag, const std::string &) {
    if (zu_MsgSender)
      zu_MsgSender->SendOrgJoinAnswer(flag, inviter);
  });
}

void OpenOrgMembersOnline(const std::string &payload) {
  if (zu_OrgManOnLine)
    return;
  auto *w = new Tzu_OrgManOnLine();
  zu_OrgManOnLine = w;
  Register(w);
  try {
    w->ShowMembers(payload);
  } catch (...) {
    // If the payload cannot be read, the opening is undone before the error goes on. A window left
    // registered with its global set would make the check at the top turn away later lists.
    zu_OrgManOnLine = nullptr;
    Unregister(w);
    delete w;
    throw;
  }
}

} // namespace zu
