/*
 * Runs two modal windows on the player's own organisation, a chart of its ranks and a list of its
 * fifteen rules, with a movable editor for a single rule. ShowOrgRanks and ShowOrgRules take a
 * payload, create and register the window and give it a callback that forwards a command word to
 * the organisation manager. Closing is guarded to happen once, and the window is then queued for
 * freeing. An edited rule travels from EditClick through the editor's callback to RuleEdited and
 * stays local until the rules window closes, when all fifteen go out in one request.
 */
#include "features/social/tzu_orgrankforms.h"

#include <algorithm>

#include "base/pstring.h"
#include "data/session/hq_values.h"
#include "features/social/tty_orgmemberform.h"
#include "features/social/tzu_orgrankform.h"
#include "gui/colours.h"
#include "gui/memos/trav_memo.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_label.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "text/gbk_cut.h"
#include "text/textmode.h"
#include "world/registries/tzu_orgmanager.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

Tzu_ViewOrgRankForm *zu_ViewOrgRankForm = nullptr;
Tzu_OrgRuleForm *zu_OrgRuleForm = nullptr;

namespace {

using namespace formkit;

constexpr std::size_t kRuleLineBytes = 50;
constexpr std::size_t kEditorLineBytes = 30;
constexpr std::size_t kRuleTextBytes = 100;

int32_t RoleOrgId() { return zu_Role ? zu_Role->GetOrgId() : 0; }

// Gives nullptr when there is no role, its organisation id is 0 or there is no manager, so callers
// have to test the result.
const Tzu_Organization *OwnOrg() {
  const int32_t id = RoleOrgId();
  return id != 0 && zu_OrgManager ? zu_OrgManager->FindOrg(id) : nullptr;
}

// The bytes of a walk that steps over whole characters while the position
// is below the limit.
std::size_t WalkBelow(const std::string &text, std::size_t from, std::size_t limit) {
  // The last step may pass the limit by one: with limit 29, single-byte text yields 29, while
  // double-byte characters go from 28 to 30.
  std::size_t n = 0;
  while (n < limit && from + n < text.size())
    n += static_cast<uint8_t>(text[from + n]) >= 0x80 ? 2 : 1;
  // A lead byte at the very end of the text counts as two, so the result is held to the bytes that
  // exist.
  return std::min(n, text.size() - from);
}

Tzu_FixedLabel *MakeFixedLabel(Tzu_GrBasic *owner, int32_t x, int32_t y, int32_t w, uint16_t colour) {
  auto *l = new Tzu_FixedLabel(owner);
  l->SetBounds(x, y, w, 20);
  l->SetFontColor(colour);
  l->SetBackColor(0);
  l->Transparent = true;
  l->Visible = true;
  return l;
}

void ShowAndEnable(std::initializer_list<Tzu_GrBasic *> controls) {
  for (Tzu_GrBasic *c : controls) {
    c->Visible = true;
    c->Enabled = true;
  }
}

void TellDialogClosed() {
  if (zu_MsgSender)
    zu_MsgSender->SendDialogState(5, 1);
}

// The labels of each rank: first and last (1-based).
constexpr std::array<std::array<int32_t, 2>, 5> kRankLabels = {{{0, -1}, {1, 1}, {2, 3}, {4, 7}, {8, 15}}};

} // namespace

int32_t OwnOrgChartRank() {
  const Tzu_Organization *org = OwnOrg();
  // Stays -1 without an organisation or when the role is in none of the slots 1..15; if several
  // slots match, the last one decides.
  int32_t rank = -1;
  if (org)
    for (long slot = 1; slot <= 15; ++slot)
      if (org->officers[slot].roleId == OwnRoleId())
        rank = org->officers[slot].rank;
  return rank;
}

// ---- Tzu_ViewOrgRankForm ----

Tzu_ViewOrgRankForm::Tzu_ViewOrgRankForm() {
  SetBounds(65, 37, 692, 500);
  SetBorderWidth(8);
  UseFrameStyle2();
  Picture = GuiCanvas().PictureIndex(TextModePictureName("org004"));
  RulesButton = MakeButton<Tzu_ModalButton>(this, 183, 426, 148, 28, TextModePictureName("org005").c_str());
  RulesButton->OnClick = [this] { ViewRuleClick(); };
  ChangeRankButton = MakeButton<Tzu_ModalButton>(this, 353, 426, 148, 28, TextModePictureName("org006").c_str());
  ChangeRankButton->OnClick = [this] { ChangeRankClick(); };
  CloseButton = MakeButton<Tzu_CloseButton>(this, 640, 28, 16, 16, "cls002");
  // CloseClick ends the window through Close, which also releases the modal lock and frees the
  // form, so the button's own hiding is switched off.
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { CloseClick(); };
  ShowAndEnable({RulesButton, ChangeRankButton, CloseButton});
  NameLabel = MakeFixedLabel(this, 266, 40, 144, colours::kWhite);
  for (std::size_t i = 0; i < HeaderLabels.size(); ++i)
    HeaderLabels[i] = MakeFixedLabel(this, 266, 63 + 17 * static_cast<int32_t>(i), 144, colours::kNearBlack);
  for (std::size_t i = 0; i < ChartLabels.size(); ++i) {
    auto *l = new TRav_Label(this);
    l->SetBounds(kOrgChartPlaces[i][0], kOrgChartPlaces[i][1], 140, 20);
    l->SetFontColor(colours::kWhite);
    l->SetBackColor(0);
    l->Transparent = true;
    l->SetHasHint(true);
    l->Visible = true;
    l->Enabled = true;
    ChartLabels[i] = l;
  }
  const int32_t own = RoleOrgId();
  if (HqBeastValue == -1 && own != 0 && zu_OrgManager && zu_OrgManager->headquarterOwners[9] == own && zu_MsgSender)
    zu_MsgSender->SendCategory166Command(4, std::string());
  // Stops at the first headquarters held, so the message goes out once even if the organisation
  // holds several. The flag is set even when there is no sender.
  if (zu_OrgManager && own != 0)
    for (long hq = 1; hq <= 8; ++hq) {
      const uint16_t holder = zu_OrgManager->headquarterOwners[hq];
      if (holder != 0 && holder == own) {
        if (zu_MsgSender)
          zu_MsgSender->SendWithId(155, std::string(1, '\x21'));
        HoldsHeadquarters = 1;
        break;
      }
    }
}

Tzu_ViewOrgRankForm::~Tzu_ViewOrgRankForm() {
  if (zu_ViewOrgRankForm == this)
    zu_ViewOrgRankForm = nullptr;
}

// Counts 8 pixels per byte: 5 bytes in 140 pixels give (140 - 40) / 2 = 50, while 18 bytes need
// 144 and give 0. The result is never negative.
int32_t Tzu_ViewOrgRankForm::CentreOffset(int32_t n, int32_t width) { return 8 * n < width ? (width - 8 * n) / 2 : 0; }

std::string Tzu_ViewOrgRankForm::Blanks(int32_t pixels) {
  // Rounds down to whole blanks: 50 pixels become 6 blanks, or 48 pixels. The argument must not be
  // negative, which CentreOffset ensures.
  return std::string(static_cast<std::size_t>(pixels / 8), ' ');
}

// The header values must be set before this call, as their digits are measured here to place the
// labels. A record cut short ends the reading, and the entries before it stay.
void Tzu_ViewOrgRankForm::ShowRanks(const std::string &p, TOrgWindowCallback callback) {
  Focus(this);
  Modal(true, this);
  Callback = std::move(callback);
  std::size_t at = 0;
  for (TEntry &e : Entries) {
    // Name length and name, rank, note length and note.
    if (at >= p.size())
      break;
    const std::size_t n = static_cast<uint8_t>(p[at]);
    // The name, the rank and the note's length byte must all be there before they are read. With a
    // 4-byte name and a 2-byte note, the rank is at offset 5, the note length at 6, the note at 7
    // and the next record at 9.
    if (at + 1 + n + 2 > p.size())
      break;
    const std::string name = p.substr(at + 1, n);
    const uint8_t rank = static_cast<uint8_t>(p[at + 1 + n]);
    const std::size_t m = static_cast<uint8_t>(p[at + 2 + n]);
    if (at + 3 + n + m > p.size())
      break;
    // The centring is stored in the text itself as leading blanks, because the chart label an
    // entry ends up in is chosen later.
    e.DisplayName = Blanks(CentreOffset(static_cast<int32_t>(n), 140)) + name;
    e.Rank = rank;
    e.Note = p.substr(at + 3 + n, m);
    at += 3 + n + m;
  }
  const Tzu_Organization *org = OwnOrg();
  const int32_t nameLength = org ? static_cast<int32_t>(org->name.size()) : 0;
  NameLabel->SetLeft(266 + CentreOffset(nameLength, 144));
  const std::array<std::string, 3> values = {IntToStr(HeaderValue1), IntToStr(HeaderValue2), IntToStr(HeaderValue3)};
  // Aligns the numbers on a right edge at 615 with 8 pixels a digit: 1234 starts at 615 - 32 =
  // 583.
  for (std::size_t i = 0; i < values.size(); ++i)
    HeaderLabels[i]->SetLeft(615 - 8 * static_cast<int32_t>(values[i].size()));
}

void Tzu_ViewOrgRankForm::RebuildChart() {
  // Clearing comes first because an empty caption is what marks a label as free below; without it
  // a second pass would find the labels taken.
  for (TRav_Label *l : ChartLabels) {
    l->SetCaption(std::string());
    l->SetHint(std::string());
  }
  for (const TEntry &e : Entries) {
    if (e.DisplayName.empty() || e.Rank < 1 || e.Rank > 4)
      continue;
    const auto &range = kRankLabels[e.Rank];
    // Each entry takes the first free label of its rank. Rank 2 has labels 2 and 3, so a third
    // entry of that rank is not shown. Label numbers start at 1, the array at 0.
    for (int32_t i = range[0]; i <= range[1]; ++i) {
      TRav_Label *l = ChartLabels[static_cast<std::size_t>(i - 1)];
      if (l->Caption.empty()) {
        l->SetCaption(e.DisplayName);
        l->SetHint(e.Note);
        break;
      }
    }
  }
}

void Tzu_ViewOrgRankForm::Close(uint8_t flag, const std::string &text, bool tellDialogClosed) {
  // The form lives on until the queued free, so a further click could still arrive here.
  if (closed_)
    return;
  closed_ = true;
  Modal(false, this);
  // The global still points to this window while the callback runs, so a ShowOrgRanks called from
  // within it would be dropped.
  TOrgWindowCallback callback = Callback;
  if (callback)
    callback(flag, text);
  if (tellDialogClosed)
    TellDialogClosed();
  Unregister(this);
  QueueFree(this);
  if (zu_ViewOrgRankForm == this)
    zu_ViewOrgRankForm = nullptr;
}

// The one way of closing this window that does not send the dialog-closed message.
void Tzu_ViewOrgRankForm::ViewRuleClick() { Close(1, "ViewRule", false); }

void Tzu_ViewOrgRankForm::ChangeRankClick() {
  // The rank is looked up at the click, not when the window opened. Anyone else gets a note, and
  // flag 0 keeps the installed callback from acting.
  if (OwnOrgChartRank() == 1) {
    Close(1, "ChangeRank", true);
    return;
  }
  SystemNote("第一位阶才能修改");
  Close(0, std::string(), true);
}

void Tzu_ViewOrgRankForm::CloseClick() { Close(0, std::string(), true); }

void Tzu_ViewOrgRankForm::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Picture, true, Left, Top);
  const Tzu_Organization *org = OwnOrg();
  NameLabel->SetCaption(org ? org->name : std::string());
  HeaderLabels[0]->SetCaption(IntToStr(HeaderValue1));
  HeaderLabels[1]->SetCaption(IntToStr(HeaderValue2));
  HeaderLabels[2]->SetCaption(IntToStr(HeaderValue3));
  if (HoldsHeadquarters) {
    c.DrawText(kFontSmall, 546, Top + 124, 0, colours::kGreen, 0, 200, 15, "圣兽每单位喂养金额", true);
    const std::string amount = IntToStr(HqFeedingPerUnit);
    c.DrawText(kFontSmall, 688 - 8 * static_cast<int32_t>(amount.size()), Top + 140, 0, colours::kGreen, 0, 200, 15,
               amount, true);
    c.DrawText(kFontSmall, 694, Top + 140, 0, colours::kGreen, 0, 200, 15, "两", true);
  }
  // Rebuilt on each paint, before the window's controls are drawn with the new captions.
  RebuildChart();
}

void Tzu_ViewOrgRankForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// ---- Tzu_EditOrgRule ----

Tzu_EditOrgRule::Tzu_EditOrgRule(uint8_t mode) : Mode(mode) {
  SetBounds(214, 209, 353, 217);
  Picture = GuiCanvas().PictureIndex(TextModePictureName("org016"));
  MarkPicture = GuiCanvas().PictureIndex(IsSimplifiedText(false) ? "myteam08" : "myteam07");
  OkButton = MakeButton<Tzu_ModalButton>(this, 120, 169, 48, 20, TextModePictureName("org007").c_str());
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton = MakeButton<Tzu_ModalButton>(this, 189, 169, 48, 20, TextModePictureName("org008").c_str());
  CancelButton->OnClick = [this] { CancelClick(); };
  Entry = new TRav_Memo(this);
  Entry->SetBounds(49, 57, 252, 100);
  Entry->SetMaxLength(static_cast<int32_t>(kRuleTextBytes));
  Entry->MaxLineLength = static_cast<uint8_t>(kEditorLineBytes);
  ShowAndEnable({OkButton, CancelButton, Entry});
}

Tzu_EditOrgRule::~Tzu_EditOrgRule() = default;

// Loads "number.text" into the memo and takes the modal lock. The limit for typing is 100 bytes
// less the number and its point, so 97 for rule 12; the min keeps that subtraction from wrapping
// below zero.
void Tzu_EditOrgRule::Edit(const std::string &text, TOrgWindowCallback callback, Tzu_GrBasic *opener) {
  Focus(Entry);
  Modal(true, this);
  // The rules windows draw their lines as they came and send them back as
  // typed, both in GBK, so the editor takes a line as it stands: turned
  // "back" from Big5 it would come up garbled, and an OK would send that.
  const std::size_t point = text.find('.');
  // Without a point the whole text becomes the number and the editor starts empty.
  RuleNumber = text.substr(0, point);
  std::string rest = point == std::string::npos ? std::string() : text.substr(point + 1);
  Entry->Lines.clear();
  Entry->FirstVisible = 0;
  // Breaks longer text into lines without splitting a double-byte character: 70 single-byte
  // characters become 29, 29 and 12. Exactly 30 bytes stay on one line.
  if (rest.size() > kEditorLineBytes)
    while (rest.size() >= kEditorLineBytes) {
      const std::size_t n = WalkBelow(rest, 0, kEditorLineBytes - 1);
      Entry->Lines.push_back(rest.substr(0, n));
      rest.erase(0, n);
    }
  Entry->Lines.push_back(rest);
  // The caret goes to the last line, and that same line is then set as the text being edited;
  // OkClick relies on the two matching.
  Entry->CaretLine = static_cast<int32_t>(Entry->Lines.size()) - 1;
  Entry->SetText(rest);
  // The rule keeps its number, the point and what is typed within its
  // hundred bytes: the typing stops there rather than losing the rest.
  Entry->TextLimit = static_cast<int32_t>(kRuleTextBytes - std::min(kRuleTextBytes, RuleNumber.size() + 1));
  OkCallback = std::move(callback);
  Opener = opener;
}

// EditClick took the modal lock from the rules window before opening the editor, so it has to be
// given back after OK as well as after Cancel.
void Tzu_EditOrgRule::HandBack() {
  if (Opener)
    Modal(true, Opener);
}

void Tzu_EditOrgRule::OkClick() {
  // Puts the number back in front, as RuleEdited finds the rule by it. Lines are trimmed and
  // joined without a separator, and the caret's line is read from CurrentLine instead of Lines:
  // "ab" and "cd" of rule 3 become "3.abcd".
  std::string text = RuleNumber + ".";
  for (std::size_t i = 0; i < Entry->Lines.size(); ++i)
    text += Trim(static_cast<int32_t>(i) == Entry->CaretLine ? Entry->CurrentLine : Entry->Lines[i]);
  // Cut on a character's edge: half a character would be kept, drawn on
  // the rule's second line and sent with the rules.
  text = CutGbkText(text, kRuleTextBytes);
  if (OkCallback)
    OkCallback(1, text);
  HandBack();
}

void Tzu_EditOrgRule::CancelClick() {
  // Flag 0 makes RuleEdited return before it looks at the text.
  if (OkCallback)
    OkCallback(0, std::string());
  HandBack();
}

void Tzu_EditOrgRule::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  if (Mode == 1)
    GuiCanvas().DrawPictureRect(MarkPicture, true, {0, 0, 62, 40}, Left + 172, Top + 17);
}

void Tzu_EditOrgRule::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

void Tzu_EditOrgRule::LeftDown(TShiftState, int32_t x, int32_t y) {
  Dragging = true;
  // Remembers where inside the window it was grabbed, so MouseMove can keep that point under the
  // cursor.
  DragX = x - Left;
  DragY = y - Top;
}

void Tzu_EditOrgRule::MouseMove(TShiftState, int32_t x, int32_t y) {
  if (!Dragging)
    return;
  SetLeft(x - DragX);
  SetTop(y - DragY);
}

void Tzu_EditOrgRule::LeftUp(TShiftState, int32_t, int32_t) {
  Dragging = false;
  // A window dropped at or past 800 across or 600 down is pulled back by setting it to 780 or 580.
  if (Left >= 800)
    SetLeft(780);
  if (Top >= 600)
    SetTop(580);
}

// ---- Tzu_OrgRuleForm ----

Tzu_OrgRuleForm::Tzu_OrgRuleForm() {
  SetBounds(65, 37, 692, 500);
  SetBorderWidth(8);
  UseFrameStyle2();
  Picture = GuiCanvas().PictureIndex(TextModePictureName("org001"));
  RanksButton = MakeButton<Tzu_ModalButton>(this, 183, 426, 148, 28, TextModePictureName("org002").c_str());
  RanksButton->OnClick = [this] { ViewRankClick(); };
  ModifyButton = MakeButton<Tzu_Button>(this, 353, 426, 148, 28, TextModePictureName("org003").c_str());
  ModifyButton->OnClick = [this] { ModifyClick(); };
  PrevButton = MakeButton<Tzu_Button>(this, 236, 390, 36, 20, "arr201");
  PrevButton->OnClick = [this] { PrevPageClick(); };
  NextButton = MakeButton<Tzu_Button>(this, 406, 390, 36, 20, "arr202");
  NextButton->OnClick = [this] { NextPageClick(); };
  for (std::size_t i = 0; i < EditButtons.size(); ++i) {
    const int32_t row = static_cast<int32_t>(i) + 1;
    EditButtons[i] = MakeButton<Tzu_Button>(this, 60, 117 + 50 * (row - 1), 48, 20, "org015");
    // The lambda keeps the row on the page, not the rule; EditClick adds the page's first rule at
    // the time of the click, so the buttons serve every page.
    EditButtons[i]->OnClick = [this, row] { EditClick(row); };
    ShowAndEnable({EditButtons[i]});
  }
  CloseButton = MakeButton<Tzu_CloseButton>(this, 640, 28, 16, 16, "cls002");
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { CloseClick(); };
  ShowAndEnable({RanksButton, ModifyButton, PrevButton, NextButton, CloseButton});
  NameLabel = MakeFixedLabel(this, 266, 40, 144, colours::kWhite);
}

Tzu_OrgRuleForm::~Tzu_OrgRuleForm() {
  if (zu_OrgRuleForm == this)
    zu_OrgRuleForm = nullptr;
  // The editor's callback holds a pointer to this form, so the editor must not outlive it. It was
  // registered on its own and is taken out of the handler before the delete.
  if (Editor) {
    if (zu_MenuHandler) {
      zu_MenuHandler->UnregisterForm(Editor);
      zu_MenuHandler->ForgetObject(Editor);
    }
    delete Editor;
  }
}

Tzu_OrgRuleForm::TRule Tzu_OrgRuleForm::SplitRule(const std::string &text) {
  // Shorter text stays on the first line; 60 single-byte characters split into 49 and 11. The
  // second line takes at most 50 bytes.
  if (text.size() < kRuleLineBytes)
    return {text, std::string()};
  // The walk stops once it reaches the 50th byte: 49 bytes, or 50 when the
  // 49th starts a double-byte character.
  const std::size_t n = WalkBelow(text, 0, kRuleLineBytes - 1);
  return {text.substr(0, n), text.substr(n, kRuleLineBytes)};
}

void Tzu_OrgRuleForm::ShowRules(const std::string &p, TOrgWindowCallback callback) {
  const Tzu_Organization *org = OwnOrg();
  OrgName = org ? org->name : std::string();
  NameLabel->SetLeft(266 + Tzu_ViewOrgRankForm::CentreOffset(static_cast<int32_t>(OrgName.size()), 144));
  // Decided once at opening; ModifyClick and Render use this stored answer.
  OwnRankFirst = OwnOrgChartRank() == 1 ? 1 : 0;
  // A record is a number, a length byte and the text. One that is cut short ends the loop, and a
  // repeated number replaces the earlier rule.
  for (std::size_t at = 0; at + 2 <= p.size();) {
    const uint8_t number = static_cast<uint8_t>(p[at]);
    const std::size_t h = static_cast<uint8_t>(p[at + 1]);
    if (at + 2 + h > p.size())
      break;
    // A rule number outside 1..15 names no rule.
    if (number >= 1 && number <= 15)
      Rules[number - 1u] = SplitRule(IntToStr(number) + "." + p.substr(at + 2, h));
    // Also steps over a record whose number was not accepted, so the next one is read from its
    // proper start.
    at += 2 + h;
  }
  // Rules the payload left out become a bare number such as "7.". Every first line is therefore
  // filled from here on, and Render recognises an empty rule by this form.
  for (std::size_t i = 0; i < Rules.size(); ++i)
    if (Rules[i].Line1.empty())
      Rules[i] = {IntToStr(static_cast<int64_t>(i) + 1) + ".", std::string()};
  Focus(this);
  Modal(true, this);
  Callback = std::move(callback);
  FirstRule = 1;
  LastRule = 5;
}

// The number must be 1..15, as it indexes the array unchecked; callers test it first.
std::string Tzu_OrgRuleForm::TrimmedRule(int32_t number) const {
  const TRule &r = Rules[static_cast<std::size_t>(number - 1)];
  return Trim(r.Line1) + Trim(r.Line2);
}

// Packs each rule as a number byte, a length byte and the text without its "n." prefix, so "3.abc"
// becomes 3, 3 and "abc". Empty rules are included with length 0, which makes the request a full
// set.
std::string Tzu_OrgRuleForm::RulesRequest() const {
  std::string data;
  for (std::size_t i = 0; i < Rules.size(); ++i) {
    const std::string line1 = Trim(Rules[i].Line1);
    const std::size_t point = line1.find('.');
    std::string text = (point == std::string::npos ? std::string() : line1.substr(point + 1)) + Trim(Rules[i].Line2);
    // The length has to fit into its single byte.
    if (text.size() > 255)
      text.resize(255);
    data += static_cast<char>(i + 1);
    data += static_cast<char>(text.size());
    data += text;
  }
  return data;
}

void Tzu_OrgRuleForm::Close(uint8_t flag, const std::string &text, bool rateChecked) {
  if (closed_)
    return;
  closed_ = true;
  // Changed rules are sent before the callback can open another window. With rateChecked they go
  // out only if the role exists and its action rate allows it; the window closes either way.
  // ViewRankClick asks for the check, CloseClick does not.
  if (RulesChanged && zu_MsgSender && (!rateChecked || (zu_Role && zu_Role->CheckActionRate())))
    zu_MsgSender->SendOrgRules(RulesRequest());
  Modal(false, this);
  TOrgWindowCallback callback = Callback;
  if (callback)
    callback(flag, text);
  TellDialogClosed();
  Unregister(this);
  QueueFree(this);
  if (zu_OrgRuleForm == this)
    zu_OrgRuleForm = nullptr;
}

void Tzu_OrgRuleForm::ViewRankClick() { Close(1, "ViewRank", true); }

void Tzu_OrgRuleForm::CloseClick() { Close(0, std::string(), false); }

void Tzu_OrgRuleForm::ModifyClick() {
  // For the first rank the window stays open and just enters edit mode. For others it closes along
  // its own path, which unlike Close neither sends rules nor runs the callback.
  if (OwnRankFirst) {
    EditMode = 1;
    return;
  }
  SystemNote("第一位阶才能修改");
  closed_ = true;
  Modal(false, this);
  TellDialogClosed();
  Unregister(this);
  QueueFree(this);
  if (zu_OrgRuleForm == this)
    zu_OrgRuleForm = nullptr;
}

void Tzu_OrgRuleForm::PrevPageClick() {
  // Pages start at 1, 6 and 11: from 11 it goes to 6, from anywhere else to 1.
  if (FirstRule == 11) {
    FirstRule = 6;
    LastRule = 10;
  } else {
    FirstRule = 1;
    LastRule = 5;
  }
}

void Tzu_OrgRuleForm::NextPageClick() {
  // Index 5 is rule 6 and index 10 is rule 11, the first rule of the page to come. On the last
  // page neither branch applies.
  if (FirstRule == 1 && !Rules[5].Line1.empty()) {
    FirstRule = 6;
    LastRule = 10;
  } else if (FirstRule == 6 && !Rules[10].Line1.empty()) {
    FirstRule = 11;
    LastRule = 15;
  }
}

void Tzu_OrgRuleForm::EditClick(int32_t row) {
  Modal(false, this);
  // Row 3 on the page starting at 6 is rule 8.
  const int32_t number = FirstRule + row - 1;
  if (number < 1 || number > 15)
    return;
  // Created at the first edit and reused afterwards; each Edit call replaces its text and
  // callback.
  if (!Editor) {
    Editor = new Tzu_EditOrgRule(0);
    Register(Editor);
  }
  Editor->Edit(
      TrimmedRule(number), [this](uint8_t flag, const std::string &text) { RuleEdited(flag, text); }, this);
}

void Tzu_OrgRuleForm::RuleEdited(uint8_t flag, const std::string &text) {
  if (flag == 0)
    return;
  const std::size_t point = text.find('.');
  // Text without a point, or with something other than a number before it, gives 0 and is turned
  // away by the range test.
  const int32_t number = point == std::string::npos ? 0 : StrToIntDef(text.substr(0, point), 0);
  if (number < 1 || number > 15)
    return;
  // An OK without a change leaves RulesChanged alone, so closing the window sends nothing on its
  // account.
  if (text == TrimmedRule(number))
    return;
  RulesChanged = 1;
  Rules[static_cast<std::size_t>(number - 1)] = SplitRule(text);
}

void Tzu_OrgRuleForm::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Picture, true, Left, Top);
  NameLabel->SetCaption(OrgName);
  // Each rule takes 50 pixels whether or not it has a second line: the first is drawn at 165 and
  // 190, the next at 215 and 240. This matches the 50-pixel spacing of the edit buttons.
  int32_t y = 140;
  for (int32_t n = FirstRule; n <= LastRule; ++n) {
    const TRule &r = Rules[static_cast<std::size_t>(n - 1)];
    y += 25;
    c.DrawText(kFontSmall, 200, y, 0, colours::kNearBlack, 0, 600, 18, r.Line1, true);
    y += 25;
    // The blanks set the second line in by the width of the number and point: two for "7.", three
    // for "12.".
    if (!r.Line2.empty())
      c.DrawText(kFontSmall, 200, y, 0, colours::kNearBlack, 0, 600, 18, (n < 10 ? "  " : "   ") + r.Line2, true);
  }
}

void Tzu_OrgRuleForm::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  // Controls that are not drawn cannot be clicked either.
  PrevButton->Visible = FirstRule != 1;
  NextButton->Visible = LastRule != 15;
  const bool editing = EditMode || OwnRankFirst;
  for (std::size_t i = 0; i < EditButtons.size(); ++i) {
    const TRule &r = Rules[static_cast<std::size_t>(FirstRule - 1) + i];
    // A rule is empty when nothing follows its number and point, the form ShowRules gives to
    // missing rules; the button's picture shows which case it is.
    const bool empty = r.Line1 == IntToStr(static_cast<int64_t>(FirstRule) + static_cast<int64_t>(i)) + ".";
    EditButtons[i]->Picture = GuiCanvas().PictureIndex(empty ? "org015" : "org014");
    EditButtons[i]->Visible = editing;
  }
  RenderWindow(handler);
}

// ---- the messages ----

void ShowOrgRanks(const std::string &p) {
  // The header takes 12 bytes: 2, 8 and 2, each value with its lowest byte first. A shorter
  // payload is dropped, as is one that arrives while the window is open.
  if (zu_ViewOrgRankForm || p.size() < 12)
    return;
  auto *w = new Tzu_ViewOrgRankForm();
  zu_ViewOrgRankForm = w;
  Register(w);
  w->HeaderValue1 = static_cast<uint16_t>(static_cast<uint8_t>(p[0]) | static_cast<uint8_t>(p[1]) << 8);
  uint64_t v2 = 0;
  // Starts at the highest byte and shifts it up, so p[2] ends as the lowest.
  for (int i = 7; i >= 0; --i)
    v2 = v2 << 8 | static_cast<uint8_t>(p[2 + static_cast<std::size_t>(i)]);
  w->HeaderValue2 = static_cast<int64_t>(v2);
  w->HeaderValue3 = static_cast<uint16_t>(static_cast<uint8_t>(p[10]) | static_cast<uint8_t>(p[11]) << 8);
  // Comes after the header values, which ShowRanks measures. The callback captures nothing of the
  // window, and it passes the command on only with flag 1.
  w->ShowRanks(p.substr(12), [](uint8_t flag, const std::string &text) {
    if (flag == 1 && zu_OrgManager)
      zu_OrgManager->OnRankFormCommand(text);
  });
}

void ShowOrgRules(const std::string &p) {
  // A payload that arrives while the rules are open is dropped, so unsent edits are not
  // overwritten.
  if (zu_OrgRuleForm)
    return;
  auto *w = new Tzu_OrgRuleForm();
  zu_OrgRuleForm = w;
  Register(w);
  w->ShowRules(p, [](uint8_t flag, const std::string &text) {
    if (flag == 1 && zu_OrgManager)
      zu_OrgManager->OnRuleFormCommand(text);
  });
}

void FreeOrgRankWindows() {
  FreeOrgRankForm();
  FreeOrgMemberForm();
  // The list holds copies of both pointers, so the loop is not disturbed when a destructor clears
  // its global. The windows go without Close, so no callback runs and changed rules are not sent.
  for (Tzu_GrBasic *w : {static_cast<Tzu_GrBasic *>(zu_ViewOrgRankForm), static_cast<Tzu_GrBasic *>(zu_OrgRuleForm)}) {
    if (!w)
      continue;
    if (zu_MenuHandler) {
      zu_MenuHandler->UnregisterForm(w);
      zu_MenuHandler->ForgetObject(w);
    }
    delete w; // clears its global
  }
}

} // namespace zu
